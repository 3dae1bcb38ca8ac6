/*
 * Tests how a character's animation component plays clips from a preset, with hit and completion
 * actions. Two clocks meet here: the animator's clip events run on game time, while the finish
 * scheduled from the preset's clip length runs on real time, and whichever finish comes first
 * completes the clip. The fixture writes plays, poses, hits and completions into one journal, so
 * that a test can compare their order. A test steps a frame, plays a clip and steps on past the
 * times it is interested in.
 */
#include "game/foundation/animation/GenericAnimation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/math/Vector3.h"
#include "game/foundation/animation/AnimationPreset.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::HumanBodyBones;
using Game::AnimationPreset;
using Game::CInvoker;
using Game::GenericAnimation;
using Strings = std::vector<std::string>;

// Frames of 1/60 s. Clip times (animator seconds at speed 1, game time): "Attack" hits at 0.4 s, "Dodge" reports
// its finish at 0.3 s. Preset lengths (real seconds): attack 0.8, wave 0.6, dodge 0.9. The frame counts below land
// well off every one of those times.
constexpr int kFramesToAttackHit = 30;  // 0.5 s: attack hit, not finished
constexpr int kFramesPastAll = 66;      // 1.1 s: every clip has ended

/// A character with a right hand, its animator and preset, and a journal of what the clips report.
class GenericAnimationTest : public testing::Test {
protected:
    // Only the right hand is mapped to a bone, which leaves the left hand for the case of a
    // missing one. The preset lengths differ from the clips' 1.0 s, so a finish at 0.8, 0.6 or 0.9
    // s comes from the preset and not from the end of the clip.
    GenericAnimationTest()
    {
        character.CreateChild("Hips").CreateChild("Spine").CreateChild("RightHand");
        auto avatar = std::make_shared<Engine::Avatar>("Character");
        avatar->SetBone(HumanBodyBones::RightHand, "Hips/Spine/RightHand");
        animator.avatar = avatar;

        auto controller = std::make_shared<Engine::AnimatorController>("Character");
        controller->AddState("Idle", 1.0f, true);
        controller->AddState("Attack", 1.0f);
        controller->AddEvent("Attack", {.functionName = "OnAnimationHit", .time = 0.4f});
        controller->AddState("Wave", 1.0f);
        controller->AddState("Dodge", 1.0f);
        controller->AddEvent("Dodge", {.functionName = "OnAnimationFinished", .time = 0.3f});
        animator.runtimeAnimatorController = controller;

        preset->animationController = controller;
        preset->animations.push_back({.type = "attack", .sequenceName = "Attack", .clipLength = 0.8f});
        preset->animations.back().equipItems.push_back({.bone = HumanBodyBones::RightHand, .itemTemplate = sword});
        preset->animations.push_back({.type = "wave", .sequenceName = "Wave", .clipLength = 0.6f});
        preset->animations.push_back({.type = "dodge", .sequenceName = "Dodge", .clipLength = 0.9f});
        generic.animator = animator;
        generic.preset = preset;
        generic.onAnimationPlay.Connect([this](const std::string& type, float, bool, const std::function<void()>&,
                                               const std::function<void()>&) { journal.push_back("play:" + type); });
        generic.onAnimationSetTime.Connect(
            [this](const std::string& type, float time) { journal.push_back("pose:" + type + "@" + Text(time)); });
    }

    /// Return an action that writes `what` into the journal and its frame into `frames`.
    std::function<void()> Note(const std::string& what)
    {
        return [this, what] {
            journal.push_back(what);
            frames.push_back(Engine::Time::frameCount());
        };
    }
    /// Play `type` with override at speed 1, noting its hit and completion.
    void Play(const std::string& type, bool overrideCurrent = true)
    {
        // The completion action is passed before the hit action, although the hit is reported
        // first.
        generic.PlayAnimation(type, 1.0f, overrideCurrent, Note("done:" + type), Note("hit:" + type));
    }
    [[nodiscard]] bool InState(const char* state) const
    {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    static std::string Text(float value) { return std::to_string(value).substr(0, 4); }

    // Declared first because members below create their objects and components in it.
    Engine::TestEngine engine;
    std::shared_ptr<Engine::Template> sword = Engine::Template::Register("Sword", [](Engine::GameObject& root) {
        root.transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    });
    Engine::GameObject& character = engine.CreateObject("Character");
    Engine::Animator& animator = character.AddComponent<Engine::Animator>();
    GenericAnimation& generic = character.AddComponent<GenericAnimation>();
    std::shared_ptr<AnimationPreset> preset = std::make_shared<AnimationPreset>();
    Strings journal;
    std::vector<std::int64_t> frames;
};

// The ignored request leaves no trace: no play signal and none of its own actions. An empty type
// asks whether anything is playing, which is false once the attack is over.
TEST_F(GenericAnimationTest, PlayWithoutOverrideWhileAClipPlaysIsIgnored)
{
    engine.Step();
    Play("attack");
    engine.StepFrames(5);

    Play("wave", false);

    EXPECT_TRUE(generic.IsPlayingAnimation("attack"));
    EXPECT_TRUE(InState("Attack"));
    engine.StepFrames(kFramesPastAll);
    EXPECT_EQ(journal, (Strings{"play:attack", "hit:attack", "done:attack"}));
    EXPECT_FALSE(generic.IsPlayingAnimation(""));
}

// Five frames are about 0.08 s, well before the hit at 0.4 s. The override therefore reports the
// attack's outstanding hit and then its completion before the wave starts, so callers waiting for
// either are not left hanging.
TEST_F(GenericAnimationTest, PlayWithOverrideFinishesTheCurrentClipFirst)
{
    engine.Step();
    Play("attack");
    engine.StepFrames(5);  // before the hit

    // Called directly to set a speed of 2, which must be back at 1 when the wave has ended.
    generic.PlayAnimation("wave", 2.0f, true, Note("done:wave"), Note("hit:wave"));

    EXPECT_EQ(journal, (Strings{"play:attack", "hit:attack", "done:attack", "play:wave"}));
    EXPECT_TRUE(InState("Wave"));
    EXPECT_FLOAT_EQ(animator.speed, 2.0f);
    EXPECT_TRUE(generic.IsPlayingAnimation("wave"));
    engine.StepFrames(kFramesPastAll);
    EXPECT_EQ(journal, (Strings{"play:attack", "hit:attack", "done:attack", "play:wave", "hit:wave", "done:wave"}));
    EXPECT_FLOAT_EQ(animator.speed, 1.0f);
}

// The finish makes up for a missing hit, and each of the two actions is followed by its general
// event handler.
TEST_F(GenericAnimationTest, HitThatNeverFiredIsReportedJustBeforeTheCompletion)
{
    engine.Step();
    Play("wave");  // its clip has no hit event
    generic.onAnimationEventHit = Note("eventHit");
    generic.onAnimationEventFinished = Note("eventFinished");

    engine.StepFrames(kFramesPastAll);

    EXPECT_EQ(journal, (Strings{"play:wave", "hit:wave", "eventHit", "done:wave", "eventFinished"}));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames.front(), frames.back());  // all in the frame of the scheduled finish
}

// The dodge's own event ends it at 0.3 s, ahead of the finish scheduled for 0.9 s, and its
// outstanding hit is reported then. Running on past 0.9 s shows that the completion is not
// repeated.
TEST_F(GenericAnimationTest, EarlyFinishEventCancelsTheScheduledFinish)
{
    engine.Step();
    Play("dodge");
    ASSERT_TRUE(generic.lastFinishedCall());
    // Copied because the component drops its own handle when the clip finishes, and the call's
    // validity is checked after that.
    const CInvoker::CallHandle scheduled = *generic.lastFinishedCall();

    // The 0.6 s limit lies between the two finishes, so success can come only from the event.
    ASSERT_TRUE(engine.RunUntil([this] { return !journal.empty() && journal.back() == "done:dodge"; }, 0.6));

    EXPECT_FALSE(generic.lastFinishedCall());
    engine.StepFrames(2);
    EXPECT_FALSE(scheduled.IsValid());
    engine.StepFrames(kFramesPastAll);
    EXPECT_EQ(journal, (Strings{"play:dodge", "hit:dodge", "done:dodge"}));
}

// Both calls must fail without touching what plays: each logs the same error, and the attack keeps
// its speed, flag and actions.
TEST_F(GenericAnimationTest, UnknownTypeIsReportedAndLeavesTheCurrentClipAlone)
{
    engine.Step();
    Play("attack");
    engine.StepFrames(5);

    Play("fly");
    generic.SetAnimationTime("fly", 0.5f);

    const std::string error = std::string(GenericAnimation::kUnknownType) + "fly' on 'Character'.";
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error), (Strings{error, error}));
    EXPECT_TRUE(generic.IsPlayingAnimation("attack"));
    EXPECT_TRUE(generic.forcePlaying());
    EXPECT_TRUE(InState("Attack"));
    EXPECT_FLOAT_EQ(animator.speed, 1.0f);
    engine.StepFrames(kFramesPastAll);
    EXPECT_EQ(journal, (Strings{"play:attack", "hit:attack", "done:attack"}));
}

// Playing the wave first finishes the attack, whose completion starts the dodge within that same
// call. The outer request then cancels the dodge without its hit or completion, so the clip the
// outer caller asked for is the one that plays.
TEST_F(GenericAnimationTest, ClipStartedByTheActionsOfAFinishedClipLosesToTheOuterPlay)
{
    // Index 2 is the dodge, added third. The reference stays valid because nothing is added to
    // preset->animations afterwards; equipItems is a separate list.
    AnimationPreset::AnimationData& dodge = preset->animations[2];
    dodge.equipItems.push_back({.bone = HumanBodyBones::RightHand, .itemTemplate = sword});
    dodge.Initialize(animator);
    engine.Step();
    generic.PlayAnimation(
        "attack", 1.0f, true,
        [this] {
            journal.push_back("done:attack");
            Play("dodge");
        },
        Note("hit:attack"));
    engine.StepFrames(5);

    Play("wave");

    EXPECT_EQ(journal, (Strings{"play:attack", "hit:attack", "done:attack", "play:dodge", "play:wave"}));
    EXPECT_TRUE(generic.IsPlayingAnimation("wave"));
    EXPECT_TRUE(InState("Wave"));
    EXPECT_FALSE(dodge.equipItems[0].item->activeSelf());  // cancelled as every cancel: its prop put away
    engine.StepFrames(kFramesPastAll);
    EXPECT_EQ(journal, (Strings{"play:attack", "hit:attack", "done:attack", "play:dodge", "play:wave", "hit:wave",
                                "done:wave"}));
}

// The attack is started from inside the wave's hit report. Its override completes the wave first,
// hence done:wave before play:attack, and the finish already under way must then neither complete
// the wave again nor end the attack.
TEST_F(GenericAnimationTest, HitReportedAtTheFinishMayStartTheNextClip)
{
    engine.Step();
    generic.PlayAnimation("wave", 1.0f, true, Note("done:wave"), [this] {
        journal.push_back("hit:wave");
        Play("attack");
    });

    engine.StepFrames(40);  // 0.67 s: wave finished at 0.6 s, reporting its hit first

    EXPECT_EQ(journal, (Strings{"play:wave", "hit:wave", "done:wave", "play:attack"}));
    EXPECT_TRUE(generic.IsPlayingAnimation("attack"));
    EXPECT_TRUE(generic.lastFinishedCall());
    engine.StepFrames(kFramesPastAll);
    EXPECT_EQ(journal, (Strings{"play:wave", "hit:wave", "done:wave", "play:attack", "hit:attack", "done:attack"}));
}

TEST_F(GenericAnimationTest, FinishScheduledForACancelledClipDoesNotEndTheNextOne)
{
    engine.Step();
    Play("wave");  // its finish, 0.6 s away, is scheduled in this frame and cannot be cancelled yet
    generic.CancelAnimation();
    Play("attack");

    // This lies between the wave's stale finish at 0.6 s and the attack's own at 0.8 s, so the
    // absence of done:attack shows that the stale one did not end the attack.
    engine.StepFrames(42);  // 0.7 s
    EXPECT_EQ(journal, (Strings{"play:wave", "play:attack", "hit:attack"}));
    engine.StepFrames(kFramesPastAll);
    EXPECT_EQ(journal, (Strings{"play:wave", "play:attack", "hit:attack", "done:attack"}));
}

// A cancel drops both actions, unlike an override, which runs them. The speed of 0.5 makes the
// return to 1 visible.
TEST_F(GenericAnimationTest, CancelledClipRunsNoActions)
{
    engine.Step();
    generic.PlayAnimation("attack", 0.5f, true, Note("done:attack"), Note("hit:attack"));
    engine.StepFrames(5);

    generic.CancelAnimation();

    EXPECT_FALSE(generic.forcePlaying());
    EXPECT_EQ(generic.currentAnimData(), nullptr);
    EXPECT_FALSE(generic.lastFinishedCall());
    EXPECT_FLOAT_EQ(animator.speed, 1.0f);
    engine.StepFrames(kFramesPastAll);
    EXPECT_EQ(journal, (Strings{"play:attack"}));
}

// Posing cancels the attack without its actions and freezes the wave at speed 0, so its normalized
// time is still 0.5 after 1.1 s. IsPlayingAnimation is true for the posed clip's name but false
// for an empty type, because the playing flag is off.
TEST_F(GenericAnimationTest, PoseCancelsWhatPlaysAndHoldsTheClipWithoutThePlayingFlag)
{
    preset->animations[0].Initialize(animator);
    engine.Step();
    Play("attack");
    engine.StepFrames(5);

    generic.SetAnimationTime("wave", 0.5f);

    EXPECT_EQ(journal, (Strings{"play:attack", "pose:wave@0.50"}));
    EXPECT_FALSE(generic.forcePlaying());
    EXPECT_FALSE(generic.lastFinishedCall());
    ASSERT_NE(generic.currentAnimData(), nullptr);
    EXPECT_EQ(generic.currentAnimData()->type, "wave");
    EXPECT_TRUE(generic.IsPlayingAnimation("wave"));
    EXPECT_FALSE(generic.IsPlayingAnimation(""));
    EXPECT_FALSE(preset->animations[0].equipItems[0].item->activeSelf());
    EXPECT_FLOAT_EQ(animator.speed, 0.0f);
    engine.StepFrames(kFramesPastAll);
    EXPECT_TRUE(InState("Wave"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_EQ(journal, (Strings{"play:attack", "pose:wave@0.50"}));
}

// The attack gets a second prop, for the unmapped left hand, before Initialize makes the objects.
// That prop is skipped with a warning and its item stays empty, while the right-hand one hangs
// inactive under its bone until the clip plays.
TEST_F(GenericAnimationTest, PropsAreHeldByTheBoneOnlyWhileTheirClipPlays)
{
    preset->animations[0].equipItems.push_back({.bone = HumanBodyBones::LeftHand, .itemTemplate = sword});

    preset->animations[0].Initialize(animator);

    const Engine::GameObject* prop = preset->animations[0].equipItems[0].item.Get();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->transform().parent(), character.transform().Find("Hips/Spine/RightHand"));
    EXPECT_EQ(prop->transform().localPosition(), (Engine::Vector3{0.0f, 0.1f, 0.0f}));
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_FALSE(preset->animations[0].equipItems[1].item);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              Strings{"AnimationPreset 'attack': a prop for bone 17 of 'Character' has no bone; it is left out."});

    engine.Step();
    Play("attack");
    EXPECT_TRUE(prop->activeSelf());
    engine.StepFrames(kFramesPastAll);
    EXPECT_FALSE(prop->activeSelf());
}

// One row of the clock test. At time scale 0 the animator stands still, so the hit at 0.4 s is
// absent after 0.5 s; the finish at 0.8 s of real time still comes and reports the hit itself.
struct ClockCase {
    const char* name;
    double timeScale;
    Strings halfway;  // after kFramesToAttackHit frames
};

class GenericAnimationClockTest : public GenericAnimationTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(GenericAnimationClockTest, ClipFinishesAfterItsLengthInRealTime)
{
    engine.Step();
    Engine::Time::timeScale = GetParam().timeScale;
    Play("attack");

    engine.StepFrames(kFramesToAttackHit);
    EXPECT_EQ(journal, GetParam().halfway);
    engine.StepFrames(kFramesPastAll - kFramesToAttackHit);

    EXPECT_EQ(journal, (Strings{"play:attack", "hit:attack", "done:attack"}));
}

INSTANTIATE_TEST_SUITE_P(Clocks, GenericAnimationClockTest,
                         testing::Values(ClockCase{"Running", 1.0, {"play:attack", "hit:attack"}},
                                         ClockCase{"Paused", 0.0, {"play:attack"}}),  // the hit event waits
                         [](const auto& info) { return std::string(info.param.name); });

// Destroying the character takes the prop with it, since the prop is a child of its hand bone. The
// scheduled finish must then run neither action.
TEST_F(GenericAnimationTest, CharacterDestroyedMidClipNeverCompletes)
{
    preset->animations[0].Initialize(animator);
    engine.Step();
    Play("attack");
    engine.StepFrames(5);

    Engine::Destroy(character);
    engine.StepFrames(kFramesPastAll);

    EXPECT_EQ(journal, (Strings{"play:attack"}));
    EXPECT_FALSE(preset->animations[0].equipItems[0].item);
}

}  // namespace
