#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Device {
class IOnScreenKeyboard;
}

namespace Game {

/// Lets the player type a target word on the device's on-screen keyboard (`Device::OnScreenKeyboard`), one
/// character at a time, skipping spaces and apostrophes, and reports each correct character, each mistype and the
/// completion through the target's events.
///
/// Every frame while a keyboard is held it is reopened when the player hid it, and a change of its text is one key
/// press: the last character typed is judged, and the keyboard's text is set back to what the target has typed so
/// far, so the next press again adds exactly one character. Letters compare without case; an ignorable character
/// typed is neither progress nor a mistype, and ignorable characters are skipped only after a correct character,
/// so a target that starts with one can never complete (`SetTargetWord` warns). Main thread.
class KeyboardInput final : public Engine::Behaviour {
public:
    /// The word being typed and how far the player got.
    struct TargetText {
        std::string text;          ///< UTF-8; indices count code points.
        int currentCharacter = 0;  ///< Index of the next character to type.
        MulticastEvent<> onCharacterMisTyped{[] {}};
        MulticastEvent<> onCharacterTyped{[] {}};
        MulticastEvent<> onCompleted{[] {}};

        /// Return the first `currentCharacter` characters of `text`.
        [[nodiscard]] std::string typed() const;
    };

    /// Logged by `SetTargetWord`, followed by the word, for a word that starts with an ignorable character.
    static constexpr const char* kLeadingIgnorable =
        "KeyboardInput: a target that starts with an ignorable character can never be completed: ";

    /// The keyboard input while its object lives; set when it is created.
    static inline Engine::InstanceSlot<KeyboardInput> instance;

    std::shared_ptr<Device::IOnScreenKeyboard> keyboard;  ///< The open keyboard, or none.
    std::shared_ptr<TargetText> target;                   ///< The word being typed, or none.
    std::string lastProcessedDeviceInput;                 ///< The keyboard text after the last press judged.
    /// Skipped in the target: a space, an apostrophe, a right single quotation mark and a line feed.
    std::vector<std::string> ignorableCharacters{" ", "'", "\u2019", "\n"};

    /// Make `word` the target, open the keyboard and return the target for the caller to subscribe to.
    std::shared_ptr<TargetText> SetTargetWord(const std::string& word);
    /// Open the keyboard with empty text on the default single-line layout, its input field hidden.
    void OpenKeyboard();
    /// Close and forget the keyboard.
    void CloseKeyboard();
    /// Judge one typed character (UTF-8): ignorable, no target or a completed word: nothing; the next character
    /// (without case): progress; otherwise `onCharacterMisTyped`.
    void ProcessInput(const std::string& character);
    /// Move past the character typed, raise `onCharacterTyped`, then skip ignorable characters unless complete.
    void ProgressInput();
    /// Raise `onCompleted` and return true once the whole target is typed.
    bool CheckSuccess();
    /// Return the length in characters of the ignorable entry that the target's text continues with at
    /// `currentCharacter`, or 0.
    [[nodiscard]] int isIgnorable(const TargetText& text) const;

protected:
    /// Publish the instance.
    void Awake() override;
    /// Reopen a hidden keyboard and judge a change of its text.
    void Update() override;
    /// Close the keyboard: nothing would reopen it or read it any more.
    void OnDestroy() override;

private:
    [[nodiscard]] bool IsIgnorableCharacter(const std::string& character) const;
};

}  // namespace Game
