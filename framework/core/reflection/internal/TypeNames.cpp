/*
 * Takes apart and builds the text of type names. Strip scans for commas and asks MatchAssemblyPart
 * whether a removable part starts there; version numbers are passed on to MatchDigitRuns. The
 * bracket helpers count nesting so that commas inside generic arguments can be told from the one
 * before the module. GenericFullName writes the nested form those helpers read. No state is kept
 * between calls.
 */
#include "framework/core/reflection/internal/TypeNames.h"

#include <algorithm>

#include "framework/core/reflection/TypeInfo.h"

namespace Halvern::internal {

namespace {

constexpr std::size_t kNoMatch = std::string_view::npos;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// \w, with every non-ASCII byte counted as part of a word (letters of other scripts).
bool IsWordByte(char c)
{
    // Plain char may be signed, which would make bytes from 0x80 up negative and fail the
    // comparison below.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_';
}

// Length of the UTF-8 sequence a lead byte starts, so "." takes one character.
std::size_t SequenceLength(char lead)
{
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0) return 4;
    if (byte >= 0xE0) return 3;
    if (byte >= 0xC0) return 2;
    // ASCII, and also a lone continuation byte (0x80 to 0xBF), which counts as one character.
    return 1;
}

// Match `runs` digit runs separated by any one character ("\d+.\d+..."), greedy with backtracking; return the
// end of the match or kNoMatch.
std::size_t MatchDigitRuns(std::string_view text, std::size_t position, int runs)
{
    std::size_t digits = 0;
    while (position + digits < text.size() && IsDigit(text[position + digits]))
        ++digits;
    if (digits == 0) return kNoMatch;
    if (runs == 1) return position + digits;
    // Gives back one digit at a time, since the separator may itself be a digit: "123" with two
    // runs fails at lengths 3 and 2, then matches as "1", "2", "3". Recursion goes no deeper than
    // `runs`.
    for (std::size_t length = digits; length >= 1; --length) {
        const std::size_t any = position + length;
        if (any >= text.size() || text[any] == '\n') continue;
        // A sequence cut off by the end of the text is clamped, so the next call sees no digits
        // instead of reading past the end.
        const std::size_t next = std::min(text.size(), any + SequenceLength(text[any]));
        if (std::size_t end = MatchDigitRuns(text, next, runs - 1); end != kNoMatch) return end;
    }
    return kNoMatch;
}

// Match one removable part that starts with ", " at `position`.
std::size_t MatchAssemblyPart(std::string_view text, std::size_t position)
{
    std::string_view rest = text.substr(position);
    if (!rest.starts_with(", ")) return kNoMatch;
    for (std::string_view key : {std::string_view("Culture="), std::string_view("PublicKeyToken=")}) {
        if (rest.substr(2).starts_with(key)) {
            std::size_t end = position + 2 + key.size();
            // The value may be empty, and it ends at the first non-word byte, such as the "]" that
            // closes a nested argument.
            while (end < text.size() && IsWordByte(text[end]))
                ++end;
            return end;
        }
    }
    constexpr std::string_view kVersion = "Version=";
    if (rest.substr(2).starts_with(kVersion)) return MatchDigitRuns(text, position + 2 + kVersion.size(), 4);
    return kNoMatch;
}

}  // namespace

std::string TypeNames::Strip(std::string_view name)
{
    std::string stripped;
    stripped.reserve(name.size());
    std::size_t position = 0;
    while (position < name.size()) {
        if (name[position] == ',') {
            if (std::size_t end = MatchAssemblyPart(name, position); end != kNoMatch) {
                position = end;
                continue;
            }
        }
        stripped += name[position++];
    }
    return stripped;
}

std::string_view TypeNames::Trim(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    // Without this return, substr would throw for text that is all white space.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::size_t TypeNames::LastTopLevelComma(std::string_view name)
{
    std::size_t found = std::string_view::npos;
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '[') {
            ++depth;
        } else if (name[i] == ']') {
            // In "L[[A, M]], N" the comma after A is at depth 2 and is passed over; the result is
            // 9, the comma before N.
            --depth;
        } else if (name[i] == ',' && depth == 0) {
            found = i;
        }
    }
    return found;
}

int TypeNames::MaxBracketDepth(std::string_view name)
{
    int depth = 0;
    int deepest = 0;
    for (char c : name) {
        // Each generic level opens two brackets, so "L[[A, M]]" gives 2.
        if (c == '[') deepest = std::max(deepest, ++depth);
        if (c == ']') --depth;
    }
    return deepest;
}

std::string TypeNames::GenericFullName(std::string_view definition, std::span<const TypeInfo* const> arguments)
{
    std::string name(definition);
    name += '[';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) name += ',';
        // The inner brackets keep each argument's own comma apart from the separators: "D" with
        // "A, M" and "B, M" gives "D[[A, M],[B, M]]".
        name += '[';
        name += arguments[i]->QualifiedName();
        name += ']';
    }
    name += ']';
    return name;
}

}  // namespace Halvern::internal
