/*
 * Drives the static sound entry points against a test engine and checks which clips become
 * audible, at what gain and for how long. An effect request passes the stored switch and the mixer
 * level, then plays on a copy parented to the manager, which goes away once the clip is over.
 * Looped music takes another path: it is created silent at the camera, remembered in the manager's
 * `bgm`, then faded in and out. The manager, mixer, stored preferences and engine time are shared
 * state, so tests set them before making the request. Effect copies expire on real time, while
 * music fades run on scaled game time.
 */
#include "game/foundation/sound/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/Camera.h"
#include "tests/game/foundation/sound/SoundFixture.h"

namespace {

using Game::SoundManager;
using Type = SoundManager::SoundEventType;
using Strings = std::vector<std::string>;

// Adds nothing to the fixture; it gives the plain tests and the two parameterized suites below a
// common base.
class SoundManagerTest : public GameTests::SoundFixture {};

// Whether effects play, by the stored switch and the mixer's level.
struct EnabledCase {
    const char* name;
    int soundEnabled;  // stored "sound_enabled"; -1: never stored
    bool exposed;      // the mixer exposes "masterVolume"
    // Read just when `exposed` is true; the row without the parameter leaves it at 0.
    float masterDb;
    bool enabled;
};

class SoundManagerEnabledTest : public SoundManagerTest, public testing::WithParamInterface<EnabledCase> {};

TEST_P(SoundManagerEnabledTest, EffectsPlayOnlyWhileTheSwitchIsOnAndTheMixerIsAboveSilence)
{
    const EnabledCase& row = GetParam();
    // A negative value leaves the key unwritten, so that row checks the default: with no stored
    // choice, effects are on.
    if (row.soundEnabled >= 0) Engine::PlayerPrefs::SetInt(SoundManager::kSoundEnabledKey, row.soundEnabled);
    if (row.exposed) {
        mixer->SetFloat(SoundManager::kMasterVolume, row.masterDb);
    } else {
        // The replacement mixer never gets the master volume set, so the manager has no level to
        // read and must still count as enabled.
        manager.audioMixerGroup = Engine::AudioMixer::Create("Bare")->masterGroup();
    }
    EXPECT_EQ(SoundManager::IsSoundEnabled(), row.enabled);
    SoundManager::PlaySound(Type::CLICK);
    EXPECT_EQ(Playing(), row.enabled ? Strings{"click"} : Strings{});
    // Being muted is a normal state, so a request dropped for that reason must not log a warning.
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0u) << engine.Log().Dump();
}

// The last two mixer levels pin the threshold: -80 dB counts as silence and disables effects,
// while -79.5 dB is already above it and lets them play.
INSTANTIATE_TEST_SUITE_P(Cases, SoundManagerEnabledTest,
                         testing::Values(EnabledCase{"FreshInstallAtTheAuthoredLevel", -1, true, -10, true},
                                         EnabledCase{"SwitchedOffWhileTheMixerIsStillOn", 0, true, -10, false},
                                         EnabledCase{"SwitchedOnButTheMixerAtSilence", 1, true, -80, false},
                                         EnabledCase{"SwitchedOnAndTheMixerJustAboveSilence", 1, true, -79.5f, true},
                                         EnabledCase{"MixerWithoutTheParameterReadsAsFullVolume", 1, false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, WithoutAManagerNothingPlaysAndTheRequestIsReported)
{
    SoundManager::PlaySound(Type::CLICK);
    Engine::Destroy(managerObject);
    engine.Step(kFrame);  // the copy goes with the manager; its timed removal finds nothing later
    // Drops whatever the setup and the first click logged, so the warnings compared below come
    // from the calls made without a manager.
    engine.Log().Clear();

    EXPECT_FALSE(SoundManager::IsSoundEnabled());
    SoundManager::PlaySound(Type::CLICK);
    SoundManager::ToggleSound(false);
    engine.StepFrames(8, kFrame);
    // Three calls were made without a manager but two warnings are expected, so one of the calls
    // has to stay quiet.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              (Strings{"Sound Manager Not Instantiated", "Sound Manager Not Instantiated"}));
    // Switching sound off without a manager must leave the mixer at its authored level instead of
    // -80.
    EXPECT_FLOAT_EQ(MasterVolume(), -10);
    EXPECT_EQ(heard->Audible(), Strings{"click"});  // only the request made while the manager lived
}

TEST_F(SoundManagerTest, EveryRequestPlaysOnItsOwnCopyAtTheEventsVolumeUnderTheManager)
{
    SoundManager::PlaySound(Type::OPEN_PACK);
    SoundManager::PlaySound(Type::CLICK, Engine::Vector3(50, 0, 0));
    SoundManager::PlaySound(Type::CLICK);
    SoundManager::PlaySound(Type::TRADE_COMPLETE);  // no clip of that type
    EXPECT_EQ(Playing(), (Strings{"open", "click", "click"}));
    ASSERT_EQ(heard->started.size(), 3u);
    // Decibels convert to amplitude as 10^(dB/20), so -10 dB gives about 0.316. The pack sound at
    // half volume then reaches about 0.158, and the click at full volume stays at 0.316.
    const float authored = std::pow(10.0f, -10.0f / 20);  // -10 dB on amplitude
    EXPECT_NEAR(heard->started[0].gain, 0.5f * authored, 1e-5f);
    EXPECT_NEAR(heard->started[1].gain, authored, 1e-5f);
    // Child 1 is the second copy made, the one requested at (50, 0, 0).
    const Engine::Transform& copy = *managerObject.transform().GetChild(1);
    EXPECT_EQ(copy.position(), managerObject.transform().position());  // the position asked for is not used
}

TEST_F(SoundManagerTest, EachClipOfATypeIsChosenOverSeededDrawsAndEventsWithoutAClipAreSkipped)
{
    // An entry with a null clip competes with the real ones. If a draw could land on it, fewer
    // than 20 clips would be heard below.
    manager.soundEvents.push_back({Type::CLICK, nullptr, 1.0f});
    manager.soundEvents.push_back({Type::CLICK, GameTests::Clip("click2", 0.5), 1.0f});
    for (int i = 0; i < 20; ++i)
        SoundManager::PlaySound(Type::CLICK);
    const Strings clips = heard->Audible();
    ASSERT_EQ(clips.size(), 20u);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "click") + std::count(clips.begin(), clips.end(), "click2"), 20);
    // Twenty draws make it very unlikely that an even choice between two clips misses one of them,
    // so a zero here points to a choice that always takes the same entry.
    EXPECT_GT(std::count(clips.begin(), clips.end(), "click"), 0);
    EXPECT_GT(std::count(clips.begin(), clips.end(), "click2"), 0);
}

// A 0.5 s click in frames of 0.125 s: present after 3 frames, gone after 5, whatever the game clock does.
struct CopyCase {
    const char* name;
    double timeScale;
    int frames;
    int copies;
};

class SoundManagerCopyTest : public SoundManagerTest, public testing::WithParamInterface<CopyCase> {};

TEST_P(SoundManagerCopyTest, ACopyIsGoneOnceItsClipHasPlayedOnRealTime)
{
    // Set before the request, so that in the paused rows the copy spends its whole life at time
    // scale 0.
    Engine::Time::timeScale = GetParam().timeScale;
    SoundManager::PlaySound(Type::CLICK);
    // Three frames make 0.375 s, inside the 0.5 s clip, and five make 0.625 s, past it. Four would
    // end exactly on the clip's length, where rounding could decide the result.
    engine.StepFrames(GetParam().frames, kFrame);
    EXPECT_EQ(managerObject.transform().childCount(), GetParam().copies);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundManagerCopyTest,
                         testing::Values(CopyCase{"Playing", 1.0, 3, 1}, CopyCase{"Over", 1.0, 5, 0},
                                         CopyCase{"PlayingWhilePaused", 0.0, 3, 1},
                                         CopyCase{"OverWhilePaused", 0.0, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, AMissingTemplateIsReportedOnceAndStaysSilent)
{
    manager.audioSource = nullptr;
    SoundManager::PlaySound(Type::CLICK);
    // The second request meets the same missing template and must not add a second error to the
    // log.
    SoundManager::PlaySound(Type::CLICK);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              Strings{"SoundManager on 'SoundManager' has no template audio source; effects stay silent."});
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundManagerTest, TheAmbientLoopFollowsTheCameraAndFadesOnGameTime)
{
    // The event's own volume of 0.3 differs from the music volume of 0.8 on purpose: the loop is
    // expected at 0.8, so a mix-up of the two shows.
    manager.soundEvents.push_back({Type::AMBIENT, GameTests::Clip("music", 4.0), 0.3f});
    manager.musicVolume = 0.8f;
    Engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<Engine::Camera>();
    cameraObject.transform().SetPosition(Engine::Vector3(0, 2, -10));
    engine.Step(kFrame);

    Engine::AudioSource* music = SoundManager::CreateLoopingSound(Type::AMBIENT);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject().name, "Audio-AMBIENT");
    EXPECT_EQ(music->transform().position(), Engine::Vector3(0, 2, -10));
    EXPECT_EQ(manager.bgm.Get(), music);
    EXPECT_TRUE(music->loop);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    // A type without a clip yields null plus a warning, so callers have to check the result before
    // using it.
    EXPECT_EQ(SoundManager::CreateLoopingSound(Type::DROP_CARD), nullptr);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              Strings{"SoundManager has no clip of type DROP_CARD to loop."});

    cameraObject.transform().SetPosition(Engine::Vector3(1, 1, 1));
    // No frame is stepped after the camera moves, so the new position must come from this call
    // itself.
    SoundManager::UpdateSoundParents();
    EXPECT_EQ(music->transform().position(), Engine::Vector3(1, 1, 1));

    manager.FadeInBGM(1.0f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    engine.StepFrames(4, kFrame);
    // Four frames of 0.125 s are half of the one-second fade, and half of 0.8 is 0.4.
    EXPECT_NEAR(music->volume, 0.4f, 1e-5f);
    Engine::Time::timeScale = 0;
    // With game time stopped, another half second of real time must not move the fade.
    engine.StepFrames(4, kFrame);
    EXPECT_NEAR(music->volume, 0.4f, 1e-5f);
    Engine::Time::timeScale = 1;
    manager.FadeOutBGM(0.5f);  // stops the fade in
    engine.StepFrames(4, kFrame);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    // A fade in that was still running would raise the volume again during this half second;
    // staying at 0 shows that it was stopped.
    engine.StepFrames(4, kFrame);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
}

}  // namespace
