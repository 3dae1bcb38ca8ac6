#include "device/FakeRemoteConfig.h"

#include "device/internal/MainThreadDelay.h"

namespace Device {

void FakeRemoteConfig::Initialize()
{
    ++initializeCalls;
    initializedFlag = true;
    internal::RunAfterFrames(initializeDelayFrames,
                             [life = std::weak_ptr<FakeRemoteConfig*>(self), started = generation] {
                                 const auto held = life.lock();
                                 if (!held || (*held)->generation != started) return;
                                 FakeRemoteConfig& client = **held;
                                 client.remoteConfigInitialized = true;
                                 client.initialized.Raise();
                             });
}

void FakeRemoteConfig::Deinitialize()
{
    initializedFlag = false;
    remoteConfigInitialized = false;
    ++generation;
}

void FakeRemoteConfig::FetchRemoteConfig()
{
    ++fetchCalls;
    internal::RunAfterFrames(
        fetchDelayFrames, [life = std::weak_ptr<FakeRemoteConfig*>(self), started = generation, answer = fetchAnswer] {
            const auto held = life.lock();
            if (!held || (*held)->generation != started) return;
            FakeRemoteConfig& client = **held;
            if (!answer) {
                client.failed.Raise();
                return;
            }
            client.parameters = *answer;
            client.remoteConfigLoaded = true;
            client.loaded.Raise(client.parameters);
        });
}

}  // namespace Device
