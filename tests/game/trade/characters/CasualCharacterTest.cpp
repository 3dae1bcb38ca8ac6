/*
 * Drives a character through its sad, happy and crying reactions on a stepped engine and checks
 * the face, the tears, the animator state and how often the callback runs. The fixture builds a
 * controller whose reaction states start from triggers and end with an animation event. A reaction
 * call sets the face at once, while the animator follows on later frames, so the tests step the
 * engine before they read a state or count callbacks. Times are given as frame counts of a fixed
 * length.
 */
#include "game/trade/characters/CasualCharacter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Texture2D.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::CasualCharacter;

// At 0.02 s a frame, 50 frames make one second, which is how the frame counts below map to state
// lengths and callback times.
constexpr double kFrame = 0.02;

Engine::AnimationEvent Event(const char* method, const char* text = "")
{
    Engine::AnimationEvent event;
    event.functionName = method;
    event.stringParameter = text;
    return event;
}

// A character with its animator, a face plate, the tears and one face texture per expression name. Each reaction
// state ends with the end event; "Crying" lasts 3 s.
class CasualCharacterTest : public testing::Test {
protected:
    // The body runs after the member initialisers below, so the object, the animator and the
    // renderers already exist here. The closing step gives the finished setup one frame before a
    // test acts on it.
    CasualCharacterTest()
    {
        auto controller = std::make_shared<Engine::AnimatorController>("Character");
        controller->AddParameter("Animation", Engine::AnimatorControllerParameterType::Int);
        controller->AddState("Idle", 1, true);
        // No transition leads to this state, so a test can reach it only by having it played by
        // name.
        controller->AddState("Joyful Jump", 1);
        // Each reaction state shares its name with a trigger, and an any-state transition lets
        // that trigger start it from wherever the animator is. The event sits at normalized time
        // 1, the end of the state: 1 s for "Happy" and "Sad", 3 s for "Crying".
        for (const auto& [state, seconds] : std::map<std::string, float>{{"Happy", 1}, {"Sad", 1}, {"Crying", 3}}) {
            controller->AddParameter(state, Engine::AnimatorControllerParameterType::Trigger);
            controller->AddState(state, seconds);
            controller->AddEventAtNormalizedTime(state, 1, Event("OnAnimationFinished"));
            controller->AddAnyStateTransition(state).AddCondition(Engine::AnimatorConditionMode::If, 0, state);
        }
        animator.runtimeAnimatorController = controller;
        // The names come from the character's own lists, so whichever expression a reaction picks
        // has a texture here. The map from texture back to name lets Face() report the choice as
        // text.
        for (const std::vector<std::string>* names :
             {&character.sadExpressions, &character.cryingExpressions, &character.happyExpressions}) {
            for (const std::string& name : *names) {
                auto texture = std::make_shared<Engine::Texture2D>(4, 4);
                faces[texture.get()] = name;
                character.expressions.push_back(CasualCharacter::Expression{name, texture});
            }
        }
        plate.SetSharedMaterial(std::make_shared<Engine::Material>());
        tearsRenderer.SetSharedMaterial(std::make_shared<Engine::Material>());
        character.expressionPlate = plate;
        character.tears = tearsObject;
        engine.Step(kFrame);
    }

    // Parents the new object under the character. It relies on engine and object being constructed
    // already, because member initialisers call it.
    Engine::GameObject& Child(const char* name, bool active = true)
    {
        Engine::GameObject& made = engine.CreateObject(name, active);
        made.transform().SetParent(&object.transform(), false);
        return made;
    }

    // Return the expression name shown on the face plate, or "" for none.
    std::string Face()
    {
        // An unset texture gives an empty name, so a test sees "no face" as a plain mismatch and
        // not as a null access.
        const std::shared_ptr<Engine::Texture> shown = plate.material()->GetTexture(CasualCharacter::kFaceTexture);
        return shown ? faces[shown.get()] : std::string();
    }

    [[nodiscard]] float Clip() { return tearsRenderer.material()->GetFloat(CasualCharacter::kClipProperty); }
    [[nodiscard]] bool Plays(const char* state) const { return animator.GetCurrentAnimatorStateInfo(0).IsName(state); }

    // The order of these members matters: the engine must come first because the others are
    // created through it, and the object must precede the components and the Child() calls.
    // Destruction runs in reverse, so the engine goes last.
    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Customer");
    Engine::Animator& animator = object.AddComponent<Engine::Animator>();
    CasualCharacter& character = object.AddComponent<CasualCharacter>();
    Engine::MeshRenderer& plate = Child("Face").AddComponent<Engine::MeshRenderer>();
    // Starts inactive, so a test that finds it active knows the reaction switched it on.
    Engine::GameObject& tearsObject = Child("Tears", false);
    Engine::MeshRenderer& tearsRenderer = tearsObject.AddComponent<Engine::MeshRenderer>();
    std::map<const Engine::Texture*, std::string> faces;
};

// The callback must come once, from the end event at 1 s; the 100 frames run for 2 s to show that
// no second call follows it. The pose and the face are checked as a range and a prefix because the
// reaction may choose among several.
TEST_F(CasualCharacterTest, ASadReactionWithoutCryingShowsNoTears)
{
    int done = 0;
    character.DoSadReaction(false, [&] { ++done; });
    EXPECT_TRUE(Face().starts_with("angry") || Face().starts_with("shock")) << Face();
    EXPECT_GE(animator.GetInteger("Animation"), 0);
    EXPECT_LE(animator.GetInteger("Animation"), 12);
    engine.StepFrames(100, kFrame);
    EXPECT_FALSE(tearsObject.activeSelf());
    EXPECT_FALSE(character.isCrying());
    EXPECT_EQ(Clip(), 0);
    EXPECT_EQ(done, 1);  // at the end event only
}

TEST_F(CasualCharacterTest, AHappyReactionLaughs)
{
    int done = 0;
    character.DoHappyReaction([&] { ++done; });
    EXPECT_TRUE(Face().starts_with("laugh")) << Face();
    EXPECT_GE(animator.GetInteger("Animation"), 0);
    EXPECT_LE(animator.GetInteger("Animation"), 1);
    engine.Step(kFrame);
    EXPECT_TRUE(Plays("Happy"));
    engine.StepFrames(60, kFrame);
    EXPECT_EQ(done, 1);
}

// Crying reports twice: once on a real-time delay that falls between 1 s and 2.1 s, and once from
// the end event at 3 s. A caller must therefore expect two calls. The clip value rises evenly and
// reads 0.5 after 1 s, so it is full by 2 s. The crying flag outlives the animation and is cleared
// by Idle().
TEST_F(CasualCharacterTest, ACryingReactionCallsBackTwiceAndIdleDriesTheTears)
{
    int done = 0;
    character.DoSadReaction(true, [&] { ++done; });
    EXPECT_TRUE(Face().starts_with("cry")) << Face();
    EXPECT_EQ(animator.GetInteger("Animation"), 0);
    EXPECT_TRUE(tearsObject.activeSelf());
    EXPECT_TRUE(character.isCrying());
    engine.StepFrames(50, kFrame);  // 1 s
    EXPECT_NEAR(Clip(), 0.5f, 1e-4f);
    EXPECT_EQ(done, 0);
    engine.StepFrames(55, kFrame);  // 2.1 s: the real-time call; the tears are fully shown
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Clip(), 1);
    engine.StepFrames(50, kFrame);  // 3.1 s: the end event
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(character.isCrying());  // until Idle

    character.Idle();
    EXPECT_FALSE(tearsObject.activeSelf());
    EXPECT_FALSE(character.isCrying());
    engine.StepFrames(100, kFrame);
    EXPECT_TRUE(Plays("Idle"));
    EXPECT_EQ(done, 2);
}

// With the time scale at 0 the 105 frames still add up to 2.1 s of real time, enough for the
// delayed call. The tears advance on scaled time, so their clip value stays at 0.
TEST_F(CasualCharacterTest, WhilePausedTheCallbackStillComesOnRealTimeButTheTearsWait)
{
    Engine::Time::timeScale = 0;
    int done = 0;
    character.DoSadReaction(true, [&] { ++done; });
    engine.StepFrames(105, kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Clip(), 0);
}

// Destruction comes at 1 s, before either callback is due. The 200 frames after it cover 4 s,
// beyond both the delayed call and the end event, so a pending call that survived the object would
// be counted.
TEST_F(CasualCharacterTest, ACharacterDestroyedWhileCryingCallsNothingMore)
{
    int done = 0;
    character.DoSadReaction(true, [&] { ++done; });
    engine.StepFrames(50, kFrame);
    Engine::Destroy(object);
    engine.StepFrames(200, kFrame);
    EXPECT_EQ(done, 0);
}

// A name with no matching entry is ignored, so the face set before it stays.
TEST_F(CasualCharacterTest, AnUnknownExpressionLeavesTheFace)
{
    character.SetExpresion("laugh2");
    character.SetExpresion("yawn");
    EXPECT_EQ(Face(), "laugh2");
}

// AutoFill() rebuilds the slot lists from the children of each slot's root, in child order, which
// is why index 1 is "beanie". A list whose root is not set ends up empty, so the stale hair entry
// goes. RefreshStyle() then activates the piece whose name matches the style and hides the others;
// with no match the whole slot is hidden.
TEST_F(CasualCharacterTest, TheStyleShowsTheNamedPieceOfEachSlot)
{
    Engine::GameObject& hats = Child("Hats");
    for (const char* name : {"cap", "beanie", "crown"}) {
        Engine::GameObject& hat = engine.CreateObject(name);
        hat.transform().SetParent(&hats.transform(), false);
    }
    Engine::GameObject& shoes = Child("Shoes");
    Engine::GameObject& boots = engine.CreateObject("boots");
    boots.transform().SetParent(&shoes.transform(), false);
    character.hatsAuto = hats.transform();
    character.shoesAuto = shoes.transform();
    character.hair.push_back(CasualCharacter::BodyPart{"stale", {}});

    character.AutoFill();
    EXPECT_TRUE(character.hair.empty());
    ASSERT_EQ(character.hats.size(), 3u);
    EXPECT_EQ(character.hats[1].name, "beanie");
    character.style.hat = "beanie";
    character.style.shoes = "sandals";
    character.RefreshStyle();
    EXPECT_FALSE(character.hats[0].part->activeSelf());
    EXPECT_TRUE(character.hats[1].part->activeSelf());
    EXPECT_FALSE(character.hats[2].part->activeSelf());
    EXPECT_FALSE(boots.activeSelf());  // no piece of that name
}

// The handler finds the method by the event's function name and returns whether it knew it, so
// "Dance" gives false. "PlayAnimation" takes the state name from the event's string parameter.
TEST_F(CasualCharacterTest, AnimationEventsReachTheirMethods)
{
    character.DoSadReaction(true);
    engine.Step(kFrame);  // the crying state takes its trigger
    EXPECT_TRUE(character.OnAnimationEvent(Event("Idle")));
    EXPECT_FALSE(character.isCrying());
    EXPECT_TRUE(character.OnAnimationEvent(Event("PlayAnimation", "Joyful Jump")));
    engine.Step(kFrame);
    EXPECT_TRUE(Plays("Joyful Jump"));
    EXPECT_FALSE(character.OnAnimationEvent(Event("Dance")));
}

}  // namespace
