#pragma once

#include <string>

namespace Device {

/// The layout an on-screen keyboard opens with.
enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, EmailAddress };

/// Where an on-screen keyboard stands: shown, or hidden by the player's done key, cancel (back) key or a loss of
/// focus.
enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

/// How to open an on-screen keyboard.
struct KeyboardRequest {
    std::string text;  ///< The text it starts with (UTF-8).
    KeyboardType type = KeyboardType::Default;
    bool autocorrection = true;
    bool multiline = false;  ///< Off: the done key hides the keyboard instead of adding a line feed.
    bool secure = false;     ///< The text is a password.
    bool alert = false;      ///< The alert look.
    std::string placeholder;
    int characterLimit = 0;  ///< The most characters (code points) the text takes; 0: no limit.
};

}  // namespace Device
