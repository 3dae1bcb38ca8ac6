/*
 * Mixes a table of voices into the stereo float blocks that SDL asks for on its audio thread.
 * Voices are started, changed and stopped under the device lock, which SDL also holds during the
 * callback, so the callback never sees a half-written voice. Each mix adds the audible voices and
 * moves them on; one that runs out stays in the table, silent, until it is stopped or started
 * again.
 */
#include "engine/render/internal/SdlAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/internal/SdlHandles.h"

namespace Engine::internal {

namespace {

constexpr int kChannels = 2;

// Hold the device lock for a scope; nothing without a device.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device(device)
    {
        if (device != 0) SDL_LockAudioDevice(device);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;
    ~DeviceLock()
    {
        if (device != 0) SDL_UnlockAudioDevice(device);
    }

private:
    SDL_AudioDeviceID device;
};

}  // namespace

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning("Renderer: no sound: " + SdlError());
        return nullptr;
    }
    auto output = std::make_shared<SdlAudioOutput>(48000);
    // Set before the device is opened, so that after a failure below the destructor still balances
    // SDL_InitSubSystem.
    output->audioStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = output->rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    output->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (output->device == 0) {
        Debug::LogWarning("Renderer: no sound device: " + SdlError());
        return nullptr;  // the destructor stops SDL audio again
    }
    // Only the rate may differ from the request; SDL converts the format and channels. The device
    // opens paused, so the rate is settled before the first callback reads it.
    output->rate = obtained.freq > 0 ? obtained.freq : wanted.freq;
    SDL_PauseAudioDevice(output->device, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput()
{
    // Closing comes first because the callback uses this object through a bare pointer.
    if (device != 0) SDL_CloseAudioDevice(device);
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                                const VoiceSettings& settings, double offsetSeconds)
{
    if (clip == nullptr) return;
    const DeviceLock lock(device);
    // A voice already under this id is replaced. The offset becomes clip samples: 0.5 seconds at
    // 44100 Hz is position 22050, and a negative offset starts at 0.
    voices[voice] = Voice{clip, settings, std::max(0.0, offsetSeconds) * clip->frequency(), false};
}

void SdlAudioOutput::UpdateVoice(VoiceId voice, const VoiceSettings& settings)
{
    const DeviceLock lock(device);
    // The position and the ended mark are kept, so turning loop on does not wake a voice that ran
    // out.
    if (auto found = voices.find(voice); found != voices.end()) found->second.settings = settings;
}

void SdlAudioOutput::StopVoice(VoiceId voice)
{
    const DeviceLock lock(device);
    voices.erase(voice);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes)
{
    // SDL holds the device lock while it runs the callback.
    static_cast<SdlAudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream),
                                            bytes / static_cast<int>(sizeof(float) * kChannels));
}

void SdlAudioOutput::Mix(float* out, int frames)
{
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
    for (auto& [id, voice] : voices) {
        const AudioClip& clip = *voice.clip;
        if (voice.ended || voice.settings.paused || clip.samples() <= 0) continue;
        // Clip samples per output frame: a 44100 Hz clip at pitch 1 moves 0.91875 a frame on a
        // 48000 Hz device.
        const double step = static_cast<double>(clip.frequency()) * std::max(voice.settings.pitch, 0.0f) / rate;
        const std::span<const float> data = clip.Data();
        const int channels = clip.channels();
        const float gain = voice.settings.gain;
        for (int frame = 0; frame < frames; ++frame) {
            if (voice.position >= clip.samples()) {
                if (!voice.settings.loop) {
                    voice.ended = true;
                    break;
                }
                // The remainder keeps the fraction, so the loop stays in time: 1000.5 in a clip of
                // 1000 samples becomes 0.5.
                voice.position = std::fmod(voice.position, static_cast<double>(clip.samples()));
            }
            if (!data.empty()) {
                // The fraction is cut off: position 10.9 reads sample 10, which starts at index 20
                // in a stereo clip.
                const std::size_t at = static_cast<std::size_t>(voice.position) * static_cast<std::size_t>(channels);
                const float left = data[at];
                const float right = channels > 1 ? data[at + 1] : left;
                out[frame * kChannels] += left * gain;
                out[frame * kChannels + 1] += right * gain;
            }
            voice.position += step;
        }
    }
    // Clamping waits until all voices are summed, so 0.8 and 0.7 give 1; clamping sooner would
    // make the result depend on their order.
    for (int i = 0; i < frames * kChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace Engine::internal
