/*
 * Lays cards on a table, taps them through injected mouse clicks and checks how a card flies to
 * the pose in front of the camera and back. The fixture sets up the camera, the pose and the
 * remote switch that allows zooming, and records the zoom and unzoom events. AddCard builds a
 * card, and a frame has to run before it can be tapped. Tap clicks where the card appears on the
 * screen, and Land runs frames until no card is zooming. While a card is zoomed it holds a block
 * shared by the cards, so several tests check that this block is released.
 */
#include "game/foundation/motion/ZoomCard.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LogType.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Camera.h"
#include "game/foundation/motion/ZoomPose.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "tests/game/foundation/CardStandIns.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;
using Game::RemoteParameterManager;
using Game::ZoomCard;
using Game::ZoomPose;
using GameTests::FakeCard;

// Counts its enables less its disables: 1 for a behaviour that runs, 0 for one that is stopped.
class EnableBalance final : public Engine::Behaviour {
public:
    int balance = 0;

protected:
    void OnEnable() override { ++balance; }
    void OnDisable() override { --balance; }
};

// A card on the table: its box, an optional body, its fixed data and the zoom.
struct TableCard {
    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<ZoomCard> zoom;
    Engine::Ref<Engine::BoxCollider> collider;
    Engine::Ref<EnableBalance> balance;  // after the zoom, so it sees what a stopped zoom leaves behind
};

class ZoomCardTest : public testing::Test {
protected:
    ZoomCardTest()
    {
        ZoomPose::NameLayers();
        // The reader is shared by the whole class, and one test sets it to null, so it is set
        // again for each test.
        ZoomCard::SetCardReader(GameTests::ReadFakeCard);
        Engine::Physics::SetGravity(Vector3());  // cards lie still; their bodies' flags are what is checked
        RemoteParameterManager::RemoteParamterConfig allow;
        allow.id = allow.firebaseId = "allowCardZooming";
        allow.configType = RemoteParameterManager::ConfigType::BOOL;
        allow.boolValue = true;
        // The list holds this one entry, so the tests can flip the switch through
        // remoteParameters[0].
        parameters.remoteParameters = {allow};
        cameraObject.tag = "MainCamera";
        ZoomCard::onZoomCard().Connect(
            [this](const std::shared_ptr<Game::CardMetaData>& card, const std::shared_ptr<Game::CardInstanceData>&) {
                // The card is null when no reader is set; the mark records that the event was
                // still raised.
                zoomed.push_back(card ? card->name : "<none>");
            });
        ZoomCard::onUnzoomCard().Connect([this] { ++unzoomed; });
    }

    TableCard& AddCard(const std::string& name, const Vector3& position, bool withBody = false)
    {
        Engine::GameObject& object = engine.CreateObject(name);
        object.layer = ZoomPose::kCardLayer;
        object.transform().SetPosition(position);
        // The box and the pose are added only after the zoom, so no frame may run in between: a
        // zoom that starts without its box switches itself off, as the test with the bare object
        // shows.
        auto& zoom = object.AddComponent<ZoomCard>();
        auto& collider = object.AddComponent<Engine::BoxCollider>();
        // One unit wide, so the cards at x = -1 and x = 1 cover -1.5 to -0.5 and 0.5 to 1.5 and a
        // tap cannot hit both.
        collider.size = Vector3(1.0f, 1.4f, 0.02f);
        if (withBody) object.AddComponent<Engine::Rigidbody>();
        auto& data = object.AddComponent<FakeCard>();
        data.metaData->name = name;
        zoom.zoomPosition = pose;
        auto& balance = object.AddComponent<EnableBalance>();
        cards.push_back(TableCard{object, zoom, collider, balance});
        return cards.back();
    }

    // Lay out A on the left and B on the right, let them wake, and tap A.
    void LayTwoAndTapA(bool bodyOnA = false)
    {
        a = &AddCard("A", Vector3(-1, 0, 10), bodyOnA);
        b = &AddCard("B", Vector3(1, 0, 10));
        engine.Step();
        Tap(*a);
    }

    // Press and release the first mouse button at a screen point, over two frames.
    void TapAt(Engine::Vector2 point)
    {
        Engine::InputInjector::Click(point);
        engine.StepFrames(2);
    }
    void Tap(const TableCard& card)
    {
        // Uses the card's position at this moment, so a tap on a flying or zoomed card goes to
        // where it is now, not to its place on the table.
        const Vector3 point = camera.WorldToScreenPoint(card.object->transform().position());
        TapAt(Engine::Vector2(point.x, point.y));
    }
    // A point close to the corner of the screen, away from the cards.
    void TapEmptyTable() { TapAt(Engine::Vector2(5, 5)); }

    // Step until no card flies, for at most two seconds of frames.
    bool Land()
    {
        return engine.RunUntil(
            [this] {
                // The Ref is tested first because a test may have destroyed a card, whose entry
                // stays in the list. Landing is more than arriving: isZooming also stays true
                // while a zoom animation plays.
                for (const TableCard& card : cards)
                    if (card.zoom && card.zoom->isZooming()) return false;
                return true;
            },
            2);
    }

    // Must stay the first member, since the initialisers below create their objects through it,
    // one building on the other down to the pose.
    Engine::TestEngine engine;
    RemoteParameterManager& parameters = engine.CreateObject("RemoteParameters").AddComponent<RemoteParameterManager>();
    Engine::GameObject& cameraObject = engine.CreateObject("Camera");
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
    Engine::Transform& pose = ZoomPose::Create(camera);
    std::deque<TableCard> cards;  // stable: tests keep references to their cards
    TableCard* a = nullptr;       // the cards of LayTwoAndTapA
    TableCard* b = nullptr;
    std::vector<std::string> zoomed;  // the names raised by onZoomCard
    int unzoomed = 0;
};

TEST_F(ZoomCardTest, TapBringsTheCardToThePoseAndAnyTapPutsItBack)
{
    // This local reference hides the fixture's pointer `a`, which is set only by LayTwoAndTapA.
    TableCard& a = AddCard("A", Vector3(-1, 0, 10), true);
    engine.Step();
    // Saved before the tap, because the way back has to restore the rotation as well as the
    // position.
    const Engine::Quaternion startRotation = a.object->transform().rotation();

    Tap(a);
    EXPECT_EQ(zoomed, std::vector<std::string>{"A"});
    EXPECT_TRUE(a.zoom->clicked());
    EXPECT_TRUE(ZoomCard::blockZooming());
    // While it is zoomed the card gives up its box and its body is held still; both must come back
    // after the return.
    EXPECT_FALSE(a.collider->enabled);
    auto* body = a.object->GetComponent<Engine::Rigidbody>();
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    ASSERT_TRUE(Land());
    // The card hangs below the pose's first child, not on the pose itself, yet ends at the pose's
    // position.
    EXPECT_EQ(a.object->transform().parent(), pose.GetChild(0));
    EXPECT_EQ(a.object->transform().position(), pose.position());

    TapEmptyTable();
    ASSERT_TRUE(Land());
    EXPECT_EQ(a.object->transform().parent(), nullptr);
    EXPECT_EQ(a.object->transform().position(), Vector3(-1, 0, 10));
    EXPECT_EQ(a.object->transform().rotation(), startRotation);
    EXPECT_TRUE(a.collider->enabled);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(ZoomCard::blockZooming());
    EXPECT_FALSE(a.zoom->clicked());
    // One return raises one event, although the card passed through several frames on its way.
    EXPECT_EQ(unzoomed, 1);
}

TEST_F(ZoomCardTest, TapOnAnotherCardOnlyPutsTheZoomedOneBack)
{
    LayTwoAndTapA();
    ASSERT_TRUE(Land());

    // While A is zoomed the tap is spent on putting it back, even though it falls on B. The flag
    // of A is cleared at the tap, before the flight back has landed.
    Tap(*b);
    EXPECT_FALSE(a->zoom->clicked());
    EXPECT_FALSE(b->zoom->clicked());
    ASSERT_TRUE(Land());
    EXPECT_EQ(a->object->transform().position(), Vector3(-1, 0, 10));
    EXPECT_EQ(b->object->transform().position(), Vector3(1, 0, 10));
    EXPECT_EQ(zoomed, std::vector<std::string>{"A"});

    Tap(*b);  // with A back, the next tap zooms B
    EXPECT_TRUE(b->zoom->clicked());
    EXPECT_EQ(zoomed, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ZoomCardTest, SwitchedOffTapsDoNothingAndAZoomedCardStays)
{
    LayTwoAndTapA();
    ASSERT_TRUE(Land());

    // The switch is read when a tap comes in, so turning it off stops taps in both directions: B
    // does not zoom and A does not go back.
    parameters.remoteParameters[0].boolValue = false;
    Tap(*b);
    TapEmptyTable();
    ASSERT_TRUE(Land());
    EXPECT_TRUE(a->zoom->clicked());
    EXPECT_EQ(a->object->transform().position(), pose.position());
    EXPECT_EQ(unzoomed, 0);

    parameters.remoteParameters[0].boolValue = true;
    TapEmptyTable();
    ASSERT_TRUE(Land());
    EXPECT_FALSE(a->zoom->clicked());
    EXPECT_EQ(unzoomed, 1);
    // The tap on B made while the switch was off is lost, not kept for later.
    EXPECT_EQ(zoomed, std::vector<std::string>{"A"});
}

TEST_F(ZoomCardTest, FlightsRunOnGameTime)
{
    TableCard& a = AddCard("A", Vector3(-1, 0, 10));
    engine.Step();
    Engine::Time::timeScale = 0;
    Tap(a);
    engine.StepFrames(120);

    // The tap itself is accepted while the clock stands; just the flight waits, so two seconds of
    // frames leave the card where it was.
    EXPECT_TRUE(a.zoom->isZooming());
    EXPECT_EQ(a.object->transform().position(), Vector3(-1, 0, 10));  // the flight stands still
    Engine::Time::timeScale = 1;
    EXPECT_TRUE(Land());
    EXPECT_EQ(a.object->transform().position(), pose.position());
}

TEST_F(ZoomCardTest, AZoomAnimationHoldsTapsForItsLength)
{
    auto& animator = pose.gameObject().AddComponent<Engine::Animator>();
    // With an animator on the pose, landing goes on into an animation, and the card counts as
    // zooming until that is over too.
    animator.runtimeAnimatorController = ZoomPose::Controller();
    TableCard& a = AddCard("A", Vector3(-1, 0, 10));
    engine.Step();
    Tap(a);
    engine.StepFrames(40);  // landed after 0.5 s, then in the "Zoom" state

    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Zoom"));
    EXPECT_TRUE(a.zoom->isZooming());
    TapEmptyTable();  // 0.7 s in: held
    EXPECT_TRUE(a.zoom->clicked());
    // Counted from the tap: 2 + 40 frames make 0.7 s, the held tap adds 2 and these add 90, which
    // gives 134 frames or about 2.2 s.
    engine.StepFrames(90);  // 2.2 s in: free
    EXPECT_FALSE(a.zoom->isZooming());
    TapEmptyTable();
    EXPECT_FALSE(a.zoom->clicked());
}

TEST_F(ZoomCardTest, WithoutACardReaderTheZoomIsAnnouncedWithoutItsCardOnce)
{
    ZoomCard::SetCardReader(nullptr);
    TableCard& a = AddCard("A", Vector3(-1, 0, 10));
    engine.Step();
    Tap(a);
    ASSERT_TRUE(Land());
    TapEmptyTable();
    ASSERT_TRUE(Land());
    // A second zoom, to show that the event is raised again while the warning is not.
    Tap(a);

    EXPECT_EQ(zoomed, (std::vector<std::string>{"<none>", "<none>"}));
    // Compares the whole list of warnings, so a repeated warning would fail here too.
    EXPECT_EQ(
        engine.Log().Messages(Engine::LogType::Warning),
        std::vector<std::string>{"ZoomCard: no card reader is set; a zoomed card is announced without its card."});
}

TEST_F(ZoomCardTest, ACardWithoutItsBoxIsAWiringFault)
{
    Engine::GameObject& object = engine.CreateObject("Bare");
    auto& zoom = object.AddComponent<ZoomCard>();
    // The pose is set, so the missing box alone must be enough to switch the zoom off.
    zoom.zoomPosition = pose;
    engine.Step();

    EXPECT_FALSE(zoom.enabled);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error,
                                      "ZoomCard on 'Bare' needs a box collider and a zoomPosition with a child; "
                                      "disabled."));
}

// How a card holding the block stops.
enum class Stop { DestroyZoomed, DestroyMidFlight, DeactivateMidFlight, DisableMidFlight, DeactivatePoseMidFlight };

struct StopCase {
    const char* name;
    Stop how;
    bool snapsBack;  // restored and announced, as a zoom-out ends
};

class ZoomCardStopTest : public ZoomCardTest, public testing::WithParamInterface<StopCase> {};

TEST_P(ZoomCardStopTest, AStoppedCardLetsAnotherZoomAfterwards)
{
    // A gets a body, because the checks below read its isKinematic without testing for null.
    LayTwoAndTapA(true);
    if (GetParam().how == Stop::DestroyZoomed) {
        ASSERT_TRUE(Land());
    } else {
        // With the two frames of the tap this makes 12 frames, or 0.2 s, so the card is still on
        // its way.
        engine.StepFrames(10);
        ASSERT_TRUE(a->zoom->isZooming());
    }
    const Engine::Ref<Engine::GameObject> aObject = a->object;
    switch (GetParam().how) {
        case Stop::DestroyZoomed:
        case Stop::DestroyMidFlight:
            Engine::Destroy(*a->object);
            break;
        case Stop::DeactivateMidFlight:
            a->object->SetActive(false);
            break;
        case Stop::DisableMidFlight:
            a->zoom->enabled = false;
            break;
        case Stop::DeactivatePoseMidFlight:
            pose.gameObject().SetActive(false);
            break;
    }
    engine.StepFrames(2);
    // The block belongs to no single card, so a card that stops without releasing it would keep
    // the others from zooming for good.
    EXPECT_FALSE(ZoomCard::blockZooming());
    EXPECT_EQ(unzoomed, GetParam().snapsBack ? 1 : 0);
    if (GetParam().snapsBack) {
        ASSERT_TRUE(aObject);
        EXPECT_EQ(a->object->transform().parent(), nullptr);
        EXPECT_EQ(a->object->transform().position(), Vector3(-1, 0, 10));
        EXPECT_TRUE(a->collider->enabled);
        EXPECT_FALSE(a->object->GetComponent<Engine::Rigidbody>()->isKinematic);
        // Neither flag may stay set, or the card would count as zoomed when it is switched on
        // again.
        EXPECT_FALSE(a->zoom->clicked());
        EXPECT_FALSE(a->zoom->isZooming());
    } else {
        EXPECT_FALSE(aObject);
    }
    // A full second, longer than the rest of the flight, so a flight that went on in secret would
    // raise a second event.
    engine.StepFrames(60);
    EXPECT_EQ(unzoomed, GetParam().snapsBack ? 1 : 0);  // the stopped flight never ends later

    // Needed where the pose was switched off, since B is about to fly to it; in the other cases it
    // changes nothing.
    pose.gameObject().SetActive(true);
    Tap(*b);
    EXPECT_TRUE(b->zoom->clicked());
    EXPECT_EQ(zoomed, (std::vector<std::string>{"A", "B"}));
    ASSERT_TRUE(Land());
    EXPECT_EQ(b->object->transform().position(), pose.position());
    // A destroyed card cannot be tapped again, so those two cases end here.
    if (!GetParam().snapsBack) return;

    TapEmptyTable();  // B goes back; then the card that was stopped zooms as before
    ASSERT_TRUE(Land());
    // Both switches are set whichever one the case had turned off; setting the other again has no
    // effect.
    a->object->SetActive(true);
    a->zoom->enabled = true;
    engine.Step();
    // The component was added after the zoom, so it shows whether stopping in the middle of a
    // flight upset the enabling of the rest of the object: 0 would mean it was never switched on
    // again, 2 that it was switched on twice.
    EXPECT_EQ(a->balance->balance, 1);
    Tap(*a);
    EXPECT_TRUE(a->zoom->clicked());
    EXPECT_EQ(zoomed, (std::vector<std::string>{"A", "B", "A"}));
}

// A destroyed card has nothing to put back and raises no unzoom event. A card that is merely
// switched off, or whose pose is, snaps back to the table and raises it once.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomCardStopTest,
                         testing::Values(StopCase{"DestroyedWhileZoomed", Stop::DestroyZoomed, false},
                                         StopCase{"DestroyedMidFlight", Stop::DestroyMidFlight, false},
                                         StopCase{"DeactivatedMidFlight", Stop::DeactivateMidFlight, true},
                                         StopCase{"DisabledMidFlight", Stop::DisableMidFlight, true},
                                         StopCase{"PoseDeactivatedMidFlight", Stop::DeactivatePoseMidFlight, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
