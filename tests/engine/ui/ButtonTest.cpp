/*
 * Checks when a button accepts a click, how canvas groups on it and above it affect that, and how
 * it tints its image. The fixture builds a panel holding a button and counts the onClick calls, so
 * a test can compare both the return value of Click and the count. Groups are put on the panel, on
 * the button or on both, which shows what is inherited from above.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"

namespace {

struct BlockCase {
    const char* name;
    void (*block)(Engine::Button& button, Engine::GameObject& panel);
};

// Also serves the plain TEST_F cases, which have no parameter, so nothing in the fixture may call
// GetParam. The members are built in declaration order, and the later ones are made from the
// earlier ones.
class ButtonTest : public testing::TestWithParam<BlockCase> {
protected:
    void SetUp() override
    {
        button.onClick.AddListener([this] { ++clicks; });
        engine.Step();
    }

    Engine::TestEngine engine;
    Engine::GameObject& panel = engine.CreateObject("Panel");
    Engine::GameObject& buttonObject = panel.CreateChild("Button");
    Engine::Image& image = buttonObject.AddComponent<Engine::Image>();
    Engine::Button& button = buttonObject.AddComponent<Engine::Button>();
    int clicks = 0;
};

TEST_F(ButtonTest, ClickRaisesOnClickWhenUsable)
{
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 1);
}

TEST_P(ButtonTest, ClickIsIgnoredWhenTheButtonCannotBeUsed)
{
    GetParam().block(button, panel);
    engine.Step();
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonTest,
    testing::Values(BlockCase{"NotInteractable",
                              [](Engine::Button& b, Engine::GameObject&) { b.interactable = false; }},
                    BlockCase{"Disabled", [](Engine::Button& b, Engine::GameObject&) { b.enabled = false; }},
                    BlockCase{"ParentInactive", [](Engine::Button&, Engine::GameObject& p) { p.SetActive(false); }},
                    BlockCase{"ParentGroupNotInteractable",
                              [](Engine::Button&, Engine::GameObject& p) {
                                  p.AddComponent<Engine::CanvasGroup>().interactable = false;
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, AGroupThatIgnoresItsParentsLiftsTheirLockButNotItsOwn)
{
    auto& outer = panel.AddComponent<Engine::CanvasGroup>();
    outer.interactable = false;
    outer.alpha = 0.5f;
    auto& inner = buttonObject.AddComponent<Engine::CanvasGroup>();
    inner.alpha = 0.5f;
    EXPECT_FALSE(button.IsInteractable());
    // Alpha multiplies up the chain: 0.5 of the inner group times 0.5 of the outer gives 0.25.
    // Once the inner group ignores its parents, only its own 0.5 is left.
    EXPECT_FLOAT_EQ(Engine::CanvasGroup::EffectiveAlpha(buttonObject), 0.25f);

    inner.ignoreParentGroups = true;
    EXPECT_TRUE(button.Click());
    EXPECT_FLOAT_EQ(Engine::CanvasGroup::EffectiveAlpha(buttonObject), 0.5f);
    inner.blocksRaycasts = false;
    EXPECT_FALSE(Engine::CanvasGroup::BlocksRaycastsOf(buttonObject));
}

TEST_F(ButtonTest, TintsItsGraphicByStateKeepingItsOwnColour)
{
    image.color = Engine::Color(1, 0, 0, 1);
    Engine::PointerEventData press;
    button.OnPointerDown(press);
    EXPECT_EQ(image.tint, button.colors.pressedColor);
    button.OnPointerUp(press);
    EXPECT_EQ(image.tint, button.colors.normalColor);
    button.interactable = false;
    // The disabled tint is checked after a frame has run, while the pressed and normal tints are
    // expected right after the pointer calls.
    engine.Step();
    EXPECT_EQ(image.tint, button.colors.disabledColor);
    EXPECT_EQ(image.color, Engine::Color(1, 0, 0, 1));
}

}  // namespace
