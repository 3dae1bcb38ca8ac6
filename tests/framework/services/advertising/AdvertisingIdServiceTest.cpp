/*
 * Checks the Android advertising id service against a fake of the Google library that answers when
 * the test tells it to. The service tests start a fetch, deliver an answer and look at the
 * caller's task, the kept consent status and the change events recorded by the fixture. An answer
 * given on a worker thread has no effect until the main thread invokes its awaiting callbacks. The
 * last test covers the consent view, which completes at once with the states it was given.
 */
#include "framework/services/advertising/AndroidAdvertisingIdService.h"

#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "device/android/FakeAdvertisingId.h"
#include "device/android/GoogleAdvertisingId.h"
#include "framework/core/threading/ThreadUtility.h"
#include "framework/services/privacy/AdvertisingIdentifierConsentView.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::AdvertisingId::AdvertisingIdInfo;
using Halvern::AdvertisingId::AndroidAdvertisingIdService;
using Halvern::Privacy::ConsentStatus;
using Halvern::Tasks::Task;
using Halvern::Utility::ThreadUtility;
using InfoPointer = std::shared_ptr<const AdvertisingIdInfo>;

class AdvertisingIdServiceTest : public testing::Test {
protected:
    AdvertisingIdServiceTest()
    {
        // The implementation is set statically, so each test installs its own fake, whose fetch
        // count starts at zero.
        Device::Android::GoogleAdvertisingId::SetImplementation(library);
        service->ConsentStatusChanged().Connect([this](ConsentStatus status) {
            events.push_back(status);
            // Kept in step with `events`, so that a test can tell on which thread each change was
            // raised.
            eventThreads.push_back(std::this_thread::get_id());
        });
    }
    // The test's own thread is declared the main one, so an answer delivered on it takes effect
    // during the Answer call. TearDown resets this for the next test.
    void SetUp() override { ThreadUtility::SetMainThreadId(); }
    void TearDown() override { ThreadUtility::Reset(); }

    Engine::TestEngine engine;
    std::shared_ptr<Device::Android::FakeAdvertisingId> library =
        std::make_shared<Device::Android::FakeAdvertisingId>();
    std::shared_ptr<AndroidAdvertisingIdService> service = std::make_shared<AndroidAdvertisingIdService>();
    std::vector<ConsentStatus> events;
    std::vector<std::thread::id> eventThreads;
};

TEST_F(AdvertisingIdServiceTest, CallsDuringAnOpenQuestionShareOneFetchAndOneAnswer)
{
    Task<InfoPointer> first = service->GetAdvertisingIdInfoAsync();
    Task<InfoPointer> second = service->GetAdvertisingIdInfoAsync();
    // The second call joins the open question instead of asking the library again.
    EXPECT_EQ(library->Fetches(), 1);

    ASSERT_TRUE(library->Answer(false, "id-1"));
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(first.Result(), second.Result());  // the same object
    EXPECT_EQ(first.Result()->Id, "id-1");
    EXPECT_TRUE(first.Result()->IsSupported);
    EXPECT_EQ(first.Result()->ConsentStatus, ConsentStatus::Granted);

    Task<InfoPointer> later = service->GetAdvertisingIdInfoAsync();  // never served from the kept answer
    EXPECT_EQ(library->Fetches(), 2);
    EXPECT_FALSE(later.IsCompleted());
}

TEST_F(AdvertisingIdServiceTest, LimitAdTrackingDeniesAndAnUnchangedStatusKeepsTheFirstAnswer)
{
    EXPECT_EQ(service->GetCachedConsentStatus(), ConsentStatus::Unknown);

    (void)service->GetAdvertisingIdInfoAsync();
    // The first argument is the limit-tracking flag: true becomes Denied here, while false became
    // Granted in the test above.
    library->Answer(true, "first-id", "play services slow");
    EXPECT_EQ(service->GetCachedConsentStatus(), ConsentStatus::Denied);
    EXPECT_EQ(events, std::vector<ConsentStatus>{ConsentStatus::Denied});

    Task<InfoPointer> again = service->GetAdvertisingIdInfoAsync();
    library->Answer(true, "second-id");
    EXPECT_EQ(again.Result()->Id, "second-id");  // the caller gets the new answer ...
    EXPECT_EQ(events.size(), 1u);                // ... but nothing changed: no event
    (void)service->GetAdvertisingIdInfoAsync();
    // The flag flips, so the new status differs from the kept one and an event follows. Three
    // answers, Denied, Denied and Granted, thus give two events.
    library->Answer(false, "third-id");
    EXPECT_EQ(events, (std::vector<ConsentStatus>{ConsentStatus::Denied, ConsentStatus::Granted}));
    EXPECT_EQ(service->GetCachedConsentStatus(), ConsentStatus::Granted);
}

TEST_F(AdvertisingIdServiceTest, WaitingCallersReadTheKeptStatusWhenTheyResume)
{
    ConsentStatus seen = ConsentStatus::Unknown;
    // The continuation runs while the answer is being delivered. The service must therefore store
    // the status before it completes the task; in the other order `seen` would still be Unknown.
    service->GetAdvertisingIdInfoAsync().ContinueWith(
        [&](const Task<InfoPointer>&) { seen = service->GetCachedConsentStatus(); });
    library->Answer(true, "id");
    EXPECT_EQ(seen, ConsentStatus::Denied);
}

TEST_F(AdvertisingIdServiceTest, AnAnswerOnAWorkerThreadIsTakenOnlyOnTheMainThread)
{
    Task<InfoPointer> answer = service->GetAdvertisingIdInfoAsync();
    ASSERT_TRUE(library->AnswerOnWorkerThread(false, "worker-id"));
    // The answer has been given but is waiting for the main thread: the task, the events and the
    // kept status are all untouched until the callbacks are invoked below.
    EXPECT_FALSE(answer.IsCompleted());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(service->GetCachedConsentStatus(), ConsentStatus::Unknown);

    ThreadUtility::InvokeAwaitingCallbacks();
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result()->Id, "worker-id");
    EXPECT_EQ(events, std::vector<ConsentStatus>{ConsentStatus::Granted});
    // The event is raised on the thread that invoked the callbacks, not on the one that brought
    // the answer.
    EXPECT_EQ(eventThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(AdvertisingIdServiceTest, AnAnswerForAServiceThatIsGoneIsDropped)
{
    (void)service->GetAdvertisingIdInfoAsync();
    std::weak_ptr<AndroidAdvertisingIdService> gone = service;
    service.reset();
    // The open fetch must not own the service: if the library's callback held a strong pointer,
    // the object would still be alive here.
    EXPECT_TRUE(gone.expired());
    // True means that the library had a question open and answered it; the answer is then dropped
    // on the service's side, with no event.
    EXPECT_TRUE(library->Answer(false, "late"));  // must not touch the destroyed service
    EXPECT_TRUE(events.empty());
}

TEST(AdvertisingIdentifierConsentViewTest, ReturnsItsStatesUnchangedAtOnce)
{
    using Halvern::Privacy::ConsentState;
    using Halvern::Privacy::ConsentType;
    Halvern::Privacy::AdvertisingIdentifierConsentView view;
    EXPECT_EQ(view.SupportedConsentTypes(), ConsentType::AdvertisingIdentifier);
    // Denied goes in so that a view which replaced the status with a consent of its own would be
    // noticed.
    const std::vector<ConsentState> states{{ConsentType::AdvertisingIdentifier, ConsentStatus::Denied}};
    auto shown = view.Show(states);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result().ConsentsStates(), std::optional<std::vector<ConsentState>>(states));
}

}  // namespace
