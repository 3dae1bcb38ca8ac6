/*
 * Plays mixed voices through an SDL playback device. `Open` starts SDL's audio subsystem, opens
 * the device and unpauses it; from then on SDL's audio thread calls `Fill` to pull samples out of
 * the mixer. The voice calls change that same mixer from the engine's side, each under the device
 * lock. The destructor closes the device before the mixer goes away.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <span>
#include <string>

#include "engine/Debug.h"

namespace Engine {

namespace {

// Holds the device lock for one call, so the audio thread never mixes a half-changed voice list.
class DeviceLock {
public:
    explicit DeviceLock(std::uint32_t device) : device(device) { SDL_LockAudioDevice(device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;
    ~DeviceLock() { SDL_UnlockAudioDevice(device); }

private:
    std::uint32_t device;
};

}  // namespace

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::Open()
{
    // SDL counts subsystem starts, so this one is paired with exactly one quit: below when no
    // device opens, otherwise in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogError(std::string("SdlAudioOutput: no audio: ") + SDL_GetError());
        return nullptr;
    }
    auto output = std::make_shared<SdlAudioOutput>(Key());
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioOutput::Fill;
    // The callback gets a raw pointer that keeps nothing alive, which is why the destructor must
    // close the device first.
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    // Only the rate and channel count may differ from the request. The sample format may not, so
    // `Fill` can treat the stream as floats.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        Debug::LogError(std::string("SdlAudioOutput: no playback device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A device opens paused, so these fields are set before the first callback reads them;
    // unpausing has to stay last.
    output->device = device;
    output->rate = obtained.freq;
    output->channelCount = obtained.channels;
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput()
{
    // When `Open` failed it has already quit the subsystem, so quitting again here would unbalance
    // SDL's count.
    if (device == 0) return;
    SDL_CloseAudioDevice(device);  // waits for the callback to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Fill(void* self, std::uint8_t* stream, int length)
{
    auto& output = *static_cast<SdlAudioOutput*>(self);
    // `length` counts bytes: 1024 stereo frames arrive as 8192 bytes and become 2048 floats.
    const std::span<float> frames(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
    output.mixer.Mix(frames, output.channelCount, output.rate);  // SDL holds the device lock around the callback
}

void SdlAudioOutput::StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                                const VoiceSettings& settings, double offsetSeconds)
{
    DeviceLock lock(device);
    mixer.Start(voice, clip, settings, offsetSeconds);
}

void SdlAudioOutput::UpdateVoice(VoiceId voice, const VoiceSettings& settings)
{
    DeviceLock lock(device);
    mixer.Update(voice, settings);
}

void SdlAudioOutput::StopVoice(VoiceId voice)
{
    DeviceLock lock(device);
    mixer.Stop(voice);
}

}  // namespace Engine
