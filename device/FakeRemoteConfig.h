#pragma once

#include <optional>

#include "device/RemoteConfigClient.h"
#include "framework/core/reflection/Object.h"

namespace Device {

/// A scriptable remote-configuration client for tests: each start and fetch reports after a set number of
/// frames, a fetch with the scripted parameters or, without any, with a failure (as offline). Like the real
/// client it never answers inside the call, sets its flags before its events, and drops outcomes on a stop.
/// Hand it to the framework with `FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig`. Main thread.
class FakeRemoteConfig : public Halvern::Object, public RemoteConfigClient {
    HALVERN_OBJECT(FakeRemoteConfig)

    std::optional<Parameters> fetchAnswer;  ///< What every fetch returns; none: the fetch fails.
    int initializeDelayFrames = 1;          ///< Frames until a start reports (at least 1).
    int fetchDelayFrames = 1;               ///< Frames until a fetch reports (at least 1).
    int initializeCalls = 0;                ///< Starts asked for so far.
    int fetchCalls = 0;                     ///< Fetches asked for so far.

    void Initialize() override;
    void FetchRemoteConfig() override;
};

}  // namespace Device
