/*
 * Checks the sound content at both ends: the shipped clips, mixer and icons as the game loads
 * them, and the loader's handling of bad or absent records. The shipped tests go through
 * AddSoundManager and follow a played effect from the manager to its mixer group. The loader tests
 * first set up their own content, so that LoadSoundEvents reads their list instead of the shipped
 * one.
 */
#include "game/foundation/sound/SoundContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/Sprite.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::SoundContent;
using Game::SoundManager;
using Type = SoundManager::SoundEventType;
using Strings = std::vector<std::string>;

TEST(SoundContentTest, TheShippedListGivesEveryPlayedTypeAShortClip)
{
    Engine::TestEngine engine;
    SoundManager& manager = SoundContent::AddSoundManager(engine.CreateObject("SoundManager"));
    engine.Step();

    std::set<Type> types;
    for (const SoundManager::SoundEvent& event : manager.soundEvents) {
        // A null clip must end the test here, since the lines below read through it.
        ASSERT_NE(event.sound, nullptr);
        EXPECT_GT(event.sound->length(), 0.0);
        EXPECT_LE(event.sound->length(), 2.0);
        float peak = 0;  // silence would pass for a clip, but nobody would hear it
        for (const float sample : event.sound->Data())
            peak = std::max(peak, std::fabs(sample));
        EXPECT_GT(peak, 0.1f) << event.sound->name;
        EXPECT_FLOAT_EQ(event.volume, 1.0f);
        types.insert(event.soundEventType);
    }
    // Comparing whole sets catches a type without a clip as well as an unexpected one; several
    // clips for one type would still pass.
    EXPECT_EQ(types, (std::set<Type>{Type::CLICK, Type::DROP_CARD, Type::OPEN_PACK, Type::SHOW_CARD, Type::PICK_BOOSTER,
                                     Type::SPECIAL_CARD, Type::TRADE_ACCEPT, Type::TRADE_CLEAR, Type::TRADE_REQUEST,
                                     Type::TRADE_COMPLETE}));
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
}

TEST(SoundContentTest, EffectsPlayThroughTheEffectsGroupOfAMixerAuthoredAtTheOnLevel)
{
    Engine::TestEngine engine;
    SoundManager& manager = SoundContent::AddSoundManager(engine.CreateObject("SoundManager"));
    engine.Step();

    const auto mixer = manager.audioMixerGroup->audioMixer();
    ASSERT_NE(mixer, nullptr);
    float level = 0;
    ASSERT_TRUE(mixer->GetFloat(SoundManager::kMasterVolume, level));
    EXPECT_FLOAT_EQ(level, -10);
    EXPECT_EQ(manager.audioMixerGroup->path(), "Master/Effects");
    EXPECT_TRUE(SoundManager::IsSoundEnabled());

    SoundManager::PlaySound(Type::OPEN_PACK);
    // Playing adds a child with its own source under the manager, and the checks below look at
    // that copy.
    ASSERT_EQ(manager.transform().childCount(), 1);
    const auto* copy = manager.transform().GetChild(0)->gameObject().GetComponent<Engine::AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_EQ(copy->clip->name, "open_pack");
    EXPECT_EQ(copy->outputAudioMixerGroup, manager.audioMixerGroup);

    SoundManager::ToggleSound(false);
    // The copy was already playing when the switch went off. Its gain falls to zero because it is
    // routed through the group, whose mixer carries the switch.
    EXPECT_FLOAT_EQ(copy->EffectiveGain(), 0.0f);
    // A second manager of the same run shares the mixer, so one switch mutes both.
    SoundManager& second = SoundContent::AddSoundManager(engine.CreateObject("Again"));
    EXPECT_EQ(second.audioMixerGroup, manager.audioMixerGroup);
}

TEST(SoundContentTest, TheSettingsIconsAreShipped)
{
    Engine::TestEngine engine;
    for (const char* name :
         {"Game/Sprites/sound_on", "Game/Sprites/sound_off", "Game/Sprites/haptics_on", "Game/Sprites/haptics_off"}) {
        const auto sprite = Engine::Resources::Load<Engine::Sprite>(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->rect.width, 64) << name;
    }
}

// A WAV file of `samples` silent 16-bit mono samples at 1000 a second.
std::string SilentWav(std::uint32_t samples)
{
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        // WAV numbers are little-endian, so the lowest byte goes first: 500 in four bytes becomes
        // F4 01 00 00.
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples. For 250 samples that is 536, in a file of 544
    // bytes.
    put(36 + 2 * samples, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(1000, 4);
    // Bytes per second: 1000 samples of 2 bytes each.
    put(2000, 4);
    // Bytes per sample frame, here one channel of 2 bytes.
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(2 * samples, 4);
    bytes.append(2 * samples, '\0');
    return bytes;
}

TEST(SoundContentTest, RecordsThatCannotPlayAreReportedAndSkipped)
{
    Engine::TestContent content;
    // 250 samples at 1000 a second last 0.25 s, the length expected below.
    content.Write("Sounds/tick.wav", SilentWav(250));
    // Each record after the first fails for a different reason: an unknown type, a clip that does
    // not load, and a volume that is text. One bad record must not cost the others, so the valid
    // one is still returned.
    content.Write("Game/sounds.json", R"([
        {"soundEventType": "CLICK", "sound": "Sounds/tick", "volume": 0.5},
        {"soundEventType": "BELL", "sound": "Sounds/tick"},
        {"soundEventType": "DROP_CARD", "sound": "Sounds/missing"},
        {"soundEventType": "OPEN_PACK", "sound": "Sounds/tick", "volume": "loud"}
    ])");
    Engine::TestEngine engine;

    const std::vector<SoundManager::SoundEvent> events = SoundContent::LoadSoundEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].soundEventType, Type::CLICK);
    EXPECT_DOUBLE_EQ(events[0].sound->length(), 0.25);
    EXPECT_FLOAT_EQ(events[0].volume, 0.5f);
    // Records are numbered from zero, so the first bad one, second in the list, is reported as
    // event 1.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              (Strings{"Sound event 1 of Game/sounds skipped: 'BELL' is no sound event type.",
                       "Sound event 2 of Game/sounds skipped: the clip 'Sounds/missing' of DROP_CARD does not load.",
                       "Sound event 3 of Game/sounds skipped: the volume of OPEN_PACK is not a number."}));
}

TEST(SoundContentTest, AMissingListGivesNoEvents)
{
    // The content is left empty, so the shipped list is not found in its place.
    Engine::TestContent content;
    Engine::TestEngine engine;
    EXPECT_TRUE(SoundContent::LoadSoundEvents().empty());
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error), Strings{"Sound events not found: Game/sounds"});
}

}  // namespace
