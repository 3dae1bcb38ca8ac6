#pragma once

#include <string>
#include <vector>

#include "device/android/IAudienceAds.h"

namespace Device::Android {

/// The desktop stand-in of the audience-ads settings: a desktop serves no audience ads, so it keeps every setting it
/// is given, which tests read as well. Main thread.
class DesktopAudienceAds final : public IAudienceAds {
public:
    /// One `setDataProcessingOptions` call.
    struct DataProcessingOptions {
        std::vector<std::string> options;  ///< The options ("LDU"), empty to lift them.
        int country = 0;                   ///< The country code given.
        int state = 0;                     ///< The state code given.
        friend bool operator==(const DataProcessingOptions&, const DataProcessingOptions&) = default;
    };

    void setDataProcessingOptions(const std::vector<std::string>& options, int country, int state) override
    {
        settings.push_back({options, country, state});
    }

    /// Return every setting made, in order.
    [[nodiscard]] const std::vector<DataProcessingOptions>& Settings() const { return settings; }

private:
    std::vector<DataProcessingOptions> settings;
};

}  // namespace Device::Android
