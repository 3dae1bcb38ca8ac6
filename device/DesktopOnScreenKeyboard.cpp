/*
 * Turns the characters typed into the window into edits of a text buffer, at most one edit per
 * input step. `Step` adds what was typed to a queue and hands the front key to `Apply`, which
 * changes the text or hides the keyboard. Opening and hiding both empty the queue, so no key
 * carries over from one showing to the next.
 */
#include "device/DesktopOnScreenKeyboard.h"

#include <cstddef>
#include <string_view>

#include "engine/FramePhase.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/runtime/Utf.h"

namespace Device {

namespace {

constexpr char32_t kBackspace = U'\b';
constexpr char32_t kReturn = U'\n';

std::size_t CodePoints(std::string_view text)
{
    return Engine::Utf::Utf8ToUtf32(text).size();
}

}  // namespace

DesktopOnScreenKeyboard::DesktopOnScreenKeyboard()
{
    // The slot that holds the keyboard drops it before the engine ends, and the destructor removes the step. Made
    // outside a running engine, it has no frames and takes no input.
    if (!Engine::IsRunning()) return;
    system = Engine::AddSystem(
        Engine::FramePhase::Input, [this] { Step(); }, kStepOrder);
}

DesktopOnScreenKeyboard::~DesktopOnScreenKeyboard()
{
    // Zero means no step was registered. A registered step captures `this`, so it must not outlive
    // the object.
    if (system != 0) Engine::RemoveSystem(system);
}

void DesktopOnScreenKeyboard::Open(const KeyboardRequest& opening)
{
    request = opening;
    text = opening.text;
    queued.clear();
    status = KeyboardStatus::Visible;
}

void DesktopOnScreenKeyboard::Close()
{
    Hide(KeyboardStatus::Canceled);
}

void DesktopOnScreenKeyboard::Hide(KeyboardStatus why)
{
    status = why;
    queued.clear();
}

void DesktopOnScreenKeyboard::Step()
{
    if (status != KeyboardStatus::Visible) return;
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        Hide(KeyboardStatus::Canceled);
        return;
    }
    const std::string& typed = Engine::Input::inputString();  // '\b' for Backspace, '\n' for Return
    for (char32_t key : Engine::Utf::Utf8ToUtf32(typed))
        queued.push_back(key);
    // Keys left from earlier frames keep going in without new typing: "abc" arriving at once takes
    // three steps.
    if (queued.empty()) return;
    const char32_t key = queued.front();
    queued.pop_front();
    Apply(key);
}

void DesktopOnScreenKeyboard::Apply(char32_t key)
{
    if (key == kBackspace) {
        // Removing a code point instead of a byte keeps the UTF-8 valid after a multi-byte
        // character.
        std::u32string points = Engine::Utf::Utf8ToUtf32(text);
        if (points.empty()) return;
        points.pop_back();
        text = Engine::Utf::Utf32ToUtf8(points);
        return;
    }
    if (key == kReturn && !request.multiline) {
        Hide(KeyboardStatus::Done);
        return;
    }
    // The limit counts code points: with a limit of 3, "añb" is full although it takes 4 bytes.
    // Zero or less means no limit.
    if (request.characterLimit > 0 && CodePoints(text) >= static_cast<std::size_t>(request.characterLimit)) return;
    Engine::Utf::AppendUtf8(text, key);
}

}  // namespace Device
