#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A sound: interleaved samples at a frequency, or a stretch of silence of a known length.
///
/// A *sample* here is one frame across all channels (as the original counts them): a clip of `samples()` samples
/// lasts `samples() / frequency()` seconds. Clips come from WAV files (`LoadWav`, `Load` for the content folder,
/// decoded by SDL without opening an audio device) or are made silent by `Create`; a silent clip holds no data and
/// reads as zeros until `SetData` writes some. Sample values are floats in -1..1. Clips are assets shared through
/// `std::shared_ptr`; main thread.
class AudioClip {
public:
    static constexpr int kMaxChannels = 8;        ///< Most channels of a clip.
    static constexpr int kMaxFrequency = 384000;  ///< Highest sample rate, in samples per second.

    std::string name;  ///< Asset name.

    /// Return a silent clip of `lengthSamples` samples of `channels` channels at `frequency` samples per second.
    /// Null, with an error, for a length below 1, channels outside 1..`kMaxChannels` or a frequency outside
    /// 1..`kMaxFrequency`.
    [[nodiscard]] static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                                           int frequency);
    /// Return the clip decoded from the WAV file at `file`, named after the file's stem. Null, with an error, when
    /// the file cannot be read or is not a WAV file SDL can decode.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
    /// Return the clip at resource path `path` ("Sounds/click"): the one registered as an `AudioClip` under that
    /// name in `Resources`, else "<content root>/<path>.wav" decoded, else null (without a log, as `Resources`
    /// does). A path that is absolute or holds "..", "\\" or a NUL byte is refused with a warning.
    [[nodiscard]] static std::shared_ptr<AudioClip> Load(std::string_view path);

    /// Return the number of samples (frames across all channels).
    [[nodiscard]] int samples() const { return sampleCount; }
    /// Return the number of channels.
    [[nodiscard]] int channels() const { return channelCount; }
    /// Return the sample rate, in samples per second.
    [[nodiscard]] int frequency() const { return rate; }
    /// Return the length in seconds.
    [[nodiscard]] double length() const { return static_cast<double>(sampleCount) / rate; }
    /// Return whether the clip holds sample data (false: silence).
    [[nodiscard]] bool hasData() const { return !data.empty(); }
    /// Return the interleaved sample data (`samples() * channels()` values), or empty for a silent clip.
    [[nodiscard]] std::span<const float> Data() const { return data; }

    /// Copy interleaved values from sample `offsetSamples` on into `out` (silence reads as zeros; past the end
    /// nothing is written). Return false for an offset outside the clip.
    bool GetData(std::span<float> out, int offsetSamples) const;
    /// Write interleaved values from sample `offsetSamples` on; values past the end are dropped. Return false for
    /// an offset outside the clip.
    bool SetData(std::span<const float> values, int offsetSamples);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    /// Use `Create`, `LoadWav` or `Load`.
    AudioClip(Key, std::string name, int samples, int channels, int frequency, std::vector<float> data);

private:
    int sampleCount;
    int channelCount;
    int rate;
    std::vector<float> data;  // interleaved; empty: silence
};

}  // namespace Engine
