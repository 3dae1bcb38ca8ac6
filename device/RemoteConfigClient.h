#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/Event.h"
#include "engine/Lifetime.h"
#include "framework/core/firebase/IFirebaseRemoteConfig.h"

namespace Device {

/// What the remote-configuration stand-ins share: the three events, the flags and parameters the interface reads,
/// and the rules every outcome follows. A start reports some frames later, with `IsRemoteConfigInitialized` already
/// true; a fetch keeps its parameters before it raises the success event; a stop drops every outcome still on its
/// way, and so does the end of the client. A subclass starts with `Start`, fetches its own way and hands each
/// outcome to `ReportFetch` through a callable made by `GuardOutcome`. Main thread.
class RemoteConfigClient : public Halvern::Firebase::IFirebaseRemoteConfig {
public:
    RemoteConfigClient() = default;
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    [[nodiscard]] Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() final { return initialized; }
    [[nodiscard]] Engine::Event<const Parameters&>& RemoteConfigLoadingSucceeded() final { return loaded; }
    [[nodiscard]] Engine::Event<>& RemoteConfigLoadingFailed() final { return failed; }

    /// Clear the started flags and drop the outcomes of every earlier start and fetch.
    void Deinitialize() final;
    [[nodiscard]] bool IsRemoteConfigInitialized() const final { return remoteConfigInitialized; }
    [[nodiscard]] bool IsRemoteConfigLoaded() const final { return remoteConfigLoaded; }
    [[nodiscard]] bool IsInitialized() const final { return initializedFlag; }
    [[nodiscard]] const Parameters& RemoteConfig() const final { return parameters; }

protected:
    /// Set the started flag and report the start `frames` frames from now (at least one), unless the client was
    /// stopped or is gone by then.
    void Start(int frames);
    /// Take a fetch's outcome now: keep the parameters and raise the success event, or raise the failure event for
    /// none.
    void ReportFetch(std::optional<Parameters> answer);
    /// Wrap `fn` into a callable that calls it only while this client lives and has not been stopped since this
    /// call. Call the wrapper on the main thread; copies of it may travel through worker threads.
    template <class F>
    [[nodiscard]] auto GuardOutcome(F&& fn) const
    {
        return lifetime.Guard([this, started = generation, fn = std::forward<F>(fn)](auto&&... args) {
            if (generation == started) fn(std::forward<decltype(args)>(args)...);
        });
    }

private:
    Engine::Event<> initialized;
    Engine::Event<const Parameters&> loaded;
    Engine::Event<> failed;
    Parameters parameters;
    bool initializedFlag = false;
    bool remoteConfigInitialized = false;
    bool remoteConfigLoaded = false;
    std::uint64_t generation = 0;  // bumped by a stop: outcomes of earlier calls are dropped
    Engine::Lifetime lifetime;
};

}  // namespace Device
