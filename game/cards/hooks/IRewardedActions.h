#pragma once

namespace Game {

/// The platform client's earning of coins for rewarding actions (`QuillonManager.OnDidRewardedAction`), as the cards
/// see it: the platform library implements it and registers through `UpwardHook<IRewardedActions>`. Main thread.
class IRewardedActions {
public:
    /// The line logged once when an action is reported before a finder is set.
    static constexpr const char* kUnsetWarning = "No platform client is registered; rewarded actions earn nothing.";

    virtual ~IRewardedActions() = default;
    /// Report one rewarding action (a revealed card, a collected trade).
    virtual void OnDidRewardedAction() = 0;
};

}  // namespace Game
