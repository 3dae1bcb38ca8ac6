/*
 * Checks how a slider over -2 to 8 limits and rounds its value, reports changes, and links the
 * value to its fill, handle and pointer. A table covers clamping and whole numbers; two plain
 * tests share the fixture and build the child rectangles they need. Change events collect in a
 * vector, so both the number of calls and their values can be compared.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Screen.h"
#include "tests/support/TestEngine.h"

namespace {

struct ClampCase {
    const char* name;
    bool wholeNumbers;
    float input;
    float expected;
};

// The plain TEST_F cases below share this parameterised fixture but have no parameter, so they
// must not call GetParam.
class SliderTest : public testing::TestWithParam<ClampCase> {
protected:
    void SetUp() override
    {
        Engine::Screen::SetResolution(1000, 1000);
        slider.SetMinValue(-2);
        slider.SetMaxValue(8);
        // Added after the range is set, so a value change caused by the range itself is not
        // recorded.
        slider.onValueChanged.AddListener([this](float value) { values.push_back(value); });
    }

    Engine::TestEngine engine;
    Engine::GameObject& canvasObject = engine.CreateObject("Canvas");
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
    Engine::GameObject& sliderObject = canvasObject.CreateChild("Slider");
    Engine::RectTransform& sliderRect = sliderObject.AddComponent<Engine::RectTransform>();
    Engine::Slider& slider = sliderObject.AddComponent<Engine::Slider>();
    std::vector<float> values;
};

TEST_P(SliderTest, ClampsAndRoundsTheValue)
{
    slider.SetWholeNumbers(GetParam().wholeNumbers);
    slider.SetValue(GetParam().input);
    EXPECT_FLOAT_EQ(slider.value(), GetParam().expected);
}

// WholeHalfToEven shows that a tie goes to the even neighbour: 2.5 becomes 2, not 3. WholeAboveMax
// shows that rounding cannot leave the range: 8.7 ends at 8, not 9.
INSTANTIATE_TEST_SUITE_P(Cases, SliderTest,
                         testing::Values(ClampCase{"BelowMin", false, -5, -2}, ClampCase{"AboveMax", false, 9.5f, 8},
                                         ClampCase{"Inside", false, 3.3f, 3.3f},
                                         ClampCase{"WholeRoundsDown", true, 3.4f, 3},
                                         ClampCase{"WholeRoundsUp", true, 3.6f, 4},
                                         ClampCase{"WholeHalfToEven", true, 2.5f, 2},
                                         ClampCase{"WholeAboveMax", true, 8.7f, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, RaisesOnlyOnChangeAndMovesFillAndHandle)
{
    // A 200 wide track with a fill and a handle area.
    sliderRect.SetSizeDelta({200, 20});
    Engine::GameObject& fillArea = sliderObject.CreateChild("FillArea");
    fillArea.AddComponent<Engine::RectTransform>().SetAnchorMin({0, 0});
    fillArea.GetComponent<Engine::RectTransform>()->SetAnchorMax({1, 1});
    fillArea.GetComponent<Engine::RectTransform>()->SetSizeDelta({0, 0});
    auto& fill = fillArea.CreateChild("Fill").AddComponent<Engine::RectTransform>();
    auto& handle = fillArea.CreateChild("Handle").AddComponent<Engine::RectTransform>();
    // Both rectangles are assigned before the value is set, so the calls below have something to
    // move.
    slider.fillRect = fill;
    slider.handleRect = handle;

    slider.SetValue(3);
    // Repeats the current value on purpose: it must add no second entry to the recorded values.
    slider.SetValue(3);
    slider.SetValueWithoutNotify(5.5f);
    EXPECT_EQ(values, (std::vector<float>{3}));
    // (5.5 + 2) / 10 = 0.75. The fill's upper anchor and the handle sit there, so the silent
    // setter must still update the visuals.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
    EXPECT_EQ(fill.anchorMax(), Engine::Vector2(0.75f, 1));
    EXPECT_EQ(handle.anchorMin(), Engine::Vector2(0.75f, 0));

    slider.SetDirection(Engine::Slider::Direction::RightToLeft);
    // Reversed, the fill hangs from the right edge: it starts at 1 - 0.75 = 0.25 and ends at 1.
    EXPECT_EQ(fill.anchorMin(), Engine::Vector2(0.25f, 0));
    EXPECT_EQ(fill.anchorMax(), Engine::Vector2(1, 1));
}

TEST_F(SliderTest, APressOnTheTrackSetsTheValueFromThePointer)
{
    sliderRect.SetSizeDelta({200, 20});  // centred on a 1000 x 1000 screen: x 400..600
    auto& handleArea = sliderObject.CreateChild("HandleArea").AddComponent<Engine::RectTransform>();
    // The handle area is stretched over the whole track, so the pointer is measured against the
    // full 200 units.
    handleArea.SetAnchorMin({0, 0});
    handleArea.SetAnchorMax({1, 1});
    handleArea.SetSizeDelta({0, 0});
    slider.handleRect = handleArea.gameObject().CreateChild("Handle").AddComponent<Engine::RectTransform>();
    engine.Step();

    Engine::PointerEventData pointer;
    pointer.position = {450, 500};
    slider.OnPointerDown(pointer);
    // x 450 is 50 / 200 = 0.25 along the track, and -2 + 0.25 * 10 = 0.5.
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);  // a quarter of -2..8
    // Far right of the track's end at 600, so the fraction is limited to 1 and the value to 8.
    pointer.position = {900, 500};
    slider.OnDrag(pointer);
    EXPECT_FLOAT_EQ(slider.value(), 8);
}

}  // namespace
