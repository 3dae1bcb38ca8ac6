/*
 * Sets up and tears down the process-wide framework state that cross-promotion tests run against.
 * The fixture's members come up in declaration order, so the content root, server, engine and
 * main-thread hook exist before the constructor body registers types and loads a first
 * configuration. A test may then replace that configuration and build ads whose addresses lead to
 * the loopback server. The exception switch works apart from the configuration, by pushing its
 * flag straight into the framework.
 */
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"

#include "engine/Engine.h"
#include "engine/FramePhase.h"
#include "engine/LogType.h"
#include "framework/core/Core.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/core/threading/ThreadUtility.h"
#include "framework/services/FrameworkServicesTypes.h"
#include "monetization/crosspromo/CrossPromoTypes.h"

namespace CrossPromoTests {

using Halvern::Utility::ThreadUtility;

FrameworkMainThread::FrameworkMainThread()
{
    ThreadUtility::SetMainThreadId();
    // Runs what was queued before the hook existed, without waiting for the first Update.
    ThreadUtility::InvokeAwaitingCallbacks();
    Engine::AddSystem(Engine::FramePhase::Update, [] { ThreadUtility::InvokeAwaitingCallbacks(); });
}

FrameworkMainThread::~FrameworkMainThread()
{
    ThreadUtility::Reset();
}

namespace {

// Initializes from a throwaway tree and deinitializes at once; the switch relies on the flag
// outlasting that pair.
void FollowThrowExceptions(const char* value)
{
    Halvern::PropertyTree diagnostics;
    diagnostics.AddProperty("throwExceptions", value);
    Halvern::Exceptions::Initialize(&diagnostics);
    Halvern::Exceptions::Deinitialize();
}

}  // namespace

ExceptionsSwitch::ExceptionsSwitch(bool raise)
{
    FollowThrowExceptions(raise ? "true" : "false");
}

ExceptionsSwitch::~ExceptionsSwitch()
{
    // Sets false rather than restoring the earlier value, so an inner switch's end also turns off
    // raising for an outer one.
    FollowThrowExceptions("false");
}

void ExpectDisposedShowRefused(Engine::TestEngine& engine, Halvern::CrossPromo::IAd& ad)
{
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(ad.IsDisposed());
    {
        const ExceptionsSwitch raised(true);
        try {
            ad.Show();
            ADD_FAILURE() << "a disposed ad was shown";
        } catch (const Halvern::InvalidOperationError& error) {
            EXPECT_STREQ(error.what(), Halvern::CrossPromo::IAd::kDisposedMessage);
        }
    }
    {
        const ExceptionsSwitch reported(false);
        // Nothing catches here, so an error raised in this mode escapes to the caller.
        ad.Show();
    }
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, std::string("Exception has not been thrown! ") +
                                                                  Halvern::CrossPromo::IAd::kDisposedMessage));
}

CrossPromoTest::CrossPromoTest()
{
    Halvern::RegisterCoreTypes();
    Halvern::RegisterFrameworkServicesTypes();
    Halvern::CrossPromo::RegisterCrossPromoTypes();
    WriteConfig({});
}

// Pieces are joined unchecked, so each must be valid JSON: "{}", false and `,"x":{}` end the text
// with `"throwExceptions":false},"CrossPromo":{},"x":{}}`.
void CrossPromoTest::WriteConfig(std::string_view crossPromoNode, bool throwExceptions, std::string_view otherNodes)
{
    std::string config = R"({"servicesFacade":{"initializeCoreAutomatically":false,)"
                         R"("remoteConfigHandlerTypeName":"Halvern.Initialization.PluginsRemoteConfigHandler",)"
                         R"("waitForRemoteConfig":false,"servicesConfig":{},"ignoredInitializationFailureTypes":[]},)"
                         R"("diagnostics":{"throwExceptions":)";
    config += throwExceptions ? "true}" : "false}";
    if (!crossPromoNode.empty()) config += R"(,"CrossPromo":)" + std::string(crossPromoNode);
    config += otherNodes;
    config += "}";
    content.Write("Core/config.json", config);
    // Dropped before loading, so that a second call in one test reads the new file instead of a
    // cached configuration.
    Halvern::Config::ConfigTools::ResetConfigCache();
    Halvern::Core::SetConfig(Halvern::Config::ConfigTools::LoadConfig(true));
}

Halvern::CrossPromo::DisplayedAdInfo CrossPromoTest::Ad(const std::string& click, const std::string& impression,
                                                        const std::string& alternative) const
{
    Halvern::CrossPromo::DisplayedAdInfo info;
    info.placementIdentifier = "default";
    info.promotedAppId = "com.drosk.Tidebound";
    info.clickTrackingUrl = Resolve(click);
    info.impressionTrackingUrl = Resolve(impression);
    info.alternativeClickUrl = Resolve(alternative);
    return info;
}

std::string CrossPromoTest::Resolve(const std::string& text) const
{
    // The empty test must come first, since front() is undefined on an empty string; an omitted
    // impression or alternative address thus stays empty.
    return !text.empty() && text.front() == '/' ? server.Url(text) : text;
}

}  // namespace CrossPromoTests
