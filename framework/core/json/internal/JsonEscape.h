#pragma once

#include <string>
#include <string_view>

namespace Halvern::Serialization::Json::internal {

/// Append `text` to `out` escaped for a JSON string, code point by code point: `\"` and `\\`, the short escapes
/// \b \t \n \f \r, and "\u" with four lower-case hex digits for the other control characters and the invisible
/// or line-breaking characters that readers mishandle (U+007F-009F, U+00AD, U+0600-0604, U+070F, U+17B4, U+17B5,
/// U+200C-200F, U+2028-202F, U+2060-206F, U+FEFF, U+FFF0-FFFF). Everything else, supplementary characters and
/// "/" included, is copied. An ill-formed UTF-8 sequence is written as "\ufffd", so the result is always valid.
void AppendEscaped(std::string& out, std::string_view text);

}  // namespace Halvern::Serialization::Json::internal
