/*
 * Counts each request, then schedules its scripted outcome for a later frame.
 */
#include "device/FakeRemoteConfig.h"

#include "device/internal/MainThreadDelay.h"

namespace Device {

void FakeRemoteConfig::Initialize()
{
    ++initializeCalls;
    Start(initializeDelayFrames);
}

void FakeRemoteConfig::FetchRemoteConfig()
{
    ++fetchCalls;
    // The answer is copied now, so changing `fetchAnswer` during the wait affects only later
    // fetches.
    internal::RunAfterFrames(fetchDelayFrames, GuardOutcome([this, answer = fetchAnswer] { ReportFetch(answer); }));
}

}  // namespace Device
