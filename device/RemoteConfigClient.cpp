/*
 * Carries a start or fetch outcome into flags, parameters and events, in that order, so a handler
 * reads the new state.
 */
#include "device/RemoteConfigClient.h"

#include "device/internal/MainThreadDelay.h"

namespace Device {

void RemoteConfigClient::Deinitialize()
{
    initializedFlag = false;
    remoteConfigInitialized = false;
    // A wrapper made at generation 0 finds 1 here and does nothing.
    ++generation;
}

void RemoteConfigClient::Start(int frames)
{
    initializedFlag = true;
    internal::RunAfterFrames(frames, GuardOutcome([this] {
                                 remoteConfigInitialized = true;  // before the event: its handlers read it
                                 initialized.Raise();
                             }));
}

void RemoteConfigClient::ReportFetch(std::optional<Parameters> answer)
{
    // A failure leaves earlier parameters and the loaded flag untouched.
    if (!answer) {
        failed.Raise();
        return;
    }
    parameters = std::move(*answer);
    remoteConfigLoaded = true;
    loaded.Raise(parameters);
}

}  // namespace Device
