/*
 * Turns a two-letter code into a region if ICU has a three-letter code for it, and derives the
 * current region from the process environment with a fixed fallback.
 */
#include "framework/services/locale/RegionInfo.h"

#include <unicode/locid.h>

#include "device/android/Locale.h"

namespace Halvern::Metadata {

std::optional<RegionInfo> RegionInfo::TryCreate(std::string_view code)
{
    if (code.size() != 2) return std::nullopt;
    std::string upper;
    for (char c : code) {
        // Only ASCII letters pass, whatever the process locale: "us" becomes "US", while "u1" is
        // refused.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return std::nullopt;
        upper.push_back(c);
    }
    const icu::Locale locale("", upper.c_str());
    const char* iso3 = locale.getISO3Country();
    if (locale.isBogus() || iso3 == nullptr || *iso3 == '\0') return std::nullopt;
    return RegionInfo(upper);
}

RegionInfo RegionInfo::CurrentRegion()
{
    if (auto process = Device::Android::Locale::FromEnvironment()) {
        if (auto region = TryCreate(process->country)) return *region;
    }
    return RegionInfo(std::string(kFallbackRegion));
}

}  // namespace Halvern::Metadata
