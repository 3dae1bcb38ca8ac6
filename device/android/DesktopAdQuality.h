#pragma once

#include <string>
#include <vector>

#include "device/android/IAdQuality.h"

namespace Device::Android {

/// The desktop stand-in of the ad-quality module: there are no ads of an outside network to watch on a desktop, so it
/// keeps what it is told, which tests read as well; it logs nothing, since the key is a secret. Main thread.
class DesktopAdQuality final : public IAdQuality {
public:
    void initialize(const std::string& appKey) override { appKeys.push_back(appKey); }
    void setUserConsent(bool consent) override { consents.push_back(consent); }

    /// Return the key of every `initialize`, in order.
    [[nodiscard]] const std::vector<std::string>& Initializations() const { return appKeys; }
    /// Return every consent told, in order.
    [[nodiscard]] const std::vector<bool>& Consents() const { return consents; }

private:
    std::vector<std::string> appKeys;
    std::vector<bool> consents;
};

}  // namespace Device::Android
