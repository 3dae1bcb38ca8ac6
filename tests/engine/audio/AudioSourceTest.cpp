/*
 * Runs audio sources frame by frame and checks both their own state and the calls they make to the
 * audio output. A source tracks its playing time itself as the engine steps, so the tests can move
 * through a clip in 0.1 s frames without any sound device. Most of them install a recording output
 * and read its call list; the last one shows that the state is the same without it. Starts, pauses
 * and stops reach the output at once, while changes of gain follow on the next step.
 */
#include "engine/audio/AudioSource.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::AudioClip;
using Engine::AudioOutput;
using Engine::AudioSource;

// Records what the engine tells the output, as a window backend would receive it.
class RecordingOutput : public AudioOutput {
public:
    struct Call {
        std::string what;  // "start", "update" or "stop"
        VoiceId voice;
        VoiceSettings settings;
        double offsetSeconds;
    };
    // In order of arrival, so back() is the latest thing the output was told.
    std::vector<Call> calls;

    void StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>&, const VoiceSettings& settings,
                    double offsetSeconds) override
    {
        calls.push_back({"start", voice, settings, offsetSeconds});
    }
    void UpdateVoice(VoiceId voice, const VoiceSettings& settings) override
    {
        calls.push_back({"update", voice, settings, 0.0});
    }
    void StopVoice(VoiceId voice) override { calls.push_back({"stop", voice, {}, 0.0}); }
};

struct LengthCase {
    const char* name;
    float pitch;
    double timeScale;
    int framesStillPlaying;  // 0.1 s frames after which it still plays
    int framesEnded;         // ... and after which it has ended
};

// A one second clip, played in frames of 0.1 s; rows sit half a frame off the end.
class AudioSourceLengthTest : public testing::TestWithParam<LengthCase> {
protected:
    Engine::TestEngine engine;
    AudioSource& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
};

TEST_P(AudioSourceLengthTest, EndsAfterTheClipLengthOverPitchOnRealTime)
{
    const LengthCase& row = GetParam();
    source.clip = AudioClip::Create("tone", 2000, 1, 2000);
    // Switched off before the first step, so that playback begins only with the explicit Play.
    source.playOnAwake = false;
    source.pitch = row.pitch;
    engine.Step(0.1);
    Engine::Time::timeScale = row.timeScale;
    source.Play();
    engine.StepFrames(row.framesStillPlaying, 0.1);
    EXPECT_TRUE(source.isPlaying());
    // Steps only the remaining frames, since the earlier ones have already run: 11 - 9 = 2.
    engine.StepFrames(row.framesEnded - row.framesStillPlaying, 0.1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
}

// Playing time is the clip length over the size of the pitch, whatever its sign: 1 s at -2 lasts
// 0.5 s, or five frames, so the checks stand at 4 and 6. A time scale of 0 changes nothing,
// because sources run on real time.
INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceLengthTest,
                         testing::Values(LengthCase{"AtPitchOne", 1.0f, 1.0, 9, 11},        // 1 s
                                         LengthCase{"AtDoublePitch", 2.0f, 1.0, 4, 6},      // 0.5 s
                                         LengthCase{"AtHalfPitch", 0.5f, 1.0, 19, 21},      // 2 s
                                         LengthCase{"NegativePitch", -2.0f, 1.0, 4, 6},     // 0.5 s
                                         LengthCase{"WhileGamePaused", 1.0f, 0.0, 9, 11}),  // real time
                         [](const auto& info) { return std::string(info.param.name); });

class AudioSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Installed before anything plays, so the list holds every call from the first start on.
        AudioOutput::Install(output);
        source.clip = AudioClip::Create("music", 1000, 2, 1000);  // 1 s
        source.playOnAwake = false;
        engine.Step(0.1);
    }

    Engine::TestEngine engine;
    std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>();
    Engine::GameObject& speaker = engine.CreateObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> click = AudioClip::Create("click", 300, 1, 1000);  // 0.3 s
};

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndKeepTheSourcePlaying)
{
    source.volume = 0.8f;
    source.PlayOneShot(click, 0.5f);
    ASSERT_EQ(output->calls.size(), 1u);
    EXPECT_EQ(output->calls[0].what, "start");
    // The one-shot's own scale multiplies the source volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(output->calls[0].settings.gain, 0.4f);
    // A one-shot alone counts as playing, although Play has not been called yet.
    EXPECT_TRUE(source.isPlaying());
    source.Play();
    source.PlayOneShot(click);
    // Both one-shots last 0.3 s and no frame ran between them, so four frames outlast the two.
    // time() follows the clip, not the one-shots.
    engine.StepFrames(4, 0.1);  // both one-shots over, the clip goes on
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.4, 1e-9);
    // Eleven frames since Play make 1.1 s, past the end of the 1 s clip.
    engine.StepFrames(7, 0.1);
    EXPECT_FALSE(source.isPlaying());

    int starts = 0;
    int stops = 0;
    for (const auto& call : output->calls) {
        starts += call.what == "start";
        stops += call.what == "stop";
    }
    // Two one-shots and the clip, each with a voice of its own.
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(stops, 3);  // every voice is ended once
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseGoesOn)
{
    source.Play();
    engine.StepFrames(3, 0.1);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // The output hears of the pause within the call, before any further step.
    EXPECT_TRUE(output->calls.back().settings.paused);
    // Two seconds would be enough to end the clip if time still ran.
    engine.StepFrames(20, 0.1);
    EXPECT_NEAR(source.time(), 0.3, 1e-9);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(output->calls.back().settings.paused);
    // Going on from 0.3 s, six frames reach 0.9 s and two more pass the end at 1 s.
    engine.StepFrames(6, 0.1);
    EXPECT_TRUE(source.isPlaying());
    engine.StepFrames(2, 0.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsAndStopEndsEverything)
{
    source.loop = true;
    source.Play();
    source.PlayOneShot(click);
    engine.StepFrames(25, 0.1);
    EXPECT_TRUE(source.isPlaying());
    // 2.5 s in a looping 1 s clip is two full rounds and a half.
    EXPECT_NEAR(source.time(), 0.5, 1e-6);
    // Play came before the one-shot, so the first call is the clip's start.
    EXPECT_TRUE(output->calls.front().settings.loop);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_EQ(output->calls.back().what, "stop");
}

TEST_F(AudioSourceTest, ListenerPauseHoldsTimeButStillReportsPlaying)
{
    source.Play();
    // Unlike a source's own Pause, this leaves isPlaying true while time stands still.
    Engine::AudioListener::SetPause(true);
    engine.StepFrames(30, 0.1);
    EXPECT_TRUE(source.isPlaying());
    // Three seconds of frames have passed, and none of them counted.
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_TRUE(output->calls.back().settings.paused);
    Engine::AudioListener::SetPause(false);
    engine.StepFrames(11, 0.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, MixerListenerAndMuteReachTheOutputGain)
{
    // The test must hold the mixer itself, because a group whose mixer is gone passes sound at
    // full gain.
    auto mixer = Engine::AudioMixer::Create("Main");
    mixer->ExposeVolume("masterVolume", mixer->masterGroup());
    source.outputAudioMixerGroup = mixer->AddGroup("Effects");
    source.loop = true;
    source.Play();
    EXPECT_FLOAT_EQ(output->calls.back().settings.gain, 1.0f);
    mixer->SetFloat("masterVolume", -80.0f);
    // The new volume is picked up on a step and sent as an update to the running voice.
    engine.Step(0.1);
    EXPECT_EQ(output->calls.back().what, "update");
    // -80 dB on the master gives exactly 0, also for the "Effects" group below it.
    EXPECT_EQ(output->calls.back().settings.gain, 0.0f);
    EXPECT_TRUE(source.isPlaying());  // silent, still playing

    mixer->ClearFloat("masterVolume");
    Engine::AudioListener::SetVolume(0.5f);
    source.volume = 0.5f;
    engine.Step(0.1);
    // Listener and source volume multiply: 0.5 * 0.5 = 0.25, with the mixer back at 0 dB.
    EXPECT_FLOAT_EQ(output->calls.back().settings.gain, 0.25f);
    source.mute = true;
    engine.Step(0.1);
    EXPECT_EQ(output->calls.back().settings.gain, 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeDisablingAndRefusals)
{
    // A null clip is logged as an error and starts no voice.
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, "PlayOneShot was called with a null AudioClip."));

    source.Play();
    speaker.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    // Deactivating the object ends the voice immediately, without waiting for a step.
    EXPECT_EQ(output->calls.back().what, "stop");
    // Play on an inactive object is refused with a warning and leaves the source stopped.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(
        engine.Log().Contains(Engine::LogType::Warning, "AudioSource.Play: can not play a disabled audio source"));

    source.playOnAwake = true;
    // Waking again with playOnAwake set starts the clip without a call to Play.
    speaker.SetActive(true);
    engine.Step(0.1);
    EXPECT_TRUE(source.isPlaying());
    source.clip = nullptr;
    source.Stop();
    source.Play();  // no clip: nothing, silently
    EXPECT_FALSE(source.isPlaying());
}

// Uses no fixture, because the fixture above would install an output.
TEST(AudioSourceSilentTest, SameStateWithoutAnOutput)
{
    Engine::TestEngine engine;
    EXPECT_EQ(AudioOutput::Current(), nullptr);
    auto& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = AudioClip::Create("music", 500, 1, 1000);  // 0.5 s, plays on awake
    engine.Step(0.1);
    EXPECT_TRUE(source.isPlaying());
    // With the first step that makes 0.7 s, past the end of the 0.5 s clip.
    engine.StepFrames(6, 0.1);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
