#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/audio/AudioOutput.h"

namespace Engine {
class AudioSource;
}

namespace Engine::internal {

/// What the audio of one engine run keeps together: the listener's settings, the installed output, and the
/// enabled sources, advanced once per frame at the start of the next one.
struct AudioState {
    AudioState();
    AudioState(const AudioState&) = delete;
    AudioState& operator=(const AudioState&) = delete;

    float listenerVolume = 1.0f;
    bool listenerPaused = false;
    std::shared_ptr<AudioOutput> output;
    AudioOutput::VoiceId lastVoice = 0;
    std::vector<Ref<AudioSource>> sources;  // enable order
};

/// Return this run's audio state, making it on first use (the engine must run).
AudioState& Audio();
/// Return this run's audio state, or null when nothing made it.
AudioState* FindAudio();

}  // namespace Engine::internal
