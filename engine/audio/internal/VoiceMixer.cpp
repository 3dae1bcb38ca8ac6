/*
 * Turns a set of playing clips into one block of interleaved output samples. `Start`, `Update` and
 * `Stop` edit a map of voices keyed by id, and `Mix` walks that map, adding each voice into the
 * block and moving its read position on. The position lives in the voice between calls, so
 * consecutive blocks join without a gap. `Mix` also removes voices that have run out, so a later
 * `Update` or `Stop` may name an id that is gone and then does nothing.
 */
#include "engine/audio/internal/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine::internal {

namespace {

// Value of clip channel `channel` at fractional sample `position`, interpolated towards the next sample (which
// wraps for a looping voice and repeats the last one otherwise).
float Sample(std::span<const float> data, int clipChannels, int samples, double position, int channel, bool loop)
{
    // Position 2.25 gives sample 2 and fraction 0.25, so the result is three quarters of sample 2
    // plus one quarter of sample 3.
    const auto at = static_cast<int>(position);
    const float fraction = static_cast<float>(position - at);
    int next = at + 1;
    if (next >= samples) next = loop ? 0 : samples - 1;
    const auto index = [&](int sample) {
        return static_cast<std::size_t>(sample) * static_cast<std::size_t>(clipChannels) +
               static_cast<std::size_t>(channel);
    };
    return data[index(at)] + (data[index(next)] - data[index(at)]) * fraction;
}

}  // namespace

void VoiceMixer::Start(AudioOutput::VoiceId voice, std::shared_ptr<const AudioClip> clip,
                       const AudioOutput::VoiceSettings& settings, double offsetSeconds)
{
    if (!clip) return;
    // Half a second into a 44100 Hz clip is position 22050; a negative offset starts at 0. The
    // rate is read here because the next line moves `clip` away.
    const double position = std::max(0.0, offsetSeconds) * clip->frequency();
    voices[voice] = Voice{std::move(clip), settings, position};
}

void VoiceMixer::Update(AudioOutput::VoiceId voice, const AudioOutput::VoiceSettings& settings)
{
    if (auto found = voices.find(voice); found != voices.end()) found->second.settings = settings;
}

void VoiceMixer::Stop(AudioOutput::VoiceId voice)
{
    voices.erase(voice);
}

void VoiceMixer::Mix(std::span<float> out, int channels, int rate)
{
    // Voices are added on top of each other, so the block must start at zero. This also leaves
    // silence when the layout below is refused.
    std::fill(out.begin(), out.end(), 0.0f);
    if (channels < 1 || rate < 1) return;
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& voice = it->second;
        const AudioClip& clip = *voice.clip;
        const int samples = clip.samples();
        const int clipChannels = clip.channels();
        const std::span<const float> data = clip.Data();
        // A 24000 Hz clip on a 48000 Hz output at pitch -2 moves 0.5 * 2 = 1 sample per frame.
        // Pitch 0 gives a step of 0, which holds the voice in place.
        const double step = static_cast<double>(clip.frequency()) / rate * std::fabs(voice.settings.pitch);
        bool finished = false;
        if (!voice.settings.paused) {
            for (std::size_t frame = 0; frame < frames; ++frame) {
                // Tested before reading, so `Sample` gets a position inside the clip. A voice that
                // reaches its end on the block's last frame is dropped by the next `Mix`.
                if (voice.position >= samples) {
                    if (!voice.settings.loop) {
                        finished = true;
                        break;
                    }
                    // The remainder keeps the overshoot, so the loop stays in time: in a clip of
                    // 100 samples, position 100.5 becomes 0.5, not 0.
                    voice.position = std::fmod(voice.position, static_cast<double>(samples));
                }
                // A voice at zero gain skips only the reading and adding; its position still
                // moves, so it comes back at the right place when the gain rises.
                if (!data.empty() && voice.settings.gain > 0.0f) {
                    for (int c = 0; c < channels; ++c) {
                        float value = 0.0f;
                        if (channels == 1 && clipChannels > 1) {
                            for (int k = 0; k < clipChannels; ++k)
                                value += Sample(data, clipChannels, samples, voice.position, k, voice.settings.loop);
                            value /= static_cast<float>(clipChannels);
                        } else {
                            // With a stereo clip on six outputs, outputs 0 and 1 take their own
                            // channels and outputs 2 to 5 take channel 1.
                            const int source = std::min(c, clipChannels - 1);
                            value = Sample(data, clipChannels, samples, voice.position, source, voice.settings.loop);
                        }
                        out[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] +=
                            value * voice.settings.gain;
                    }
                }
                voice.position += step;
            }
        }
        it = finished ? voices.erase(it) : std::next(it);
    }
    // Clamping waits until all voices are summed, so loud voices of opposite sign can still
    // cancel; 0.8 + 0.7 ends as 1.
    for (float& value : out)
        value = std::clamp(value, -1.0f, 1.0f);
}

}  // namespace Engine::internal
