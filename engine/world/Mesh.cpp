/*
 * Builds quads and boxes face by face and answers queries on a mesh's blend shapes and bounds.
 * Each factory sizes the sub-mesh list first, because the face builder indexes into it, then
 * appends faces and computes the bounds last from the finished vertices. Faces share no vertices,
 * so a box has 24, and each corner can carry its face's own normal and texture coordinates.
 */
#include "engine/world/Mesh.h"

#include <cmath>

namespace Engine {

namespace {

// One rectangular face seen from outside along -normal; `up` is the face's up as that viewer sees it.
void AddFace(Mesh& mesh, int subMesh, const Vector3& normal, const Vector3& up, const Vector3& halfSize)
{
    // The viewer looks against the normal. For a face with normal (0, 0, -1) and up (0, 1, 0),
    // `view` is (0, 0, 1) and `right` comes out as (1, 0, 0).
    const Vector3 view = -normal;
    const Vector3 right = Vector3::Cross(up, view);  // left-handed: Cross(up, forward) is right
    // Half size of the box along an axis; for the unit axes passed here it picks the matching
    // component, whatever the sign.
    const auto extent = [&](const Vector3& axis) {
        return std::abs(axis.x) * halfSize.x + std::abs(axis.y) * halfSize.y + std::abs(axis.z) * halfSize.z;
    };
    const Vector3 centre = normal * extent(normal);
    const Vector3 r = right * extent(right);
    const Vector3 u = up * extent(up);
    // Indices are relative to the whole mesh, so they start after the vertices of earlier faces.
    const int first = static_cast<int>(mesh.vertices.size());
    // Bottom left, bottom right, top left, top right, as the viewer sees them.
    mesh.vertices.insert(mesh.vertices.end(), {centre - r - u, centre + r - u, centre - r + u, centre + r + u});
    mesh.uv.insert(mesh.uv.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)});
    mesh.normals.insert(mesh.normals.end(), 4, normal);
    auto& triangles = mesh.subMeshes[static_cast<std::size_t>(subMesh)];
    // Bottom left, top left, bottom right, then top left, top right, bottom right: both clockwise
    // for the viewer.
    triangles.insert(triangles.end(), {first, first + 2, first + 1, first + 2, first + 3, first + 1});
}

void AddBoxFaces(Mesh& mesh, const Vector3& size, int sides, int back, int front)
{
    const Vector3 half = size * 0.5f;
    AddFace(mesh, sides, Vector3::right, Vector3::up, half);
    AddFace(mesh, sides, Vector3::left, Vector3::up, half);
    // The top and bottom faces need another up direction, since `Vector3::up` is parallel to their
    // normals and the cross product would be zero.
    AddFace(mesh, sides, Vector3::up, Vector3::forward, half);
    AddFace(mesh, sides, Vector3::down, Vector3::back, half);
    AddFace(mesh, back, Vector3::forward, Vector3::up, half);
    AddFace(mesh, front, Vector3::back, Vector3::up, half);
}

}  // namespace

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const
{
    for (std::size_t i = 0; i < blendShapeNames.size(); ++i) {
        if (blendShapeNames[i] == shapeName) return static_cast<int>(i);
    }
    return -1;
}

void Mesh::RecalculateBounds()
{
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starts from a real vertex, not from zero, which would stretch the box to the origin for a
    // mesh lying away from it.
    Vector3 low = vertices.front();
    Vector3 high = vertices.front();
    for (const Vector3& vertex : vertices) {
        low = Vector3::Min(low, vertex);
        high = Vector3::Max(high, vertex);
    }
    bounds.SetMinMax(low, high);
}

std::shared_ptr<Mesh> Mesh::Quad(const Vector2& size)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    mesh->subMeshes.resize(1);
    // The zero half depth puts the face in the plane z = 0 instead of in front of it.
    AddFace(*mesh, 0, Vector3::back, Vector3::up, Vector3(size.x * 0.5f, size.y * 0.5f, 0.0f));
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    mesh->subMeshes.resize(1);
    AddBoxFaces(*mesh, size, 0, 0, 0);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Slab(const Vector3& size)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Slab";
    mesh->subMeshes.resize(3);
    AddBoxFaces(*mesh, size, 0, 1, 2);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace Engine
