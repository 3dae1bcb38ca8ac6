#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Halvern::Metadata {

/// A country or region, known by its two-letter ISO 3166 code ("US").
///
/// A code is valid when ICU knows it: it has a three-letter ISO region code. The run time's current region is the
/// process locale's territory, or else `kFallbackRegion`, so a region always has a two-letter code. A small value
/// type; any thread.
class RegionInfo {
public:
    /// The region used when the process locale names none.
    static constexpr std::string_view kFallbackRegion = "US";

    /// Return the region of a two-letter code in either letter case; none for anything ICU does not know.
    [[nodiscard]] static std::optional<RegionInfo> TryCreate(std::string_view code);
    /// Return the run time's current region: the territory of the process locale (`LC_ALL`, `LC_MESSAGES`, `LANG`)
    /// when ICU knows it, else `kFallbackRegion`.
    [[nodiscard]] static RegionInfo CurrentRegion();

    /// Return the two-letter ISO region code in upper case.
    [[nodiscard]] const std::string& TwoLetterISORegionName() const { return code; }

    friend bool operator==(const RegionInfo&, const RegionInfo&) = default;

private:
    explicit RegionInfo(std::string code) : code(std::move(code)) {}

    std::string code;
};

}  // namespace Halvern::Metadata
