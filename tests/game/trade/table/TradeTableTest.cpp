/*
 * Checks the trade table through the calls a battle makes on it: laying the opponent's cards,
 * gliding and animating the hands, filling and clearing the fans, dragging and zooming. The
 * fixture wires a real table component to plain scene objects, while `TableWorld` supplies the
 * engine, the card content and the templates. Tests call the table and then step frames where the
 * effect takes game time, as falls, glides and fan layouts do. Sixty frames make one second on the
 * fake clock, and the frame counts below are worked out from that.
 */
#include "game/trade/table/TradeTable.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/anim/AnimatorConditionMode.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerParameterType.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/world/ParticleSystem.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/view/Card.h"
#include "game/foundation/motion/ZoomCard.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/table/CardBackFan.h"
#include "game/trade/table/DraggableCard.h"
#include "tests/game/trade/table/TableWorld.h"

namespace GameTests {
namespace {

using Engine::Vector3;
using Side = Game::ITradeTableView::Side;
using HandPose = Game::ITradeTableView::HandPose;

// Tolerance for positions and scales that should be exact but for float rounding; the values that
// depend on physics or on frame timing use wider ones.
constexpr float kNear = 1e-4f;

// A table: a thick static top whose surface is y = 0, two drop points a unit above it, the opponent's card parent,
// the zoom pose, the player's hand model with a rest pose at the origin and the other poses a unit along x, y and z.
class TradeTableTest : public testing::Test {
protected:
    TradeTableTest()
    {
        Engine::GameObject& top = engine.CreateObject("Table");
        // The box is 1 high and centred at -0.5, so its upper face lies at -0.5 + 0.5 = 0. The
        // resting height of a fallen card is measured from there.
        top.transform().SetPosition({0, -0.5f, 0});
        top.AddComponent<Engine::BoxCollider>().size = {10, 1, 10};
        for (float x : {-0.5f, 0.5f}) {
            Engine::GameObject& point = engine.CreateObject("DropPoint");
            point.transform().SetPosition({x, 1, 0});
            point.transform().SetRotation(Engine::Quaternion::Euler(90, 0, 0));  // face up, lying flat
            table.enemyCardDropPoints.emplace_back(point.transform());
        }
        table.enemyCardParent = engine.CreateObject("EnemyCards").transform();
        Engine::GameObject& zoom = engine.CreateObject("ZoomPosition");
        zoom.CreateChild("ZoomHolder");
        table.zoomPosition = zoom.transform();
        table.cardTemplate = world.templates.card;
        table.cardTemplateAlt = world.templates.cardAlt;
        table.playerHand = engine.CreateObject("PlayerHand").transform();
        // Each pose differs from the others along one axis, so the hand's final position alone
        // tells which pose a glide went to.
        table.playerHandPos = Pose("Rest", {0, 0, 0});
        table.playerRequestHandPos = Pose("Request", {1, 0, 0});
        table.playerAcceptHandPos = Pose("Accept", {0, 1, 0});
        table.playerClearHandPos = Pose("Clear", {0, 0, 1});
        engine.Step();
    }

    Engine::Ref<Engine::Transform> Pose(const char* name, Vector3 at)
    {
        Engine::GameObject& pose = engine.CreateObject(name);
        pose.transform().SetPosition(at);
        return pose.transform();
    }

    // An offer of a fresh "Starter" card for drop point 1, the second one, at x = 0.5. Using the
    // second point shows that the index is honoured, since a table that took the first would lay
    // the card at x = -0.5. The flags for new, needed and alternative cards keep their defaults
    // unless a test sets them.
    Game::ITradeTableView::EnemyCard Offer(const char* name)
    {
        Game::ITradeTableView::EnemyCard offer;
        offer.card = world.Hand({name}).front();
        offer.pack = Game::CardGameManager::selectedPacket();
        offer.dropPoint = 1;
        return offer;
    }

    // The order of these members matters: `engine` refers into `world`, and `table` is created
    // through `engine`. The constructor body then finds the table in place and fills in its fields
    // before the first frame runs.
    TableWorld world;
    Engine::TestEngine& engine = world.engine;
    Game::TradeTable& table = engine.CreateObject("TradeTable").AddComponent<Game::TradeTable>();
};

// ---- The opponent's table cards ---------------------------------------------------------------------------------

TEST_F(TradeTableTest, AnOfferedCardFallsFromItsDropPointOntoTheTable)
{
    const Game::ITradeTableView::EnemyCard offer = Offer("Embercub");
    // Laid during a frame, as the battle's delayed steps lay them: what is added to it wakes at once.
    Engine::GameObject* view = nullptr;
    // The callback runs in the step below, not here. It captures `view` and `offer` by reference,
    // which holds because that step happens while both are still in scope.
    Game::CInvoker::InvokeDelayed([&] { view = table.SpawnEnemyCard(offer); }, 0, "");
    engine.Step();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform().parent(), table.enemyCardParent.Get());
    // The card must still be at the height of its drop point after the frame that laid it. The
    // fall is checked further down, once more frames have run.
    EXPECT_NEAR(Vector3::Distance(view->transform().position(), {0.5f, 1, 0}), 0, kNear);
    EXPECT_NEAR(view->transform().lossyScale().x, Game::TradingGame::kEnemyCardScale, kNear);
    const auto* card = view->GetComponent<Game::Card>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->instance, offer.card.cardInstanceData);
    EXPECT_EQ(card->metaData->name, "Embercub");
    const auto* body = view->GetComponent<Engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The template's body is kinematic and would hang in the air, so the spawn has to switch this
    // copy over to gravity.
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(body->isKinematic);
    ASSERT_NE(view->GetComponent<Game::ZoomCard>(), nullptr);
    EXPECT_TRUE(view->GetComponent<Game::ZoomCard>()->enabled);  // wired before it woke
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();

    engine.StepFrames(180);  // 3 s: it has landed and come to rest
    // A card at rest has its centre half its thickness above the table. The unscaled thickness is
    // 0.012, so at a scale of 1 the centre would be at 0.006; the enemy card scale multiplies
    // that.
    const float halfThickness = Game::TradingGame::kEnemyCardScale * 0.012f / 2;
    EXPECT_NEAR(view->transform().position().y, halfThickness, 0.005f);
    // It must come down where it was dropped, without sliding or tipping away from x = 0.5.
    EXPECT_NEAR(view->transform().position().x, 0.5f, 0.01f);
    EXPECT_LT(body->velocity().magnitude(), 0.01f);
}

TEST_F(TradeTableTest, ANeededNewCardShowsItsBannerGlowAndBorder)
{
    Game::ITradeTableView::EnemyCard offer = Offer("Ripplet");
    offer.isNew = true;
    offer.alternative = true;
    offer.neededForSet = true;
    offer.setBannerText = "2/3 Set";
    Engine::GameObject* view = table.SpawnEnemyCard(offer);
    ASSERT_NE(view, nullptr);
    const auto* card = view->GetComponent<Game::Card>();
    // This reference is set on the alternative look and null on the ordinary one, as the plain
    // card below shows, so it tells which template was copied.
    EXPECT_NE(card->cardColourImage.Get(), nullptr);  // the alternative template
    EXPECT_TRUE(card->needCardBorder->isPlaying());
    EXPECT_TRUE(card->newCardOverlay->activeSelf());
    EXPECT_TRUE(card->cardAddedSetBanner->activeSelf());
    EXPECT_TRUE(card->needItGlow->activeSelf());
    EXPECT_EQ(card->cardAddedSetBanner->GetComponentInChildren<Engine::Text>(true)->text, "2/3 Set");

    // A second card with the default flags shows that the border, banner and glow come from the
    // offer and are not simply on in the template.
    Engine::GameObject* plain = table.SpawnEnemyCard(Offer("Sparkit"));
    const auto* other = plain->GetComponent<Game::Card>();
    EXPECT_EQ(other->cardColourImage.Get(), nullptr);
    EXPECT_FALSE(other->needCardBorder->isPlaying());
    EXPECT_FALSE(other->cardAddedSetBanner->activeSelf());
    EXPECT_FALSE(other->needItGlow->activeSelf());
}

TEST_F(TradeTableTest, WithoutDropPointsThereIsStillOne)
{
    EXPECT_EQ(table.DropPointCount(), 2);
    // With an empty list the count is held at one, so a caller that picks an index below the count
    // still has a range to pick from.
    table.enemyCardDropPoints.clear();
    EXPECT_EQ(table.DropPointCount(), 1);
}

// ---- Hand models ------------------------------------------------------------------------------------------------

TEST_F(TradeTableTest, AGlideMovesTheHandLinearlyAndEndsOnceOnTime)
{
    int ended = 0;
    table.GlideHand(Side::PLAYER, HandPose::REQUEST, 0.5f, true, [&ended] { ++ended; });
    // The glide lasts 0.5 s, or 30 frames, and covers 1 unit, so 15 frames bring it to x = 0.5.
    // One frame moves the hand about 0.033, so the tolerance of 0.07 allows for two frames of
    // difference.
    engine.StepFrames(15);  // 0.25 s of game time, give or take the frame the run starts in
    EXPECT_NEAR(table.playerHand->position().x, 0.5f, 0.07f);
    EXPECT_EQ(ended, 0);
    // This makes 35 frames in total, past the 30 the glide needs. The 30 frames after the checks
    // would reveal a callback that fires again.
    engine.StepFrames(20);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(Vector3::Distance(table.playerHand->position(), {1, 0, 0}), 0, kNear);
    engine.StepFrames(30);
    EXPECT_EQ(ended, 1);
}

TEST_F(TradeTableTest, ANewerGlideTakesTheHandOverAndTheOlderStillEnds)
{
    int olderEnded = 0;
    int newerEnded = 0;
    // The older glide would run for 60 frames. The newer one starts after 19 and needs 12, so at
    // frame 39 it is over while the older one is still counting down. The older callback must
    // arrive all the same, because whoever started that glide may be waiting for it.
    table.GlideHand(Side::PLAYER, HandPose::REQUEST, 1.0f, true, [&olderEnded] { ++olderEnded; });
    engine.StepFrames(19);
    table.GlideHand(Side::PLAYER, HandPose::ACCEPT, 0.2f, false, [&newerEnded] { ++newerEnded; });
    engine.StepFrames(20);
    EXPECT_EQ(newerEnded, 1);
    EXPECT_EQ(olderEnded, 0);
    engine.StepFrames(60);  // past the older glide's end: it no longer moves the hand
    EXPECT_EQ(olderEnded, 1);
    // The hand stays at the accept pose; had the older glide still been moving it, it would have
    // finished at (1, 0, 0).
    EXPECT_NEAR(Vector3::Distance(table.playerHand->position(), {0, 1, 0}), 0, kNear);
}

TEST_F(TradeTableTest, AGlideOfAHandThatIsGoneStillEnds)
{
    int ended = 0;
    table.GlideHand(Side::PLAYER, HandPose::CLEAR, 0.3f, false, [&ended] { ++ended; });
    engine.StepFrames(5);
    // The hand goes after 5 of the glide's 18 frames. The callback must not depend on the object
    // being there, or a step waiting for the glide's end would wait for good.
    Engine::Destroy(table.playerHand->gameObject());
    engine.StepFrames(30);
    EXPECT_EQ(ended, 1);
    table.GlideHand(Side::ENEMY, HandPose::REST, 0.3f, false, [&ended] { ++ended; });  // no opponent hand at all
    engine.StepFrames(30);
    EXPECT_EQ(ended, 2);
}

TEST_F(TradeTableTest, SlamsAndTriggersReachTheirAnimators)
{
    auto controller = std::make_shared<Engine::AnimatorController>("Hand");
    controller->AddParameter("Accept", Engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("Idle", 1.0f);
    // No transition leads to "Slam", so the hand can reach it only by being put into that state
    // directly. "Accepted" is reached from "Idle" through the trigger, which lets one controller
    // serve for both checks.
    controller->AddState("Slam", 1.0f);
    controller->AddState("Accepted", 1.0f);
    controller->AddTransition("Idle", "Accepted").AddCondition(Engine::AnimatorConditionMode::If, 0, "Accept");
    auto& hand = engine.CreateObject("HandRig").AddComponent<Engine::Animator>();
    hand.runtimeAnimatorController = controller;
    auto& buttons = engine.CreateObject("ButtonRig").AddComponent<Engine::Animator>();
    buttons.runtimeAnimatorController = controller;
    table.enemyHandAnim = hand;
    table.enemyButtonAnim = buttons;
    // Gives both animators a frame to start before they are told to do something; the step after
    // the calls lets them act on it.
    engine.Step();
    table.PlaySlam(Side::ENEMY);
    table.TriggerButtons(Side::ENEMY, "Accept");
    table.PlaySlam(Side::PLAYER);  // no animator: nothing
    engine.Step();
    EXPECT_TRUE(hand.GetCurrentAnimatorStateInfo(0).IsName("Slam"));
    EXPECT_TRUE(buttons.GetCurrentAnimatorStateInfo(0).IsName("Accepted"));
}

// ---- Hands, dragging and zoom -----------------------------------------------------------------------------------

TEST_F(TradeTableTest, ClearingTheHandsHidesAndEmptiesBothFans)
{
    Game::CardFan& fan = world.AddFan(TableWorld::TableRotation());
    auto& backs = engine.CreateObject("Backs").AddComponent<Game::CardBackFan>();
    backs.left = fan.left;
    backs.right = fan.right;
    backs.cardBackTemplate = world.templates.back;
    table.fan = fan;
    table.enemyCardFan = backs;
    // The two fans get different numbers of cards, 2 and 3, so mixing them up would show in the
    // sizes.
    table.ListHand(world.Hand({"Embercub", "Ripplet"}));
    table.FanEnemyBacks(3);
    ASSERT_TRUE(world.UntilLaidOut(fan));
    EXPECT_EQ(fan.list.size(), 2u);
    EXPECT_EQ(backs.list.size(), 3u);
    table.ClearHands();
    // Destroyed cards are gone once a frame has run. The fans are hidden by then, so the search
    // below takes in inactive objects too, or cards left under a fan would be missed.
    engine.Step();
    EXPECT_FALSE(fan.gameObject().activeSelf());
    EXPECT_FALSE(backs.gameObject().activeSelf());
    EXPECT_TRUE(fan.list.empty());
    EXPECT_TRUE(backs.list.empty());
    EXPECT_TRUE(Engine::FindObjectsOfType<Game::Card>(true).empty());
}

TEST_F(TradeTableTest, DraggingFollowsTheRules)
{
    Game::CardFan& fan = world.AddFan(TableWorld::TableRotation());
    table.fan = fan;
    table.ListHand(world.Hand({"Embercub", "Ripplet"}));
    ASSERT_TRUE(world.UntilLaidOut(fan));
    // Dragging depends on a static flag and on the collider of each card in the fan, and the two
    // have to change together. Switching off first and then on checks both directions, whatever
    // state the layout left behind.
    table.SetDraggable(false);
    EXPECT_FALSE(Game::DraggableCard::canDrag());
    for (const auto& view : fan.list)
        EXPECT_FALSE(view->GetComponentInChildren<Engine::BoxCollider>()->enabled);
    table.SetDraggable(true);
    EXPECT_TRUE(Game::DraggableCard::canDrag());
    for (const auto& view : fan.list)
        EXPECT_TRUE(view->GetComponentInChildren<Engine::BoxCollider>()->enabled);
}

TEST_F(TradeTableTest, AZoomShowsTheUnderlayAndHidesTheHandAndTheTableCards)
{
    Game::CardFan& fan = world.AddFan(TableWorld::TableRotation());
    table.fan = fan;
    // Created inactive, so finding it active later is the work of `ShowZoom`.
    table.zoomUnderlay = engine.CreateObject("ZoomUnderlay", false);
    auto& camera = engine.CreateObject("CardCamera").AddComponent<Engine::Camera>();
    table.cardCamera = camera;
    table.ShowZoom(true);
    EXPECT_TRUE(table.zoomUnderlay->activeSelf());
    EXPECT_FALSE(fan.gameObject().activeSelf());
    // The cards on the table are hidden through their common parent, so their own active flags are
    // not touched by this switch.
    EXPECT_FALSE(table.enemyCardParent->gameObject().activeSelf());
    table.ShowZoom(false);
    EXPECT_FALSE(table.zoomUnderlay->activeSelf());
    EXPECT_TRUE(fan.gameObject().activeSelf());
    EXPECT_TRUE(table.enemyCardParent->gameObject().activeSelf());
    table.SetCardCameraDepth(2);
    EXPECT_FLOAT_EQ(camera.depth, 2);
}

}  // namespace
}  // namespace GameTests
