#include "engine/runtime/TextCase.h"

#include <unicode/ucasemap.h>
#include <unicode/uloc.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Engine {

namespace {

enum class Mapping { Upper, Lower, Title };

/// Return the ICU locale id for a culture name: BCP-47 tags are converted, ICU ids pass as they are.
std::string LocaleId(std::string_view culture)
{
    if (culture.empty()) return {};
    const std::string name(culture);
    std::array<char, ULOC_FULLNAME_CAPACITY> id{};
    UErrorCode status = U_ZERO_ERROR;
    int32_t parsed = 0;
    const int32_t length =
        uloc_forLanguageTag(name.c_str(), id.data(), static_cast<int32_t>(id.size()), &parsed, &status);
    if (U_SUCCESS(status) && parsed == static_cast<int32_t>(name.size()) && length > 0 &&
        length < static_cast<int32_t>(id.size())) {
        return std::string(id.data(), static_cast<std::size_t>(length));
    }
    // Not a well-formed tag ("tr_TR" is an ICU id): ICU takes what it can of the name, and unknown languages
    // fall back to the root rules.
    return name;
}

struct CaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

int32_t Apply(Mapping mapping, UCaseMap* map, char* out, int32_t capacity, const char* text, int32_t length,
              UErrorCode* status)
{
    switch (mapping) {
        case Mapping::Upper:
            return ucasemap_utf8ToUpper(map, out, capacity, text, length, status);
        case Mapping::Lower:
            return ucasemap_utf8ToLower(map, out, capacity, text, length, status);
        case Mapping::Title:
            return ucasemap_utf8ToTitle(map, out, capacity, text, length, status);
    }
    return 0;
}

std::string Map(Mapping mapping, std::string_view text, std::string_view culture)
{
    if (text.empty()) return {};
    if (text.size() > static_cast<std::size_t>(INT32_MAX / 4)) return std::string(text);  // beyond ICU's sizes

    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCaseMap, CaseMapCloser> map(ucasemap_open(LocaleId(culture).c_str(), 0, &status));
    if (U_FAILURE(status) || !map) return std::string(text);

    const auto length = static_cast<int32_t>(text.size());
    // Most mappings keep the length; a few grow it ("ß" to "SS"), and ICU reports the size needed then.
    std::string out(text.size() + 16, '\0');
    int32_t written =
        Apply(mapping, map.get(), out.data(), static_cast<int32_t>(out.size()), text.data(), length, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.assign(static_cast<std::size_t>(written), '\0');
        written = Apply(mapping, map.get(), out.data(), static_cast<int32_t>(out.size()), text.data(), length, &status);
    }
    if (U_FAILURE(status)) return std::string(text);
    out.resize(static_cast<std::size_t>(written));
    return out;
}

}  // namespace

std::string TextCase::ToUpper(std::string_view text, std::string_view culture)
{
    return Map(Mapping::Upper, text, culture);
}

std::string TextCase::ToLower(std::string_view text, std::string_view culture)
{
    return Map(Mapping::Lower, text, culture);
}

std::string TextCase::ToTitleCase(std::string_view text, std::string_view culture)
{
    return Map(Mapping::Title, text, culture);
}

std::string TextCase::ToUpperInvariant(std::string_view text)
{
    return Map(Mapping::Upper, text, {});
}

std::string TextCase::ToLowerInvariant(std::string_view text)
{
    return Map(Mapping::Lower, text, {});
}

}  // namespace Engine
