#pragma once

#include <string>
#include <vector>

namespace Device::Android {

/// The social network's audience-ads settings ("com.facebook.ads.AdSettings"), as far as the mediation provider
/// sets them: the data-processing options. Main thread.
class IAudienceAds {
public:
    virtual ~IAudienceAds() = default;

    /// Set the data-processing options with their country and state codes; an empty list with 0 and 0 lifts them.
    virtual void setDataProcessingOptions(const std::vector<std::string>& options, int country, int state) = 0;
};

}  // namespace Device::Android
