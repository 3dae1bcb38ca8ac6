/*
 * Checks how screens get their animation controllers from the timing table in
 * Game/screenAnimators. The path runs from the JSON resource through `LoadTimings` to a controller
 * with the states "Show", "Hide" and "Idle", and from there to the animator and screen that play
 * it. Tests that need their own timings write them through `TestContent` before the engine and the
 * first lookup, because the table is kept after it is read. The others run on the shipped content.
 * Bad content is judged by the log as much as by the resulting table.
 */
#include "game/foundation/screens/ScreenAnimators.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorUpdateMode.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiKit.h"
#include "game/foundation/screens/UIBaseScreen.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::ScreenAnimators;
using Strings = std::vector<std::string>;

// Return the state of the base layer named `name`, or null.
const Engine::AnimatorState* StateNamed(const Engine::AnimatorController& controller, const std::string& name)
{
    // A missing state comes back as a negative index, which must be caught before the cast to
    // `size_t`. The returned pointer reaches into the controller's own state list, so it is good
    // only while the controller lives.
    const int index = controller.FindStateIndex(0, name);
    return index < 0 ? nullptr : &controller.layers()[0].states[static_cast<std::size_t>(index)];
}

// Return the names of the events of a state's clip.
Strings EventsOf(const Engine::AnimatorState& state)
{
    Strings names;
    // A state without a clip gives an empty list, the same result as a clip without events.
    if (state.motion) {
        for (const auto& event : state.motion->events())
            names.push_back(event.functionName + "@" + std::to_string(event.time));
    }
    return names;
}

TEST(ScreenAnimatorsContentTest, EveryShippedScreenHasItsThreeStatesOfAQuarterToAThirdOfASecond)
{
    Engine::TestEngine engine;

    // No `TestContent` is made here, so the timings read are the shipped ones.
    const ScreenAnimators::Table table = ScreenAnimators::LoadTimings();

    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
    // Naming some screens outright keeps the range loop below from passing on an empty table.
    for (const char* screen : {"UIShopScreen", "UIPopupScreen", "UIHUD", "UISettingsScreen", "UIBattleWin"})
        EXPECT_EQ(table.count(screen), 1u) << screen;
    for (const auto& [screen, timings] : table) {
        for (float seconds : {timings.showSeconds, timings.hideSeconds, timings.idleSeconds}) {
            // Both limits are inclusive: 0.25 and 0.35 themselves pass.
            EXPECT_GE(seconds, 0.25f) << screen;
            EXPECT_LE(seconds, 0.35f) << screen;
        }
    }
}

TEST(ScreenAnimatorsTest, AnimatorPlaysTheScreensControllerOnRealTime)
{
    Engine::TestContent content;
    // Three different lengths, so a state that took its neighbour's value would fail the length
    // checks below.
    content.Write("Game/screenAnimators.json", R"({"Binder": {"Show": 0.35, "Hide": 0.3, "Idle": 0.25}})");
    Engine::TestEngine engine;
    Engine::GameObject& screenObject = engine.CreateObject("Binder");

    Engine::Animator& animator = ScreenAnimators::AddAnimator(screenObject, "Binder");

    // Unscaled time keeps the animation running while the game's time scale is 0, so a paused game
    // can still show and hide screens.
    EXPECT_EQ(animator.updateMode, Engine::AnimatorUpdateMode::UnscaledTime);
    ASSERT_NE(animator.runtimeAnimatorController, nullptr);
    const Engine::AnimatorController& controller = *animator.runtimeAnimatorController;
    EXPECT_EQ(controller.name, "Binder");
    const Engine::AnimatorState* idle = StateNamed(controller, "Idle");
    const Engine::AnimatorState* show = StateNamed(controller, "Show");
    const Engine::AnimatorState* hide = StateNamed(controller, "Hide");
    // The lines below dereference all three pointers, so the test has to stop here if one is null.
    ASSERT_TRUE(idle && show && hide);
    EXPECT_EQ(controller.layers()[0].defaultState, controller.FindStateIndex(0, "Idle"));
    EXPECT_TRUE(idle->loop());
    EXPECT_FLOAT_EQ(show->length(), 0.35f);
    EXPECT_FLOAT_EQ(hide->length(), 0.3f);
    EXPECT_FLOAT_EQ(idle->length(), 0.25f);
    // The finish event sits exactly at the clip's length, 0.35 s for "Show" and 0.3 s for "Hide".
    // The expected text goes through the same float conversion as `EventsOf`, so the strings can
    // be compared whole.
    EXPECT_EQ(EventsOf(*show), Strings{"OnShowAnimationFinished@" + std::to_string(0.35f)});
    EXPECT_EQ(EventsOf(*hide), Strings{"OnHideAnimationFinished@" + std::to_string(0.3f)});
    EXPECT_TRUE(EventsOf(*idle).empty());
    EXPECT_EQ(&ScreenAnimators::AddAnimator(screenObject, "Binder"), &animator);  // its own animator, not a second
}

/// Builds a screen from its first `Update`, inside a frame.
class BuildScreenOnUpdate final : public Engine::Behaviour {
public:
    // Both handles stay empty until the first `Update` and are then read by the test.
    Engine::Ref<Game::UIBaseScreen> built;
    Engine::Ref<Engine::Button> button;

protected:
    void Update() override
    {
        // The test steps two frames, and without this guard the second would build another screen.
        if (built) return;
        Engine::GameObject& screenObject = gameObject().CreateChild("Screen");
        Engine::GameObject& panel = screenObject.CreateChild("Panel");
        // The button must exist before the screen is added, because `EnableButtons` reaches the
        // buttons found when the screen is created.
        button = Engine::UiKit::AddButton(panel, "Ok", "Ok");
        built = ScreenAnimators::AddScreen<Game::UIBaseScreen>(screenObject, "UIPopupScreen", panel);
    }
};

TEST(ScreenAnimatorsTest, ScreenBuiltInsideAFrameWakesWithItsPanel)
{
    Engine::TestEngine engine;
    BuildScreenOnUpdate& builder = engine.CreateObject("Builder").AddComponent<BuildScreenOnUpdate>();

    engine.StepFrames(2);

    // Stops the test before the handle is dereferenced if no frame ran the builder.
    ASSERT_TRUE(builder.built);
    EXPECT_FALSE(builder.built->isVisible());  // hidden at creation: the panel was known then
    builder.built->EnableButtons(false);
    EXPECT_FALSE(builder.button->interactable);
    bool shown = false;
    builder.built->Show([&shown] { shown = true; });
    // 30 frames of 1/60 s are 0.5 s, well past the longest shipped "Show" of 0.35 s.
    engine.StepFrames(30);
    EXPECT_TRUE(shown);
}

TEST(ScreenAnimatorsTest, ScreensOfOneNameShareTheirControllerAndOthersGetTheirOwn)
{
    Engine::TestContent content;
    // Both screens have equal lengths, so different controllers can come only from the different
    // names.
    content.Write("Game/screenAnimators.json", R"({"A": {"Show": 0.3, "Hide": 0.3, "Idle": 0.3},
                                                   "B": {"Show": 0.3, "Hide": 0.3, "Idle": 0.3}})");
    Engine::TestEngine engine;

    const auto first = ScreenAnimators::Controller("A");
    content.Write("Game/screenAnimators.json", "{}");  // read once per run: a later change is not seen

    EXPECT_EQ(ScreenAnimators::Controller("A"), first);
    // "B" is looked up for the first time after the content was emptied. A second read would find
    // no entry for it and log a warning, so the zero count below also proves that the first table
    // was kept.
    EXPECT_NE(ScreenAnimators::Controller("B"), first);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0u) << engine.Log().Dump();
}

TEST(ScreenAnimatorsTest, ScreenWithoutAnEntryPlaysTheDefaultLengths)
{
    Engine::TestContent content;
    // An empty object is valid content: the table has no entries, but the resource itself is not
    // an error.
    content.Write("Game/screenAnimators.json", "{}");
    Engine::TestEngine engine;

    const auto controller = ScreenAnimators::Controller("UIUnknownScreen");

    // The expected lengths come from a default-constructed `Timings`, so the test follows the
    // defaults if they change.
    const ScreenAnimators::Timings defaults;
    EXPECT_FLOAT_EQ(StateNamed(*controller, "Show")->length(), defaults.showSeconds);
    EXPECT_FLOAT_EQ(StateNamed(*controller, "Hide")->length(), defaults.hideSeconds);
    // Comparing the whole list proves both the text and that it was logged once, although two
    // states were looked at.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              Strings{"No screen animation for 'UIUnknownScreen' in Game/screenAnimators; it plays the default "
                      "lengths."});
}

// One kind of bad content with the entries that survive it and the single error it must log.
struct MalformedCase {
    const char* name;
    std::optional<std::string> json;  // none: no resource
    Strings screens;                  // the entries read
    const char* error;
};

class ScreenAnimatorsMalformedTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(ScreenAnimatorsMalformedTest, BadContentIsLoggedAndLeftOut)
{
    Engine::TestContent content;
    // When `json` is empty nothing is written, which leaves the resource absent. That differs from
    // an empty object, which loads without an error.
    if (GetParam().json) content.Write("Game/screenAnimators.json", *GetParam().json);
    Engine::TestEngine engine;

    const ScreenAnimators::Table table = ScreenAnimators::LoadTimings();

    Strings screens;
    // No case expects more than one surviving entry, so the table's iteration order does not
    // matter.
    for (const auto& [screen, timings] : table)
        screens.push_back(screen);
    EXPECT_EQ(screens, GetParam().screens);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error), Strings{GetParam().error});
}

// Spliced in after the bad entry, so its survival shows that reading goes on past an entry that
// was skipped.
constexpr const char* kGood = R"("Good": {"Show": 0.3, "Hide": 0.3, "Idle": 0.3})";

// The first two cases fail as a whole and leave an empty table; the others lose one entry.
// "ZeroShow", for example, becomes an object with "Bad" and "Good": the 0 is not positive, so
// "Bad" is dropped with one error and "Good" remains. The last argument names each test after its
// case, so the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ScreenAnimatorsMalformedTest,
    testing::Values(
        MalformedCase{"Missing", std::nullopt, {}, "Screen animations not found: Game/screenAnimators"},
        MalformedCase{"Array", "[]", {}, "Screen animations of Game/screenAnimators are not an object of screens."},
        MalformedCase{"ZeroShow",
                      R"({"Bad": {"Show": 0, "Hide": 0.3, "Idle": 0.3}, )" + std::string(kGood) + "}",
                      {"Good"},
                      "Screen animation Bad of Game/screenAnimators skipped: \"Show\" is not a positive number of "
                      "seconds."},
        MalformedCase{"TextHide",
                      R"({"Bad": {"Show": 0.3, "Hide": "soon", "Idle": 0.3}, )" + std::string(kGood) + "}",
                      {"Good"},
                      "Screen animation Bad of Game/screenAnimators skipped: \"Hide\" is not a positive number of "
                      "seconds."},
        MalformedCase{"NoIdle",
                      R"({"Bad": {"Show": 0.3, "Hide": 0.3}, )" + std::string(kGood) + "}",
                      {"Good"},
                      "Screen animation Bad of Game/screenAnimators skipped: \"Idle\" is not a positive number of "
                      "seconds."},
        MalformedCase{"NotAnObject",
                      R"({"Bad": 0.3, )" + std::string(kGood) + "}",
                      {"Good"},
                      "Screen animation Bad of Game/screenAnimators skipped: it is not an object."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
