/*
 * Judges skins for the shop from ownership, money and stored shown flags, and manages the single
 * display model. Refresh creates the model that SelectDisplayModel dresses, so selecting a skin
 * before a successful Refresh has no effect.
 */
#include "game/trade/skinshop/ShopManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/math/Quaternion.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/internal/RunScoped.h"
#include "game/trade/skins/CharacterSkin.h"

namespace Game {

namespace {

using Skin = SkinManager::Skin;

struct ShopRun {
    MulticastEvent<const Skin&> onChangeSkin{[](const Skin&) {}};
};

// Gives keys such as "HAND_Gold". The active skin is stored under "HAND_ActiveSkin", so no skin
// may use the id "ActiveSkin".
std::string ShownKey(const Skin& skin)
{
    return std::string(Skin::TypeName(skin.skinType)) + "_" + skin.ID;
}

}  // namespace

bool ShopManager::ShopSet::CanAffordSkin(const Skin& skin) const
{
    return skin.unlockMethod == Skin::UnlockMethod::COINS && !skin.isUnlocked() &&
           Currencies::money().CanAfford(skin.value);
}

bool ShopManager::ShopSet::ShownInShop(const Skin& skin) const
{
    return Engine::PlayerPrefs::GetInt(ShownKey(skin)) == 1;
}

void ShopManager::ShopSet::ShowInShop(const Skin& skin) const
{
    Engine::PlayerPrefs::SetInt(ShownKey(skin), 1);
}

bool ShopManager::ShopSet::IsOutfitNewlyAvailable(const Skin& skin) const
{
    return !ShownInShop(skin) && (skin.unlockMethod == Skin::UnlockMethod::ADS || CanAffordSkin(skin));
}

bool ShopManager::ShopSet::IsNew(const Skin& skin) const
{
    // CanAffordSkin requires a skin that is not owned, so once isUnlocked holds only the ADS
    // branch can be true.
    return skin.isUnlocked() && IsOutfitNewlyAvailable(skin);
}

MulticastEvent<const Skin&>& ShopManager::onChangeSkin()
{
    return internal::RunScoped<ShopRun>().onChangeSkin;
}

const ShopManager::ShopSet* ShopManager::FirstSet(Skin::SkinType type) const
{
    for (const ShopSet& set : shopSets) {
        if (set.skinType == type) return &set;
    }
    return nullptr;
}

void ShopManager::Refresh(Skin::SkinType type)
{
    if (currentDisplayModel) return;
    const ShopSet* set = FirstSet(type);
    Engine::Transform* place = DisplayModelPos.Get();
    // Leaves currentDisplayModel empty, so a later call can try again once the set or the position
    // exists.
    if (set == nullptr || !set->displayModel || place == nullptr) return;
    Engine::GameObject& model = Engine::Instantiate(*set->displayModel, place);
    model.transform().SetPosition(place->position());
    // Multiplied onto the rotation the model already has, so the template's own orientation is
    // kept as the starting point.
    model.transform().SetRotation(model.transform().rotation() * Engine::Quaternion::Euler(0, 180, 0));
    currentDisplayModel = model;
}

void ShopManager::SelectDisplayModel(const Skin& skin) const
{
    const Engine::GameObject* model = currentDisplayModel.Get();
    if (model == nullptr) return;
    for (CharacterSkin* part : model->GetComponentsInChildren<CharacterSkin>(true))
        part->SetSkin(skin);
}

void ShopManager::Awake()
{
    instance = *this;
}

}  // namespace Game
