/*
 * Pins down the life cycle that the tweens share and the clock on which they run. A recording
 * subclass is run over both base classes by the same typed tests, which compare the complete order
 * of hooks, process calls, callback and removal. Two further suites stop game time: one compares
 * the progress of the two bases, the other starts the tweens of the kit one by one and checks
 * whether what they change still moves. That last table is where a tween's clock is written down.
 */
#include "game/foundation/tweens/BaseAnimate.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/runtime/NumberText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/tweens/AnimCoinUp.h"
#include "game/foundation/tweens/AnimCurrency.h"
#include "game/foundation/tweens/AnimLocalPosition.h"
#include "game/foundation/tweens/AnimNumber.h"
#include "game/foundation/tweens/AnimPosition.h"
#include "game/foundation/tweens/AnimPositionConstantSpeed.h"
#include "game/foundation/tweens/AnimPositionConstantSpeedHeightCurve.h"
#include "game/foundation/tweens/AnimScale.h"
#include "game/foundation/tweens/AnimShake.h"
#include "game/foundation/tweens/AnimSlider.h"
#include "game/foundation/tweens/AnimTransform.h"
#include "game/foundation/tweens/BaseAnimateUnscaledTime.h"
#include "game/foundation/tweens/CurrencyFormatHook.h"
#include "tests/support/TestEngine.h"

namespace {

using Strings = std::vector<std::string>;

constexpr double kFrame = 0.125;  // sums of frames and of the durations below are exact

/// Records its hooks, and its removal, in a shared log.
template <class Base>
class Recorder final : public Base {
public:
    // Shared, because the component removes itself at the end of a run and the tests read the log
    // after that.
    std::shared_ptr<Strings> log = std::make_shared<Strings>();

protected:
    void OnAnimBegin() override { log->push_back("begin"); }
    // The argument is the progress of the run from 0 to 1, not a frame time: a run of 0.5 s
    // records 0.25, 0.5, 0.75 and 1.
    void OnAnimUpdate(float dt) override { log->push_back("update " + Engine::NumberText::Format(dt)); }
    void OnAnimFinish() override { log->push_back("finish"); }
    void OnDestroy() override { log->push_back("removed"); }
};

template <class Base>
class BaseAnimateTest : public testing::Test {
protected:
    BaseAnimateTest() { engine.StepFrames(2, kFrame); }

    // Start a run with a process and a callback that write to the recorder's log.
    void Start(float time, float delay)
    {
        // The lambdas copy the shared pointer, so they do not depend on the recorder being alive.
        tween.Animate(
            time, delay, [log = log](float t) { log->push_back("process " + Engine::NumberText::Format(t)); },
            [log = log] { log->push_back("callback"); });
    }

    // The members build on each other in this order: engine, object, tween, then the tween's log.
    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Tweened");
    Recorder<Base>& tween = object.AddComponent<Recorder<Base>>();
    std::shared_ptr<Strings> log = tween.log;  // outlives the tween, which removes itself
};

using Bases = testing::Types<Game::BaseAnimate, Game::BaseAnimateUnscaledTime>;
// Both bases must give the same sequences here, as game time and real time advance alike at the
// normal time scale.
TYPED_TEST_SUITE(BaseAnimateTest, Bases);

TYPED_TEST(BaseAnimateTest, ADelayedRunBeginsAtOnceAndUpdatesOnlyOnceTheDelayHasPassed)
{
    this->Start(0.5f, 0.25f);
    EXPECT_EQ(*this->log, Strings{"begin"});
    this->engine.Step(kFrame);
    EXPECT_EQ(*this->log, Strings{"begin"});
    // Six frames in all. The second one ends the delay and gives progress 0, the next four add
    // 0.25 each. Within a frame the hook comes before the process; at the end the finish hook
    // comes before the callback, and the removal is last.
    this->engine.StepFrames(5, kFrame);  // 0.25 s of delay, then 0.5 s of run
    EXPECT_EQ(*this->log,
              (Strings{"begin", "update 0", "process 0", "update 0.25", "process 0.25", "update 0.5", "process 0.5",
                       "update 0.75", "process 0.75", "update 1", "process 1", "finish", "callback", "removed"}));
    EXPECT_EQ(this->object.template GetComponent<Recorder<TypeParam>>(), nullptr);
}

TYPED_TEST(BaseAnimateTest, ALargeFrameGapFinishesInOneFrameInOrderWithOneCallback)
{
    this->Start(0.25f, 0);
    this->engine.Step(0.3);  // more than the run, less than the longest game-time step
    // 0.3 s of a 0.25 s run would be progress 1.2; it is held at 1, and the steps skipped in
    // between are not made up for.
    EXPECT_EQ(*this->log, (Strings{"begin", "update 1", "process 1", "finish", "callback", "removed"}));
    this->engine.StepFrames(3, kFrame);
    // Still the same six entries: nothing is repeated once the run has finished.
    EXPECT_EQ(this->log->size(), 6u);
}

// Durations that would give no rate: the run takes t = 1 at its first frame and never divides by zero.
TYPED_TEST(BaseAnimateTest, ARunWithoutAPositiveDurationEndsAtItsFirstFrame)
{
    // NaN needs its own row: it fails every ordered comparison, so a test for "zero or less" would
    // let it through, while one for "greater than zero" does not.
    for (const float time : {0.0f, -1.0f, std::nanf("")}) {
        Engine::GameObject& other = this->engine.CreateObject("Instant");
        auto& instant = other.AddComponent<Recorder<TypeParam>>();
        // Fetched before the step, since the component is gone after it and the reference must not
        // be used then.
        const std::shared_ptr<Strings> log = instant.log;
        instant.Animate(
            time, 0, [log](float t) { log->push_back("process " + Engine::NumberText::Format(t)); },
            [log = log] { log->push_back("callback"); });
        this->engine.Step(kFrame);
        EXPECT_EQ(*log, (Strings{"begin", "update 1", "process 1", "finish", "callback", "removed"})) << time;
    }
}

TYPED_TEST(BaseAnimateTest, ANeverStartedTweenDoesNothing)
{
    this->engine.StepFrames(4, kFrame);
    EXPECT_TRUE(this->log->empty());
    // Only a finished run removes the component, so one that is merely added stays on its object
    // and can be started later.
    EXPECT_NE(this->object.template GetComponent<Recorder<TypeParam>>(), nullptr);
}

TYPED_TEST(BaseAnimateTest, AnimateAgainRestartsWithTheNewValues)
{
    this->Start(1.0f, 0);
    this->engine.StepFrames(2, kFrame);
    this->log->clear();
    // This form takes no process and leaves the earlier one in place, but it does replace the
    // callback: with nullptr the log ends without "callback". Progress starts over too, so the
    // first frame of the 0.25 s run is at 0.5.
    this->tween.Animate(0.25f, 0, nullptr);  // the process stays
    this->engine.StepFrames(3, kFrame);
    EXPECT_EQ(*this->log,
              (Strings{"begin", "update 0.5", "process 0.5", "update 1", "process 1", "finish", "removed"}));
}

TYPED_TEST(BaseAnimateTest, AnObjectDestroyedMidRunTakesTheTweenAndItsCallbackWithIt)
{
    bool called = false;
    this->tween.Animate(0.5f, 0, [&called] { called = true; });
    this->engine.Step(kFrame);
    Engine::Destroy(this->object);
    // One second is well beyond the 0.5 s run, so a callback that survived the object would have
    // fired by now.
    this->engine.StepFrames(8, kFrame);
    EXPECT_FALSE(called);
}

// On each clock, at time scale 0 after a first frame of the run.
struct ClockCase {
    const char* name;
    bool unscaled;
};

class TweenClockTest : public testing::TestWithParam<ClockCase> {
protected:
    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Tweened");
};

TEST_P(TweenClockTest, AtTimeScaleZeroGameTimeTweensStandStillAndRealTimeOnesRunOn)
{
    std::vector<float> progress;
    const auto record = [&progress](float t) { progress.push_back(t); };
    engine.StepFrames(2, kFrame);
    if (GetParam().unscaled) {
        object.AddComponent<Game::BaseAnimateUnscaledTime>().Animate(0.5f, 0, record, nullptr);
    } else {
        object.AddComponent<Game::BaseAnimate>().Animate(0.5f, 0, record, nullptr);
    }
    // Set after Animate, so the run has already begun normally when game time stops.
    Engine::Time::timeScale = 0;
    engine.StepFrames(4, kFrame);
    // The game-time tween still calls its process in each frame, with progress 0. A process must
    // therefore cope with being called repeatedly with the same value.
    EXPECT_EQ(progress,
              GetParam().unscaled ? (std::vector<float>{0.25f, 0.5f, 0.75f, 1}) : (std::vector<float>{0, 0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenClockTest,
                         testing::Values(ClockCase{"GameTime", false}, ClockCase{"RealTime", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every tween of the kit at time scale 0: what its object shows after the run's first frame and four frames later.
struct KitCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever they need
    // comes in through the two objects or the constants.
    void (*start)(Engine::GameObject& object, Engine::GameObject& other);
    bool realTime;
};

class TweenKitClockTest : public testing::TestWithParam<KitCase> {
protected:
    // Everything a tween of the kit may change.
    [[nodiscard]] std::string Shown() const
    {
        // Joins the values into one string so that a single comparison covers every kind of tween.
        // Only x and y are included, so a tween in the table has to change one of those, the label
        // or the slider to be noticed.
        const Engine::Transform& at = object.transform();
        const auto* label = object.GetComponent<Engine::Text>();
        // Looked up on the other object, because that is where the AnimSlider case adds its
        // slider.
        const auto* slider = other.GetComponent<Engine::Slider>();
        std::string shown;
        for (const Engine::Vector3& v : {at.position(), at.localScale()})
            shown += Engine::NumberText::Format(v.x) + "," + Engine::NumberText::Format(v.y) + " ";
        shown += label != nullptr ? label->text : "";
        shown += slider != nullptr ? " " + Engine::NumberText::Format(slider->value()) : "";
        return shown;
    }

    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Tweened");
    Engine::GameObject& other = engine.CreateObject("Other");
};

TEST_P(TweenKitClockTest, AtTimeScaleZeroOnlyTheRealTimeTweensMove)
{
    // Without a format AnimCurrency would show empty text, and a running amount could not be told
    // from a standing one.
    Game::CurrencyFormatHook::Set([](double value, int, bool) { return Engine::NumberText::Format(value); });
    // Gives the two counting tweens a label to write to; without one their cases would pass
    // whatever the clock did.
    object.AddComponent<Engine::Text>();
    other.transform().SetPosition(Engine::Vector3(8, 0, 0));
    engine.StepFrames(2, kFrame);
    Engine::Time::timeScale = 0;
    GetParam().start(object, other);
    engine.Step(kFrame);
    // Taken after the first frame and not before the start, because a tween may put its object at
    // its start even while game time stands still.
    const std::string first = Shown();
    engine.StepFrames(4, kFrame);
    if (GetParam().realTime) {
        // The later frames still fall within a one-second run: AnimPosition, for instance, goes
        // from x = 1 at one eighth to x = 5 at five eighths.
        EXPECT_NE(Shown(), first);
    } else {
        EXPECT_EQ(Shown(), first);
    }
}

const Engine::Vector3 kOrigin(0, 0, 0);
// Eight units away, so the cases with a speed of 8 run for one second.
const Engine::Vector3 kEnd(8, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Kit, TweenKitClockTest,
    testing::Values(
        KitCase{"AnimLocalPosition",
                [](Engine::GameObject& o, Engine::GameObject&) {
                    o.AddComponent<Game::AnimLocalPosition>().Animate(kOrigin, kEnd, 1.0f);
                },
                false},
        KitCase{"AnimPosition",
                [](Engine::GameObject& o, Engine::GameObject&) {
                    // Runs on real time, unlike AnimLocalPosition above, so exchanging one for the
                    // other also changes what happens while the game is paused.
                    o.AddComponent<Game::AnimPosition>().Animate(kOrigin, kEnd, 1.0f);
                },
                true},
        KitCase{"AnimPositionConstantSpeed",
                [](Engine::GameObject& o, Engine::GameObject&) {
                    o.AddComponent<Game::AnimPositionConstantSpeed>().Animate(kOrigin, kEnd, 8.0f);
                },
                true},
        KitCase{"AnimPositionConstantSpeedHeightCurve",
                [](Engine::GameObject& o, Engine::GameObject&) {
                    // The curved variant follows game time although the straight one above follows
                    // real time.
                    o.AddComponent<Game::AnimPositionConstantSpeedHeightCurve>().Animate(kOrigin, kEnd, 8.0f, 2.0f);
                },
                false},
        KitCase{"AnimScale",
                [](Engine::GameObject& o, Engine::GameObject&) {
                    // The first vector is not the start of the run; the scale goes from what the
                    // object has at this call towards 3.
                    o.AddComponent<Game::AnimScale>().Animate(kOrigin, Engine::Vector3(3, 3, 3), 1.0f, nullptr);
                },
                true},
        KitCase{"AnimShake",
                [](Engine::GameObject& o, Engine::GameObject&) { o.AddComponent<Game::AnimShake>().Animate(1, 10, 1); },
                false},
        KitCase{"AnimSlider",
                [](Engine::GameObject& o, Engine::GameObject& other) {
                    // The empty function keeps the tween from logging its error about missing
                    // reports, and the slider has to be on the other object for Shown to find it.
                    o.AddComponent<Game::AnimSlider>().Animate(
                        other.AddComponent<Engine::Slider>(), 0, 1, 0, 1, [](float) {}, nullptr);
                },
                true},
        KitCase{"AnimTransform",
                [](Engine::GameObject& o, Engine::GameObject& other) {
                    // The test has placed the other object at x = 8, so standing still cannot be
                    // put down to equal start and end points.
                    o.AddComponent<Game::AnimTransform>().Animate(kOrigin, other.transform());
                },
                false},
        KitCase{"AnimNumber",
                [](Engine::GameObject& o, Engine::GameObject&) {
                    o.AddComponent<Game::AnimNumber>().Animate("", "", 100, 1, 0);
                },
                false},
        KitCase{"AnimCurrency",
                [](Engine::GameObject& o, Engine::GameObject&) {
                    o.AddComponent<Game::AnimCurrency>().Animate(0, 100, 1, 0, nullptr);
                },
                false},
        KitCase{"AnimCoinUp",
                [](Engine::GameObject& o, Engine::GameObject&) { o.AddComponent<Game::AnimCoinUp>().Animate(1, 1.5f); },
                false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
