/*
 * Finds a header by scanning the recorded list, ignoring ASCII case, and returns the first match.
 */
#include "servers/RecordedRequest.h"

#include <algorithm>

namespace Servers {

namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::optional<std::string> RecordedRequest::Header(std::string_view name) const
{
    for (const auto& [field, value] : headers) {
        // The four-iterator form compares lengths too, so "Host" does not match "Hostname".
        if (std::equal(field.begin(), field.end(), name.begin(), name.end(),
                       [](char a, char b) { return LowerAscii(a) == LowerAscii(b); })) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace Servers
