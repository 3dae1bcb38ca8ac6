#pragma once

namespace Game {

/// The platform client's earning of coins for the game's rewarding actions (`QuillonManager.OnDidRewardedAction`),
/// as the game stands before the platform client exists: it counts the actions of the engine run and earns
/// nothing. The card viewer and the win screen report through the cards' `UpwardHook<IRewardedActions>`, which
/// `RegisterHook` sets. Main thread.
class QuillonManager {
public:
    QuillonManager() = delete;

    /// Count one rewarding action (a revealed card, a collected trade).
    static void OnDidRewardedAction();
    /// Return the rewarding actions counted in this engine run.
    [[nodiscard]] static int rewardedActions();
    /// Register the counter as the cards' `UpwardHook<IRewardedActions>`.
    static void RegisterHook();
};

}  // namespace Game
