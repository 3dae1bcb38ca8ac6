/*
 * Makes clips from silence, WAV files or the resource folder, and copies sample values in and out
 * of them. Loading runs from path check to registered clip to file, and a file is decoded by SDL,
 * converted to interleaved floats and trimmed to whole frames. An empty data vector stands for
 * silence, which reading and writing both handle. Offsets and lengths count frames, so each is
 * multiplied by the channel count before it indexes the data.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "engine/Debug.h"
#include "engine/Resources.h"

namespace Engine {

namespace {

// Frees SDL's decoded bytes on each way out of the loader, including the early error returns.
struct WavBuffer {
    Uint8* bytes = nullptr;
    ~WavBuffer()
    {
        if (bytes != nullptr) SDL_FreeWAV(bytes);
    }
};

}  // namespace

AudioClip::AudioClip(Key, std::string clipName, int samples, int channels, int frequency, std::vector<float> values)
    : name(std::move(clipName)), sampleCount(samples), channelCount(channels), rate(frequency), data(std::move(values))
{
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency)
{
    if (lengthSamples < 1 || channels < 1 || channels > kMaxChannels || frequency < 1 || frequency > kMaxFrequency) {
        Debug::LogError("AudioClip::Create: '" + name + "' needs a length of at least 1 sample, 1.." +
                        std::to_string(kMaxChannels) + " channels and a frequency of 1.." +
                        std::to_string(kMaxFrequency) + " (given " + std::to_string(lengthSamples) + ", " +
                        std::to_string(channels) + ", " + std::to_string(frequency) + ")");
        return nullptr;
    }
    // The empty vector means silence, so even a long clip costs no sample memory until SetData
    // allocates it.
    return std::make_shared<AudioClip>(Key(), std::move(name), lengthSamples, channels, frequency,
                                       std::vector<float>());
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file)
{
    const std::string where = file.string();
    SDL_RWops* stream = SDL_RWFromFile(where.c_str(), "rb");
    if (stream == nullptr) {
        Debug::LogError("AudioClip: cannot read '" + where + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec spec{};
    WavBuffer raw;
    Uint32 byteCount = 0;
    if (SDL_LoadWAV_RW(stream, 1, &spec, &raw.bytes, &byteCount) == nullptr) {  // closes the stream either way
        Debug::LogError("AudioClip: '" + where + "' is not a WAV file that can be decoded: " + SDL_GetError());
        return nullptr;
    }
    // Checked before converting, because the channel count later divides the byte count into
    // frames and the rate divides the length.
    if (spec.channels < 1 || spec.channels > kMaxChannels || spec.freq < 1 || spec.freq > kMaxFrequency) {
        Debug::LogError("AudioClip: '" + where + "' has " + std::to_string(spec.channels) + " channels at " +
                        std::to_string(spec.freq) + " Hz, which clips do not support");
        return nullptr;
    }

    // Convert whatever the file holds into interleaved floats at its own rate and channel count.
    SDL_AudioCVT convert;
    // Only the sample format changes here. SDL returns a negative value on failure, 0 when the
    // samples already are native floats, and 1 when a conversion must run.
    const int built =
        SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq);
    if (built < 0) {
        Debug::LogError("AudioClip: cannot convert the samples of '" + where + "': " + SDL_GetError());
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest stage. Going from 16-bit
    // samples to floats doubles the size: 1000 bytes of input need 2000.
    std::vector<Uint8> work(static_cast<std::size_t>(byteCount) *
                            static_cast<std::size_t>(std::max(1, convert.len_mult)));
    std::memcpy(work.data(), raw.bytes, byteCount);
    std::size_t floatBytes = byteCount;
    if (built == 1) {
        convert.buf = work.data();
        convert.len = static_cast<int>(byteCount);
        if (SDL_ConvertAudio(&convert) != 0) {
            Debug::LogError("AudioClip: cannot convert the samples of '" + where + "': " + SDL_GetError());
            return nullptr;
        }
        // The converted length replaces the input length; without a conversion the input length
        // already counts float bytes.
        floatBytes = static_cast<std::size_t>(convert.len_cvt);
    }
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(spec.channels);
    // The division drops an incomplete last frame. In stereo a frame takes 8 bytes, so 8004 bytes
    // give 1000 frames and the last 4 bytes are left out.
    const std::size_t frames = floatBytes / frameBytes;
    if (frames < 1 || frames > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Debug::LogError("AudioClip: '" + where + "' holds no samples");
        return nullptr;
    }
    std::vector<float> values(frames * static_cast<std::size_t>(spec.channels));
    std::memcpy(values.data(), work.data(), values.size() * sizeof(float));
    return std::make_shared<AudioClip>(Key(), file.stem().string(), static_cast<int>(frames), spec.channels, spec.freq,
                                       std::move(values));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path)
{
    if (!Resources::IsSafePath(path)) {
        Debug::LogWarning("AudioClip::Load: refused the path '" + std::string(path) +
                          "': resource paths are relative and stay inside the content folder");
        return nullptr;
    }
    // A registered clip wins over a file of the same path, and it keeps its own name.
    if (auto registered = Resources::Load<AudioClip>(path)) return registered;
    const std::filesystem::path file = Resources::ContentRoot() / (std::string(path) + ".wav");
    std::error_code error;
    // The overload with an error code reports a missing or unreadable path as false instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    auto clip = LoadWav(file);
    if (clip) clip->name = std::filesystem::path(std::string(path)).filename().string();
    return clip;
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const
{
    // This check also keeps the unsigned subtraction below from wrapping, since the first index
    // stays under the total.
    if (offsetSamples < 0 || offsetSamples >= sampleCount) return false;
    const std::size_t first = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channelCount);
    const std::size_t total = static_cast<std::size_t>(sampleCount) * static_cast<std::size_t>(channelCount);
    // For 100 stereo samples and offset 90, first is 180 and total is 200, so at most 20 values
    // are copied. The rest of a longer span keeps what it held.
    const std::size_t count = std::min(out.size(), total - first);
    if (data.empty()) {
        std::fill_n(out.begin(), count, 0.0f);
    } else {
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(first), count, out.begin());
    }
    return true;
}

bool AudioClip::SetData(std::span<const float> values, int offsetSamples)
{
    if (offsetSamples < 0 || offsetSamples >= sampleCount) return false;
    const std::size_t total = static_cast<std::size_t>(sampleCount) * static_cast<std::size_t>(channelCount);
    // The whole clip is zero-filled first, so the parts not written still read as silence. From
    // here on the clip counts as holding data, even if no values were given.
    if (data.empty()) data.assign(total, 0.0f);
    const std::size_t first = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channelCount);
    const std::size_t count = std::min(values.size(), total - first);
    std::copy_n(values.begin(), count, data.begin() + static_cast<std::ptrdiff_t>(first));
    return true;
}

}  // namespace Engine
