#pragma once

#include <optional>
#include <string>

#include "device/android/ICountryUtility.h"

namespace Device::Android {

/// A scriptable native country utility for tests: answers `country` (none stands for a null answer) and counts the
/// questions. Install it with `CountryUtility::Set`. Main thread.
class FakeCountryUtility final : public ICountryUtility {
public:
    std::optional<std::string> country = "USA";  ///< What `getISOCountry` answers.
    int questions = 0;                           ///< `getISOCountry` calls so far.

    [[nodiscard]] std::optional<std::string> getISOCountry() override
    {
        ++questions;
        return country;
    }
};

}  // namespace Device::Android
