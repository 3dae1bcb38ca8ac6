#include "game/trade/table/DraggableCard.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/LayerMask.h"
#include "engine/world/Screen.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/table/CardFan.h"
#include "tests/game/trade/battle/BattleWorld.h"
#include "tests/game/trade/table/TableWorld.h"

namespace GameTests {
namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr int kClickerLayer = 13;
constexpr float kScreenSide = 1024;

// A hand of three upright in front of an orthographic camera that sees two world units across a square screen, so
// a world point (x, y) on the fan's plane is the screen point (512 + 512 x, 512 + 512 y), exactly. The clicker
// surface is the fan's plane; the fan stands at the origin with its local x toward the camera and its local y up,
// the middle card a thousandth in front of the origin.
class DragRig {
public:
    DragRig(Engine::TestEngine& engine, const TableTemplates& templates)
        : engine(engine), fan(AddFan(engine, templates, Engine::Quaternion::Euler(0, 90, 0)))
    {
        Engine::Screen::SetResolution(static_cast<int>(kScreenSide), static_cast<int>(kScreenSide));
        Engine::LayerMask::SetLayerName(kClickerLayer, Game::DraggableCard::kClickerLayerName);
        Engine::GameObject& eye = engine.CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 0, -10});
        auto& camera = eye.AddComponent<Engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 1;
        camera.cullingMask = ~(1 << kClickerLayer);
        Engine::GameObject& clicker = engine.CreateObject("CardClicker");
        clicker.layer = kClickerLayer;
        auto& surface = clicker.AddComponent<Engine::BoxCollider>();
        surface.size = {10, 10, 0.001f};
        surface.isTrigger = true;  // as the scene's: a dropped card falls through it
        fan.yRotation = -90;       // faces the camera
        fan.listGapDistance = 0.5f;
    }

    static Vector2 ScreenPoint(float x, float y) { return {kScreenSide / 2 * (1 + x), kScreenSide / 2 * (1 + y)}; }

    // Press the middle card, move the pointer to the fan's local y `y`, hold a moment and release there.
    void Drag(float y)
    {
        Engine::InputInjector::MouseDown(0, ScreenPoint(0, 0));
        engine.Step();
        Engine::InputInjector::MouseMove(ScreenPoint(0, y));
        engine.StepFrames(3);
        Engine::InputInjector::MouseUp(0, ScreenPoint(0, y));
        engine.Step();
    }

    [[nodiscard]] Game::DraggableCard& Card(std::size_t index) const
    {
        return *fan.list.at(index)->GetComponent<Game::DraggableCard>();
    }

    [[nodiscard]] int EnabledColliders() const
    {
        int enabled = 0;
        for (const auto& view : fan.list)
            enabled += view->GetComponentInChildren<Engine::BoxCollider>()->enabled ? 1 : 0;
        return enabled;
    }

    Engine::TestEngine& engine;
    Game::CardFan& fan;
};

struct ReleaseCase {
    const char* name;
    float y;  // the fan's local y at the release
    bool played;
};

class DraggableCardRelease : public testing::TestWithParam<ReleaseCase> {
protected:
    TableWorld world;
    DragRig rig{world.engine, world.templates};
};

TEST_P(DraggableCardRelease, PastThePlayLineTheCardIsPlayedElseItReturns)
{
    rig.fan.List(world.Hand({"Embercub", "Ripplet", "Sproutling"}), false, false);
    ASSERT_TRUE(world.UntilLaidOut(rig.fan));
    Game::DraggableCard& card = rig.Card(1);
    const Vector3 start = card.transform().position();
    ASSERT_NEAR(start.x, 0, 1e-6);

    Engine::InputInjector::MouseDown(0, DragRig::ScreenPoint(0, 0));
    world.engine.Step();
    ASSERT_TRUE(card.dragging);
    EXPECT_EQ(rig.EnabledColliders(), 0);  // no other card takes the press meanwhile
    Engine::InputInjector::MouseMove(DragRig::ScreenPoint(0, GetParam().y));
    world.engine.StepFrames(3);
    // The card follows the pointer on the surface, lifted toward the camera.
    EXPECT_FLOAT_EQ(card.transform().localPosition().y, GetParam().y);
    EXPECT_NEAR(card.transform().position().z, start.z - card.cameraDistance, 1e-5);
    Engine::InputInjector::MouseUp(0, DragRig::ScreenPoint(0, GetParam().y));
    world.engine.Step();

    EXPECT_FALSE(card.dragging);
    EXPECT_EQ(card.played, GetParam().played);
    if (GetParam().played) {
        EXPECT_TRUE(card.rb->useGravity);
        EXPECT_FALSE(card.rb->isKinematic);
        EXPECT_TRUE(card.cardCollider->enabled);
        world.engine.StepFrames(30);
        EXPECT_LT(card.transform().position().y, GetParam().y - 0.5f);  // it falls
    } else {
        EXPECT_EQ(rig.EnabledColliders(), 3);
        world.engine.StepFrames(90);
        EXPECT_NEAR(Vector3::Distance(card.transform().position(), start), 0, 1e-3);
        EXPECT_NEAR(card.transform().localScale().x, rig.fan.cardScale, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, DraggableCardRelease,
                         testing::Values(ReleaseCase{"BeforeTheLine", 0.24f, false},
                                         ReleaseCase{"OnTheLine", 0.25f, true}, ReleaseCase{"Beyond", 0.6f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DraggableCardTest, APressIsIgnoredWhileDraggingIsOff)
{
    TableWorld world;
    DragRig rig(world.engine, world.templates);
    rig.fan.List(world.Hand({"Embercub", "Ripplet", "Sproutling"}), false, false);
    ASSERT_TRUE(world.UntilLaidOut(rig.fan));
    Game::DraggableCard::canDrag() = false;
    const Vector3 start = rig.Card(1).transform().position();
    rig.Drag(0.6f);
    EXPECT_FALSE(rig.Card(1).clicked);
    EXPECT_FALSE(rig.Card(1).played);
    EXPECT_EQ(rig.EnabledColliders(), 3);
    EXPECT_EQ(rig.Card(1).transform().position(), start);
}

TEST(DraggableCardTest, SwitchingDraggingOffTakesTheCollidersOfUnplayedCardsOnly)
{
    TableWorld world;
    DragRig rig(world.engine, world.templates);
    rig.fan.List(world.Hand({"Embercub", "Ripplet", "Sproutling"}), false, false);
    ASSERT_TRUE(world.UntilLaidOut(rig.fan));
    rig.Drag(0.6f);
    ASSERT_TRUE(rig.Card(1).played);
    Game::DraggableCard::onSetDraggable().Raise(true);
    EXPECT_EQ(rig.EnabledColliders(), 3);
    Game::DraggableCard::onSetDraggable().Raise(false);
    EXPECT_EQ(rig.EnabledColliders(), 1);  // the played card keeps its collider, to lie on the table
    EXPECT_TRUE(rig.Card(1).cardCollider->enabled);
}

// The battle takes the card it is given: its instance leaves the hand for the table, and the overlay's play hint
// shows while the card is past the line and goes with it.
TEST(DraggableCardTest, ADroppedCardGoesToTheBattleAndTheHintFollowsTheLine)
{
    BattleWorld battle;
    for (const char* name : {"Embercub", "Ripplet", "Sproutling"}) {
        battle.cards.Own(name, false, false);
        battle.AddToPack(name);
    }
    const TableTemplates templates = RegisterTableTemplates();
    DragRig rig(battle.engine, templates);
    Game::TradingGame& game = battle.Start();
    ASSERT_TRUE(battle.UntilPlayerTurn());
    ASSERT_EQ(game.playerCards.size(), 3u);
    rig.fan.List(game.playerCards, false, false);
    ASSERT_TRUE(UntilLaidOut(battle.engine, rig.fan));
    const auto dropped = game.playerCards[1].cardInstanceData;

    Engine::InputInjector::MouseDown(0, DragRig::ScreenPoint(0, 0));
    battle.engine.Step();
    Engine::InputInjector::MouseMove(DragRig::ScreenPoint(0, 0.4f));
    battle.engine.StepFrames(2);
    EXPECT_TRUE(battle.overlay.Saw("PlayCard(true)"));
    EXPECT_FALSE(battle.overlay.Saw("PlayCard(false)"));
    Engine::InputInjector::MouseUp(0, DragRig::ScreenPoint(0, 0.4f));
    battle.engine.Step();

    EXPECT_TRUE(battle.overlay.Saw("PlayCard(false)"));
    EXPECT_FALSE(HoldsInstance(game.playerCards, dropped));
    EXPECT_TRUE(HoldsInstance(game.playerOfferedCards, dropped));
    ASSERT_EQ(game.playerOfferedCardObjects.size(), 1u);
    EXPECT_EQ(game.playerOfferedCardObjects[0].Get(), &rig.Card(1).gameObject());
}

}  // namespace
}  // namespace GameTests
