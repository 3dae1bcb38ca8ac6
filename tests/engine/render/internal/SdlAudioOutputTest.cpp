/*
 * Starts voices on an audio output, pulls mixed frames from it by direct calls and compares the
 * samples with values worked out by hand. The clips and the output share one rate of 1000 samples
 * per second, so at pitch 1 a frame of output takes one sample of the clip. Each call to the mixer
 * moves the playing voices on, so the order of mixes and voice updates within a test matters.
 */
#include "engine/render/internal/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::AudioClip;
using Engine::AudioOutput;
using Engine::internal::SdlAudioOutput;

constexpr int kRate = 1000;  // samples per second of both the clips and the output, unless a case says otherwise

std::shared_ptr<AudioClip> MakeClip(const std::vector<float>& values, int channels)
{
    // The clip's length is counted in frames, so four values in two channels make a clip of two.
    auto clip = AudioClip::Create("clip", static_cast<int>(values.size()) / channels, channels, kRate);
    clip->SetData(values, 0);
    return clip;
}

// Mix `frames` frames and return the left channel, then the right one.
std::pair<std::vector<float>, std::vector<float>> Mix(SdlAudioOutput& output, int frames)
{
    // The output is interleaved, left then right, hence two floats for each frame.
    std::vector<float> both(static_cast<std::size_t>(frames) * 2);
    output.Mix(both.data(), frames);
    std::vector<float> left, right;
    for (int i = 0; i < frames; ++i) {
        left.push_back(both[i * 2]);
        right.push_back(both[i * 2 + 1]);
    }
    return {left, right};
}

struct MixCase {
    const char* name;
    float gain;
    float pitch;
    bool loop;
    std::vector<float> left;  // the first five frames
};

// The engine is declared before the output, so it is built first and destroyed last.
class SdlAudioOutputTest : public testing::TestWithParam<MixCase> {
protected:
    Engine::TestEngine engine;
    SdlAudioOutput output{kRate};
};

TEST_P(SdlAudioOutputTest, MonoVoicePlaysOnBothSidesAtItsGainAndPitch)
{
    const MixCase& row = GetParam();
    AudioOutput::VoiceSettings settings;
    settings.gain = row.gain;
    settings.pitch = row.pitch;
    settings.loop = row.loop;
    output.StartVoice(1, MakeClip({0.2f, 0.4f, 0.6f}, 1), settings, 0.0);
    const auto [left, right] = Mix(output, 5);
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(left.size(), row.left.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_FLOAT_EQ(left[i], row.left[i]) << "frame " << i;
        EXPECT_FLOAT_EQ(right[i], row.left[i]) << "frame " << i;
    }
}

// A loop wraps after the third sample, so frames 3 and 4 repeat 0.2 and 0.4. At pitch 2 the voice
// reads samples 0 and 2, and position 4 is past the end, which leaves silence.
INSTANTIATE_TEST_SUITE_P(Cases, SdlAudioOutputTest,
                         testing::Values(MixCase{"Once", 1.0f, 1.0f, false, {0.2f, 0.4f, 0.6f, 0, 0}},
                                         MixCase{"Quieter", 0.5f, 1.0f, false, {0.1f, 0.2f, 0.3f, 0, 0}},
                                         MixCase{"Looping", 1.0f, 1.0f, true, {0.2f, 0.4f, 0.6f, 0.2f, 0.4f}},
                                         MixCase{"DoubleSpeed", 1.0f, 2.0f, false, {0.2f, 0.6f, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

class SdlAudioOutputVoiceTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    SdlAudioOutput output{kRate};
};

TEST_F(SdlAudioOutputVoiceTest, StereoKeepsItsSidesAndVoicesAddUpClamped)
{
    output.StartVoice(1, MakeClip({0.5f, -0.5f, 0.5f, -0.5f}, 2), {}, 0.0);
    output.StartVoice(2, MakeClip({0.75f, 0.75f}, 1), {}, 0.0);
    // The left side adds 0.5 and 0.75, the right -0.5 and 0.75, so the limit applies to the sum
    // and leaves the right side's 0.25 alone.
    const auto [left, right] = Mix(output, 2);
    EXPECT_FLOAT_EQ(left[0], 1.0f);  // 1.25 clamped
    EXPECT_FLOAT_EQ(right[0], 0.25f);
}

TEST_F(SdlAudioOutputVoiceTest, PausedVoiceHoldsItsPlaceAndStoppedVoiceIsGone)
{
    // The start time is in seconds: 0.001 x 1000 = sample 1, whose value is 0.2.
    output.StartVoice(1, MakeClip({0.1f, 0.2f, 0.3f, 0.4f}, 1), {}, 0.001);  // one sample in
    AudioOutput::VoiceSettings paused;
    paused.paused = true;
    output.UpdateVoice(1, paused);
    // Two frames pass in silence while paused. Had the voice moved on with them, the next mix
    // would give 0.4 instead of 0.2.
    EXPECT_FLOAT_EQ(Mix(output, 2).first[0], 0.0f);
    output.UpdateVoice(1, {});
    EXPECT_FLOAT_EQ(Mix(output, 1).first[0], 0.2f);
    output.StopVoice(1);
    output.UpdateVoice(1, {});  // no voice: nothing
    EXPECT_FLOAT_EQ(Mix(output, 1).first[0], 0.0f);
}

}  // namespace
