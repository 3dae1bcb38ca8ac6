#include "engine/audio/SdlAudioOutput.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/TestEngine.h"

namespace {

// SDL's dummy driver consumes sound without a sound card, so the device path runs on any machine.
TEST(SdlAudioOutputTest, OpensOnTheDummyDriverAndPlaysASource)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::TestEngine engine;
    auto output = Engine::SdlAudioOutput::Open();
    ASSERT_NE(output, nullptr) << engine.Log().Dump();
    EXPECT_GT(output->frequency(), 0);
    EXPECT_GT(output->channels(), 0);
    Engine::AudioOutput::Install(output);

    auto& source = engine.CreateObject("Speaker").AddComponent<Engine::AudioSource>();
    source.clip = Engine::AudioClip::Create("tone", 4800, 1, 48000);
    engine.StepFrames(3, 0.1);
    EXPECT_FALSE(source.isPlaying());  // a 0.1 s clip played on awake has ended
    source.loop = true;
    source.Play();
    source.Stop();
}

}  // namespace
