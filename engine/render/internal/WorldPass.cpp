/*
 * Turns renderers into a sorted list of draws, one per sub-mesh and material. Gather must run
 * first in a frame; Draw can then run once per camera on the same candidates. Each Draw filters by
 * layer, sorts the items and sends them to the painter through DrawItem. World-space vertices are
 * computed on a candidate's first draw and shared by later cameras, until Gather clears the list.
 * Items point into the candidate list, so it must not change while a Draw is running.
 */
#include "engine/render/internal/WorldPass.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/internal/CameraView.h"
#include "engine/render/internal/GlTextureCache.h"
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

// A skinned renderer carries its own mesh, while a plain one takes it from the MeshFilter beside
// it. Other renderer types, or a missing filter, give null, and Gather leaves them out.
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
        candidates.push_back(Candidate{renderer, mesh, renderer->gameObject().layer, {}, false});
    }
}

void WorldPass::Draw(GlPainter& painter, GlTextureCache& textures, const Camera& camera, const CameraView& view)
{
    drawnCount = 0;
    items.clear();
    const LayerMask mask(camera.cullingMask);
    for (Candidate& candidate : candidates) {
        if (!mask.Contains(candidate.layer)) continue;
        // The camera looks along negative z in view space, so the sign is turned: a centre at z =
        // -5 has distance 5.
        const float distance = -view.view().MultiplyPoint3x4(candidate.renderer->bounds().center).z;
        const auto& slots = candidate.renderer->sharedMaterials();
        // Sub-meshes and material slots pair up by index, and the surplus on either side is
        // ignored: three sub-meshes with two materials draw the first two.
        const std::size_t subMeshes = std::min(candidate.mesh->subMeshes.size(), slots.size());
        for (std::size_t sub = 0; sub < subMeshes; ++sub) {
            if (slots[sub] == nullptr) continue;
            items.push_back(Item{&candidate, sub, slots[sub].get(), slots[sub]->renderQueue, distance, items.size()});
        }
    }
    // Both queues are equal once distance is compared, so testing a's queue settles the direction
    // for both. Distances 3 and 8 draw as 3, 8 in queue 2000 but as 8, 3 in queue 3000. The
    // sequence number decides the remaining ties, since std::sort doesn't keep equal items in
    // order.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance)
            return a.queue < kTransparentQueue ? a.distance < b.distance : a.distance > b.distance;
        const int orderA = a.candidate->renderer->sortingOrder, orderB = b.candidate->renderer->sortingOrder;
        if (orderA != orderB) return orderA < orderB;
        return a.sequence < b.sequence;
    });
    // One matrix serves every item, because the vertices are already in world space.
    const int matrix = painter.AddMatrix(view.clipFromWorld());
    const Candidate* last = nullptr;
    for (const Item& item : items) {
        DrawItem(painter, textures, item, matrix);
        if (item.candidate != last) ++drawnCount;
        last = item.candidate;
    }
}

void WorldPass::DrawItem(GlPainter& painter, GlTextureCache& textures, const Item& item, int matrix)
{
    Candidate& candidate = *item.candidate;
    const Mesh& mesh = *candidate.mesh;
    // The cached points match the mesh by index, so its vertex count must stay the same until the
    // next Gather.
    if (!candidate.placed) {
        const Matrix4x4 toWorld = candidate.renderer->transform().localToWorldMatrix();
        candidate.world.resize(mesh.vertices.size());
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
            candidate.world[i] = toWorld.MultiplyPoint3x4(mesh.vertices[i]);
        candidate.placed = true;
    }
    const Material& material = *item.material;
    const Color tint = material.color();
    const std::uint32_t color = GlPainter::PackColor(tint);
    const Vector2 scale = material.mainTextureScale, offset = material.mainTextureOffset;
    // Refilled for each item, since colour and texture scaling belong to the material: u = 0.5
    // with scale 2 and offset 0.25 becomes 1.25.
    vertices.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& at = candidate.world[i];
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2();
        vertices[i] = GlVertex{at.x, at.y, at.z, uv.x * scale.x + offset.x, uv.y * scale.y + offset.y, color};
    }
    indices.clear();
    for (const int index : mesh.subMeshes[item.subMesh])
        indices.push_back(index >= 0 ? static_cast<std::uint32_t>(index) : ~0u);  // the painter drops bad triangles

    const GlTexture* texture = textures.Get(material.mainTexture());
    GlMaterial look;
    look.texture = texture != nullptr ? texture->id() : 0;
    look.cull = true;
    look.matrix = matrix;
    if (item.queue < kTransparentQueue) {
        // Blending is needed as soon as either the tint or the texture lets something through.
        // Such an item still writes depth in this queue range, and the cutout keeps its fully
        // transparent texels from doing so.
        const bool opaque = tint.a >= 1.0f && (texture == nullptr || texture->opaque());
        look.depth = DepthMode::TestAndWrite;
        look.blend = !opaque;
        look.cutout = !opaque;
    } else {
        // Tested against the depth already drawn but not written, so that a transparent surface
        // can't hide another one drawn after it.
        look.depth = DepthMode::TestOnly;
        look.blend = true;
    }
    painter.Draw(look, vertices, indices, nullptr);
}

}  // namespace Engine::internal
