#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "device/RemoteConfigClient.h"
#include "device/RemoteConfigSource.h"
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
class DesktopRemoteConfig : public Halvern::Object, public RemoteConfigClient {
    HALVERN_OBJECT(DesktopRemoteConfig)

    DesktopRemoteConfig();
    DesktopRemoteConfig(const DesktopRemoteConfig&) = delete;
    DesktopRemoteConfig& operator=(const DesktopRemoteConfig&) = delete;
    ~DesktopRemoteConfig() override;

    /// Set where every client fetches from (for the app and tests); kept until the engine shuts down.
    static void SetSource(RemoteConfigSource source);
    /// Return where clients fetch from.
    [[nodiscard]] static RemoteConfigSource Source();

    void Initialize() override;
    void FetchRemoteConfig() override;

    /// Return the parameters of an answer body, or none when it is not one JSON object.
    [[nodiscard]] static std::optional<Parameters> ParseAnswer(const std::string& body);

private:
    std::uint64_t pendingFetch = 0;  // the latest fetch while it waits for its outcome, 0 when none
    std::uint64_t fetchCount = 0;
};

}  // namespace Device
