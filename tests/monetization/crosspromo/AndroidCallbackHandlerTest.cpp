/*
 * Checks that an event raised on the web view's worker thread is not handled there: it waits as a
 * pending callback until the engine steps, and the handler then runs on the thread that stepped
 * it.
 */
#include "monetization/crosspromo/AndroidCallbackHandler.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "device/android/FakeWebViewAds.h"
#include "framework/core/threading/ThreadUtility.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::CrossPromo::AndroidCallbackHandler;

TEST(AndroidCallbackHandlerTest, AnEventFromTheWebViewsThreadIsHandledAtTheNextDrainOnTheMainThread)
{
    Engine::TestEngine engine;
    CrossPromoTests::FrameworkMainThread mainThread;
    std::vector<std::string> handled;
    std::vector<std::thread::id> threads;
    auto proxy = std::make_shared<AndroidCallbackHandler>(
        [&](const std::string& adId, const std::string& eventId, const std::string& data) {
            handled.push_back(adId + " " + eventId + " " + data);
            threads.push_back(std::this_thread::get_id());
        });

    Device::Android::FakeWebViewAds webView;  // its worker thread plays the web view's
    webView.SetAdEventListener(Device::Android::WebViewAdKind::Interstitial, proxy);
    webView.Emit(Device::Android::WebViewAdKind::Interstitial, "id-1", "shown", "true");
    // The worker emits at its own pace, so the test polls real time until a callback is pending. A
    // step taken too early would drain nothing, and the checks after it would fail by chance.
    ASSERT_TRUE(
        Engine::TestEngine::WaitRealtime([] { return Halvern::Utility::ThreadUtility::HasAwaitingCallbacks(); }));
    EXPECT_TRUE(handled.empty());
    engine.Step();
    EXPECT_EQ(handled, std::vector<std::string>{"id-1 shown true"});
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
}

}  // namespace
