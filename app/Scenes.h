#pragma once

namespace App {

// The game's scenes
// =================
//
// Scene content is code: each scene is a builder registered with the engine's scene manager, the launch scene
// first in build order. Later issues add their objects to these builders.
//
//   0 "Launch"       the launch controller with its loading bar and debug panel, and the persistent SDK manager
//   1 "Game"         the persistent scene root and the game-wide managers, built in a fixed order
//   2 "ShopGame"     the stage runner with the four shop stages, the binder, the settings screen and the rating prompt
//   3 "TradingGame"  the trade table: the battle, its table with both hands, and the battle's screens

/// The scenes by name and build index.
struct SceneNames {
    static constexpr const char* kLaunch = "Launch";
    static constexpr const char* kGame = "Game";
    static constexpr const char* kGamePath = "Assets/Scenes/Game.unity";  ///< The launch controller's `gameScene`.
};

/// Register every scene builder (the shop and trade scenes under the names `GlobalScene` switches between).
void RegisterScenes();

/// Build the launch scene into the scene being loaded.
void BuildLaunchScene();
/// Build the game scene into the scene being loaded.
void BuildGameScene();
/// Build the shop scene into the scene being loaded.
void BuildShopScene();
/// Build the trade scene into the scene being loaded.
void BuildTradeScene();

}  // namespace App
