#include "monetization/publisher_sdk/AnalyticsTracker.h"

namespace Lx {

void AnalyticsTracker::TrackDisplay(AdType adType, const std::string& placement)
{
    calls.push_back({"TrackDisplay", adType, placement});
}

void AnalyticsTracker::TrackFill(AdType adType)
{
    calls.push_back({"TrackFill", adType, {}});
}

void AnalyticsTracker::TrackAdFail(AdType adType, const std::string& placement)
{
    calls.push_back({"TrackAdFail", adType, placement});
}

void AnalyticsTracker::TrackNoTablet()
{
    calls.push_back({"TrackNoTablet", AdType::interstitial, {}});
}

}  // namespace Lx
