/*
 * Tests a consent store that keeps each status as a property in a data service's default local
 * container. The service comes from a callable and is replaced here by an in-memory fake, which
 * lets a test choose the container key, the moment a container becomes ready and the outcome of a
 * save. The last test covers a missing service, where the exception policy decides whether
 * construction throws or only logs.
 */
#include "framework/services/privacy/data/DataServiceConsentStatusData.h"

#include <any>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "framework/core/Exception.h"
#include "framework/core/SmartProperty.h"
#include "framework/core/services/IDataService.h"
#include "tests/framework/core/ThrowingScope.h"
#include "tests/framework/services/privacy/ConsentTestSupport.h"

namespace {

using ConsentTests::ConsentLaunch;
using Halvern::Privacy::ConsentStatus;
using Halvern::Privacy::ConsentType;
using Halvern::Privacy::Data::DataServiceConsentStatusData;

// Shared by both outcomes of a missing service: it is the exception's text when throwing is on,
// and follows a fixed prefix in the log when it is off.
constexpr const char* kNoDataModule =
    "DataServiceConsentStatusData requires Data module that is not installed. Either install Data module or change "
    "'$consentStatusDataTypeName' in '$ConsentConfigNode'.";

// A data service with containers in memory: the test says when a container is ready and how a save ends.
class FakeDataService final : public Halvern::Data::IDataService {
public:
    [[nodiscard]] bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}

    // Reads a field that tests may change at any time, even after the store was built.
    [[nodiscard]] std::string DefaultLocalContainerKey() const override { return defaultKey; }
    [[nodiscard]] std::shared_ptr<Halvern::ISmartProperty> GetProperty(const std::string& key,
                                                                       const std::any& defaultValue,
                                                                       const std::string& containerKey) override
    {
        // Container and key form one map key, such as "local/consent_status_Profiling". Indexing
        // inserts a null entry on first use, so even a read leaves a trace in `properties`.
        auto& property = properties[containerKey + "/" + key];
        if (property == nullptr) {
            // The default counts only when the property is first created; later calls return the
            // same object with its current value. The cast throws if the default holds anything
            // other than a `ConsentStatus`.
            property =
                std::make_shared<Halvern::SmartProperty<ConsentStatus>>(std::any_cast<ConsentStatus>(defaultValue));
        }
        return property;
    }
    void Save(const std::string& containerKey, SaveCallback callback) override
    {
        savedContainer = containerKey;
        // Runs the callback before returning, so the task of a save is already complete when the
        // test asks for its result.
        callback(containerKey, saveSucceeds);
    }
    [[nodiscard]] bool IsContainerInitialized(const std::string& containerKey) const override
    {
        // No container matches "local" until a test sets `readyContainer`, so by default the store
        // has to wait for the event.
        return containerKey == readyContainer;
    }
    void AddContainerInitializationSucceeded(const Engine::Delegate<const std::string&>& handler) override
    {
        // Goes to a real event, so its handler count shows whether the store has unsubscribed.
        containerInitialized.Add(handler);
    }
    void RemoveContainerInitializationSucceeded(const Engine::Delegate<const std::string&>& handler) override
    {
        containerInitialized.Remove(handler);
    }

    std::string defaultKey = "local";
    std::string readyContainer;
    bool saveSucceeds = true;
    std::string savedContainer;
    std::map<std::string, std::shared_ptr<Halvern::SmartProperty<ConsentStatus>>> properties;
    Engine::Event<const std::string&> containerInitialized;
};

class DataServiceConsentStatusDataTest : public testing::Test {
protected:
    ConsentLaunch launch{""};
    std::shared_ptr<FakeDataService> data = std::make_shared<FakeDataService>();
    // Must stay below `data`: the store calls the lambda while it is being constructed, and the
    // pointer has to exist by then.
    DataServiceConsentStatusData store{[this] { return data; }};
};

TEST_F(DataServiceConsentStatusDataTest, ReadinessWaitsForTheDefaultContainerOnly)
{
    auto ready = store.WaitForInitialization();
    // The event reports every container by key, so the store has to compare the key and ignore the
    // others.
    data->containerInitialized.Raise("other");
    EXPECT_FALSE(ready.IsCompleted());
    data->containerInitialized.Raise("local");
    EXPECT_TRUE(ready.IsCompleted());
    EXPECT_EQ(data->containerInitialized.HandlerCount(), 0u);  // left the event once done

    // A container that is already initialized may raise no further event, so the store must check
    // its state first; here the wait completes without one.
    data->readyContainer = "local";
    EXPECT_TRUE(store.WaitForInitialization().IsCompleted());
}

TEST_F(DataServiceConsentStatusDataTest, StatusesArePropertiesOfTheDefaultContainerAndSavesReportTheOutcome)
{
    // Nothing has been written yet, so the value is the default with which the property is
    // created.
    EXPECT_EQ(store.GetConsentStatus(ConsentType::Profiling), ConsentStatus::Unknown);
    store.SetConsentStatus(ConsentType::Profiling, ConsentStatus::Denied);
    EXPECT_EQ(data->properties.at("local/consent_status_Profiling")->Value(), ConsentStatus::Denied);
    EXPECT_EQ(store.GetConsentStatus(ConsentType::Profiling), ConsentStatus::Denied);

    EXPECT_TRUE(store.SaveConsentStatuses().Result());
    EXPECT_EQ(data->savedContainer, "local");
    // A failed save arrives as a false result and not as an exception.
    data->saveSucceeds = false;
    EXPECT_FALSE(store.SaveConsentStatuses().Result());
}

TEST_F(DataServiceConsentStatusDataTest, AnEmptyContainerKeyMakesReadsUnknownAndWritesNothing)
{
    // The key is cleared after the store was built, and the calls below still notice it, so the
    // store looks the key up when it is used.
    data->defaultKey.clear();
    store.SetConsentStatus(ConsentType::Analytics, ConsentStatus::Granted);
    EXPECT_EQ(store.GetConsentStatus(ConsentType::Analytics), ConsentStatus::Unknown);
    // Asking the fake for a property would have created an entry, so an empty map proves that
    // neither the write nor the read got that far.
    EXPECT_TRUE(data->properties.empty());
    EXPECT_TRUE(launch.Engine().Log().Contains(Engine::LogType::Error,
                                               "DataServiceConsentStatusData requires 'DefaultLocalContainerKey' to be "
                                               "set. Setting/Getting status of consents will not work."));
}

// Doesn't use the fixture, because that would build a store with a working service.
TEST(DataServiceConsentStatusDataMissingTest, WithoutADataServiceTheExceptionPolicyDecides)
{
    ConsentLaunch launch{""};
    {
        // Limited to the inner block, so this setting ends before the opposite one is made below.
        Halvern::Test::ThrowingScope throwing(true);
        try {
            DataServiceConsentStatusData store{[] { return std::shared_ptr<Halvern::Data::IDataService>(); }};
            // Reached only if the constructor returns normally, which would mean the missing
            // service went unnoticed.
            FAIL() << "no exception";
        } catch (const Halvern::InvalidOperationError& error) {
            EXPECT_STREQ(error.what(), kNoDataModule);
        }
    }
    // With throwing off, the constructor logs the problem and finishes, leaving an object that
    // must survive later calls without a service.
    Halvern::Test::ThrowingScope logging(false);
    DataServiceConsentStatusData store{[] { return std::shared_ptr<Halvern::Data::IDataService>(); }};
    EXPECT_TRUE(launch.Engine().Log().Contains(Engine::LogType::Error,
                                               std::string("Exception has not been thrown! ") + kNoDataModule));
    // Reading falls back to Unknown and logs a message of its own, separate from the one written
    // by the constructor.
    EXPECT_EQ(store.GetConsentStatus(ConsentType::Analytics), ConsentStatus::Unknown);
    EXPECT_TRUE(launch.Engine().Log().Contains(
        Engine::LogType::Error,
        "IDataService not found. Make sure Data module is installed when using 'DataServiceConsentStatusData'."));
    EXPECT_FALSE(store.SaveConsentStatuses().Result());
}

}  // namespace
