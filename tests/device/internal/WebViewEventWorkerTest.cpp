/*
 * Checks the worker that carries web-view events to listeners on its own thread. Events leave in
 * posting order across both kinds, and the listener is looked up at delivery; without one, the
 * event is held for its kind and does not block the other kind. The tests use that order as a
 * signal: once a later event has arrived, the worker has already dealt with the earlier ones.
 */
#include "device/internal/WebViewEventWorker.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/device/android/RecordingWebViewListener.h"

namespace {

using Device::Android::WebViewAdKind;
using DeviceTests::RecordingWebViewListener;
using Strings = std::vector<std::string>;

class WebViewEventWorkerTest : public testing::Test {
protected:
    std::shared_ptr<RecordingWebViewListener> banner = std::make_shared<RecordingWebViewListener>();
    std::shared_ptr<RecordingWebViewListener> interstitial = std::make_shared<RecordingWebViewListener>();
    // Declared last, so it is destroyed first, while the fixture still holds its listeners.
    Device::internal::WebViewEventWorker worker;
};

TEST_F(WebViewEventWorkerTest, EventsComeFromTheWorkerThreadInPostingOrder)
{
    worker.SetListener(WebViewAdKind::Interstitial, interstitial);
    // The first waits for its delay, and the second, due at once, waits behind it: a close never overtakes its show.
    worker.Post(WebViewAdKind::Interstitial, "a", "shown", "true", std::chrono::milliseconds(50));
    worker.Post(WebViewAdKind::Interstitial, "a", "hidden", "");
    EXPECT_EQ(interstitial->WaitFor(2), (Strings{"a shown true", "a hidden "}));
    for (const std::thread::id thread : interstitial->Threads())
        EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(WebViewEventWorkerTest, AnEventWithoutAListenerIsHeldUntilOneIsSet)
{
    worker.SetListener(WebViewAdKind::Banner, banner);
    worker.Post(WebViewAdKind::Interstitial, "a", "shown", "true");
    worker.Post(WebViewAdKind::Interstitial, "a", "click", "");
    worker.Post(WebViewAdKind::Banner, "b", "shown", "true");
    // The banner's event went out after the interstitial's two, which found no listener and wait.
    ASSERT_EQ(banner->WaitFor(1), Strings{"b shown true"});
    EXPECT_TRUE(interstitial->Events().empty());

    // Setting the listener is enough to release the held events, still in their order; no further
    // post is needed.
    worker.SetListener(WebViewAdKind::Interstitial, interstitial);
    EXPECT_EQ(interstitial->WaitFor(2), (Strings{"a shown true", "a click "}));
    EXPECT_EQ(banner->Events().size(), 1u);
}

TEST_F(WebViewEventWorkerTest, EachEventGoesToTheListenerSetAtItsDelivery)
{
    auto replacement = std::make_shared<RecordingWebViewListener>();
    worker.SetListener(WebViewAdKind::Banner, banner);
    worker.Post(WebViewAdKind::Banner, "a", "shown", "true");
    // The delivery must be over before the listener changes, or the first event could reach the
    // replacement.
    ASSERT_EQ(banner->WaitFor(1).size(), 1u);
    worker.SetListener(WebViewAdKind::Banner, replacement);
    worker.Post(WebViewAdKind::Banner, "a", "click", "");
    EXPECT_EQ(replacement->WaitFor(1), Strings{"a click "});
    EXPECT_EQ(banner->Events(), Strings{"a shown true"});

    worker.SetListener(WebViewAdKind::Banner, nullptr);  // held again
    worker.Post(WebViewAdKind::Banner, "a", "unloaded", "");
    worker.Post(WebViewAdKind::Interstitial, "c", "shown", "false");
    worker.SetListener(WebViewAdKind::Interstitial, interstitial);
    // "c" was posted after the banner's "unloaded", so its arrival shows that the worker has met
    // that event and held it.
    ASSERT_EQ(interstitial->WaitFor(1).size(), 1u);
    EXPECT_EQ(replacement->Events().size(), 1u);
    // The held event goes to the listener set now, not to the one in place before the null.
    worker.SetListener(WebViewAdKind::Banner, banner);
    EXPECT_EQ(banner->WaitFor(2), (Strings{"a shown true", "a unloaded "}));
}

}  // namespace
