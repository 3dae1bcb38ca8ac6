/*
 * Reads and writes the global volume and pause kept in the run's audio state. Reading falls back
 * to full volume and not paused when no such state exists, while setting goes through the accessor
 * that requires it.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/internal/AudioState.h"

namespace Engine {

float AudioListener::volume()
{
    auto* audio = internal::FindAudio();
    return audio != nullptr ? audio->listenerVolume : 1.0f;
}

void AudioListener::SetVolume(float value)
{
    internal::Audio().listenerVolume = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN reads as silence
}

bool AudioListener::pause()
{
    auto* audio = internal::FindAudio();
    return audio != nullptr && audio->listenerPaused;
}

void AudioListener::SetPause(bool value)
{
    internal::Audio().listenerPaused = value;
}

}  // namespace Engine
