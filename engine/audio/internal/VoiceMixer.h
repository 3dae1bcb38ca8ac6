#pragma once

#include <map>
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace Engine::internal {

/// Mixes the voices an `AudioOutput` is told about into interleaved float frames: the sound-card side of an output.
///
/// Each voice reads its clip from a position in clip samples that moves by clip rate / output rate times |pitch|
/// per output frame, with linear interpolation between samples; a mono clip feeds every output channel, a mono
/// output takes the average of the clip's channels, and other layouts map channel by channel (extra clip channels
/// are dropped, extra output channels repeat the clip's last one). Silent clips only move their position. A voice
/// that reaches its clip's end without `loop` is dropped. Not thread-safe: the caller locks (SDL's device lock).
class VoiceMixer {
public:
    /// Add a voice at `offsetSeconds` into `clip`; a voice with that id already present is replaced.
    void Start(AudioOutput::VoiceId voice, std::shared_ptr<const AudioClip> clip,
               const AudioOutput::VoiceSettings& settings, double offsetSeconds);
    /// Change a voice's settings; nothing for an unknown id.
    void Update(AudioOutput::VoiceId voice, const AudioOutput::VoiceSettings& settings);
    /// Drop a voice; nothing for an unknown id.
    void Stop(AudioOutput::VoiceId voice);
    /// Write the mix of every voice into `out` (`channels` interleaved, `rate` frames per second), clamped to -1..1.
    void Mix(std::span<float> out, int channels, int rate);
    /// Return the number of voices still sounding or paused.
    [[nodiscard]] std::size_t voiceCount() const { return voices.size(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        AudioOutput::VoiceSettings settings;
        double position = 0.0;  // in clip samples
    };

    std::map<AudioOutput::VoiceId, Voice> voices;
};

}  // namespace Engine::internal
