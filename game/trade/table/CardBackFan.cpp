/*
 * Rebuilds the face-down hand for each new count: the old backs are destroyed, then new ones are
 * spawned and placed in the same call, with no delay between them. Slot counts come from
 * `CardFan`, so a small hand gathers in the middle here as it does there. `list` holds references
 * that may have gone dead, which `Clear` checks before destroying.
 */
#include "game/trade/table/CardBackFan.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/math/Vector3.h"
#include "game/trade/table/CardFan.h"
#include "game/trade/table/internal/TableViews.h"

namespace Game {

namespace {

// Depth between two neighbouring backs, toward the viewer, local units.
constexpr float kDepthStep = 0.01f;

}  // namespace

void CardBackFan::Awake()
{
    if (Engine::GameObject* back = cardBackTemplate.Get(); back != nullptr && back->scene().IsValid())
        back->SetActive(false);
}

void CardBackFan::Fan(int count)
{
    handSize = count;
    Clear();
    const Engine::Transform* from = left.Get();
    const Engine::Transform* to = right.Get();
    if (from == nullptr || to == nullptr) return;
    const int slots = CardFan::FanSlotCount(count);
    const auto last = static_cast<float>(slots - 1);
    // Centres the backs: 2 of them use 4 slots and start at slot 1, so they stand 1/3 and 2/3 of
    // the way from `left` to `right`. `last` is at least 3, so the divisions by it never meet 0.
    int slot = (slots - count) / 2;
    for (int i = 0; i < count; ++i, ++slot) {
        Engine::GameObject* back =
            internal::SpawnView(cardBackTemplate, transform(), cardScale, "CardBackFan on '" + gameObject().name + "'");
        if (back == nullptr) return;
        const auto at = static_cast<float>(slot);
        Engine::Transform& placed = back->transform();
        placed.SetPosition(from->position() + (to->position() - from->position()) * (at / last));
        placed.SetLocalPosition(
            placed.localPosition() +
            Engine::Vector3(0, std::sin(at * std::numbers::pi_v<float> / last) * maxHeight, at * kDepthStep));
        placed.SetLocalEulerAngles({0, yRotation, 0});
        list.emplace_back(*back);
    }
}

void CardBackFan::Clear()
{
    for (const auto& back : list) {
        if (Engine::GameObject* alive = back.Get()) Engine::Destroy(*alive);
    }
    list.clear();
}

}  // namespace Game
