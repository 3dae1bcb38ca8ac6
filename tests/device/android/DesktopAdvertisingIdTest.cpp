/*
 * Checks the desktop source of the advertising identifier, which answers a listener from a worker
 * thread. RecordingListener stores the answers under a mutex together with the thread they came
 * on, and the tests wait for a count before reading them. The identifier is kept in the player
 * preferences, so the tests also read or damage it there.
 */
#include "device/android/DesktopAdvertisingId.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/runtime/Guid.h"
#include "framework/core/threading/ThreadUtility.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::Android::DesktopAdvertisingId;

// Keeps every answer with the thread it came on.
class RecordingListener final : public Device::Android::EngineProxyListener {
public:
    struct Answer {
        bool limitAdTracking;
        std::string id;
        std::string error;
        std::thread::id thread;
    };

    void AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, const std::string& id,
                                   const std::string& errorMessage) override
    {
        std::lock_guard lock(mutex);
        answers.push_back({isLimitAdTrackingEnabled, id, errorMessage, std::this_thread::get_id()});
    }
    // Returns a copy made under the lock, so callers can read it while a worker adds another
    // answer.
    std::vector<Answer> Answers()
    {
        std::lock_guard lock(mutex);
        return answers;
    }
    // The answer comes on a worker thread and needs no frame.
    std::vector<Answer> WaitForAnswers(std::size_t count)
    {
        // The condition takes the lock on each look, so this must not be called with the mutex
        // held.
        Engine::TestEngine::WaitRealtime([&] { return Answers().size() >= count; });
        // Joining before the last read lets a surplus answer show up in the size the tests check.
        Halvern::Utility::ThreadUtility::JoinThreads();
        return Answers();
    }

private:
    std::mutex mutex;
    std::vector<Answer> answers;
};

class DesktopAdvertisingIdTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    DesktopAdvertisingId library;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(DesktopAdvertisingIdTest, AnswersOnceOnAWorkerThreadWithAKeptIdentifier)
{
    library.FetchAdvertisingIdInfo(listener);
    const auto first = listener->WaitForAnswers(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(first[0].limitAdTracking);
    EXPECT_EQ(first[0].error, "");
    ASSERT_TRUE(Engine::Guid::TryParse(first[0].id).has_value());
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DesktopAdvertisingId::kIdPreference), first[0].id);

    DesktopAdvertisingId::SetLimitAdTracking(true);
    library.FetchAdvertisingIdInfo(listener);
    // Answers accumulate in the listener, so the second fetch is awaited as a count of 2 and read
    // at index 1.
    const auto both = listener->WaitForAnswers(2);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both[1].limitAdTracking);
    EXPECT_EQ(both[1].id, first[0].id);  // the device keeps its identifier
}

TEST_F(DesktopAdvertisingIdTest, ADamagedStoredIdentifierIsReplaced)
{
    Engine::PlayerPrefs::SetString(DesktopAdvertisingId::kIdPreference, "not-a-guid");
    const std::string id = DesktopAdvertisingId::DeviceAdvertisingId();
    EXPECT_TRUE(Engine::Guid::TryParse(id).has_value());
    // Asking again gives the same text, so the replacement was stored and is not made anew per
    // call.
    EXPECT_EQ(DesktopAdvertisingId::DeviceAdvertisingId(), id);
}

}  // namespace
