/*
 * Checks how FXManager's static calls turn templates into floating messages, emoji and speech
 * bubbles. The fixture gives the manager a camera, a canvas and small templates, and the tests
 * look at where a spawned object sits, which parent it has and what its labels say. Calls that
 * cannot spawn, for lack of a manager or of a list entry, return null and add no child, and the
 * engine's log is read for the reason.
 */
#include "game/trade/props/FXManager.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;
using Game::FXManager;

// Builds a template whose root has a RectTransform and the given number of labels; 0 gives a bare
// root, enough for emoji, which are told apart by name. The count is captured by value because the
// builder can run after this function has returned.
std::shared_ptr<Engine::Template> LabelledTemplate(const std::string& name, int labels)
{
    return Engine::Template::Register(name, [labels](Engine::GameObject& root) {
        Engine::RectTransform::Require(root);
        for (int i = 0; i < labels; ++i)
            Engine::UiKit::AddLabel(root, "Label" + std::to_string(i), "");
    });
}

// The effects of a scene: a camera at the origin looking along z, a 1000 x 2000 effects canvas, and templates.
class FXManagerTest : public testing::Test {
protected:
    FXManagerTest()
    {
        Engine::GameObject& cameraObject = engine.CreateObject("FXCamera");
        fx.fxCanvasCamera = cameraObject.AddComponent<Engine::Camera>();
        Engine::GameObject& canvasObject = engine.CreateObject("FXCanvas");
        Engine::RectTransform& canvas = Engine::RectTransform::Require(canvasObject);
        canvas.SetSizeDelta({1000, 2000});
        fx.fxCanvas = canvas;
        fx.fxTransform = canvas;
        fx.floatingMessage = LabelledTemplate("WorldNeed", 1);
        fx.floatingMessageUI = LabelledTemplate("CanvasNeed", 1);
        fx.speechBubble = LabelledTemplate("Bubble", 2);
        // Levels 1 and 3 get one emoji each, so the pick is certain; level 2 stays empty, which
        // the empty-list test relies on.
        fx.emojiLevel1 = {LabelledTemplate("Smile", 0)};
        fx.emojiLevel3 = {LabelledTemplate("Starstruck", 0)};
        engine.Step();
    }

    Engine::TestEngine engine;
    FXManager& fx = engine.CreateObject("FXManager").AddComponent<FXManager>();
    Engine::GameObject& parent = engine.CreateObject("Character");
};

TEST_F(FXManagerTest, ACanvasMessageOverTheViewportCentreLandsAtTheCanvasCentre)
{
    Engine::GameObject* need = FXManager::MakeFloatingMessageUI({0, 0, 5}, "NEED!", Engine::Color::red);
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(need->transform().parent(), fx.fxTransform.Get());
    // The point lies on the camera's axis, so its viewport position is (0.5, 0.5): 0.5 * 1000 -
    // 500 and 0.5 * 2000 - 1000 are both 0.
    EXPECT_EQ(need->transform().AsRectTransform()->anchoredPosition(), Engine::Vector2(0, 0));
    const Engine::Text& label = *need->GetComponentInChildren<Engine::Text>();
    EXPECT_EQ(label.text, "NEED!");
    EXPECT_EQ(label.color, Engine::Color::red);
}

TEST_F(FXManagerTest, ACanvasMessageMapsTheViewportToCanvasUnits)
{
    const Engine::Camera& camera = *fx.fxCanvasCamera.Get();
    const Vector3 point{1, -2, 5};
    const Vector3 viewport = camera.WorldToViewportPoint(point);
    Engine::GameObject* need = FXManager::MakeFloatingMessageUI(point, "NEED!");
    ASSERT_NE(need, nullptr);
    const Engine::Vector2 anchored = need->transform().AsRectTransform()->anchoredPosition();
    // The viewport runs from 0 to 1 across the view, while the anchored position counts from the
    // canvas centre: hence times the size, less half of it.
    EXPECT_FLOAT_EQ(anchored.x, viewport.x * 1000 - 500);
    EXPECT_FLOAT_EQ(anchored.y, viewport.y * 2000 - 1000);
    // The signs guard against a mirrored axis, which the formula alone would miss because it uses
    // the same camera's result: the point is right of the view axis and below it.
    EXPECT_GT(anchored.x, 0);
    EXPECT_LT(anchored.y, 0);
}

TEST_F(FXManagerTest, AWorldMessageStandsAtItsPosition)
{
    Engine::GameObject* need = FXManager::MakeFloatingMessage({3, 1, 2}, "NEED!");
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(need->transform().position(), Vector3(3, 1, 2));
    EXPECT_EQ(need->GetComponentInChildren<Engine::Text>()->text, "NEED!");
}

TEST_F(FXManagerTest, EmojiComeFromTheirLevelsListAndOtherLevelsUseTheThird)
{
    Engine::GameObject* smile = FXManager::MakFloatingEmoji({0, 1, 0}, parent.transform(), 1);
    ASSERT_NE(smile, nullptr);
    EXPECT_EQ(smile->name, "Smile(Clone)");
    EXPECT_EQ(smile->transform().parent(), &parent.transform());
    EXPECT_EQ(smile->transform().localPosition(), Vector3(0, 1, 0));
    // Level 7 has no list of its own and falls back to the third, unlike speech, where level 4
    // gives nothing.
    Engine::GameObject* wow = FXManager::MakFloatingEmoji({0, 0, 0}, parent.transform(), 7);
    ASSERT_NE(wow, nullptr);
    EXPECT_EQ(wow->name, "Starstruck(Clone)");
}

TEST_F(FXManagerTest, AnEmptyEmojiListSpawnsNothingWithAWarning)
{
    EXPECT_EQ(FXManager::MakFloatingEmoji({0, 0, 0}, parent.transform(), 2), nullptr);
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_TRUE(
        engine.Log().Contains(Engine::LogType::Warning, "FXManager: the list of emoji is empty; nothing is spawned."));
}

TEST_F(FXManagerTest, ASpeechBubbleShowsItsTextInEveryLabel)
{
    Engine::GameObject* bubble = FXManager::MakeFloatingSpeech({0, 2, 0}, parent.transform(), std::string("Deal!"));
    ASSERT_NE(bubble, nullptr);
    // The bubble template has two labels, so setting just the first one found would fail here.
    for (const Engine::Text* label : bubble->GetComponentsInChildren<Engine::Text>())
        EXPECT_EQ(label->text, "Deal!");
    EXPECT_EQ(bubble->transform().localPosition(), Vector3(0, 2, 0));
}

TEST_F(FXManagerTest, SpeechByLevelTakesItsListAndNothingOutsideTheThree)
{
    // A single text leaves no choice, so the result can be compared exactly.
    fx.speechStage2 = {"Wow"};
    Engine::GameObject* bubble = FXManager::MakeFloatingSpeech({0, 0, 0}, parent.transform(), 2);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->GetComponentInChildren<Engine::Text>()->text, "Wow");
    EXPECT_EQ(FXManager::MakeFloatingSpeech({0, 0, 0}, parent.transform(), 4), nullptr);
    EXPECT_EQ(FXManager::MakeFloatingSpeech({0, 0, 0}, parent.transform(), 1), nullptr);  // the shipped lists are empty
    // The one child is the level 2 bubble; neither refused call left anything behind.
    EXPECT_EQ(parent.transform().childCount(), 1);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Warning,
                                      "FXManager: the list of speech texts is empty; nothing is spawned."));
}

// Stands outside the fixture, whose manager would make these calls succeed.
TEST(FXManagerAbsentTest, StaticCallsWithoutAManagerLogAndSpawnNothing)
{
    Engine::TestEngine engine;
    Engine::GameObject& parent = engine.CreateObject("Character");
    EXPECT_EQ(FXManager::MakeFloatingMessage({0, 0, 0}, "NEED!"), nullptr);
    EXPECT_EQ(FXManager::MakeFloatingMessageUI({0, 0, 0}, "NEED!"), nullptr);
    EXPECT_EQ(FXManager::MakFloatingEmoji({0, 0, 0}, parent.transform(), 1), nullptr);
    EXPECT_EQ(parent.transform().childCount(), 0);
    // Compares the complete list, so an extra or missing warning fails too; both kinds of message
    // log the same text.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              (std::vector<std::string>{"FXManager: no manager in the scene; a floating message is skipped.",
                                        "FXManager: no manager in the scene; a floating message is skipped.",
                                        "FXManager: no manager in the scene; an emoji is skipped."}));
}

}  // namespace
