/*
 * Converts bools, floating-point numbers and strings to their stored text, reads bools back, and
 * builds the errors for text that does not convert.
 */
#include "game/foundation/store/internal/StoredText.h"

#include "engine/runtime/NumberText.h"
#include "engine/runtime/TextCase.h"
#include "game/foundation/store/DatabaseError.h"

namespace Game::internal {

// The capitalized words read back correctly because ParseBool lowers the case before comparing.
std::string ScalarText(bool value)
{
    return value ? "True" : "False";
}

std::string ScalarText(float value)
{
    return Engine::NumberText::Format(value);
}

std::string ScalarText(double value)
{
    return Engine::NumberText::Format(value);
}

std::string ScalarText(const std::string& value)
{
    return value;
}

std::optional<bool> ParseBool(std::string_view text)
{
    // As the original's bool parsing: either word in any letter case, with white space around it.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Empty or blank text has no first character to start from, and substr would throw on such a
    // position.
    if (first == std::string_view::npos) return std::nullopt;
    // For " True " the first position is 1 and the last is 4, so 4 - 1 + 1 takes four characters,
    // which become "true".
    const std::string word =
        Engine::TextCase::ToLowerInvariant(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

void ThrowConversion(std::string_view text, std::string_view key, std::string_view typeName)
{
    throw DatabaseConversionError("The text '" + std::string(text) + "' stored under '" + std::string(key) +
                                  "' is not a valid " + std::string(typeName));
}

void ThrowCast(std::string_view text, std::string_view key, std::string_view typeName)
{
    throw DatabaseCastError("The text '" + std::string(text) + "' stored under '" + std::string(key) + "' is not " +
                            std::string(typeName));
}

}  // namespace Game::internal
