/*
 * Builds the cross-promotion service over a recording web view, lets a test feed it waterfalls and
 * play web view events, and reads back the recorded calls. The constructor prepares types,
 * configuration and fakes before it makes the service. Starting the service brings the controller
 * lookup into this object through the source, which is why `Start` has to come before `Deliver`.
 * `Emit` then takes an event through the main thread's queue and one engine frame.
 */
#include "tests/monetization/publisher_sdk/HouseAdService.h"

#include <utility>

#include <gtest/gtest.h>

#include "device/android/WebViewAds.h"
#include "framework/core/Core.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/core/tasks/Task.h"
#include "framework/core/threading/ThreadUtility.h"
#include "framework/services/FrameworkServicesTypes.h"
#include "monetization/crosspromo/CrossPromoTypes.h"
#include "monetization/crosspromo/IAdFilter.h"
#include "monetization/crosspromo/IClickTarget.h"
#include "monetization/crosspromo/IImpressionTarget.h"
#include "monetization/crosspromo/UnitControllers.h"
#include "tests/monetization/crosspromo/QueueTestHost.h"

namespace LxTests {

using Halvern::CrossPromo::AdControllerLookup;
using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::DisplayedAdInfo;
using Halvern::Tasks::Task;

namespace {

// One host page serves the creatives of all waterfalls, so the constructor marks it cached once
// and `Deliver` marks only the videos.
constexpr const char* kHostPage = "https://cdn.test/host.html";

// Every house ad may be shown: no app of the test's packages is installed.
class NoFilter final : public Halvern::CrossPromo::IAdFilter {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    [[nodiscard]] bool CanShowAd(const Halvern::CrossPromo::AdFilterArgs&) override { return true; }
};

}  // namespace

// The service makes its source through a factory, so the test has no direct hold on it. The source
// therefore writes the lookup into its owner's member by reference, where `Deliver` finds it.
class HouseAdService::Source final : public Halvern::CrossPromo::IWaterfallsSource {
public:
    explicit Source(AdControllerLookup& lookup) : lookup(lookup) {}

    void Initialize(AdControllerLookup getAdController) override { lookup = std::move(getAdController); }
    // Emptying the owner's lookup makes a later `Deliver` stop at its assertion instead of calling
    // into a stopped service.
    void Deinitialize() override { lookup = nullptr; }
    [[nodiscard]] Task<std::shared_ptr<const Halvern::CrossPromo::IAdSignature>> GetSkAdNetworkSignatureAsync(
        const std::string&, AdUnit, std::uint16_t) override
    {
        // The task is already finished and holds a null signature, so there is nothing to wait
        // for.
        return Task<std::shared_ptr<const Halvern::CrossPromo::IAdSignature>>::FromResult(nullptr);
    }

private:
    AdControllerLookup& lookup;
};

// Serves as impression target and as click target. The two factories make separate objects that
// refer to the same list, but only `ExecuteImpression` adds to it.
class HouseAdService::Target final : public Halvern::CrossPromo::IImpressionTarget,
                                     public Halvern::CrossPromo::IClickTarget {
public:
    explicit Target(std::vector<std::string>& impressions) : impressions(impressions) {}

    [[nodiscard]] std::int32_t Priority() const override { return 0; }
    void Initialize() override {}
    void Deinitialize() override {}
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

HouseAdService::HouseAdService(Engine::TestContent& content)
{
    Halvern::RegisterCoreTypes();
    Halvern::RegisterFrameworkServicesTypes();
    Halvern::CrossPromo::RegisterCrossPromoTypes();
    // The source's name here has to equal the one registered below, because the configuration
    // picks the waterfall source by name.
    content.Write(
        "Core/config.json",
        R"({"servicesFacade":{"initializeCoreAutomatically":false,"waitForRemoteConfig":false,)"
        R"("servicesConfig":{},"ignoredInitializationFailureTypes":[]},)"
        R"("diagnostics":{"throwExceptions":false},"CrossPromo":{"waterfallsSource":"Tests.HouseAdSource"}})");
    // Drops what an earlier test may have left in the cache, so it has to come before the load
    // that takes up the file just written.
    Halvern::Config::ConfigTools::ResetConfigCache();
    Halvern::Core::SetConfig(Halvern::Config::ConfigTools::LoadConfig(true));
    Device::Android::WebViewAds::Set(webView);
    assets->MarkCached(kHostPage);

    Halvern::CrossPromo::FactoryRegistry registry;
    // The factories capture this object and the parts they make refer to its members, so those
    // parts must not be used once it is gone.
    registry.AddWaterfallsSource("Tests.HouseAdSource", [this] { return std::make_shared<Source>(lookup); });
    registry.AddImpressionTarget("Tests.HouseAdImpressions", [this] { return std::make_shared<Target>(impressions); });
    registry.AddClickTarget("Tests.HouseAdClicks", [this] { return std::make_shared<Target>(impressions); });
    // The asset factory captures its own shared pointer, which keeps the fake assets alive for as
    // long as the service holds the factory.
    service = std::make_shared<Halvern::CrossPromo::CrossPromoService>(
        std::move(registry), &Halvern::CrossPromo::MakeUnitController, std::make_unique<NoFilter>(),
        [assets = assets] { return assets; });
}

HouseAdService::~HouseAdService()
{
    // The service stops first, while the web view is still installed and the lookup its source
    // clears still exists.
    service->Deinitialize();
    // The web view's worker ends before the main thread's queue is dropped, so no event reaches the next test.
    Device::Android::WebViewAds::Set(nullptr);
    webView.reset();
}

void HouseAdService::Start()
{
    service->Initialize();
}

void HouseAdService::Deliver(AdUnit adUnit, const std::vector<std::string>& packages)
{
    std::vector<Halvern::CrossPromo::WaterfallEntry> entries;
    // Marking the video cached before the waterfall is handed over lets the creative count as
    // downloaded. Package "a" gets the video "a.mp4", so a package delivered twice has the same
    // video both times.
    for (const std::string& package : packages) {
        const std::string video = "https://cdn.test/" + package + ".mp4";
        assets->MarkCached(video);
        entries.push_back(CrossPromoTests::Entry(package, video, kHostPage));
    }
    // On failure the assertion returns from this function, so the empty lookup is not called; the
    // calling test itself runs on.
    ASSERT_TRUE(lookup) << "the service has not started";
    lookup(adUnit)->SetWaterfallsData(entries);
}

void HouseAdService::Emit(Engine::TestEngine& engine, Device::Android::WebViewAdKind kind, const std::string& adId,
                          const std::string& eventId, const std::string& data)
{
    webView->Emit(kind, adId, eventId, data);
    // The event comes from another thread, and a frame stepped too early would miss it. The wait
    // ends at any queued callback, so it counts on the queue being empty on entry.
    ASSERT_TRUE(Engine::TestEngine::WaitRealtime([] {
        return Halvern::Utility::ThreadUtility::HasAwaitingCallbacks();
    })) << "the event never reached the main thread's queue";
    engine.Step();
}

std::vector<std::string> HouseAdService::Shows(Device::Android::WebViewAdKind kind) const
{
    std::vector<std::string> shows;
    // The filter is the ad's kind and a non-empty identifier, not the method's name; an identifier
    // recorded twice is listed twice.
    for (const auto& call : webView->Calls())
        if (call.kind == kind && !call.adId.empty()) shows.push_back(call.adId);
    return shows;
}

std::vector<Device::Android::FakeWebViewAds::Call> HouseAdService::CallsOf(const std::string& method) const
{
    std::vector<Device::Android::FakeWebViewAds::Call> found;
    // The name must match exactly, and calls of different ad kinds stay mixed in the order
    // recorded. The result holds copies, so later calls do not change it.
    for (const auto& call : webView->Calls())
        if (call.method == method) found.push_back(call);
    return found;
}

}  // namespace LxTests
