#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/android/FakeWebViewAds.h"
#include "device/android/WebViewAdKind.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/CrossPromoService.h"
#include "monetization/crosspromo/IWaterfallsSource.h"
#include "tests/monetization/crosspromo/FakeAssetsService.h"
#include "tests/support/TestContent.h"

namespace LxTests {

/// The cross-promotion service with the program's own banner, interstitial and rewarded units over the web-view
/// fake, for the ad mechanisms' tests: a waterfall source the test feeds (`Deliver`), creatives "downloaded" at once,
/// every app allowed, every impression reported and every click handled. The web view's events come back as on the
/// device, from the fake's worker thread through the framework's main-thread queue (`Answer`). Make it on the main
/// thread after the engine; the framework's configuration must hold `Node()` before `Start`.
class HouseAds {
public:
    /// The waterfall source's name, as the framework configuration names it.
    static constexpr const char* kSourceName = "Tests.HouseAdsSource";

    HouseAds();
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;
    ~HouseAds();

    /// Return the framework configuration's "CrossPromo" member, comma-first (`,"CrossPromo":{...}`).
    [[nodiscard]] static std::string Node();
    /// Write a framework configuration that holds `Node()` and does not start the framework into `content`, and
    /// make it the framework's.
    static void WriteConfig(Engine::TestContent& content);

    /// Start the service.
    void Start();
    /// Hand `unit` a waterfall of `creatives` creatives of its default placement, each with its host page, all cached.
    void Deliver(Halvern::CrossPromo::AdUnit unit, int creatives);
    /// Return the identifiers of the ads of `kind` the web view was asked to show, in order.
    [[nodiscard]] std::vector<std::string> Shows(Device::Android::WebViewAdKind kind) const;
    /// Play `eventId` with `data` for the last ad of `kind` the web view showed, from the fake's worker, and return
    /// once it waits in the main thread's queue: the next frame delivers it. False when no ad of `kind` was shown or
    /// the event never arrived.
    [[nodiscard]] bool Answer(Device::Android::WebViewAdKind kind, const std::string& eventId,
                              const std::string& data = {});

    std::shared_ptr<Device::Android::FakeWebViewAds> webView = std::make_shared<Device::Android::FakeWebViewAds>();
    std::shared_ptr<CrossPromoTests::FakeAssetsService> assets = std::make_shared<CrossPromoTests::FakeAssetsService>();
    std::shared_ptr<Halvern::CrossPromo::CrossPromoService> service;
    std::vector<std::string> impressions;  ///< "<unit>:<promoted package>" of every impression.

private:
    class Source;
    class Parts;

    Halvern::CrossPromo::AdControllerLookup lookup;
    int delivered = 0;  // creatives handed out so far, so that every creative has a name of its own
};

}  // namespace LxTests
