#include "engine/render/internal/WorldPass.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/internal/CameraView.h"
#include "engine/render/internal/TextureCache.h"
#include "engine/world/Camera.h"
#include "engine/world/LayerMask.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Renderer.h"
#include "engine/world/SkinnedMeshRenderer.h"

namespace Engine::internal {

namespace {

// A corner of a triangle while it is clipped: view-space position and texture coordinate.
struct ClipVertex {
    Vector3 view;
    Vector2 uv;
};

// A triangle clipped against the near plane gives at most four corners.
struct ClipPolygon {
    std::array<ClipVertex, 4> corners;
    int count = 0;
};

ClipVertex Between(const ClipVertex& a, const ClipVertex& b, float t)
{
    return ClipVertex{a.view + (b.view - a.view) * t, a.uv + (b.uv - a.uv) * t};
}

// Keep the part of the triangle in front of the near plane (view z <= -near).
ClipPolygon ClipNear(const std::array<ClipVertex, 3>& triangle, float nearPlane)
{
    ClipPolygon out;
    for (int i = 0; i < 3; ++i) {
        const ClipVertex& from = triangle[i];
        const ClipVertex& to = triangle[(i + 1) % 3];
        const float dFrom = -from.view.z - nearPlane, dTo = -to.view.z - nearPlane;
        if (dFrom >= 0.0f) out.corners[out.count++] = from;
        if ((dFrom >= 0.0f) != (dTo >= 0.0f) && out.count < 4)
            out.corners[out.count++] = Between(from, to, dFrom / (dFrom - dTo));
    }
    return out;
}

const Mesh* MeshOf(const Renderer& renderer)
{
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) return skinned->sharedMesh.get();
    if (dynamic_cast<const MeshRenderer*>(&renderer) == nullptr) return nullptr;
    const MeshFilter* filter = renderer.gameObject().GetComponent<MeshFilter>();
    return filter != nullptr ? filter->sharedMesh.get() : nullptr;
}

}  // namespace

void WorldPass::Gather()
{
    candidates.clear();
    for (Renderer* renderer : FindObjectsOfType<Renderer>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        const Mesh* mesh = MeshOf(*renderer);
        if (mesh == nullptr || mesh->vertices.empty() || renderer->sharedMaterials().empty()) continue;
        candidates.push_back(Candidate{renderer, mesh, renderer->gameObject().layer});
    }
}

void WorldPass::Draw(Painter& painter, TextureCache& textures, const Camera& camera, const CameraView& view)
{
    drawnCount = 0;
    items.clear();
    const LayerMask mask(camera.cullingMask);
    for (const Candidate& candidate : candidates) {
        if (!mask.Contains(candidate.layer)) continue;
        const Vector3 centre = view.view().MultiplyPoint3x4(candidate.renderer->bounds().center);
        items.push_back(Item{&candidate, -centre.z, items.size()});
    }
    // Back to front; at equal distance the higher sorting order goes later, then the later material queue.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.candidate->renderer->sortingOrder != b.candidate->renderer->sortingOrder)
            return a.candidate->renderer->sortingOrder < b.candidate->renderer->sortingOrder;
        return a.sequence < b.sequence;
    });
    for (const Item& item : items)
        DrawItem(painter, textures, item, view);
}

void WorldPass::DrawItem(Painter& painter, TextureCache& textures, const Item& item, const CameraView& view)
{
    const Renderer& renderer = *item.candidate->renderer;
    const Mesh& mesh = *item.candidate->mesh;
    const Matrix4x4 toView = view.view() * renderer.transform().localToWorldMatrix();
    viewPoints.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        viewPoints[i] = toView.MultiplyPoint3x4(mesh.vertices[i]);

    clipped.clear();
    triangles.clear();
    const auto& slots = renderer.sharedMaterials();
    const int vertexCount = static_cast<int>(mesh.vertices.size());
    for (std::size_t sub = 0; sub < mesh.subMeshes.size() && sub < slots.size(); ++sub) {
        const Material* material = slots[sub].get();
        if (material == nullptr) continue;
        const Color tint = material->color();
        const Vector2 scale = material->mainTextureScale, offset = material->mainTextureOffset;
        const std::vector<int>& list = mesh.subMeshes[sub];
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            std::array<ClipVertex, 3> corners;
            bool valid = true;
            float farthest = 0.0f;
            for (int k = 0; k < 3; ++k) {
                const int index = list[t + k];
                if (index < 0 || index >= vertexCount) {
                    valid = false;
                    break;
                }
                const Vector2 uv = static_cast<std::size_t>(index) < mesh.uv.size() ? mesh.uv[index] : Vector2();
                corners[k] =
                    ClipVertex{viewPoints[index], Vector2(uv.x * scale.x + offset.x, uv.y * scale.y + offset.y)};
                farthest = std::max(farthest, -viewPoints[index].z);
            }
            if (!valid) continue;
            const ClipPolygon polygon = ClipNear(corners, view.nearPlane());
            if (polygon.count < 3) continue;
            float nearest = -polygon.corners[0].view.z;
            for (int k = 1; k < polygon.count; ++k)
                nearest = std::min(nearest, -polygon.corners[k].view.z);
            if (nearest > view.farPlane()) continue;

            std::array<PaintVertex, 4> painted;
            float depth = 0.0f;
            for (int k = 0; k < polygon.count; ++k) {
                const ClipVertex& corner = polygon.corners[k];
                // SDL reads textures top row first; the engine's coordinates start at the bottom.
                painted[k] = PaintVertex{
                    view.ViewToPixel(corner.view), tint,
                    Vector2(std::clamp(corner.uv.x, 0.0f, 1.0f), 1.0f - std::clamp(corner.uv.y, 0.0f, 1.0f))};
                depth += -corner.view.z;
            }
            depth /= static_cast<float>(polygon.count);
            // Front faces wind clockwise as the camera sees them, which is counter-clockwise with y down.
            const Vector2 e1 = painted[1].position - painted[0].position,
                          e2 = painted[2].position - painted[0].position;
            if (e1.x * e2.y - e1.y * e2.x <= 0.0f) continue;
            for (int k = 1; k + 1 < polygon.count; ++k) {
                triangles.push_back(Triangle{static_cast<int>(clipped.size()), depth, material});
                clipped.push_back(painted[0]);
                clipped.push_back(painted[k]);
                clipped.push_back(painted[k + 1]);
            }
        }
    }
    if (triangles.empty()) return;
    std::stable_sort(triangles.begin(), triangles.end(),
                     [](const Triangle& a, const Triangle& b) { return a.depth > b.depth; });

    // Consecutive triangles of one material go to SDL in one call.
    std::size_t start = 0;
    while (start < triangles.size()) {
        const Material* material = triangles[start].material;
        batch.clear();
        indices.clear();
        std::size_t end = start;
        for (; end < triangles.size() && triangles[end].material == material; ++end) {
            for (int k = 0; k < 3; ++k) {
                indices.push_back(static_cast<int>(batch.size()));
                batch.push_back(clipped[triangles[end].first + k]);
            }
        }
        SDL_Texture* texture = textures.Get(material->mainTexture());
        painter.Triangles(texture, batch, indices);
        start = end;
    }
    ++drawnCount;
}

}  // namespace Engine::internal
