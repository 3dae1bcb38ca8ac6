/*
 * Dresses a hand or card model in a skin by swapping shared materials on its renderer. Skins
 * arrive in two ways, through the event connected in `Awake` and through the initial pass in
 * `Start`, and both end in `SetSkin`, which decides whether the skin fits this model. `skinType`,
 * `isDisplayModel` and `isOpponent` steer these choices, so they have to be set before the
 * component wakes.
 */
#include "game/trade/skins/CharacterSkin.h"

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Renderer.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/trade/skinshop/ShopManager.h"

namespace Game {

namespace {

constexpr std::size_t kCardBackSlot = 1;

Engine::Renderer* ModelRenderer(const Engine::GameObject& model)
{
    // The skinned mesh is looked up first, so a plain mesh on the same model, such as an attached
    // prop, is not picked while a skinned one exists.
    if (auto* skinned = model.GetComponentInChildren<Engine::SkinnedMeshRenderer>()) return skinned;
    return model.GetComponentInChildren<Engine::MeshRenderer>();
}

}  // namespace

CharacterSkin::CharacterSkin(SkinType skinType, bool isDisplayModel, bool isOpponent)
    : skinType(skinType), isDisplayModel(isDisplayModel), isOpponent(isOpponent)
{
}

CharacterSkin& CharacterSkin::AddTo(Engine::GameObject& model, SkinType skinType, bool isOpponent)
{
    return model.AddComponent<CharacterSkin>(skinType, false, isOpponent);
}

void CharacterSkin::SetSkin(const SkinManager::Skin& skin)
{
    if (skin.skinType != skinType) return;  // the shop's event reaches the models of both types
    // Only a player's own model refuses a locked skin.
    if (!skin.isUnlocked() && !isDisplayModel && !isOpponent) return;
    Engine::Renderer* renderer = ModelRenderer(gameObject());
    if (renderer == nullptr) return;
    if (skinType == SkinType::HAND) {
        renderer->SetSharedMaterial(skin.material);
        return;
    }
    // The whole list is read, changed in one slot and written back, which leaves the other
    // materials as they were. A list of one material has no index 1 and is left alone.
    std::vector<std::shared_ptr<Engine::Material>> slots = renderer->sharedMaterials();
    if (slots.size() <= kCardBackSlot) return;  // no card back to dress
    slots[kCardBackSlot] = skin.material;
    renderer->SetSharedMaterials(std::move(slots));
}

void CharacterSkin::SetOpponentSkin()
{
    const SkinManager* manager = SkinManager::instance.Get();
    if (manager == nullptr) return;
    const std::optional<SkinManager::Skin>& rolled =
        skinType == SkinType::HAND ? manager->opponentHandSkin : manager->opponentCardSkin;
    // Before a roll the optional is empty and the model keeps its current material; a later roll
    // arrives through the event.
    if (rolled) SetSkin(*rolled);
}

void CharacterSkin::Awake()
{
    // An opponent's display model fails this test and follows the shop like the other models.
    if (isOpponent && !isDisplayModel) {
        (void)SkinManager::onOpponentSkinChanged().Connect(*this, [this] { SetOpponentSkin(); });
        return;
    }
    (void)ShopManager::onChangeSkin().Connect(*this, [this](const SkinManager::Skin& skin) { SetSkin(skin); });
}

void CharacterSkin::Start()
{
    if (isDisplayModel) return;
    if (isOpponent) {
        // The event reports only later changes, so a skin rolled before this model woke is picked
        // up here.
        SetOpponentSkin();
        return;
    }
    const SkinManager::skinnedObject* list = SkinManager::GetSkinnedObject(skinType);
    // With no active skin at this point nothing is scheduled, and the model waits for the shop's
    // event.
    if (list == nullptr || list->activeSkin() == nullptr) return;
    // The active skin is read when the call runs: a choice made in between is the one to show.
    CInvoker::InvokeDelayed(
        [self = Engine::Ref<CharacterSkin>(*this)] {
            CharacterSkin* model = self.Get();
            if (model == nullptr) return;
            // The list and its active skin are looked up afresh, and checked again, because either
            // may differ from what `Start` saw.
            const SkinManager::skinnedObject* current = SkinManager::GetSkinnedObject(model->skinType);
            if (current == nullptr) return;
            if (const SkinManager::Skin* active = current->activeSkin()) model->SetSkin(*active);
        },
        0, std::string());
}

}  // namespace Game
