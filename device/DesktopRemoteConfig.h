#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "device/RemoteConfigSource.h"
#include "engine/Event.h"
#include "framework/core/firebase/IFirebaseRemoteConfig.h"
#include "framework/core/reflection/Object.h"

namespace Device {

/// The desktop stand-in of the remote-configuration SDK: parameters from the outside-server stand-ins or from a
/// JSON file in the persistent data folder (`SetSource`).
///
/// As on a device, nothing is answered inside the call: the start reports in the next frame, and a fetch reads its
/// file on a worker thread or sends its request through the engine's HTTP layer, then reports on the main thread.
/// Every fetch ends with exactly one outcome within `timeoutSeconds` of real time: a missing or unreadable file,
/// an unreachable server, an error status or a malformed answer all end in `RemoteConfigLoadingFailed`.
/// A stop drops the outcomes still on their way. Main thread.
class DesktopRemoteConfig : public Halvern::Object, public Halvern::Firebase::IFirebaseRemoteConfig {
    HALVERN_OBJECT(DesktopRemoteConfig)

    DesktopRemoteConfig();
    DesktopRemoteConfig(const DesktopRemoteConfig&) = delete;
    DesktopRemoteConfig& operator=(const DesktopRemoteConfig&) = delete;
    ~DesktopRemoteConfig() override;

    /// Set where every client fetches from (for the app and tests); kept until the engine shuts down.
    static void SetSource(RemoteConfigSource source);
    /// Return where clients fetch from.
    [[nodiscard]] static RemoteConfigSource Source();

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

    /// Return the parameters of an answer body, or none when it is not one JSON object.
    [[nodiscard]] static std::optional<Parameters> ParseAnswer(const std::string& body);

private:
    void Report(std::uint64_t fetch, std::optional<Parameters> answer);

    Engine::Event<> initialized;
    Engine::Event<const Parameters&> loaded;
    Engine::Event<> failed;
    Parameters parameters;
    bool initializedFlag = false;
    bool remoteConfigInitialized = false;
    bool remoteConfigLoaded = false;
    std::uint64_t generation = 1;    // bumped by a stop: outcomes of earlier calls are dropped
    std::uint64_t pendingFetch = 0;  // the fetch still waiting for its outcome, 0 when none
    std::uint64_t fetchCount = 0;
    std::shared_ptr<DesktopRemoteConfig*> self = std::make_shared<DesktopRemoteConfig*>(this);
};

}  // namespace Device
