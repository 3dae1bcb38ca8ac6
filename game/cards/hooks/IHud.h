#pragma once

namespace Game {

/// The shop scene's main overlay (`UIHUD` of the trade library), as the card screens see it: they show and hide its
/// parts. The trade library implements it and registers through `UpwardHook<IHud>`; none while no overlay exists.
/// Main thread.
class IHud {
public:
    /// The line logged once when the overlay is asked for before a finder is set.
    static constexpr const char* kUnsetWarning = "No main overlay is registered; its buttons stay as they are.";

    virtual ~IHud() = default;
    /// Show (true) or hide the money counter.
    virtual void ShowMoney(bool on) = 0;
    /// Show (true) or hide the skin-shop button; nothing before the first trade is complete.
    virtual void ShowShopButton(bool on) = 0;
    /// Show (true) or hide the binder button; the binder recounts its owned cards.
    virtual void ShowBinderButton(bool on) = 0;
    /// Show (true) or hide the achievements button.
    virtual void ShowAchievementButton(bool on) = 0;
    /// Show (true) or hide the fortune-wheel button.
    virtual void ShowWheelButton(bool on) = 0;
    /// Show (true) or hide the settings button.
    virtual void ShowSettings(bool on) = 0;
};

}  // namespace Game
