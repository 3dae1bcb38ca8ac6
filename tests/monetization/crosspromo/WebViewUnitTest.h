#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/android/FakeWebViewAds.h"
#include "device/android/WebViewAds.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "framework/core/threading/ThreadUtility.h"
#include "monetization/crosspromo/AndroidCallbackHandler.h"
#include "monetization/crosspromo/IAdUnitController.h"
#include "monetization/crosspromo/IAdUnitHost.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/monetization/crosspromo/QueueTestHost.h"
#include "tests/support/TestEngine.h"

namespace CrossPromoTests {

/// A service for one web-view unit: the queues' host (settings, filter, downloads over a fake asset service) whose
/// impressions move the unit's queue on, as the service's do, and whose click walks the test ends. Main thread.
class WebViewUnitHost final : public Halvern::CrossPromo::IAdUnitHost {
public:
    using AdUnit = Halvern::CrossPromo::AdUnit;

    [[nodiscard]] bool CanShowAd(const Halvern::CrossPromo::AdFilterArgs& args) override
    {
        return queues.CanShowAd(args);
    }
    [[nodiscard]] std::shared_ptr<Halvern::CrossPromo::AdUnitConfiguration> GetAdUnitConfiguration(
        AdUnit adUnit) const override
    {
        return queues.GetAdUnitConfiguration(adUnit);
    }
    [[nodiscard]] Halvern::CrossPromo::AssetsDownloadManager& GetAssetsDownloadManager() override
    {
        return queues.downloads;
    }
    [[nodiscard]] std::shared_ptr<Halvern::CrossPromo::IAd> GetAd(AdUnit, const std::string& placement) override
    {
        return controller != nullptr ? controller->GetAdForPlacement(placement) : nullptr;
    }
    void ExecuteImpression(AdUnit, const Halvern::CrossPromo::DisplayedAdInfo& info) override
    {
        impressions.push_back(info.creationId);
        if (controller != nullptr) controller->AdvanceQueue(info.placementIdentifier);
    }
    [[nodiscard]] Halvern::Tasks::Task<void> ExecuteClickAsync(AdUnit,
                                                               const Halvern::CrossPromo::DisplayedAdInfo&) override
    {
        ++clicks;
        return walk.GetTask();
    }

    QueueTestHost queues;
    Halvern::CrossPromo::IAdUnitController* controller = nullptr;  ///< The unit whose queue impressions move.
    std::vector<std::string> impressions;                          ///< The creation id of each impression.
    int clicks = 0;                                                ///< Click walks started.
    Halvern::Tasks::TaskCompletionSource<void> walk;               ///< Every click walk ends with it.
};

/// The test of a web-view unit: the fake web view installed, the unit's `Controller` started over a host with two
/// cached creatives of the default placement ("a.mp4", then "b.mp4", both with the host page), and the fake's
/// events reaching the controller as on the device: from the fake's worker thread through the main thread's queue.
template <class Controller>
class WebViewUnitTest : public testing::Test {
protected:
    using Ad = typename Controller::AdType;

    static constexpr const char* kHostPage = "https://cdn.test/host.html";
    static constexpr const char* kFirstVideo = "https://cdn.test/a.mp4";
    static constexpr const char* kSecondVideo = "https://cdn.test/b.mp4";

    WebViewUnitTest()
    {
        Device::Android::WebViewAds::Set(webView);
        for (const char* url : {kHostPage, kFirstVideo, kSecondVideo})
            host.queues.assets->MarkCached(url);
        host.controller = &controller;
        controller.Initialize();
        controller.SetWaterfallsData(
            {Entry("com.drosk.A", kFirstVideo, kHostPage), Entry("com.drosk.B", kSecondVideo, kHostPage)});
    }
    ~WebViewUnitTest() override
    {
        controller.Deinitialize();
        // The fake's worker ends before the main thread's queue is dropped, so no event of this test reaches the next.
        Device::Android::WebViewAds::Set(nullptr);
        webView.reset();
    }

    /// Return a new ad of the default placement, its events recorded in `events` by name.
    std::shared_ptr<Ad> Get()
    {
        auto ad = std::dynamic_pointer_cast<Ad>(controller.GetAdForPlacement("default"));
        if (!ad) return nullptr;
        for (auto [name, event] : {std::pair{"Shown", &ad->Shown()}, std::pair{"Hidden", &ad->Hidden()},
                                   std::pair{"ShowFailed", &ad->ShowFailed()}, std::pair{"Clicked", &ad->Clicked()}})
            event->Connect([this, name = std::string(name)] { events.push_back(name); });
        return ad;
    }
    /// Give the unit's web view a listener bound to the controller, as a show does.
    void Listen()
    {
        webView->SetAdEventListener(
            kKind, std::make_shared<Halvern::CrossPromo::AndroidCallbackHandler>(&Controller::HandleAdEvent));
    }
    /// Emit an event of the unit's web view from the fake's worker and let it reach the controller: it waits in the
    /// main thread's queue until the next frame's drain. A listener must be set.
    void Deliver(const std::string& adId, const std::string& eventId, const std::string& data = {})
    {
        webView->Emit(kKind, adId, eventId, data);
        ASSERT_TRUE(Engine::TestEngine::WaitRealtime([] {
            return Halvern::Utility::ThreadUtility::HasAwaitingCallbacks();
        })) << "the event never reached the main thread's queue";
        engine.Step();
    }
    /// Return the web view's calls of the methods named `method`.
    [[nodiscard]] std::vector<Device::Android::FakeWebViewAds::Call> CallsOf(const std::string& method) const
    {
        std::vector<Device::Android::FakeWebViewAds::Call> found;
        for (const auto& call : webView->Calls())
            if (call.method == method) found.push_back(call);
        return found;
    }
    /// Return the methods the web view was called with, in order.
    [[nodiscard]] std::vector<std::string> Methods() const
    {
        std::vector<std::string> methods;
        for (const auto& call : webView->Calls())
            methods.push_back(call.method);
        return methods;
    }

    static constexpr Device::Android::WebViewAdKind kKind =
        Controller::AdType::kAdUnit == Halvern::CrossPromo::AdUnit::Banner ? Device::Android::WebViewAdKind::Banner
        : Controller::AdType::kAdUnit == Halvern::CrossPromo::AdUnit::Interstitial
            ? Device::Android::WebViewAdKind::Interstitial
            : Device::Android::WebViewAdKind::Rewarded;

    Engine::TestEngine engine;
    FrameworkMainThread mainThread;
    std::shared_ptr<Device::Android::FakeWebViewAds> webView = std::make_shared<Device::Android::FakeWebViewAds>();
    WebViewUnitHost host;
    Controller controller{host};
    std::vector<std::string> events;  ///< The ads' events, by name, in order.
};

}  // namespace CrossPromoTests
