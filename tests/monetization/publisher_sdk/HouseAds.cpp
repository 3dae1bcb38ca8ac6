/*
 * Runs the cross-promotion service for the mechanisms' tests, with numbered creatives and with
 * events that wait for the caller's next frame. The configuration is a separate step:
 * `WriteConfig`, or a configuration of the test's own with `Node` spliced in, comes before
 * `Start`. After that `Deliver` fills a unit through the lookup the source has stored here, and
 * `Answer` replies to the latest ad shown. The creative counter runs on across units and
 * deliveries.
 */
#include "tests/monetization/publisher_sdk/HouseAds.h"

#include <utility>

#include "device/android/WebViewAds.h"
#include "framework/core/Core.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/core/threading/ThreadUtility.h"
#include "monetization/crosspromo/CrossPromoTypes.h"
#include "monetization/crosspromo/IAdFilter.h"
#include "monetization/crosspromo/IClickTarget.h"
#include "monetization/crosspromo/IImpressionTarget.h"
#include "monetization/crosspromo/UnitControllers.h"
#include "monetization/crosspromo/WaterfallEntry.h"
#include "tests/support/TestEngine.h"

namespace LxTests {

using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::DisplayedAdInfo;
using Halvern::Tasks::Task;

// Passes the service's controller lookup out to the owning object by reference, since the service
// creates and keeps the source itself.
class HouseAds::Source final : public Halvern::CrossPromo::IWaterfallsSource {
public:
    explicit Source(Halvern::CrossPromo::AdControllerLookup& lookup) : lookup(lookup) {}

    void Initialize(Halvern::CrossPromo::AdControllerLookup getAdController) override
    {
        lookup = std::move(getAdController);
    }
    // From here on `Deliver` finds no lookup and hands nothing over.
    void Deinitialize() override { lookup = nullptr; }
    [[nodiscard]] Task<std::shared_ptr<const Halvern::CrossPromo::IAdSignature>> GetSkAdNetworkSignatureAsync(
        const std::string&, AdUnit, std::uint16_t) override
    {
        return Task<std::shared_ptr<const Halvern::CrossPromo::IAdSignature>>::FromResult(nullptr);
    }

private:
    Halvern::CrossPromo::AdControllerLookup& lookup;
};

// The filter and both targets: every app may be shown, every impression is reported, every click handled.
class HouseAds::Parts final : public Halvern::CrossPromo::IAdFilter,
                              public Halvern::CrossPromo::IImpressionTarget,
                              public Halvern::CrossPromo::IClickTarget {
public:
    // The constructor and the factories make separate objects for the three roles. They share the
    // owner's list by reference, so an impression is found in one place whichever object reports
    // it.
    explicit Parts(std::vector<std::string>& impressions) : impressions(impressions) {}

    // One body overrides this function in the bases that declare it, so the three roles need no
    // versions of their own.
    void Initialize() override {}
    void Deinitialize() override {}
    [[nodiscard]] bool CanShowAd(const Halvern::CrossPromo::AdFilterArgs&) override { return true; }
    [[nodiscard]] std::int32_t Priority() const override { return 0; }
    [[nodiscard]] Task<bool> ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& info) override
    {
        impressions.push_back(Halvern::CrossPromo::AdUnitName(adUnit) + ":" + info.promotedAppId);
        return Task<bool>::FromResult(true);
    }
    [[nodiscard]] Task<bool> ExecuteClick(AdUnit, const DisplayedAdInfo&) override
    {
        return Task<bool>::FromResult(true);
    }

private:
    std::vector<std::string>& impressions;
};

HouseAds::HouseAds()
{
    Halvern::RegisterCoreTypes();
    Halvern::CrossPromo::RegisterCrossPromoTypes();
    Device::Android::WebViewAds::Set(webView);
    Halvern::CrossPromo::FactoryRegistry registry;
    // The same constant goes into `Node`, so the registered name and the configured name cannot
    // drift apart.
    registry.AddWaterfallsSource(kSourceName, [this] { return std::make_shared<Source>(lookup); });
    registry.AddImpressionTarget("Tests.HouseAdsImpressions", [this] { return std::make_shared<Parts>(impressions); });
    registry.AddClickTarget("Tests.HouseAdsClicks", [this] { return std::make_shared<Parts>(impressions); });
    // The filter is passed in directly as an object, whereas the source and the targets go through
    // the registry's factories.
    service = std::make_shared<Halvern::CrossPromo::CrossPromoService>(
        std::move(registry), &Halvern::CrossPromo::MakeUnitController, std::make_unique<Parts>(impressions),
        [assets = assets] { return assets; });
}

HouseAds::~HouseAds()
{
    // Has to run before the web view is taken away, so that the service shuts down with its
    // surroundings still in place.
    service->Deinitialize();
    // The fake's worker ends before the main thread's queue goes, so no event of one test reaches the next.
    Device::Android::WebViewAds::Set(nullptr);
    webView.reset();
}

std::string HouseAds::Node()
{
    // The leading comma means the text fits only behind another member of an object; as the first
    // member it would make the JSON invalid.
    return std::string(R"(,"CrossPromo":{"waterfallsSource":")") + kSourceName + "\"}";
}

void HouseAds::WriteConfig(Engine::TestContent& content)
{
    // The literals close "diagnostics" but leave the outer object open; `Node` adds its member
    // there and the last brace closes it.
    content.Write("Core/config.json",
                  R"({"servicesFacade":{"initializeCoreAutomatically":false,)"
                  R"("remoteConfigHandlerTypeName":"Halvern.Initialization.PluginsRemoteConfigHandler",)"
                  R"("waitForRemoteConfig":false,"servicesConfig":{},"ignoredInitializationFailureTypes":[]},)"
                  R"("diagnostics":{"throwExceptions":false})" +
                      Node() + "}");
    // The reset comes between writing and loading, so that a configuration cached earlier does not
    // stand in for the new file.
    Halvern::Config::ConfigTools::ResetConfigCache();
    Halvern::Core::SetConfig(Halvern::Config::ConfigTools::LoadConfig(true));
}

void HouseAds::Start()
{
    service->Initialize();
}

void HouseAds::Deliver(AdUnit unit, int creatives)
{
    std::vector<Halvern::CrossPromo::WaterfallEntry> entries;
    const std::string host = "https://ads.test/host.html";
    // Done outside the loop because the creatives share the page. With a count of zero the page is
    // still cached and the unit gets an empty waterfall.
    assets->MarkCached(host);
    for (int i = 0; i < creatives; ++i) {
        // The counter rises before use and is never set back: delivering two creatives and then
        // one gives names ending in House1, House2 and House3, even when the units differ.
        const std::string package = "com.drosk.House" + std::to_string(++delivered);
        const std::string video = "https://ads.test/" + package + "/video.mp4";
        assets->MarkCached(video);
        Halvern::CrossPromo::WaterfallEntry entry;
        entry.internalId = package;
        entry.displayName = "App " + package;
        entry.targetPlacement = "default";
        entry.clickUrl = "https://ads.test/click/" + package;
        entry.hostAssetUrl = host;
        entry.creationId = video;
        // The creation identifier and the only content asset are the same video that was marked
        // cached above, so the creative has nothing left to download.
        entry.contentAssetsUrl = {{"video", video}};
        entries.push_back(std::move(entry));
    }
    // Without a started service the entries are dropped silently, although their numbers are used
    // up.
    if (lookup) lookup(unit)->SetWaterfallsData(entries);
}

std::vector<std::string> HouseAds::Shows(Device::Android::WebViewAdKind kind) const
{
    std::vector<std::string> shows;
    for (const Device::Android::FakeWebViewAds::Call& call : webView->Calls())
        if (call.kind == kind && !call.adId.empty()) shows.push_back(call.adId);
    return shows;
}

bool HouseAds::Answer(Device::Android::WebViewAdKind kind, const std::string& eventId, const std::string& data)
{
    const std::vector<std::string> shows = Shows(kind);
    // Has to come before `back()`, which is undefined on an empty list.
    if (shows.empty()) return false;
    webView->Emit(kind, shows.back(), eventId, data);
    // True means that a callback is waiting, not that it has run. The caller can prepare its
    // checks first and then run the frame that delivers the event.
    return Engine::TestEngine::WaitRealtime([] { return Halvern::Utility::ThreadUtility::HasAwaitingCallbacks(); });
}

}  // namespace LxTests
