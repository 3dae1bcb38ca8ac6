/*
 * Turns the three-letter country code reported by the device into a two-letter one through a fixed
 * compile-time table. GetDeviceLocalization asks the source again on each call, keeping nothing,
 * and hands an answer to ConvertISO3ToISO2, which needs no instance. Both return an empty string
 * when no country can be told.
 */
#include "monetization/publisher_sdk/DeviceRegionMechanism.h"

#include <array>
#include <utility>

#include "engine/runtime/TextCase.h"

namespace Lx {

namespace {

// ISO 3166-1 alpha-3 to alpha-2, as the standard gives them, with two codes of the table's own: "SCG" (Serbia and
// Montenegro, "CS") and "TAJ" (for Tajikistan, whose alpha-3 code is "TJK").
constexpr std::array<std::pair<std::string_view, std::string_view>, 126> kCountries = {{
    {"AFG", "AF"}, {"ALB", "AL"}, {"ARE", "AE"}, {"ARG", "AR"}, {"ARM", "AM"}, {"AUS", "AU"}, {"AUT", "AT"},
    {"AZE", "AZ"}, {"BEL", "BE"}, {"BGD", "BD"}, {"BGR", "BG"}, {"BHR", "BH"}, {"BIH", "BA"}, {"BLR", "BY"},
    {"BLZ", "BZ"}, {"BOL", "BO"}, {"BRA", "BR"}, {"BRN", "BN"}, {"CAN", "CA"}, {"CHE", "CH"}, {"CHL", "CL"},
    {"CHN", "CN"}, {"COL", "CO"}, {"CRI", "CR"}, {"CZE", "CZ"}, {"DEU", "DE"}, {"DNK", "DK"}, {"DOM", "DO"},
    {"DZA", "DZ"}, {"ECU", "EC"}, {"EGY", "EG"}, {"ESP", "ES"}, {"EST", "EE"}, {"ETH", "ET"}, {"FIN", "FI"},
    {"FRA", "FR"}, {"FRO", "FO"}, {"GBR", "GB"}, {"GEO", "GE"}, {"GRC", "GR"}, {"GRL", "GL"}, {"GTM", "GT"},
    {"HKG", "HK"}, {"HND", "HN"}, {"HRV", "HR"}, {"HUN", "HU"}, {"IDN", "ID"}, {"IND", "IN"}, {"IRL", "IE"},
    {"IRN", "IR"}, {"IRQ", "IQ"}, {"ISL", "IS"}, {"ISR", "IL"}, {"ITA", "IT"}, {"JAM", "JM"}, {"JOR", "JO"},
    {"JPN", "JP"}, {"KAZ", "KZ"}, {"KEN", "KE"}, {"KGZ", "KG"}, {"KHM", "KH"}, {"KOR", "KR"}, {"KWT", "KW"},
    {"LAO", "LA"}, {"LBN", "LB"}, {"LBY", "LY"}, {"LIE", "LI"}, {"LKA", "LK"}, {"LTU", "LT"}, {"LUX", "LU"},
    {"LVA", "LV"}, {"MAC", "MO"}, {"MAR", "MA"}, {"MCO", "MC"}, {"MDV", "MV"}, {"MEX", "MX"}, {"MKD", "MK"},
    {"MLT", "MT"}, {"MNE", "ME"}, {"MNG", "MN"}, {"MYS", "MY"}, {"NGA", "NG"}, {"NIC", "NI"}, {"NLD", "NL"},
    {"NOR", "NO"}, {"NPL", "NP"}, {"NZL", "NZ"}, {"OMN", "OM"}, {"PAK", "PK"}, {"PAN", "PA"}, {"PER", "PE"},
    {"PHL", "PH"}, {"POL", "PL"}, {"PRI", "PR"}, {"PRT", "PT"}, {"PRY", "PY"}, {"QAT", "QA"}, {"ROU", "RO"},
    {"RUS", "RU"}, {"RWA", "RW"}, {"SAU", "SA"}, {"SCG", "CS"}, {"SEN", "SN"}, {"SGP", "SG"}, {"SLV", "SV"},
    {"SRB", "RS"}, {"SVK", "SK"}, {"SVN", "SI"}, {"SWE", "SE"}, {"SYR", "SY"}, {"TAJ", "TJ"}, {"THA", "TH"},
    {"TKM", "TM"}, {"TTO", "TT"}, {"TUN", "TN"}, {"TUR", "TR"}, {"TWN", "TW"}, {"UKR", "UA"}, {"URY", "UY"},
    {"USA", "US"}, {"UZB", "UZ"}, {"VEN", "VE"}, {"VNM", "VN"}, {"YEM", "YE"}, {"ZAF", "ZA"}, {"ZWE", "ZW"},
}};

}  // namespace

std::string DeviceRegionMechanism::GetDeviceLocalization() const
{
    // Calling an empty std::function would throw, so a missing source is turned into the same
    // "none" that a device without a code gives.
    const std::optional<std::string> code = isoCountrySource ? isoCountrySource() : std::nullopt;
    if (!code) return {};
    return ConvertISO3ToISO2(*code);
}

std::string DeviceRegionMechanism::ConvertISO3ToISO2(std::string_view code)
{
    // The table's keys are upper case and compared exactly, so the input is raised first: "deu"
    // becomes "DEU" and yields "DE".
    const std::string upper = Engine::TextCase::ToUpperInvariant(code);
    // The scan runs from the front and relies on no sorting, so a pair may be added anywhere; the
    // array's declared size must grow with it, or the table no longer compiles.
    for (const auto& [alpha3, alpha2] : kCountries) {
        if (alpha3 == upper) return std::string(alpha2);
    }
    // An empty or two-letter code ends here too: "DE" is a value of the table, not a key.
    return {};
}

}  // namespace Lx
