/*
 * Downloads one remote parameter and applies its value as a patch to the current configuration.
 * Initialize chooses what triggers the download: the client's ready event when the start waits,
 * otherwise the framework's successful start. Fetch then swaps the trigger handler for the two
 * outcome handlers, and either outcome removes those and ends in Complete, which hands control
 * back to the caller. The handlers capture a plain `this`, so they have to be off every event
 * before the object goes.
 */
#include "framework/core/initialization/FirebaseRemoteConfigHandler.h"

#include <utility>

#include "framework/core/Core.h"
#include "framework/core/Exception.h"
#include "framework/core/Log.h"
#include "framework/core/config/Config.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/core/config/ServicesFacadeConfigNode.h"
#include "framework/core/firebase/FirebaseRemoteConfigWrapper.h"
#include "framework/core/firebase/FirebaseWrapper.h"
#include "framework/core/initialization/FirebaseRemoteConfigConfigNode.h"

namespace Halvern::Initialization {

namespace {

constexpr const char* kEmptyKeyMessage =
    "Core remote config key is empty in Firebase Remote Config Config Node. Cannot download remote diff.";

}  // namespace

FirebaseRemoteConfigHandler::FirebaseRemoteConfigHandler()
    : firebase(Firebase::FirebaseWrapper::Firebase()),
      firebaseRemoteConfig(Firebase::FirebaseRemoteConfigWrapper::FirebaseRemoteConfig()),
      fetchStep(::Engine::MakeDelegate<>([this] { Fetch(); })),
      loadingSucceeded(::Engine::MakeDelegate<const Firebase::IFirebaseRemoteConfig::Parameters&>(
          [this](const Firebase::IFirebaseRemoteConfig::Parameters& parameters) { OnLoadingSucceeded(parameters); })),
      loadingFailed(::Engine::MakeDelegate<>([this] { OnLoadingFailed(); }))
{
}

FirebaseRemoteConfigHandler::~FirebaseRemoteConfigHandler()
{
    Core::InitializationSucceeded.Remove(fetchStep);
    if (firebaseRemoteConfig) {
        firebaseRemoteConfig->FirebaseRemoteConfigInitializedSuccessful().Remove(fetchStep);
        LeaveOutcomeEvents();
    }
}

void FirebaseRemoteConfigHandler::Initialize(std::function<void()> configDownloaded)
{
    // Stored before any branch, because Complete may run it before this method returns.
    coreConfigPatchingCompletedCallback = std::move(configDownloaded);
    const auto config = Core::Config();
    using FacadeNode = ::Halvern::Config::ServicesFacadeConfigNode;
    const auto node =
        config ? config->GetConfigNode<FirebaseRemoteConfigConfigNode>(FirebaseRemoteConfigConfigNode::kKey) : nullptr;
    const auto facade = config ? config->GetConfigNode<FacadeNode>(FacadeNode::kKey) : nullptr;
    const bool waiting = facade && facade->waitForRemoteConfig;
    // A missing node counts as an empty key, which means there is nothing to download.
    coreDiffKey = node ? node->coreDiffKey : std::string();

    if (coreDiffKey.empty()) {
        if (waiting) throw InvalidOperationError(kEmptyKeyMessage);
        HALVERN_LOG.Warning(kEmptyKeyMessage);
        Complete();
        return;
    }
    if (waiting) {
        HALVERN_LOG.Info("Waiting for config.");
        firebase->Initialize();
        // Added before the client is started, so a ready event raised during Initialize still
        // leads to Fetch.
        firebaseRemoteConfig->FirebaseRemoteConfigInitializedSuccessful().Add(fetchStep);
        firebaseRemoteConfig->Initialize();
        return;
    }
    // Once the start has succeeded its event has passed, so the fetch begins directly. Otherwise
    // it hangs on that event, and the callback comes only after the start; a start that is not set
    // to wait must therefore not hold itself back for it.
    if (Core::IsInitialized()) {
        Fetch();
    } else {
        Core::InitializationSucceeded.Add(fetchStep);
    }
}

void FirebaseRemoteConfigHandler::Fetch()
{
    // Both triggers are removed, whichever one led here, so a later start or ready event does not
    // fetch again.
    Core::InitializationSucceeded.Remove(fetchStep);
    firebaseRemoteConfig->FirebaseRemoteConfigInitializedSuccessful().Remove(fetchStep);
    // The outcome handlers go on before the request, as the client may answer within the call.
    firebaseRemoteConfig->RemoteConfigLoadingSucceeded().Add(loadingSucceeded);
    firebaseRemoteConfig->RemoteConfigLoadingFailed().Add(loadingFailed);
    HALVERN_LOG.Info("Fetching remote config.");
    firebaseRemoteConfig->FetchRemoteConfig();
}

void FirebaseRemoteConfigHandler::OnLoadingSucceeded(const Firebase::IFirebaseRemoteConfig::Parameters& parameters)
{
    // Left first, so a later load on the shared client does not apply the patch again.
    LeaveOutcomeEvents();
    const auto entry = parameters.find(coreDiffKey);
    if (entry != parameters.end()) {
        // A parameter can be present with no text; there is then nothing to apply and ApplyPatch
        // is skipped. An absent key takes the warning branch instead. Both still reach Complete.
        if (!entry->second.empty()) {
            if (const auto config = Core::Config())
                ::Halvern::Config::ConfigTools::ApplyPatch(*config, entry->second, true);
        }
        HALVERN_LOG.Info("Core Config patched with remote diff from Firebase Remote Config.");
    } else {
        HALVERN_LOG.Warning("Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: " +
                            coreDiffKey);
    }
    Complete();
}

// A failed download completes as well, so a start that waits goes on with the configuration it
// has.
void FirebaseRemoteConfigHandler::OnLoadingFailed()
{
    LeaveOutcomeEvents();
    HALVERN_LOG.Error("Downloading Firebase Remote Config failed.");
    Complete();
}

void FirebaseRemoteConfigHandler::Deinitialize(std::function<void()> done)
{
    Core::InitializationSucceeded.Remove(fetchStep);
    if (firebaseRemoteConfig) {
        firebaseRemoteConfig->FirebaseRemoteConfigInitializedSuccessful().Remove(fetchStep);
        LeaveOutcomeEvents();
    }
    // The pending callback is dropped, not run, so a stopped handler cannot resume a start.
    coreConfigPatchingCompletedCallback = nullptr;
    if (done) done();
}

// Uses the client without a null test; the destructor and Deinitialize make that test before
// calling.
void FirebaseRemoteConfigHandler::LeaveOutcomeEvents()
{
    firebaseRemoteConfig->RemoteConfigLoadingSucceeded().Remove(loadingSucceeded);
    firebaseRemoteConfig->RemoteConfigLoadingFailed().Remove(loadingFailed);
}

void FirebaseRemoteConfigHandler::Complete()
{
    // The member is emptied before the call, so the callback runs once per Initialize and may
    // itself call Initialize again.
    std::function<void()> callback = std::exchange(coreConfigPatchingCompletedCallback, nullptr);
    if (callback) callback();
}

}  // namespace Halvern::Initialization
