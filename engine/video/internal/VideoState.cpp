#include "engine/video/internal/VideoState.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/world/internal/RunState.h"

namespace Engine::internal {

void StepVideoPlayers(VideoState& video, double realSeconds);

namespace {

RunState<VideoState>& Slot()
{
    static RunState<VideoState> slot;
    return slot;
}

// Before the frame's game code, like audio: a video started in this frame's Update first moves by the time that
// passes after it started.
constexpr int kVideoOrder = 110;

}  // namespace

VideoState::VideoState()
{
    AddSystem(
        FramePhase::Input, [this] { StepVideoPlayers(*this, Time::unscaledDeltaTime()); }, kVideoOrder);
}

VideoState& Video()
{
    return Slot().Get();
}

}  // namespace Engine::internal
