/*
 * Checks that a mixer's exposed names drive the gain of its groups. A volume is set in decibels by
 * name, adds up from a group through its parents, and comes out as a linear factor. Groups can be
 * held longer than their mixer, but then no longer follow any volume.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace {

using Engine::AudioMixer;

TEST(AudioMixerTest, ExposedParametersSetGetAndClear)
{
    auto mixer = AudioMixer::Create("Main");
    mixer->ExposeVolume("masterVolume", mixer->masterGroup());
    // A start value other than 0 proves that GetFloat overwrites it.
    float value = 123.0f;
    ASSERT_TRUE(mixer->GetFloat("masterVolume", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(mixer->SetFloat("masterVolume", -10.0f));
    ASSERT_TRUE(mixer->GetFloat("masterVolume", value));
    EXPECT_EQ(value, -10.0f);
    EXPECT_TRUE(mixer->ClearFloat("masterVolume"));
    ASSERT_TRUE(mixer->GetFloat("masterVolume", value));
    EXPECT_EQ(value, 0.0f);

    // A name that was never exposed reads and writes as nothing, and leaves the out value alone.
    value = 7.0f;
    EXPECT_FALSE(mixer->GetFloat("musicVolume", value));
    EXPECT_FALSE(mixer->SetFloat("musicVolume", -3.0f));
    EXPECT_FALSE(mixer->ClearFloat("musicVolume"));
    EXPECT_FALSE(mixer->GetFloat("MasterVolume", value));  // names are case-sensitive
    EXPECT_EQ(value, 7.0f);
}

TEST(AudioMixerTest, GroupVolumesMultiplyDownTheTreeAndBottomOutAtSilence)
{
    auto mixer = AudioMixer::Create("Main");
    auto effects = mixer->AddGroup("Effects");
    auto clicks = mixer->AddGroup("Clicks", effects);
    // A null group stands for the master group, as the gains below show.
    mixer->ExposeVolume("masterVolume", nullptr);
    mixer->ExposeVolume("effectsVolume", effects, -6.0f);
    mixer->ExposeParameter("lowpass", 22000.0f);
    EXPECT_EQ(clicks->path(), "Master/Effects/Clicks");
    // "Clicks" is found too, because its path runs through "Effects".
    EXPECT_EQ(mixer->FindMatchingGroups("Effects").size(), 2u);
    EXPECT_EQ(clicks->audioMixer(), mixer);

    EXPECT_NEAR(clicks->linearGain(), 0.501187f, 1e-5f);  // -6 dB
    // Decibels add down the tree: -10 and -6 make -16, and 10^(-16 / 20) is 0.158489.
    mixer->SetFloat("masterVolume", -10.0f);
    EXPECT_NEAR(clicks->linearGain(), 0.158489f, 1e-5f);  // -16 dB
    mixer->SetFloat("masterVolume", AudioMixer::kSilenceDb);
    // The floor gives exactly zero, not just a very small factor.
    EXPECT_EQ(clicks->linearGain(), 0.0f);
    mixer->SetFloat("lowpass", 500.0f);  // not a volume: no effect on gain
    mixer->ClearFloat("masterVolume");
    // Clearing returns the master to 0 dB, a factor of 1.
    EXPECT_NEAR(mixer->masterGroup()->linearGain(), 1.0f, 1e-6f);
}

TEST(AudioMixerTest, GroupOutlivingItsMixerPassesSoundUnchanged)
{
    std::shared_ptr<Engine::AudioMixerGroup> group;
    {
        auto mixer = AudioMixer::Create("Gone");
        // Holding the group does not keep the mixer alive; it goes away at the end of this block.
        group = mixer->AddGroup("Effects");
        mixer->ExposeVolume("effectsVolume", group, -20.0f);
    }
    EXPECT_EQ(group->audioMixer(), nullptr);
    // With the mixer present the -20 dB would have given 0.1.
    EXPECT_EQ(group->linearGain(), 1.0f);
}

}  // namespace
