/*
 * Keeps ownership, the active skin and the video counts in the preference store, under keys built
 * from type and id, so copies of a skin agree without sharing memory. The manager holds the lists
 * and the opponent's rolled skins. Awake publishes the instance, subscribes to level completions
 * and makes the first roll, so the lists must be filled before it runs.
 */
#include "game/trade/skins/SkinManager.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/utility/IListExtensions.h"
#include "game/trade/internal/RunScoped.h"

namespace Game {

namespace {

using Skin = SkinManager::Skin;

// The roll picks lists by position, so these must agree with the order SkinContent::Validate
// checks.
constexpr std::size_t kHandList = 0;
constexpr std::size_t kCardList = 1;

struct SkinRun {
    MulticastEvent<> onOpponentSkinChanged{[] {}};
};

// Names saved data, for example "HAND.skin.Gold.isUnlocked"; changing the format would make owned
// skins read as locked.
std::string UnlockedKey(const Skin& skin)
{
    return std::string(Skin::TypeName(skin.skinType)) + ".skin." + skin.ID + ".isUnlocked";
}

std::string AdsWatchedKey(const Skin& skin)
{
    return "ADSWATCHED." + skin.ID;
}

std::string ActiveKey(Skin::SkinType type)
{
    return std::string(Skin::TypeName(type)) + "_ActiveSkin";
}

// A random skin of list `index`, or none (logged) when the list is missing or empty.
std::optional<Skin> RollFrom(const std::vector<SkinManager::skinnedObject>& lists, std::size_t index,
                             const char* typeName)
{
    if (index >= lists.size() || lists[index].skins.empty()) {
        Engine::Debug::LogError(std::string(SkinManager::kNoOpponentSkins) + typeName);
        return std::nullopt;
    }
    return IListExtensions::RandomItem(lists[index].skins);
}

}  // namespace

bool Skin::isUnlocked() const
{
    // Depends on the current value: a COINS skin at 0 is owned with no key stored, while one at 50
    // needs its key.
    if (unlockMethod == UnlockMethod::COINS && value == 0) return true;
    return Engine::PlayerPrefs::GetInt(UnlockedKey(*this)) == 1;
}

void Skin::UnlockSkin() const
{
    Engine::PlayerPrefs::SetInt(UnlockedKey(*this), 1);
}

int Skin::adsWatched() const
{
    return Engine::PlayerPrefs::GetInt(AdsWatchedKey(*this));
}

void Skin::SetAdsWatched(int watched) const
{
    Engine::PlayerPrefs::SetInt(AdsWatchedKey(*this), watched);
}

void Skin::Init(const skinnedObject& forObject)
{
    skinType = forObject.type;
}

const char* Skin::TypeName(SkinType type)
{
    return type == SkinType::CARD ? "CARD" : "HAND";
}

std::optional<Skin::SkinType> Skin::ParseType(const std::string& name)
{
    if (name == "HAND") return SkinType::HAND;
    if (name == "CARD") return SkinType::CARD;
    return std::nullopt;
}

const Skin* SkinManager::skinnedObject::activeSkin() const
{
    // Guards front(), which must not be called on an empty vector.
    if (skins.empty()) return nullptr;
    // A stored id that is no longer in the list gives null, not the first skin, so callers must
    // handle null even for a filled list.
    return Find(Engine::PlayerPrefs::GetString(ActiveKey(type), skins.front().ID));
}

void SkinManager::skinnedObject::SetActiveSkin(const Skin& skin) const
{
    Engine::PlayerPrefs::SetString(ActiveKey(type), skin.ID);
}

const Skin* SkinManager::skinnedObject::Find(const std::string& id) const
{
    for (const Skin& skin : skins) {
        if (skin.ID == id) return &skin;
    }
    return nullptr;
}

MulticastEvent<>& SkinManager::onOpponentSkinChanged()
{
    return internal::RunScoped<SkinRun>().onOpponentSkinChanged;
}

SkinManager::skinnedObject* SkinManager::GetSkinnedObject(Skin::SkinType type)
{
    // Works only once a manager has woken. The result points into its vector, so adding or
    // removing lists can invalidate it.
    SkinManager* manager = instance.Get();
    if (manager == nullptr) return nullptr;
    for (skinnedObject& list : manager->skinnedObjects) {
        if (list.type == type) return &list;
    }
    return nullptr;
}

void SkinManager::GetRandomOpponentSkin()
{
    opponentHandSkin = RollFrom(skinnedObjects, kHandList, Skin::TypeName(Skin::SkinType::HAND));
    opponentCardSkin = RollFrom(skinnedObjects, kCardList, Skin::TypeName(Skin::SkinType::CARD));
    // Raised after both rolls so handlers see the new pair together. It is raised even if a roll
    // gave none, so they must check each optional.
    onOpponentSkinChanged().Raise();
}

void SkinManager::Awake()
{
    instance = *this;
    // Bound to the manager: a later manager of another run never hears this one's completions.
    (void)GameEvents::onLevelComplete().Connect(*this, [this](const std::string& levelID) {
        if (levelID == kTradingLevel) GetRandomOpponentSkin();
    });
    GetRandomOpponentSkin();
}

}  // namespace Game
