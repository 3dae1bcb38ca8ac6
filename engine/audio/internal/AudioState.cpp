#include "engine/audio/internal/AudioState.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/world/internal/RunState.h"

namespace Engine::internal {

void StepAudioSources(AudioState& audio, double realSeconds);

namespace {

RunState<AudioState>& Slot()
{
    static RunState<AudioState> slot;
    return slot;
}

// Before the frame's game code: a clip started in this frame's Update first moves by the next frame's time, the
// time that really passes after it started.
constexpr int kAudioOrder = 100;

}  // namespace

AudioState::AudioState()
{
    AddSystem(
        FramePhase::Input, [this] { StepAudioSources(*this, Time::unscaledDeltaTime()); }, kAudioOrder);
}

AudioState& Audio()
{
    return Slot().Get();
}

AudioState* FindAudio()
{
    return Slot().Find();
}

}  // namespace Engine::internal
