#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/audio/AudioOutput.h"

namespace Engine::internal {

/// Plays the engine's voices through the default SDL audio device: float samples, stereo, mixed on SDL's audio
/// thread. Clips are resampled by their frequency and pitch (nearest sample); mono clips play on both sides and
/// clips of more channels play their first two. The voices are shared with the audio thread under SDL's device
/// lock. Made by the renderer when it opens a window.
class SdlAudioOutput final : public AudioOutput {
public:
    /// Start SDL audio and open the default device; null, with a warning, when there is none (a machine without
    /// sound), so the game runs silent.
    [[nodiscard]] static std::shared_ptr<SdlAudioOutput> Open();
    /// Make an output without a device, mixing at `frequency` samples per second only when `Mix` is called.
    explicit SdlAudioOutput(int frequency) : rate(std::max(frequency, 1)) {}
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    /// Close the device (no callback runs afterwards) and stop SDL audio.
    ~SdlAudioOutput() override;

    void StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                    double offsetSeconds) override;
    void UpdateVoice(VoiceId voice, const VoiceSettings& settings) override;
    void StopVoice(VoiceId voice) override;

    /// Mix `frames` stereo frames of every voice into `out` (2 floats a frame, overwritten) and move the voices
    /// on; what the audio thread runs, callable directly for checks.
    void Mix(float* out, int frames);
    /// Return the device's sample rate, in samples per second.
    [[nodiscard]] int frequency() const { return rate; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0;  // in clip samples
        bool ended = false;   // ran out (not looping): silent until stopped
    };

    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device = 0;
    bool audioStarted = false;  // this output started SDL's audio subsystem
    int rate = 48000;
    std::map<VoiceId, Voice> voices;
};

}  // namespace Engine::internal
