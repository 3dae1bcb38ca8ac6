#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/android/FakeWebViewAds.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/CrossPromoService.h"
#include "monetization/crosspromo/IWaterfallsSource.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/monetization/crosspromo/FakeAssetsService.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace LxTests {

/// The cross-promotion service with the program's house-ad units, for the SDK's tests: the units' own controllers
/// over the recording web view (installed while this lives), a source the test feeds, creatives and host pages
/// "downloaded" at once, no filter, and impression and click targets that report at once. The framework's
/// configuration names the source and does not start the framework; the calling thread is the framework's main
/// thread, drained every frame. Make it after the engine, on `content` of that engine; `Start` starts the service.
class HouseAdService {
public:
    explicit HouseAdService(Engine::TestContent& content);
    HouseAdService(const HouseAdService&) = delete;
    HouseAdService& operator=(const HouseAdService&) = delete;
    ~HouseAdService();

    /// Start the service.
    void Start();
    /// Hand `adUnit` a waterfall for its default placement of one creative per package, in this order.
    void Deliver(Halvern::CrossPromo::AdUnit adUnit, const std::vector<std::string>& packages);
    /// Play the web view's `eventId` for the ad `adId` of `kind` and step one frame, so that it reaches its unit as
    /// on the device: from the web view's worker through the main thread's queue.
    void Emit(Engine::TestEngine& engine, Device::Android::WebViewAdKind kind, const std::string& adId,
              const std::string& eventId, const std::string& data = {});
    /// Return the identifiers of the ads of `kind` the web view was asked to show, in order.
    [[nodiscard]] std::vector<std::string> Shows(Device::Android::WebViewAdKind kind) const;
    /// Return the web view's calls of the method named `method` ("ShowBanner", "UnloadBanner", ...), in order.
    [[nodiscard]] std::vector<Device::Android::FakeWebViewAds::Call> CallsOf(const std::string& method) const;

    /// Return a handle on the service, for the SDK's framework access.
    [[nodiscard]] std::shared_ptr<Halvern::CrossPromo::CrossPromoService> Shared() const { return service; }

    std::shared_ptr<Device::Android::FakeWebViewAds> webView = std::make_shared<Device::Android::FakeWebViewAds>();
    std::vector<std::string> impressions;  ///< "<unit>:<promoted package>" of every impression.

private:
    class Source;
    class Target;

    CrossPromoTests::FrameworkMainThread mainThread;
    std::shared_ptr<CrossPromoTests::FakeAssetsService> assets = std::make_shared<CrossPromoTests::FakeAssetsService>();
    Halvern::CrossPromo::AdControllerLookup lookup;
    std::shared_ptr<Halvern::CrossPromo::CrossPromoService> service;
};

}  // namespace LxTests
