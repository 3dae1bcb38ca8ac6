#pragma once

#include <string>
#include <string_view>

namespace Halvern::Serialization::Json {

/// Helpers of the JSON text format. Pure functions: any thread.
class JsonUtility {
public:
    JsonUtility() = delete;

    /// Return whether the text is a JSON number: an optional "-", "0" or a digit 1-9 followed by digits, then
    /// optionally "." and digits, then optionally "e" or "E", an optional sign and digits. Empty text is not.
    [[nodiscard]] static bool IsValidJsonNumber(std::string_view text);
    /// Return the JSON text laid out for reading: outside strings, a line break after "{", "[" and "," and before
    /// "}" and "]", one tab of indentation per open bracket, and a space after ":". Everything else, white space
    /// included, is copied, so already indented text gets its own spacing on top. Unbalanced brackets never
    /// indent below zero.
    [[nodiscard]] static std::string PrettyPrintJson(std::string_view text);
};

}  // namespace Halvern::Serialization::Json
