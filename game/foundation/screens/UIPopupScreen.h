#pragma once

#include <string>

#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

/// A screen with one text, shown over the pack shop: while it shows, the shop's buttons and overlay camera are
/// hidden (through `ShopScreenHook`), and its own close button calls `HidePopUp`. Main thread.
class UIPopupScreen : public UIBaseScreen {
public:
    /// Logged when `ShowPopup` finds no popup; the text follows.
    static constexpr const char* kNoPopupWarning = "UIPopupScreen.ShowPopup: no popup screen exists; not shown: ";

    Engine::Ref<Engine::Text> textLabel;  ///< The popup's text; set by the builder.

    /// The popup while its object lives.
    static inline Engine::InstanceSlot<UIPopupScreen> instance;

    /// Put `text` on the popup, hide the shop's buttons and overlay camera when a shop screen exists, then `Show`.
    /// Without a popup, log `kNoPopupWarning` with the text and do nothing.
    static void ShowPopup(const std::string& text);
    /// As `ShowPopup` with `prefix`, `text` and `suffix` joined.
    static void ShowPopup(const std::string& prefix, const std::string& text, const std::string& suffix);
    /// Show the shop's buttons and overlay camera again when a shop screen exists, then `HideInstant`.
    void HidePopUp();

protected:
    /// The base creation, then publish `instance`.
    void OnCreated() override;
};

}  // namespace Game
