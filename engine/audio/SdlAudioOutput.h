#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/internal/VoiceMixer.h"

namespace Engine {

/// The audio output that plays through the system's sound device with SDL: what a window backend installs with
/// `AudioOutput::Install(SdlAudioOutput::Open())`.
///
/// It opens the default playback device for 32-bit float samples (48 kHz stereo asked; the device may choose its
/// own rate and channel count) and mixes every voice on SDL's audio thread; the engine's calls take the device
/// lock. The device closes when the last reference goes. Main thread, apart from the mixing.
class SdlAudioOutput final : public AudioOutput {
public:
    /// Open the default playback device; null, with an error, when there is none (no sound card, no driver).
    [[nodiscard]] static std::shared_ptr<SdlAudioOutput> Open();

    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput() override;

    void StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                    double offsetSeconds) override;
    void UpdateVoice(VoiceId voice, const VoiceSettings& settings) override;
    void StopVoice(VoiceId voice) override;

    /// Return the device's sample rate, in frames per second.
    [[nodiscard]] int frequency() const { return rate; }
    /// Return the device's channel count.
    [[nodiscard]] int channels() const { return channelCount; }

private:
    struct Key {
        explicit Key() = default;
    };

public:
    /// Use `Open`.
    explicit SdlAudioOutput(Key) {}

private:
    // SDL's audio callback: fills `length` bytes of float frames (on SDL's audio thread).
    static void Fill(void* self, std::uint8_t* stream, int length);

    std::uint32_t device = 0;  // SDL_AudioDeviceID; 0: not open
    int rate = 0;
    int channelCount = 0;
    internal::VoiceMixer mixer;  // guarded by the device lock
};

}  // namespace Engine
