/*
 * Checks how AnimCurrency writes a running amount into the labels on its object through a
 * replaceable format function. The tests cover the precision given to the two label types, the
 * behaviour without a format and a counter that has no label at all.
 */
#include "game/foundation/tweens/AnimCurrency.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/runtime/NumberText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"
#include "game/foundation/tweens/CurrencyFormatHook.h"
#include "tests/support/TestEngine.h"

namespace {

using Strings = std::vector<std::string>;

constexpr double kFrame = 0.125;

class AnimCurrencyTest : public testing::Test {
protected:
    AnimCurrencyTest() { engine.StepFrames(2, kFrame); }

    // A fixed format that shows what it was asked for.
    static std::string Fixed(double value, int decimals, bool symbol)
    {
        // The "R" format keeps the digits needed to read the same double back, so a loss of
        // precision in the tween shows up in the text.
        return Engine::NumberText::Format(value, "R") + "/" + std::to_string(decimals) + (symbol ? "/$" : "/-");
    }

    // Declared before the counter, whose initializer uses it; the constructor body then steps the
    // finished scene.
    Engine::TestEngine engine;
    Engine::GameObject& counter = engine.CreateObject("Counter");
};

TEST_F(AnimCurrencyTest, ThePlainLabelShowsTheDoubleAmountAndTheTextMeshLabelTheSingleOne)
{
    Game::CurrencyFormatHook::Set(Fixed);
    Engine::Text& text = counter.AddComponent<Engine::Text>();
    Engine::TextMeshLabel& textMesh = counter.AddComponent<Engine::TextMeshLabel>();
    // A float has 24 significant bits, so 2^24 + 1 is the first whole number it cannot hold and
    // separates the two label paths.
    counter.AddComponent<Game::AnimCurrency>().Animate(0, 16777217, 0.25f, 0, nullptr);  // 2^24 + 1
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(text.text, "16777217/2/-");
    EXPECT_EQ(textMesh.text, "16777216/2/-");  // the nearest float
}

TEST_F(AnimCurrencyTest, WithoutAFormatAmountsShowAsEmptyTextAndThatIsReportedOnce)
{
    Engine::Text& text = counter.AddComponent<Engine::Text>();
    text.text = "10";
    counter.AddComponent<Game::AnimCurrency>().Animate(10, 20, 0.5f, 0, nullptr);
    engine.StepFrames(4, kFrame);
    // The old "10" is overwritten, not kept, and four frames of the run still give a single
    // warning.
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              Strings{"Currency.Format is not set: amounts show as empty text."});
}

TEST_F(AnimCurrencyTest, ACounterWithoutLabelsStillFinishes)
{
    Game::CurrencyFormatHook::Set(Fixed);
    bool done = false;
    counter.AddComponent<Game::AnimCurrency>().Animate(0, 5, 0.25f, 0, [&done] { done = true; });
    engine.StepFrames(3, kFrame);
    EXPECT_TRUE(done);
    EXPECT_EQ(counter.GetComponent<Game::AnimCurrency>(), nullptr);
}

}  // namespace
