#pragma once

#include <string>

namespace Device::Android {

/// The mediation network's ad-quality module ("com.ironsource.adqualitysdk.sdk.IronSourceAdQuality", through its
/// `getInstance`): started with the mediation network's application key, and told the user's consent. Main thread.
class IAdQuality {
public:
    virtual ~IAdQuality() = default;

    /// Start the module for the current activity with `appKey`, a key of the build.
    virtual void initialize(const std::string& appKey) = 0;
    /// Tell the module whether the user consented to data collection.
    virtual void setUserConsent(bool consent) = 0;
};

}  // namespace Device::Android
