#pragma once

#include <string>

#include "device/KeyboardTypes.h"

namespace Device {

/// The phone's on-screen text keyboard: one keyboard, opened over the game with a text the player edits. Reached
/// through `OnScreenKeyboard::Get`. Main thread.
class IOnScreenKeyboard {
public:
    virtual ~IOnScreenKeyboard() = default;

    /// Show the keyboard with `request.text`; it reports `Visible` until the player or `Close` hides it.
    virtual void Open(const KeyboardRequest& request) = 0;
    /// Hide the keyboard; it reports `Canceled` afterwards, and typing no longer reaches it.
    virtual void Close() = 0;
    /// Return the text (UTF-8): what it opened with, as the player edited it, or as last set.
    [[nodiscard]] virtual std::string Text() const = 0;
    /// Replace the text; the player's next key edits the new text.
    virtual void SetText(std::string text) = 0;
    /// Return where the keyboard stands; `Canceled` before any `Open`.
    [[nodiscard]] virtual KeyboardStatus Status() const = 0;
    /// Return whether it is shown: `Status` is `Visible`.
    [[nodiscard]] bool IsVisible() const { return Status() == KeyboardStatus::Visible; }
    /// Hide or show the one-line input field a phone draws above the keyboard.
    virtual void SetInputHidden(bool hidden) = 0;
};

}  // namespace Device
