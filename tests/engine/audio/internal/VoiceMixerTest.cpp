/*
 * Checks how a mixer turns playing clips into interleaved float samples, with no audio device
 * involved. Each test starts voices under integer ids with a clip and settings, then calls Mix
 * with a buffer, a channel count and an output rate, and compares the result. A voice keeps its
 * position from one Mix to the next, so the order of Update and Mix calls within a test decides
 * the expected values.
 */
#include "engine/audio/internal/VoiceMixer.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::AudioClip;
using Engine::AudioOutput;
using Engine::internal::VoiceMixer;

std::shared_ptr<AudioClip> Clip(int channels, int frequency, const std::vector<float>& values)
{
    // The values are interleaved, so the frame count is their number divided by the channels: four
    // stereo values make two frames.
    auto clip = AudioClip::Create("clip", static_cast<int>(values.size()) / channels, channels, frequency);
    clip->SetData(values, 0);
    return clip;
}

AudioOutput::VoiceSettings Settings(float gain, float pitch = 1.0f, bool loop = false)
{
    AudioOutput::VoiceSettings settings;
    settings.gain = gain;
    settings.pitch = pitch;
    settings.loop = loop;
    return settings;
}

void ExpectFrames(const std::vector<float>& actual, const std::vector<float>& expected)
{
    EXPECT_THAT(actual, testing::Pointwise(testing::FloatNear(1e-6f), expected));
}

TEST(VoiceMixerTest, SumsVoicesWithGainAndDropsFinishedOnes)
{
    VoiceMixer mixer;
    mixer.Start(1, Clip(1, 4, {0.5f, 0.5f}), Settings(1.0f), 0.0);
    mixer.Start(2, Clip(1, 4, {0.2f, 0.2f, 0.2f, 0.2f}), Settings(0.5f), 0.0);
    // The 9.0f fill would show through if Mix added to the buffer or left part of it unwritten.
    std::vector<float> out(8, 9.0f);  // four stereo frames
    mixer.Mix(out, 2, 4);
    // Both voices sound for two frames, 0.5 + 0.2 * 0.5 = 0.6, then the longer one goes on alone
    // at 0.1.
    ExpectFrames(out, std::vector<float>{0.6f, 0.6f, 0.6f, 0.6f, 0.1f, 0.1f, 0.1f, 0.1f});
    mixer.Mix(out, 2, 4);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
}

TEST(VoiceMixerTest, PitchAndRateMoveThePositionAndLoopWraps)
{
    VoiceMixer mixer;
    // A ramp at 4 Hz played at 8 Hz: every output frame lands half a sample on, and the values interpolate.
    mixer.Start(1, Clip(1, 4, {0.0f, 0.4f, 0.8f, 0.8f}), Settings(1.0f, 1.0f, true), 0.0);
    std::vector<float> out(4);
    mixer.Mix(out, 1, 8);
    ExpectFrames(out, std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f});
    mixer.Update(1, Settings(1.0f, 2.0f, true));  // twice as fast: a whole sample per frame
    mixer.Mix(out, 1, 8);
    // Four half-sample steps left the position at sample 2, so this call reads samples 2, 3, 0 and
    // 1.
    ExpectFrames(out, std::vector<float>{0.8f, 0.8f, 0.0f, 0.4f});  // wrapped back to the start
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST(VoiceMixerTest, PausedVoiceHoldsAndStereoFoldsToMono)
{
    VoiceMixer mixer;
    mixer.Start(1, Clip(2, 4, {1.0f, 0.0f, 0.5f, 0.5f}), Settings(1.0f), 0.0);
    AudioOutput::VoiceSettings paused = Settings(1.0f);
    paused.paused = true;
    mixer.Update(1, paused);
    std::vector<float> out(2);
    mixer.Mix(out, 1, 4);
    ExpectFrames(out, std::vector<float>{0.0f, 0.0f});
    mixer.Update(1, Settings(1.0f));
    mixer.Mix(out, 1, 4);
    // Each stereo frame averages to 0.5, and hearing the first one now proves that the pause did
    // not move the position.
    ExpectFrames(out, std::vector<float>{0.5f, 0.5f});
    mixer.Stop(1);
    // Stopping an id that was never started must be harmless.
    mixer.Stop(99);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(VoiceMixerTest, LoudSumsAreClamped)
{
    VoiceMixer mixer;
    mixer.Start(1, Clip(1, 4, {0.9f, -0.9f}), Settings(1.0f), 0.0);
    mixer.Start(2, Clip(1, 4, {0.9f, -0.9f}), Settings(1.0f), 0.0);
    std::vector<float> out(2);
    mixer.Mix(out, 1, 4);
    // The sums are 1.8 and -1.8, cut to the range -1 to 1.
    ExpectFrames(out, std::vector<float>{1.0f, -1.0f});
}

}  // namespace
