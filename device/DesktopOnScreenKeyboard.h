#pragma once

#include <deque>
#include <string>

#include "device/IOnScreenKeyboard.h"
#include "engine/Engine.h"

namespace Device {

/// The desktop stand-in of the on-screen keyboard: the window's own text input (SDL text events, which the engine
/// reports in `Engine::Input::inputString`) types into it while it is shown, as a phone's keys would.
///
/// A phone's keyboard delivers one key at a time, so this one hands the game at most one edit per frame: text that
/// arrives faster (a paste, a fast typist between two frames) queues and goes in one character (code point) per
/// frame. Backspace deletes the last character; Return hides the keyboard as done (on a single-line keyboard; a
/// multi-line one takes a line feed); Escape, the back key, hides it as cancelled and drops what is queued. A
/// character beyond `characterLimit` is dropped. While hidden it takes no input. It steps once per frame in the
/// engine's input step, after the input state is updated, for as long as it lives. Main thread.
class DesktopOnScreenKeyboard final : public IOnScreenKeyboard {
public:
    /// The order of its step within the engine's input step.
    static constexpr int kStepOrder = 50;

    DesktopOnScreenKeyboard();
    ~DesktopOnScreenKeyboard() override;
    DesktopOnScreenKeyboard(const DesktopOnScreenKeyboard&) = delete;
    DesktopOnScreenKeyboard& operator=(const DesktopOnScreenKeyboard&) = delete;

    void Open(const KeyboardRequest& request) override;
    void Close() override;
    [[nodiscard]] std::string Text() const override { return text; }
    void SetText(std::string value) override { text = std::move(value); }
    [[nodiscard]] KeyboardStatus Status() const override { return status; }
    void SetInputHidden(bool hidden) override { inputHidden = hidden; }

    /// Return whether the input field above the keyboard is hidden.
    [[nodiscard]] bool IsInputHidden() const { return inputHidden; }
    /// Return the request of the last `Open`.
    [[nodiscard]] const KeyboardRequest& Request() const { return request; }
    /// Return the number of characters and keys waiting for a later frame.
    [[nodiscard]] std::size_t Queued() const { return queued.size(); }

private:
    void Step();
    void Apply(char32_t key);
    void Hide(KeyboardStatus why);

    Engine::SystemId system = 0;
    KeyboardRequest request;
    std::string text;
    KeyboardStatus status = KeyboardStatus::Canceled;
    bool inputHidden = false;
    std::deque<char32_t> queued;  // code points; '\b' deletes, '\n' is the done key
};

}  // namespace Device
