/*
 * Checks that a toggle group keeps one member on, and in what order the changes are reported. The
 * fixture joins three toggles with the middle one on and logs changes as an index with + or -, so
 * a test can compare state and event order together.
 */
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/support/TestEngine.h"

namespace {

class ToggleGroupTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            auto& toggle = engine.CreateObject("Toggle" + std::to_string(i)).AddComponent<Engine::Toggle>();
            // Set before joining, so the group receives exactly one toggle that is on.
            toggle.SetIsOnWithoutNotify(i == 1);
            toggle.SetGroup(&group);
            toggle.onValueChanged.AddListener(
                [this, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(&toggle);
        }
        engine.Step();
        // Drops anything raised during set-up, so tests see just their own events.
        events.clear();
    }

    Engine::TestEngine engine;
    Engine::ToggleGroup& group = engine.CreateObject("Group").AddComponent<Engine::ToggleGroup>();
    std::vector<Engine::Toggle*> toggles;
    std::vector<std::string> events;
};

TEST_F(ToggleGroupTest, SwitchingOneOnSwitchesTheOthersOff)
{
    EXPECT_TRUE(toggles[2]->Click());
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(events, (std::vector<std::string>{"1-", "2+"}));
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Engine::Toggle*>{toggles[2]}));
}

TEST_F(ToggleGroupTest, TheLastOneOnStaysOnUnlessSwitchingOffIsAllowed)
{
    toggles[1]->Click();
    EXPECT_TRUE(toggles[1]->isOn());
    group.allowSwitchOff = true;
    toggles[1]->Click();
    EXPECT_FALSE(group.AnyTogglesOn());
    // The refused first click leaves the toggle on yet still raises "1+"; the second, now allowed,
    // raises "1-".
    EXPECT_EQ(events, (std::vector<std::string>{"1+", "1-"}));
}

TEST_F(ToggleGroupTest, WithoutNotifyRaisesNothingAndTheCheckMarkFollows)
{
    Engine::GameObject& mark = engine.CreateObject("Check");
    auto& check = mark.AddComponent<Engine::Image>();
    toggles[0]->graphic = check;
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(events.empty());
    // Switching toggle 0 on silently also switches toggle 1 off, with no event from either.
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_FLOAT_EQ(check.tint.a, 1.0f);
    toggles[2]->SetIsOn(true);
    // Turning toggle 2 on puts toggle 0 out through the group, and its mark's alpha must follow.
    EXPECT_FLOAT_EQ(check.tint.a, 0.0f);
}

TEST_F(ToggleGroupTest, AGroupStartingWithNoneOnSwitchesOnItsFirstToggle)
{
    Engine::ToggleGroup& fresh = engine.CreateObject("Fresh").AddComponent<Engine::ToggleGroup>();
    auto& first = engine.CreateObject("First").AddComponent<Engine::Toggle>();
    auto& second = engine.CreateObject("Second").AddComponent<Engine::Toggle>();
    first.SetIsOnWithoutNotify(false);
    second.SetIsOnWithoutNotify(false);
    first.SetGroup(&fresh);
    second.SetGroup(&fresh);
    // The group picks its default during the step; until then both toggles are off.
    engine.Step();
    EXPECT_TRUE(first.isOn());
    EXPECT_FALSE(second.isOn());
}

}  // namespace
