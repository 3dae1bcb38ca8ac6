#pragma once

#include <string>
#include <vector>

#include "device/IOnScreenKeyboard.h"

namespace Device {

/// A scripted on-screen keyboard for tests: the test types into it (`Type`) and hides it (`Dismiss`) as a player
/// would, and reads back every request it was opened with. Typing while hidden changes nothing, as on a phone.
/// Hand it over with `OnScreenKeyboard::Set`. Main thread.
class FakeOnScreenKeyboard final : public IOnScreenKeyboard {
public:
    std::vector<KeyboardRequest> opened;  ///< The request of every `Open`, in order.
    int closes = 0;                       ///< The number of `Close` calls.
    bool inputHidden = false;             ///< As last set.
    std::string text;                     ///< The text, as the game reads it.
    KeyboardStatus status = KeyboardStatus::Canceled;

    /// Append `utf8` to the text, as one key press of the player, while the keyboard shows.
    void Type(const std::string& utf8)
    {
        if (status == KeyboardStatus::Visible) text += utf8;
    }
    /// Hide the keyboard as the player or the system would.
    void Dismiss(KeyboardStatus why) { status = why; }

    void Open(const KeyboardRequest& request) override
    {
        opened.push_back(request);
        text = request.text;
        status = KeyboardStatus::Visible;
    }
    void Close() override
    {
        ++closes;
        status = KeyboardStatus::Canceled;
    }
    [[nodiscard]] std::string Text() const override { return text; }
    void SetText(std::string value) override { text = std::move(value); }
    [[nodiscard]] KeyboardStatus Status() const override { return status; }
    void SetInputHidden(bool hidden) override { inputHidden = hidden; }
};

}  // namespace Device
