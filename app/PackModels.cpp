/*
 * Builds a pack from three shapes that share one grey material, stacked around a common centre so
 * that the front and the sealed edge together cover the full height.
 */
#include "app/PackModels.h"

#include <utility>

#include "app/SceneWorld.h"
#include "engine/world/Mesh.h"

namespace App {

namespace {

constexpr float kThickness = 0.04f;
constexpr float kSealShare = 0.09f;  // of the height: the crimped top edge
// Until the pack's own material comes: the wrapper's grey.
constexpr Engine::Color kBlank{0.7f, 0.7f, 0.72f, 1.0f};

}  // namespace

Game::CardPacket& AddPackModel(Engine::GameObject& parent, std::string name, Engine::Vector2 size, bool pivotOnTop)
{
    Engine::GameObject& model = parent.CreateChild(std::move(name));
    const float centreY = pivotOnTop ? -size.y / 2 : 0.0f;
    const auto blank = SceneWorld::Flat(kBlank);
    SceneWorld::AddShape(model, "Base", Engine::Mesh::Box({size.x, size.y, kThickness}), blank, {0, centreY, 0});
    // For a height of 2 the front is 1.82 high and centred 0.09 below the middle, and the edge
    // fills the remaining 0.18 above it, so they meet without a gap. The extra 0.002 keeps the
    // front from flickering against the body's face.
    SceneWorld::AddShape(model, "Front", Engine::Mesh::Quad({size.x, size.y * (1 - kSealShare)}), blank,
                         {0, centreY - size.y * kSealShare / 2, -kThickness / 2 - 0.002f});
    SceneWorld::AddShape(model, "Top", Engine::Mesh::Box({size.x * 1.03f, size.y * kSealShare, kThickness * 1.3f}),
                         blank, {0, centreY + size.y * (1 - kSealShare) / 2, 0});
    return model.AddComponent<Game::CardPacket>();
}

}  // namespace App
