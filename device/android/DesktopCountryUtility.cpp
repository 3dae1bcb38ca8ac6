/*
 * Serves the device country from one preference, with nothing cached, so a change shows at the
 * next question.
 */
#include "device/android/DesktopCountryUtility.h"

#include "engine/PlayerPrefs.h"

namespace Device::Android {

void DesktopCountryUtility::SetCountry(const std::string& iso3Code)
{
    Engine::PlayerPrefs::SetString(kCountryPreference, iso3Code);
}

std::optional<std::string> DesktopCountryUtility::getISOCountry()
{
    const std::string country = Engine::PlayerPrefs::GetString(kCountryPreference);
    // A stored "DEU" comes back unchanged; the result is never `nullopt`.
    return country.empty() ? std::string(kDefaultCountry) : country;
}

}  // namespace Device::Android
