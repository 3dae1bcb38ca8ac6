/*
 * Turns the changing text of an on-screen keyboard into single key presses and checks them against
 * a target word. `Update` compares the keyboard's text with the text it last wrote there and hands
 * the final code point to `ProcessInput`; a match goes on through `ProgressInput` to
 * `CheckSuccess`, and the typed part of the word is then written back. Event handlers run in the
 * middle of that path and may replace the target or close the keyboard, so the methods hold the
 * word in a local shared pointer and check the members again before going on.
 */
#include "game/trade/characters/KeyboardInput.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "device/IOnScreenKeyboard.h"
#include "device/KeyboardTypes.h"
#include "device/OnScreenKeyboard.h"
#include "engine/Debug.h"
#include "engine/runtime/TextCase.h"
#include "engine/runtime/Utf.h"

namespace Game {

namespace {

std::u32string CodePoints(std::string_view text)
{
    return Engine::Utf::Utf8ToUtf32(text);
}

std::string Lower(std::u32string_view points)
{
    return Engine::TextCase::ToLowerInvariant(Engine::Utf::Utf32ToUtf8(points));
}

}  // namespace

// Counts code points rather than bytes, so a multi-byte character is never cut. A count past the
// end gives the whole text because `substr` clamps it.
std::string KeyboardInput::TargetText::typed() const
{
    const std::u32string points = CodePoints(text);
    const std::size_t count = currentCharacter <= 0 ? 0 : static_cast<std::size_t>(currentCharacter);
    return Engine::Utf::Utf32ToUtf8(std::u32string_view(points).substr(0, count));
}

void KeyboardInput::Awake()
{
    instance = *this;
}

void KeyboardInput::OnDestroy()
{
    CloseKeyboard();  // nothing reopens it any more: leave no keyboard on screen
}

std::shared_ptr<KeyboardInput::TargetText> KeyboardInput::SetTargetWord(const std::string& word)
{
    target = std::make_shared<TargetText>();
    target->text = word;
    if (isIgnorable(*target) > 0) Engine::Debug::LogWarning(std::string(kLeadingIgnorable) + word, this);
    OpenKeyboard();
    return target;
}

void KeyboardInput::OpenKeyboard()
{
    keyboard = Device::OnScreenKeyboard::Get();
    if (!keyboard) return;
    keyboard->SetInputHidden(true);
    Device::KeyboardRequest request;
    request.autocorrection = false;
    request.multiline = false;
    request.secure = false;
    request.alert = true;
    keyboard->Open(request);
    lastProcessedDeviceInput.clear();
}

void KeyboardInput::CloseKeyboard()
{
    if (keyboard) keyboard->Close();
    keyboard = nullptr;
    lastProcessedDeviceInput.clear();
}

void KeyboardInput::Update()
{
    if (!keyboard) return;
    if (!keyboard->IsVisible()) OpenKeyboard();  // done, cancelled or lost focus: the word is not typed yet
    // Reopening fetches the keyboard anew and may find none.
    if (!keyboard) return;
    const std::string text = keyboard->Text();
    if (text == lastProcessedDeviceInput) return;
    // An empty text has no last character to judge, so the typed part is simply written back
    // below.
    if (!text.empty()) {
        const std::u32string points = CodePoints(text);
        ProcessInput(Engine::Utf::Utf32ToUtf8(std::u32string_view(points).substr(points.size() - 1)));
    }
    if (!keyboard) return;  // a handler closed it
    // Written back and remembered as processed, so the next press is again exactly one new character.
    const std::string written = target ? target->typed() : std::string();
    keyboard->SetText(written);
    lastProcessedDeviceInput = written;
}

bool KeyboardInput::IsIgnorableCharacter(const std::string& character) const
{
    for (const std::string& entry : ignorableCharacters) {
        if (entry == character) return true;
    }
    return false;
}

void KeyboardInput::ProcessInput(const std::string& character)
{
    if (IsIgnorableCharacter(character) || !target) return;
    const std::shared_ptr<TargetText> word = target;  // a handler may set another target
    const std::u32string points = CodePoints(word->text);
    // This test must precede `substr`, which throws for a start past the end. A completed word,
    // whose index equals its length, also stops here.
    if (word->currentCharacter < 0 || static_cast<std::size_t>(word->currentCharacter) >= points.size()) return;
    const std::u32string_view expected = std::u32string_view(points).substr(word->currentCharacter, 1);
    if (Lower(expected) == Lower(CodePoints(character))) {
        ProgressInput();
    } else {
        word->onCharacterMisTyped.Raise();
    }
}

void KeyboardInput::ProgressInput()
{
    if (!target) return;
    const std::shared_ptr<TargetText> word = target;
    word->currentCharacter += 1;
    word->onCharacterTyped.Raise();
    // After a change of target this press must not advance the new word, and a word just completed
    // has nothing left to skip.
    if (target != word || CheckSuccess()) return;
    // Looping skips several ignorable characters in a row. In "don't", typing the n moves the
    // index to 3, and the apostrophe moves it to 4, where t is expected.
    for (int skip = isIgnorable(*word); skip > 0; skip = isIgnorable(*word))
        word->currentCharacter += skip;
    // A word that ends in ignorable characters completes here: the i of "hi " brings the index to
    // 2 of 3, and the skip brings it to 3.
    CheckSuccess();
}

bool KeyboardInput::CheckSuccess()
{
    if (!target) return false;
    const std::shared_ptr<TargetText> word = target;
    if (static_cast<std::size_t>(word->currentCharacter) < CodePoints(word->text).size()) return false;
    word->onCompleted.Raise();
    return true;
}

int KeyboardInput::isIgnorable(const TargetText& text) const
{
    const std::u32string points = CodePoints(text.text);
    if (text.currentCharacter < 0) return 0;
    const auto from = static_cast<std::size_t>(text.currentCharacter);
    for (const std::string& entry : ignorableCharacters) {
        const std::u32string ignorable = CodePoints(entry);
        // An empty entry would match at once with length 0 and hide the entries after it; the
        // length test keeps the comparison inside the text.
        if (ignorable.empty() || from + ignorable.size() > points.size()) continue;
        if (Lower(std::u32string_view(points).substr(from, ignorable.size())) == Lower(ignorable))
            return static_cast<int>(ignorable.size());
    }
    return 0;
}

}  // namespace Game
