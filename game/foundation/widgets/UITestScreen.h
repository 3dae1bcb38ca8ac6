#pragma once

#include "engine/InstanceSlot.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

/// A screen shell for trying screen content: it publishes itself in `instance` when created, and `Show` does
/// nothing, so only `HideInstant` and the hides act on it.
class UITestScreen final : public UIBaseScreen {
public:
    using UIBaseScreen::Show;

    /// The screen of the loaded scene, or none.
    static inline Engine::InstanceSlot<UITestScreen> instance;

    /// Does nothing.
    void Show() override {}

protected:
    /// Publish the instance, then the base creation.
    void OnCreated() override;
};

}  // namespace Game
