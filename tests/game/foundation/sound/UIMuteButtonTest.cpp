/*
 * Presses the mute button and checks that the stored switch, the mixer level, the icon and the
 * audible effects stay in agreement. The first frame carries the stored choice to the mixer, and a
 * press flips the choice and applies it at once. The order inside a press matters: the click is
 * requested before the switch changes, so switching off is heard and switching on is not.
 */
#include "game/foundation/sound/UIMuteButton.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "engine/world/Texture2D.h"
#include "tests/game/foundation/sound/SoundFixture.h"

namespace {

using Game::SoundManager;
using Strings = std::vector<std::string>;

// Returns a new sprite on each call, so the on and off icons can be told apart by pointer.
std::shared_ptr<Engine::Sprite> Icon()
{
    return Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(1, 1), {0, 0, 1, 1}, {0.5f, 0.5f});
}

class UIMuteButtonTest : public GameTests::SoundFixture {
protected:
    // A button as the settings screen has it; its first frame comes with the next step.
    Game::UIMuteButton& AddButton()
    {
        Engine::GameObject& object = engine.CreateObject("Mute");
        Game::UIMuteButton& button = object.AddComponent<Game::UIMuteButton>();
        button.icon = object.AddComponent<Engine::Image>();
        button.soundOnIcon = on;
        button.soundOffIcon = off;
        return button;
    }

    std::shared_ptr<Engine::Sprite> on = Icon();
    std::shared_ptr<Engine::Sprite> off = Icon();
};

TEST_F(UIMuteButtonTest, TheSwitchingOffPressIsHeardAndLaterEffectsAreSilent)
{
    Game::UIMuteButton& button = AddButton();
    engine.Step(kFrame);
    EXPECT_EQ(button.icon->sprite, on);

    button.ToggleSound();
    // The click started while sound was still on, so it is on record although the mixer is at -80
    // by now.
    EXPECT_EQ(heard->Audible(), Strings{"click"});
    EXPECT_FLOAT_EQ(MasterVolume(), -80);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SoundManager::kSoundEnabledKey, 1), 0);
    EXPECT_EQ(button.icon->sprite, off);

    SoundManager::PlaySound(SoundManager::SoundEventType::OPEN_PACK);
    // The list still holds just the earlier click, so the pack sound was dropped.
    EXPECT_EQ(heard->Audible(), Strings{"click"});
}

TEST_F(UIMuteButtonTest, TheSwitchingOnPressIsNotHeardAndLaterEffectsAre)
{
    Engine::PlayerPrefs::SetInt(SoundManager::kSoundEnabledKey, 0);
    Game::UIMuteButton& button = AddButton();
    EXPECT_FLOAT_EQ(MasterVolume(), -10);  // the stored choice reaches the mixer on the button's first frame
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(MasterVolume(), -80);
    EXPECT_EQ(button.icon->sprite, off);

    button.ToggleSound();
    // The click was requested while the switch was still off, so it is lost even though the same
    // press turns sound on.
    EXPECT_TRUE(heard->Audible().empty());
    EXPECT_FLOAT_EQ(MasterVolume(), -10);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SoundManager::kSoundEnabledKey, 0), 1);
    EXPECT_EQ(button.icon->sprite, on);

    SoundManager::PlaySound(SoundManager::SoundEventType::OPEN_PACK);
    EXPECT_EQ(heard->Audible(), Strings{"open"});
}

TEST_F(UIMuteButtonTest, CheckSoundAppliesTheStoredSwitchAgain)
{
    Game::UIMuteButton& button = AddButton();
    engine.Step(kFrame);
    // This changes the mixer alone. The stored switch still says on, so `CheckSound` has to bring
    // the level back to -10 and keep the on icon.
    mixer->SetFloat(SoundManager::kMasterVolume, -80);  // another screen muted the mixer meanwhile
    button.CheckSound();
    EXPECT_FLOAT_EQ(MasterVolume(), -10);
    EXPECT_EQ(button.icon->sprite, on);
}

}  // namespace
