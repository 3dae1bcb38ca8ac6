/*
 * Presses the haptics button and follows the result through the stored preference, the icon and
 * the pulses that reach a fake device. The button writes the switch, and `HapticUtil` obeys it on
 * the next pulse, so the two work together through the preference. The icon is first brought in
 * line with that preference on the button's first frame, which is why the tests step the engine
 * once before they look at it.
 */
#include "game/foundation/sound/UIHapticsButton.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/FakeHaptics.h"
#include "device/Haptics.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "engine/world/Texture2D.h"
#include "game/foundation/sound/HapticUtil.h"
#include "tests/game/foundation/sound/SoundFixture.h"

namespace {

using Device::HapticType;
using Game::HapticUtil;
using Strings = std::vector<std::string>;

class UIHapticsButtonTest : public GameTests::SoundFixture {
protected:
    UIHapticsButtonTest()
    {
        // The constructor body runs after the member initializers below, so the fake device, both
        // sprites and the button already exist here.
        Device::Haptics::Set(haptics);
        button.icon = buttonObject.AddComponent<Engine::Image>();
        button.hapticsOnIcon = on;
        button.hapticsOffIcon = off;
    }

    // Two separate sprites of the same shape: the tests compare pointers, so the icons need not
    // differ in content.
    std::shared_ptr<Engine::Sprite> on =
        Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(1, 1), {0, 0, 1, 1}, {0.5f, 0.5f});
    std::shared_ptr<Engine::Sprite> off =
        Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(1, 1), {0, 0, 1, 1}, {0.5f, 0.5f});
    std::shared_ptr<Device::FakeHaptics> haptics = std::make_shared<Device::FakeHaptics>();
    Engine::GameObject& buttonObject = engine.CreateObject("Haptics");
    Game::UIHapticsButton& button = buttonObject.AddComponent<Game::UIHapticsButton>();
};

TEST_F(UIHapticsButtonTest, EachPressClicksFlipsTheStoredSwitchAndTheIconAndThePulsesObeyIt)
{
    engine.Step(kFrame);
    EXPECT_EQ(button.icon->sprite, on);

    button.ToggleHaptics();
    // The fallback is the opposite of the expected value here and in the later check, so a key
    // that was never written fails the test.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(HapticUtil::kHapticsEnabledKey, 1), 0);
    EXPECT_EQ(button.icon->sprite, off);
    HapticUtil::Haptic(HapticType::Success);
    EXPECT_TRUE(haptics->played.empty());

    button.ToggleHaptics();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(HapticUtil::kHapticsEnabledKey, 0), 1);
    EXPECT_EQ(button.icon->sprite, on);
    HapticUtil::Haptic(HapticType::Success);
    EXPECT_EQ(haptics->played, std::vector<HapticType>{HapticType::Success});
    // Both presses click, the one that turns haptics off included: this switch has no say over
    // sound.
    EXPECT_EQ(heard->Audible(), (Strings{"click", "click"}));
}

TEST_F(UIHapticsButtonTest, TheFirstFrameShowsTheStoredSwitch)
{
    // Stored before the first step, because that frame is when the button picks its icon.
    Engine::PlayerPrefs::SetInt(HapticUtil::kHapticsEnabledKey, 0);
    engine.Step(kFrame);
    EXPECT_EQ(button.icon->sprite, off);
}

}  // namespace
