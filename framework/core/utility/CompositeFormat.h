#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/utility/FormatArg.h"

namespace Halvern {

/// Result of a composite format: the text, or the reason the format string is bad.
class FormatResult {
public:
    static FormatResult Ok(std::string text) { return FormatResult(std::move(text), {}); }
    static FormatResult Failed(std::string error) { return FormatResult({}, std::move(error)); }

    /// Return whether formatting succeeded.
    [[nodiscard]] bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    /// Return the formatted text (empty on failure).
    [[nodiscard]] const std::string& Text() const { return text; }
    /// Return the error message (empty on success), in the old runtime's words.
    [[nodiscard]] const std::string& Error() const { return error; }

private:
    FormatResult(std::string text, std::string error) : text(std::move(text)), error(std::move(error)) {}
    std::string text;
    std::string error;
};

/// The composite format of the old runtime: "{index[,alignment][:format]}" items replaced by the arguments'
/// texts, "{{" and "}}" for literal braces. A positive alignment pads on the left to that many characters, a
/// negative one on the right. Errors come back as values, never as exceptions: an index at or past the argument
/// count, an unclosed or stray brace, or a bad alignment.
[[nodiscard]] FormatResult CompositeFormat(std::string_view format, std::span<const FormatArg> args);

/// Convenience over the span form.
template <class... A>
[[nodiscard]] FormatResult CompositeFormatOf(std::string_view format, const A&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(nullptr)};
    return CompositeFormat(format, std::span<const FormatArg>(list, sizeof...(A)));
}

/// Message of a bad argument index.
inline constexpr std::string_view kFormatIndexError =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
/// Message of any other malformed format string.
inline constexpr std::string_view kFormatSyntaxError = "Input string was not in a correct format.";

}  // namespace Halvern
