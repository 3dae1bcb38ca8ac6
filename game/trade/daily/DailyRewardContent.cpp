/*
 * Turns the authored JSON table into the manager's reward list and builds the tile and coin
 * templates in code. Loading goes from `RewardsFile` through `ToRewards`, which checks the whole
 * table before the manager is touched. The templates are registered by name with a builder
 * function, and the screens get inactive objects built from them. The list made here carries no
 * day flags, so `DailyRewardManager::Refresh` has to run after a load before the tiles can tell
 * past, current and future days apart.
 */
#include "game/trade/daily/DailyRewardContent.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/json/JsonUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Sprite.h"
#include "game/trade/daily/DailyRewardManager.h"
#include "game/trade/daily/UIDailyRewardItem.h"
#include "game/trade/internal/AuthoredContent.h"

namespace Game {

namespace {

using Engine::UiKit::Anchor;

struct DayRecord {
    int day = 0;
    std::string icon;  // sprite path
    std::string rewardType;
    std::string skinType;
    std::string skinID;

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"day", &DayRecord::day}, Engine::JsonField{"icon", &DayRecord::icon},
                          Engine::JsonField{"rewardType", &DayRecord::rewardType},
                          Engine::JsonField{"skinType", &DayRecord::skinType},
                          Engine::JsonField{"skinID", &DayRecord::skinID}};
    }
};

// The period starts at 0, which `DailyRewardContent::Load` reads as "keep the manager's own
// period".
struct RewardsFile {
    int rewardPeriod = 0;
    std::vector<DayRecord> rewards;

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"rewardPeriod", &RewardsFile::rewardPeriod},
                          Engine::JsonField{"rewards", &RewardsFile::rewards}};
    }
};

// Names match exactly, case included. An empty name is no type either, so each day has to state
// what it pays.
std::optional<DailyReward::Type> RewardTypeNamed(const std::string& name)
{
    if (name == "COINS") return DailyReward::Type::COINS;
    if (name == "SKIN") return DailyReward::Type::SKIN;
    if (name == "GOLD_CARD") return DailyReward::Type::GOLD_CARD;
    if (name == "LEGENDARY_CARD") return DailyReward::Type::LEGENDARY_CARD;
    return std::nullopt;
}

// An empty name gives `HAND`, so days that pay no skin may leave the field blank; other unknown
// names give none.
std::optional<SkinManager::Skin::SkinType> SkinTypeNamed(const std::string& name)
{
    if (name == "HAND" || name.empty()) return SkinManager::Skin::SkinType::HAND;
    if (name == "CARD") return SkinManager::Skin::SkinType::CARD;
    return std::nullopt;
}

// Returns either the full list or nothing: the first bad record sets `error` and drops the days
// converted so far.
std::optional<std::vector<DailyReward>> ToRewards(const RewardsFile& file, std::string& error)
{
    std::vector<DailyReward> rewards;
    for (const DayRecord& record : file.rewards) {
        const auto type = RewardTypeNamed(record.rewardType);
        const auto skinType = SkinTypeNamed(record.skinType);
        if (!type || !skinType) {
            error = "day " + std::to_string(record.day) + " has an unknown type";
            return std::nullopt;
        }
        // The day must equal its place, because `DailyRewardManager::GetReward` indexes the list
        // with `day - 1`. With days 1 and 3, one entry is stored when the second record is read,
        // so 2 is expected and 3 is refused. Duplicates and a list starting at 0 fail the same
        // way.
        if (record.day != static_cast<int>(rewards.size()) + 1) {
            error = "day " + std::to_string(record.day) + " is not at its place";
            return std::nullopt;
        }
        DailyReward reward;
        reward.day = record.day;
        // An empty path leaves the icon null without an error.
        reward.icon = record.icon.empty() ? nullptr : Engine::Resources::Load<Engine::Sprite>(record.icon);
        reward.rewardType = *type;
        reward.skinType = *skinType;
        reward.skinID = record.skinID;
        reward.isGoldCard = *type == DailyReward::Type::GOLD_CARD;
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

// One look of the tile: its base object (hidden until the tile picks it), an icon and the day's text.
UIDailyRewardItem::StateData AddLook(Engine::GameObject& root, const std::string& name, Engine::Color color)
{
    Engine::Image& base = Engine::UiKit::AddImage(root, name, color);
    // The look is stretched over the button it hangs under, so neither its base nor its icon is a
    // raycast target.
    base.raycastTarget = false;
    Engine::UiKit::Stretch(base);
    Engine::Image& icon = Engine::UiKit::AddImage(base.gameObject(), "Icon");
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    Engine::UiKit::Place(icon, Anchor::MiddleCenter, {110, 110}, {0, 6});
    Engine::Text& day = Engine::UiKit::AddLabel(base.gameObject(), "Day", "", 34);
    Engine::UiKit::Place(day, Anchor::TopCenter, {220, 50}, {0, -8});
    // The four looks start inactive because `UIDailyRewardItem::Populate` only switches one on and
    // switches none off.
    base.gameObject().SetActive(false);
    return {.baseObject = base.gameObject(), .icon = icon, .day = day};
}

// Each look is a child of the button and has its own icon and day text. The description hangs on
// the button itself, so one text serves all four looks and stays active whichever is shown.
void BuildTile(Engine::GameObject& root)
{
    Engine::RectTransform::Require(root).SetSizeDelta({240, 280});  // four fit a row of a portrait screen
    auto& tile = root.AddComponent<UIDailyRewardItem>();
    Engine::Button& button = Engine::UiKit::AddButton(root, "Button");
    Engine::UiKit::Stretch(button);
    tile.button = button;
    tile.pastDay = AddLook(button.gameObject(), "PastDay", {0.3f, 0.3f, 0.34f, 1.0f});
    tile.currentDay = AddLook(button.gameObject(), "CurrentDay", {0.22f, 0.66f, 0.3f, 1.0f});
    tile.futureDay = AddLook(button.gameObject(), "FutureDay", {0.26f, 0.3f, 0.48f, 1.0f});
    tile.finalFutureDay = AddLook(button.gameObject(), "FinalFutureDay", {0.6f, 0.42f, 0.12f, 1.0f});
    Engine::Text& desc = Engine::UiKit::AddLabel(button.gameObject(), "RewardDesc", "", 34);
    Engine::UiKit::Place(desc, Anchor::BottomCenter, {220, 60}, {0, 8});
    tile.rewardDesc = desc;
}

void BuildCoin(Engine::GameObject& root)
{
    Engine::RectTransform::Require(root).SetSizeDelta({64, 64});
    auto& image = root.AddComponent<Engine::Image>();
    image.sprite = Engine::Resources::Load<Engine::Sprite>("Game/Trade/Rewards/coins");
    image.color = {0.95f, 0.75f, 0.2f, 1.0f};
    image.raycastTarget = false;
}

}  // namespace

// Replaces the whole list, so day flags and callbacks set on the old entries are lost;
// `SetRewardCallback` has to come after this call.
bool DailyRewardContent::Load(DailyRewardManager& manager, std::string_view resource)
{
    return internal::LoadAuthored<RewardsFile>(resource, "Daily rewards",
                                               [&manager](const RewardsFile& file, std::string& error) {
                                                   auto rewards = ToRewards(file, error);
                                                   if (!rewards) return false;
                                                   manager.rewards = std::move(*rewards);
                                                   // A period of zero or less is ignored, which leaves
                                                   // the manager's default of 82800 seconds in place.
                                                   if (file.rewardPeriod > 0) manager.rewardPeriod = file.rewardPeriod;
                                                   return true;
                                               });
}

std::shared_ptr<Engine::Template> DailyRewardContent::TileTemplate()
{
    return internal::RegisteredTemplate(kTileTemplateName, BuildTile);
}

UIDailyRewardItem& DailyRewardContent::BuildTileTemplate(Engine::Transform& parent)
{
    // The component is dereferenced unchecked: `BuildTile` puts it on the template's root, and has
    // to go on doing so.
    return *internal::BuildInactive(*TileTemplate(), parent).GetComponent<UIDailyRewardItem>();
}

Engine::GameObject& DailyRewardContent::BuildCoinTemplate(Engine::Transform& parent)
{
    return internal::BuildInactive(*internal::RegisteredTemplate(kCoinTemplateName, BuildCoin), parent);
}

}  // namespace Game
