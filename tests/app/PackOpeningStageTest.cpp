#include "app/PackOpeningStage.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"
#include "game/cards/opening/CardPacketOpener.h"
#include "game/cards/shop/CardPacket.h"
#include "game/cards/view/Card.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// The shop scene entered at the pack opening, over the game scene's managers, in one presentation.
class PackOpeningStageTest : public testing::TestWithParam<bool> {
protected:
    PackOpeningStageTest()
    {
        App::BuildGameScene();
        for (auto& record : Engine::FindObjectsOfType<Game::RemoteParameterManager>(true).front()->remoteParameters) {
            if (record.id == "isAlternativecards") record.boolValue = GetParam();
        }
        engine.Step();
        App::BuildShopScene();
        Engine::FindObjectsOfType<Game::SimpleStageManager>(true).front()->currentStageIndex =
            Game::SimpleStageManager::kPackOpeningStage;
        engine.StepFrames(30);  // the runner enters the opening; the overlay shows
        opener = Game::CardPacketOpener::instance.Get();
    }

    // The world position of the pack object `name` of the presentation's model.
    [[nodiscard]] Engine::Transform& Piece(const std::string& name) const
    {
        Game::CardPacket& model = GetParam() ? *opener->cardPacketAlt : *opener->cardPacket;
        return *model.transform().Find(name);
    }

    // Press at the screen's middle, drag `travel` pixels over ten frames and lift the finger.
    void Drag(Vector2 travel)
    {
        const Vector2 from(Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f);
        Engine::InputInjector::MouseDown(0, from);
        engine.Step();
        for (int i = 1; i <= 10; ++i) {
            const float part = static_cast<float>(i) / 10.0f;
            Engine::InputInjector::MouseMove({from.x + travel.x * part, from.y + travel.y * part});
            engine.Step();
        }
        Engine::InputInjector::MouseUp(0, {from.x + travel.x, from.y + travel.y});
        engine.Step();
    }

    Engine::TestEngine engine;
    Game::CardPacketOpener* opener = nullptr;
};

TEST_P(PackOpeningStageTest, TheDragPosesThePackAndTheOpeningThrowsItsWrapperOffAndLiftsTheCard)
{
    ASSERT_NE(opener, nullptr);
    const bool alternative = GetParam();
    const Engine::Transform& eye = *opener->cam;
    EXPECT_TRUE(eye.gameObject().GetComponent<Engine::Camera>() == Engine::Camera::main());
    // The pack the mode shows stands in front of the camera, facing it.
    const Game::CardPacket& shown = alternative ? *opener->cardPacketAlt : *opener->cardPacket;
    EXPECT_TRUE(shown.gameObject().activeInHierarchy());
    const Vector3 onScreen = Engine::Camera::main()->WorldToViewportPoint(shown.transform().position());
    EXPECT_NEAR(onScreen.x, 0.5f, 0.05f);
    EXPECT_NEAR(onScreen.y, 0.5f, 0.05f);
    EXPECT_GT(onScreen.z, 1.0f);

    const Engine::Transform& tearingHand = (alternative ? opener->handAnimatorAlt : opener->handAnimator)->transform();
    const float top = Piece("Top").localPosition().y;
    const float handX = tearingHand.localPosition().x;
    const float screen = static_cast<float>(alternative ? Engine::Screen::width() : Engine::Screen::height());
    Drag(alternative ? Vector2(0.175f * screen, 0) : Vector2(0, -0.175f * screen));  // half of the way
    ASSERT_NEAR(opener->maxOpen, 0.5f, 1e-4f);
    EXPECT_GT(Piece("Top").localPosition().y, top);  // the strip lifts as the tear runs
    EXPECT_GT(tearingHand.localPosition().x, handX);
    EXPECT_TRUE(opener->openingEffects[1].obj->activeInHierarchy());
    EXPECT_FALSE(opener->openingEffects[2].obj->activeInHierarchy());
    // The glows and sparks sit on the tear of the pack that shows.
    const Engine::Transform& effects = *opener->openingEffects[0].obj->transform().parent();
    EXPECT_NEAR(Vector3::Distance(effects.position(), Piece("TearAnchor").position()), 0.0f, 1e-4f);

    const float front = Piece("Front").localPosition().y;
    const Engine::Transform& card = (alternative ? opener->firstCardAlt : opener->firstCard)->transform();
    const float cardY = card.localPosition().y;
    Drag(alternative ? Vector2(0.2f * screen, 0) : Vector2(0, -0.2f * screen));  // a second press goes on from there
    ASSERT_TRUE(opener->opened);
    engine.StepFrames(45);  // "Opened" plays for 0.6 s
    EXPECT_LT(Piece("Front").localPosition().y, front - 1.0f);
    EXPECT_GT(card.localPosition().y, cardY);
    EXPECT_TRUE(card.gameObject().activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Presentations, PackOpeningStageTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Alternative") : "Vertical"; });

}  // namespace
