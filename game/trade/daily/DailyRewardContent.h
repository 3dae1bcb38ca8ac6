#pragma once

#include <memory>
#include <string_view>

namespace Engine {
class GameObject;
class Template;
class Transform;
}  // namespace Engine

namespace Game {

class DailyRewardManager;
class UIDailyRewardItem;

/// The daily rewards' authored parts: the 7-day table ("Game/Trade/Daily/rewards": `rewardPeriod` and the days with
/// their icon, type and skin, types by name) and the tile template with its four looks. Main thread, with a running
/// engine.
class DailyRewardContent {
public:
    static constexpr std::string_view kResource = "Game/Trade/Daily/rewards";
    /// The registered name of the tile template.
    static constexpr const char* kTileTemplateName = "Game/Trade/DailyRewardTile";
    /// The registered name of the flying coin's template.
    static constexpr const char* kCoinTemplateName = "Game/Trade/DailyRewardCoin";

    DailyRewardContent() = delete;

    /// Fill `manager`'s `rewards` and `rewardPeriod` from `resource`; return false, with one error line and the
    /// manager unchanged, when it is missing or not the expected JSON.
    static bool Load(DailyRewardManager& manager, std::string_view resource = kResource);

    /// Return the tile template, registered at first use in an engine run.
    [[nodiscard]] static std::shared_ptr<Engine::Template> TileTemplate();
    /// Build an inactive tile from the template under `parent`, for a screen's row template, and return it.
    static UIDailyRewardItem& BuildTileTemplate(Engine::Transform& parent);
    /// Build an inactive flying coin from its template under `parent`, for the manager's `coinTemplate`.
    static Engine::GameObject& BuildCoinTemplate(Engine::Transform& parent);
};

}  // namespace Game
