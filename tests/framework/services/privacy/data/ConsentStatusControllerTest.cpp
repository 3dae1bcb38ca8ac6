/*
 * Tests the controller that joins a consent store, created from its type name, with the
 * advertising-identifier service. The service is the source for the advertising identifier's
 * status, and the store serves the other types. Waiting for initialization has to cover both of
 * them, and status changes raised by the service are passed on to the controller's own listeners.
 */
#include "framework/services/privacy/data/ConsentStatusController.h"

#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "tests/framework/services/privacy/ConsentTestSupport.h"

namespace {

using ConsentTests::ConsentLaunch;
using ConsentTests::FakeAdvertisingIdService;
using ConsentTests::Script;
using Halvern::Privacy::ConsentStatus;
using Halvern::Privacy::ConsentType;
using Halvern::Privacy::Data::ConsentStatusController;

// The name has to match the store's registered type name, because the controller creates the store
// from this string.
constexpr const char* kPreferences = "Halvern.Privacy.Data.PreferencesConsentStatusData";

class ConsentStatusControllerTest : public testing::Test {
protected:
    // Comes first so that the engine and the registered types are in place before a test builds a
    // controller.
    ConsentLaunch launch{""};
    std::shared_ptr<FakeAdvertisingIdService> advertisingId = std::make_shared<FakeAdvertisingIdService>();
};

TEST_F(ConsentStatusControllerTest, TheAdvertisingIdentifierStatusComesFromTheServiceNotTheStore)
{
    // Puts Denied (2) into the store while the service still reports Unknown. The next read must
    // give Unknown, which proves the stored value is ignored.
    Engine::PlayerPrefs::SetInt("consent_status_AdvertisingIdentifier", 2);
    ConsentStatusController controller(kPreferences, advertisingId);
    EXPECT_EQ(controller.GetConsentStatus(ConsentType::AdvertisingIdentifier), ConsentStatus::Unknown);

    auto waited = controller.WaitForInitialization();
    // Waiting is what sends the request to the service, and it sends just one.
    EXPECT_EQ(advertisingId->requests, 1);
    EXPECT_FALSE(waited.IsCompleted());
    // The answer completes the wait within this call, so no frames need stepping.
    advertisingId->Answer(ConsentStatus::Granted);
    EXPECT_TRUE(waited.IsCompleted());
    EXPECT_EQ(controller.GetConsentStatus(ConsentType::AdvertisingIdentifier), ConsentStatus::Granted);

    controller.SetConsentStatus(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied);  // written, never read
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("consent_status_AdvertisingIdentifier"), 2);
    EXPECT_EQ(controller.GetConsentStatus(ConsentType::AdvertisingIdentifier), ConsentStatus::Granted);
}

TEST_F(ConsentStatusControllerTest, RelaysStatusChangesOnTheMainThreadUntilItIsGone)
{
    // Declared outside the inner scope, so the record outlives the controller and can show that
    // nothing is added after it is gone.
    std::vector<std::pair<ConsentType, ConsentStatus>> relayed;
    std::thread::id relayedOn;
    {
        ConsentStatusController controller(kPreferences, advertisingId);
        // The service raises a bare status; the controller adds the consent type, so Denied
        // arrives as the pair of AdvertisingIdentifier and Denied.
        controller.ConsentStatusChanged.Connect([&](ConsentType type, ConsentStatus status) {
            relayed.emplace_back(type, status);
            relayedOn = std::this_thread::get_id();
        });
        advertisingId->Answer(ConsentStatus::Denied);
        EXPECT_EQ(relayed, (std::vector<std::pair<ConsentType, ConsentStatus>>{
                               {ConsentType::AdvertisingIdentifier, ConsentStatus::Denied}}));
        EXPECT_EQ(relayedOn, std::this_thread::get_id());
    }
    // A restart makes a new controller; the old one's handler must not stay on the living service.
    EXPECT_EQ(advertisingId->statusChanged.HandlerCount(), 0u);
    // A handler left behind would run here on a destroyed controller; the count staying at one
    // confirms that none did.
    advertisingId->statusChanged.Raise(ConsentStatus::Granted);
    EXPECT_EQ(relayed.size(), 1u);
}

// A store name that can't be resolved is logged and doesn't stop construction. Writes are then
// dropped, reads give Unknown, saving reports false, and waiting completes at once so that
// start-up code doesn't hang.
TEST_F(ConsentStatusControllerTest, AnUnknownStoreNameLeavesAControllerThatSavesNothing)
{
    ConsentStatusController controller("Nowhere.Store", nullptr);
    EXPECT_TRUE(
        launch.Engine().Log().Contains(Engine::LogType::Error,
                                       "ConsentStatusController could not create instance of 'Nowhere.Store'. Consent "
                                       "statuses won't be saved. Check 'ConsentConfigNode'"));
    controller.SetConsentStatus(ConsentType::Analytics, ConsentStatus::Granted);
    EXPECT_EQ(controller.GetConsentStatus(ConsentType::Analytics), ConsentStatus::Unknown);
    EXPECT_FALSE(controller.SaveConsentStatuses().Result());
    EXPECT_TRUE(controller.WaitForInitialization().IsCompleted());
}

TEST_F(ConsentStatusControllerTest, WithoutAnAdvertisingIdentifierServiceOnlyTheStoreIsWaitedFor)
{
    // Must be set before the wait begins, since the counting store holds back its readiness only
    // while this source exists. `ConsentLaunch` resets the script, so it doesn't leak into other
    // tests.
    Script::storeReady.emplace();
    ConsentStatusController controller("ConsentTests.CountingStore", nullptr);
    auto waited = controller.WaitForInitialization();
    EXPECT_FALSE(waited.IsCompleted());
    Script::storeReady->SetResult();
    EXPECT_TRUE(waited.IsCompleted());
    EXPECT_EQ(controller.GetConsentStatus(ConsentType::AdvertisingIdentifier), ConsentStatus::Unknown);
}

TEST_F(ConsentStatusControllerTest, TheStoreIsWaitedForOnlyAfterTheAdvertisingIdentifierAnswer)
{
    Script::storeReady.emplace();
    ConsentStatusController controller("ConsentTests.CountingStore", advertisingId);
    auto waited = controller.WaitForInitialization();
    // The store is ready first here, yet the wait must stay open until the service has answered
    // too.
    Script::storeReady->SetResult();
    EXPECT_FALSE(waited.IsCompleted());
    advertisingId->Answer(ConsentStatus::Granted);
    EXPECT_TRUE(waited.IsCompleted());
}

}  // namespace
