#pragma once

#include <memory>
#include <optional>

#include "engine/Event.h"
#include "framework/core/firebase/IFirebaseRemoteConfig.h"
#include "framework/core/reflection/Object.h"

namespace Device {

/// A scriptable remote-configuration client for tests: each start and fetch reports after a set number of
/// frames, a fetch with the scripted parameters or, without any, with a failure (as offline). Like the real
/// client it never answers inside the call, sets its flags before its events, and drops outcomes on a stop.
/// Hand it to the framework with `FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig`. Main thread.
class FakeRemoteConfig : public Halvern::Object, public Halvern::Firebase::IFirebaseRemoteConfig {
    HALVERN_OBJECT(FakeRemoteConfig)

    std::optional<Parameters> fetchAnswer;  ///< What every fetch returns; none: the fetch fails.
    int initializeDelayFrames = 1;          ///< Frames until a start reports (at least 1).
    int fetchDelayFrames = 1;               ///< Frames until a fetch reports (at least 1).
    int initializeCalls = 0;                ///< Starts asked for so far.
    int fetchCalls = 0;                     ///< Fetches asked for so far.

    [[nodiscard]] Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return initialized; }
    [[nodiscard]] Engine::Event<const Parameters&>& RemoteConfigLoadingSucceeded() override { return loaded; }
    [[nodiscard]] Engine::Event<>& RemoteConfigLoadingFailed() override { return failed; }

    void Initialize() override;
    void Deinitialize() override;
    void FetchRemoteConfig() override;
    [[nodiscard]] bool IsRemoteConfigInitialized() const override { return remoteConfigInitialized; }
    [[nodiscard]] bool IsRemoteConfigLoaded() const override { return remoteConfigLoaded; }
    [[nodiscard]] bool IsInitialized() const override { return initializedFlag; }
    [[nodiscard]] const Parameters& RemoteConfig() const override { return parameters; }

private:
    Engine::Event<> initialized;
    Engine::Event<const Parameters&> loaded;
    Engine::Event<> failed;
    Parameters parameters;
    bool initializedFlag = false;
    bool remoteConfigInitialized = false;
    bool remoteConfigLoaded = false;
    int generation = 0;
    std::shared_ptr<FakeRemoteConfig*> self = std::make_shared<FakeRemoteConfig*>(this);
};

}  // namespace Device
