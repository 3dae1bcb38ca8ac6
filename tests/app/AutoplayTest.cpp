#include "app/Autoplay.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/SceneUi.h"
#include "app/SceneWorld.h"
#include "app/WindowInput.h"
#include "device/DesktopMediationSdk.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LogType.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/IMouseHandler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RenderMode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"
#include "tests/support/TestEngine.h"

namespace {

using App::Autoplay;
using App::DragObject;
using App::FingerPhase;
using App::PlanStep;
using App::TapButton;
using App::TapObject;
using Engine::UiKit::Anchor;
using Strings = std::vector<std::string>;

const Strings kLabels{"Buy pack", "Pick booster", "Open pack", "Continue", "Collect"};

std::vector<PlanStep> ButtonPlan()
{
    std::vector<PlanStep> plan;
    for (const std::string& label : kLabels)
        plan.emplace_back(TapButton{label});
    return plan;
}

// A screen with one button whose label walks through a round's labels as it is clicked, as the game's screens do.
class PlayerScreen : public testing::Test {
protected:
    PlayerScreen()
    {
        root = &App::SceneUi::CreateCanvas("Screen").gameObject();
        button = &Engine::UiKit::AddButton(*root, "Next", kLabels[0]);
        Engine::UiKit::Place(*button, Anchor::MiddleCenter, {400, 120});
        button->onClick.AddListener([this] {
            pressed.push_back(Label().text);
            Label().text = kLabels[++clicks % kLabels.size()];
        });
        engine.StepFrames(2);
    }

    Engine::Text& Label() { return *button->gameObject().GetComponentInChildren<Engine::Text>(); }

    // Run the player frame by frame for `seconds` of virtual real time or until it is done or stuck.
    void Play(Autoplay& player, double seconds)
    {
        for (double t = 0; t < seconds && !player.Done() && !player.Stuck(); t += Engine::TestEngine::kFrameSeconds) {
            engine.Step();
            player.Step(Engine::Time::realtimeSinceStartup());
        }
    }

    Engine::TestEngine engine;
    Engine::GameObject* root = nullptr;
    Engine::Button* button = nullptr;
    Strings pressed;
    std::size_t clicks = 0;
    int taps = 0;
    Autoplay::Tap tap = [this](Engine::Vector2 point) {
        ++taps;
        App::TapInjected(point);
    };
};

TEST_F(PlayerScreen, PlaysRoundsByWhatIsOnScreenAndStopsWithTheShopBack)
{
    Autoplay player(2, ButtonPlan(), tap);
    Play(player, 30);
    ASSERT_TRUE(player.Done());
    EXPECT_EQ(player.RoundsPlayed(), 2);
    Strings twoRounds = kLabels;
    twoRounds.insert(twoRounds.end(), kLabels.begin(), kLabels.end());
    EXPECT_EQ(pressed, twoRounds);
    EXPECT_EQ(taps, 10);
    EXPECT_EQ(Label().text, "Buy pack");  // the shop is back, and left alone
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Log),
              (Strings{"Autoplay: round 1 played", "Autoplay: round 2 played"}));
}

TEST_F(PlayerScreen, WaitsAPersonsReactionBeforeEachTap)
{
    Autoplay player(1, ButtonPlan(), tap);
    const double start = Engine::Time::realtimeSinceStartup();
    player.Step(start);
    for (int frame = 0; frame < 18 && taps == 0; ++frame) {  // 0.3 s: before the reaction time
        engine.Step();
        player.Step(Engine::Time::realtimeSinceStartup());
    }
    EXPECT_EQ(taps, 0);
    engine.StepFrames(4);
    player.Step(Engine::Time::realtimeSinceStartup());  // 0.37 s
    EXPECT_EQ(taps, 1);
}

TEST_F(PlayerScreen, ACoveredButtonIsNotSeenAndThePlayerGivesUpAfterItsPatience)
{
    Engine::GameObject& cover = App::SceneUi::CreateCanvas("Cover", 5).gameObject();
    App::SceneUi::AddBackdrop(cover, {0, 0, 0, 1});
    engine.Step();
    EXPECT_TRUE(App::VisibleButtons().empty());

    Autoplay player(1, ButtonPlan(), tap);
    Play(player, Autoplay::kPatienceSeconds + 1);
    EXPECT_TRUE(player.Stuck());
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              Strings{"Autoplay: no button \"Buy pack\" came on screen in 45 s; the player gives up"});
}

TEST_F(PlayerScreen, ANoticeIsAnsweredFirst)
{
    Engine::GameObject& popup = App::SceneUi::CreateCanvas("Popup", 5).gameObject();
    Engine::Button& accept = Engine::UiKit::AddButton(popup, "Accept", "Accept & Continue");
    Engine::UiKit::Place(accept, Anchor::TopCenter, {400, 120}, {0, -40});
    accept.onClick.AddListener([&popup, this] {
        pressed.push_back("accepted");
        popup.SetActive(false);
    });
    engine.Step();

    Autoplay player(1, ButtonPlan(), tap);
    Play(player, 30);
    ASSERT_TRUE(player.Done()) << testing::PrintToString(pressed);
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(pressed.front(), "accepted");
    EXPECT_EQ(pressed.size(), kLabels.size() + 1);
}

// The VIP card offer that can cover the shop on a visit is declined, and the round goes on below it.
TEST_F(PlayerScreen, AnOfferCoveringTheShopIsDeclined)
{
    Engine::GameObject& offer = App::SceneUi::CreateCanvas("UIVIPOffer", 15).gameObject();
    App::SceneUi::AddBackdrop(offer, {0, 0, 0, 0.65f});
    Engine::Button& decline = Engine::UiKit::AddButton(offer, "LoseIt", "No thanks");
    Engine::UiKit::Place(decline, Anchor::BottomCenter, {420, 120}, {0, 320});
    decline.onClick.AddListener([&offer, this] {
        pressed.push_back("declined");
        offer.SetActive(false);
    });
    engine.Step();

    Autoplay player(1, ButtonPlan(), tap);
    Play(player, 30);
    ASSERT_TRUE(player.Done()) << testing::PrintToString(pressed);
    EXPECT_EQ(pressed.front(), "declined");
    EXPECT_EQ(pressed.size(), kLabels.size() + 1);
}

// A rewarded video of the mediation network covers the screen: the player does not skip it, watches its countdown to
// the end, closes it and plays on.
TEST_F(PlayerScreen, AFullScreenAdIsWatchedToItsEndThenClosed)
{
    Device::DesktopMediationSdk network;
    network.init("key");
    engine.StepFrames(190);  // the start, then a video
    Strings ad;
    network.RewardedVideoRewarded.Connect([&ad](const auto&) { ad.emplace_back("rewarded"); });
    network.RewardedVideoClosed.Connect([&ad] { ad.emplace_back("closed"); });
    network.showRewardedVideo("RV_COLLECT");
    engine.Step();
    ASSERT_TRUE(network.IsAdShowing());

    Autoplay player(1, ButtonPlan(), tap);
    Play(player, Device::DesktopMediationSdk::kCountdownSeconds - 0.5);
    EXPECT_TRUE(network.IsAdShowing());  // neither the skip nor the screen under the ad was pressed
    EXPECT_TRUE(pressed.empty());
    Play(player, 30);
    ASSERT_TRUE(player.Done()) << testing::PrintToString(pressed);
    EXPECT_EQ(ad, (Strings{"rewarded", "closed"}));
    EXPECT_EQ(pressed, kLabels);
}

TEST_F(PlayerScreen, OnlyActiveInteractableLabelledButtonsAreVisible)
{
    Engine::Button& off = Engine::UiKit::AddButton(*root, "Off", "Off");
    Engine::UiKit::Place(off, Anchor::TopLeft, {200, 100});
    off.interactable = false;
    Engine::Button& hidden = Engine::UiKit::AddButton(*root, "Hidden", "Hidden");
    Engine::UiKit::Place(hidden, Anchor::TopRight, {200, 100});
    hidden.gameObject().SetActive(false);
    Engine::Button& bare = Engine::UiKit::AddButton(*root, "Bare");
    Engine::UiKit::Place(bare, Anchor::BottomLeft, {200, 100});
    engine.Step();

    const std::vector<App::VisibleButton> visible = App::VisibleButtons();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].label, "Buy pack");
}

TEST_F(PlayerScreen, APatternStepTapsTheButtonWhoseWholeLabelMatches)
{
    Engine::Button& price = Engine::UiKit::AddButton(*root, "Price", "150");
    Engine::UiKit::Place(price, Anchor::TopCenter, {300, 120}, {0, -200});
    price.onClick.AddListener([this] { pressed.push_back("price"); });
    Label().text = "Buy 10 packs";  // holds a number, but not as its whole label
    engine.Step();

    Autoplay player(1, {TapButton{"[0-9]+", true}}, tap);
    Play(player, 2);
    engine.StepFrames(2);  // the press and its release
    EXPECT_EQ(pressed, Strings{"price"});
}

// The battle's screens are drawn by a camera of their own, with their canvas in the world in front of it: the player
// finds a button where the camera shows it.
TEST_F(PlayerScreen, AButtonOfACanvasSeenThroughACameraIsTappedWhereItShows)
{
    root->SetActive(false);
    Engine::GameObject& cameraObject = engine.CreateObject("ScreensCamera");
    cameraObject.transform().SetPosition({30, 5, -40});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    Engine::Canvas& canvas = App::SceneUi::CreateCanvas("CameraScreen");
    canvas.renderMode = Engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = camera;
    canvas.planeDistance = 10;
    Engine::Button& collect = Engine::UiKit::AddButton(canvas.gameObject(), "Collect", "Collect");
    Engine::UiKit::Place(collect, Anchor::BottomRight, {300, 120}, {-60, 100});
    collect.onClick.AddListener([this] { pressed.push_back("collect"); });
    engine.StepFrames(2);

    const std::vector<App::VisibleButton> visible = App::VisibleButtons();
    ASSERT_EQ(visible.size(), 1u);
    // The button's middle, 210 and 160 reference pixels from the bottom right corner, on a screen scaled from it.
    const float scale = static_cast<float>(Engine::Screen::width()) / App::SceneUi::kReferenceSize.x;
    const float heightScale = static_cast<float>(Engine::Screen::height()) / App::SceneUi::kReferenceSize.y;
    ASSERT_NEAR(scale, heightScale, 0.01f);  // the test screen has the reference's proportions
    EXPECT_NEAR(visible[0].centre.x, static_cast<float>(Engine::Screen::width()) - 210 * scale, 1.0f);
    EXPECT_NEAR(visible[0].centre.y, 160 * scale, 1.0f);

    Autoplay player(1, {TapButton{"Collect"}}, tap);
    Play(player, 2);
    engine.StepFrames(2);  // the press and its release
    EXPECT_EQ(pressed, Strings{"collect"});
}

/// Records the taps released on its object.
class TapRecorder : public Engine::Behaviour, public Engine::IMouseHandler {
public:
    Strings* log = nullptr;
    void OnMouseUpAsButton() override { log->push_back(gameObject().name); }
};

// A camera ten units in front of a shelf that faces it; the shelf's collider sits on a child, as a model's does, and
// its rigid body makes the shelf the object taps reach.
class PlayerWorld : public testing::Test {
public:
    PlayerWorld()
    {
        Engine::GameObject& eye = engine.CreateObject("Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Engine::Camera>();
        shelf.AddComponent<Engine::Rigidbody>().isKinematic = true;
        shelf.CreateChild("Board").AddComponent<Engine::BoxCollider>().size = {2, 1, 0.5f};
        shelf.AddComponent<TapRecorder>().log = &tapped;
        engine.Step();
    }

    // Run the player frame by frame, for at most `frames` frames, until `done` holds (checked before each frame).
    void Play(Autoplay& player, int frames, const std::function<bool()>& done)
    {
        for (int frame = 0; frame < frames && !done(); ++frame) {
            engine.Step();
            player.Step(Engine::Time::realtimeSinceStartup());
        }
    }

    Engine::TestEngine engine;
    Engine::Camera* camera = nullptr;
    Engine::GameObject& shelf = engine.CreateObject("Shelf");
    Strings tapped;
    const Engine::Vector2 centre{Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f};
};

TEST_F(PlayerWorld, TapsAWorldObjectWhereItShowsAndTheTapReachesIt)
{
    Engine::GameObject& canvas = App::SceneUi::CreateCanvas("Screen").gameObject();
    Engine::Button& next = Engine::UiKit::AddButton(canvas, "Next", "Next");
    Engine::UiKit::Place(next, Anchor::BottomCenter, {400, 120}, {0, 100});
    next.onClick.AddListener([this] { tapped.push_back("Next"); });
    engine.Step();

    Autoplay player(1, {TapObject{"Shelf"}, TapButton{"Next"}}, [](Engine::Vector2 point) { App::TapInjected(point); });
    Play(player, 600, [&] { return player.Done() || player.Stuck(); });
    engine.StepFrames(2);
    EXPECT_TRUE(player.Done());
    EXPECT_EQ(tapped, (Strings{"Shelf", "Next"}));
}

TEST_F(PlayerWorld, AnObjectThatDoesNotComeLeavesThePlayerStuckNamingIt)
{
    shelf.SetActive(false);
    Autoplay player(1, {TapObject{"Shelf"}}, [](Engine::Vector2) {});
    Play(player, 60 * 46, [&] { return player.Stuck(); });
    EXPECT_TRUE(player.Stuck());
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              Strings{"Autoplay: no object \"Shelf\" came on screen in 45 s; the player gives up"});
}

// One finger event of a drag, and the frame it came after.
struct Touch {
    FingerPhase phase;
    Engine::Vector2 at;
    std::int64_t frame;
};

TEST_F(PlayerWorld, DragsFromAWorldObjectInEqualStepsOneAFrameAndThenGoesOn)
{
    Engine::GameObject& canvas = App::SceneUi::CreateCanvas("Screen").gameObject();
    Engine::Button& next = Engine::UiKit::AddButton(canvas, "Next", "Next");
    Engine::UiKit::Place(next, Anchor::BottomCenter, {400, 120}, {0, 100});
    engine.Step();

    std::vector<Touch> touches;
    std::vector<std::int64_t> taps;  // frames
    Autoplay player(
        1, {DragObject{"Shelf", {0.1f, -0.35f}, 10}, TapButton{"Next"}},
        [&taps](Engine::Vector2) { taps.push_back(Engine::Time::frameCount()); },
        [&touches](FingerPhase phase, Engine::Vector2 at) {
            touches.push_back({phase, at, Engine::Time::frameCount()});
        });
    Play(player, 600, [&] { return !taps.empty(); });

    ASSERT_EQ(touches.size(), 12u);
    EXPECT_EQ(touches.front().phase, FingerPhase::Down);
    EXPECT_NEAR(touches.front().at.x, centre.x, 0.5f);
    EXPECT_NEAR(touches.front().at.y, centre.y, 0.5f);
    const Engine::Vector2 travel(0.1f * static_cast<float>(Engine::Screen::width()),
                                 -0.35f * static_cast<float>(Engine::Screen::height()));
    for (std::size_t i = 1; i < touches.size(); ++i) {
        const float done = static_cast<float>(std::min<std::size_t>(i, 10)) / 10.0f;
        EXPECT_EQ(touches[i].phase, i < 11 ? FingerPhase::Move : FingerPhase::Up) << i;
        EXPECT_NEAR(touches[i].at.x, touches.front().at.x + travel.x * done, 0.01f) << i;
        EXPECT_NEAR(touches[i].at.y, touches.front().at.y + travel.y * done, 0.01f) << i;
        EXPECT_EQ(touches[i].frame, touches[i - 1].frame + 1) << i;  // one a frame
    }
    ASSERT_EQ(taps.size(), 1u);  // the round goes on once the finger is lifted
    EXPECT_GT(taps.front(), touches.back().frame);
}

// A drag that asks for a look first waits the reaction time and the look before the finger goes down.
struct LookCase {
    const char* name;
    double lookSeconds;
    double earliest;  // real seconds after the object came into sight
    double latest;
};

class PlayerLook : public PlayerWorld, public testing::WithParamInterface<LookCase> {};

TEST_P(PlayerLook, TheFingerGoesDownOnceTheObjectWasLookedAt)
{
    std::optional<double> downAt;
    Autoplay player(
        1, {DragObject{"Shelf", {0.3f, 0.12f}, 8, GetParam().lookSeconds}}, [](Engine::Vector2) {},
        [&downAt](FingerPhase phase, Engine::Vector2) {
            if (phase == FingerPhase::Down && !downAt) downAt = Engine::Time::realtimeSinceStartup();
        });
    const double start = Engine::Time::realtimeSinceStartup();
    for (int frame = 0; frame < 240 && !downAt; ++frame) {
        player.Step(Engine::Time::realtimeSinceStartup());
        engine.Step();
    }
    ASSERT_TRUE(downAt.has_value());
    EXPECT_GE(*downAt - start, GetParam().earliest);
    EXPECT_LT(*downAt - start, GetParam().latest);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerLook,
                         testing::Values(LookCase{"ReactionOnly", 0, 0.35, 0.4},
                                         LookCase{"TheFirstCardOfAPack", 0.6, 0.95, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records what the game reads of the pointer, frame by frame.
class PointerRecorder final : public Engine::Behaviour {
public:
    struct Frame {
        bool down;
        bool held;
        bool up;
        Engine::Vector3 position;
    };
    std::vector<Frame> frames;

protected:
    void Update() override
    {
        if (Engine::Input::GetMouseButtonDown(0) || Engine::Input::GetMouseButton(0) ||
            Engine::Input::GetMouseButtonUp(0)) {
            frames.push_back({Engine::Input::GetMouseButtonDown(0), Engine::Input::GetMouseButton(0),
                              Engine::Input::GetMouseButtonUp(0), Engine::Input::mousePosition()});
        }
    }
};

TEST_F(PlayerWorld, AnInjectedDragReachesTheGameAsAPressThatMovesAndIsReleased)
{
    auto& recorder = engine.CreateObject("Recorder").AddComponent<PointerRecorder>();
    Autoplay player(
        1, {DragObject{"Shelf", {0, -0.35f}, 10}}, [](Engine::Vector2) {}, App::DragInjected);
    Play(player, 600, [&] { return recorder.frames.size() >= 12; });

    ASSERT_EQ(recorder.frames.size(), 12u);  // the press, ten moves held, the release
    const float drop = 0.35f * static_cast<float>(Engine::Screen::height());
    EXPECT_TRUE(recorder.frames.front().down);
    EXPECT_NEAR(recorder.frames.front().position.y, centre.y, 0.5f);
    for (std::size_t i = 1; i < 11; ++i) {
        EXPECT_TRUE(recorder.frames[i].held && !recorder.frames[i].down) << i;
        EXPECT_NEAR(recorder.frames[i].position.y, centre.y - drop * static_cast<float>(i) / 10.0f, 0.5f) << i;
    }
    EXPECT_TRUE(recorder.frames.back().up);
    EXPECT_NEAR(recorder.frames.back().position.y, centre.y - drop, 0.5f);
    EXPECT_NEAR(recorder.frames.back().position.x, centre.x, 0.5f);
}

TEST_F(PlayerWorld, ADragWithoutAFingerLeavesThePlayerStuckNamingIt)
{
    Autoplay player(1, {DragObject{"Shelf", {0, -0.35f}, 10}}, [](Engine::Vector2) {});
    Play(player, 120, [&] { return player.Stuck(); });
    EXPECT_TRUE(player.Stuck());
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              Strings{"Autoplay: no finger to drag object \"Shelf\" with; the player gives up"});
}

// What may keep the player from seeing the shelf.
struct SightCase {
    const char* name;
    std::function<void(PlayerWorld&, Engine::TestEngine&)> arrange;
    bool seen;
};

class ObjectSight : public PlayerWorld, public testing::WithParamInterface<SightCase> {};

TEST_P(ObjectSight, TheObjectIsSeenOnlyWhereATapWouldReachIt)
{
    GetParam().arrange(*this, engine);
    engine.Step();
    const std::optional<Engine::Vector2> point = App::FindVisibleObject("Shelf");
    ASSERT_EQ(point.has_value(), GetParam().seen);
    if (point) {
        EXPECT_NEAR(point->x, centre.x, 0.5f);
        EXPECT_NEAR(point->y, centre.y, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectSight,
    testing::Values(
        SightCase{"InFront", [](PlayerWorld&, Engine::TestEngine&) {}, true},
        SightCase{"OffScreen",
                  [](PlayerWorld& world, Engine::TestEngine&) {
                      world.shelf.transform().SetPosition({40, 0, 0});
                  },
                  false},
        SightCase{"BehindTheCamera",
                  [](PlayerWorld& world, Engine::TestEngine&) {
                      world.shelf.transform().SetPosition({0, 0, -20});
                  },
                  false},
        SightCase{"CoveredByAScreen",
                  [](PlayerWorld&, Engine::TestEngine&) {
                      App::SceneUi::AddBackdrop(App::SceneUi::CreateCanvas("Cover").gameObject(), {0, 0, 0, 1});
                  },
                  false},
        SightCase{"HiddenBehindAnotherObject",
                  [](PlayerWorld&, Engine::TestEngine& engine) {
                      Engine::GameObject& wall = engine.CreateObject("Wall");
                      wall.transform().SetPosition({0, 0, -5});
                      wall.AddComponent<Engine::BoxCollider>().size = {4, 4, 0.1f};
                  },
                  false},
        SightCase{"Inactive", [](PlayerWorld& world, Engine::TestEngine&) { world.shelf.SetActive(false); }, false},
        SightCase{"ColliderDisabled",
                  [](PlayerWorld& world, Engine::TestEngine&) {
                      world.shelf.GetComponentInChildren<Engine::BoxCollider>()->enabled = false;
                  },
                  false},
        SightCase{"NoCamera", [](PlayerWorld& world, Engine::TestEngine&) { world.camera->enabled = false; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A trade table before a camera ten units away: a hand card on the left, the buttons ACCEPT and REQUEST on the
// right, each word a label of a world canvas on its button, and a prompt line of the battle's overlay, which the test
// sets as the battle would. Taps released on the buttons and the drags' first touches are recorded.
class PlayerAtTheTable : public testing::Test {
public:
    PlayerAtTheTable()
    {
        Engine::GameObject& eye = engine.CreateObject("Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 0, -10});
        eye.AddComponent<Engine::Camera>();
        Engine::GameObject& card = engine.CreateObject("HandCard(Clone)");
        card.transform().SetPosition({-2, -1, 0});
        card.AddComponent<Engine::BoxCollider>().size = {0.8f, 1.1f, 0.05f};
        AddButton("Accept", "ACCEPT", {2, 1.5f, 0});
        AddButton("Request", "REQUEST", {2, -1.5f, 0});
        Engine::GameObject& overlay = App::SceneUi::CreateCanvas("UIBattleScreen").gameObject();
        prompt = &App::SceneUi::AddText(overlay, "Prompt", "", 48, App::SceneUi::kLight, Anchor::TopCenter, {900, 120});
        prompt->raycastTarget = false;
        engine.Step();
    }

    // A button box at `at` with `word` lying on its face, toward the camera.
    void AddButton(const char* name, const char* word, Engine::Vector3 at)
    {
        Engine::GameObject& button = engine.CreateObject(name);
        button.transform().SetPosition(at);
        button.AddComponent<Engine::BoxCollider>().size = {1.6f, 0.8f, 0.2f};
        button.AddComponent<TapRecorder>().log = &moves;
        Engine::Canvas& face = App::SceneWorld::AddWorldCanvas(button, "Label", {1.6f, 0.8f}, {0, 0, -0.11f}, 100);
        App::SceneUi::AddText(face.gameObject(), "Text", word, 30, App::SceneUi::kLight, Anchor::StretchAll, {0, 0})
            .raycastTarget = false;
    }

    // Run the player until `done` holds or `seconds` of real time have passed.
    void Play(Autoplay& player, double seconds, const std::function<bool()>& done)
    {
        for (double t = 0; t < seconds && !done() && !player.Stuck(); t += Engine::TestEngine::kFrameSeconds) {
            engine.Step();
            player.Step(Engine::Time::realtimeSinceStartup());
        }
    }

    Autoplay::Finger finger = [this](FingerPhase phase, Engine::Vector2 at) {
        if (phase == FingerPhase::Down) moves.push_back(App::FindVisibleObject("HandCard(Clone)") == at ? "drag" : "?");
        App::DragInjected(phase, at);
    };

    Engine::TestEngine engine;
    Engine::Text* prompt = nullptr;
    Strings moves;
};

// The first trade's prompts lead the player: it waits through the intro, drags a hand card when asked, taps the
// word the prompt names, makes no move of its own between prompts, and goes on once the win screen's button shows.
TEST_F(PlayerAtTheTable, TheFirstTradeFollowsItsPrompts)
{
    Autoplay player(1, {App::PlayTrade{}, TapButton{"Collect"}}, App::TapInjected, finger);
    prompt->text = "Your first trade! Swap cards with the dealer.";
    Play(player, 3, [] { return false; });
    EXPECT_TRUE(moves.empty());
    const std::vector<std::pair<const char*, const char*>> script{{"Drag a card onto the table", "drag"},
                                                                  {"Tap REQUEST to ask for more", "Request"},
                                                                  {"Good deal! Tap ACCEPT", "Accept"}};
    for (const auto& [line, move] : script) {
        prompt->text = line;
        const std::size_t before = moves.size();
        Play(player, 4, [&] { return moves.size() > before; });
        engine.StepFrames(2);  // a tap's release
        ASSERT_EQ(moves.size(), before + 1) << line;
        EXPECT_EQ(moves.back(), move);
        prompt->text = "";  // the battle hides the prompt it was answered
        Play(player, 3, [] { return false; });
        EXPECT_EQ(moves.size(), before + 1) << "a move of its own after " << line;
    }
    Engine::GameObject& win = App::SceneUi::CreateCanvas("UIBattleWin", 5).gameObject();
    bool collected = false;
    Engine::Button& collect = Engine::UiKit::AddButton(win, "Collect", "Collect");
    Engine::UiKit::Place(collect, Anchor::BottomCenter, {400, 120}, {0, 100});
    collect.onClick.AddListener([&collected] { collected = true; });
    Play(player, 3, [&] { return collected; });
    EXPECT_TRUE(collected);
    EXPECT_FALSE(player.Stuck());
}

// Without prompts the player gives a card and accepts in turn, a moment of watching between moves; with no card left
// in hand it only accepts.
TEST_F(PlayerAtTheTable, ALaterTradeGivesACardThenAcceptsUntilTheHandIsEmpty)
{
    Autoplay player(1, {App::PlayTrade{}}, App::TapInjected, finger);
    Play(player, 7.5, [&] { return moves.size() >= 4; });
    engine.StepFrames(2);
    EXPECT_EQ(moves, (Strings{"drag", "Accept", "drag", "Accept"}));
    Engine::GameObject::Find("HandCard(Clone)")->SetActive(false);
    Play(player, 4, [&] { return moves.size() >= 6; });
    engine.StepFrames(2);
    EXPECT_EQ(moves, (Strings{"drag", "Accept", "drag", "Accept", "Accept", "Accept"}));
}

// A card the player gave earlier lies higher on the table under the same name: the next card comes from the hand,
// the lowest on the screen.
TEST_F(PlayerAtTheTable, TheCardGivenNextComesFromTheHandNotTheTable)
{
    Engine::GameObject::Find("HandCard(Clone)")->transform().SetPosition({-2, 1.5f, 0});  // on the table now
    Engine::GameObject& hand = engine.CreateObject("HandCard(Clone)");
    hand.transform().SetPosition({-2, -3, 0});
    hand.AddComponent<Engine::BoxCollider>().size = {0.8f, 1.1f, 0.05f};
    engine.Step();
    std::optional<Engine::Vector2> down;
    Autoplay player(1, {App::PlayTrade{}}, App::TapInjected, [&down](FingerPhase phase, Engine::Vector2 at) {
        if (phase == FingerPhase::Down && !down) down = at;
        App::DragInjected(phase, at);
    });
    Play(player, 2, [&] { return down.has_value(); });
    ASSERT_TRUE(down.has_value());
    const Engine::Vector3 seen = Engine::Camera::main()->WorldToScreenPoint(hand.transform().position());
    EXPECT_NEAR(down->x, seen.x, 1);
    EXPECT_NEAR(down->y, seen.y, 1);
}

// A trade that does not end after the player's patience in moves is skipped with the overlay's button.
TEST_F(PlayerAtTheTable, ATradeThatDoesNotEndIsSkipped)
{
    Engine::GameObject& overlay = App::SceneUi::CreateCanvas("Skip", 5).gameObject();
    bool skipped = false;
    Engine::Button& skip = Engine::UiKit::AddButton(overlay, "Skip", "Skip");
    Engine::UiKit::Place(skip, Anchor::BottomRight, {240, 110}, {-40, 40});
    skip.onClick.AddListener([&skipped] { skipped = true; });
    engine.Step();
    App::PlayTrade trade;
    trade.patienceMoves = 4;
    Autoplay player(1, {trade}, App::TapInjected, finger);
    Play(player, 12, [&] { return skipped; });
    EXPECT_TRUE(skipped);
    EXPECT_EQ(moves, (Strings{"drag", "Accept", "drag", "Accept"}));
}

// The closing visit to a shop over the round's screen: its button opens a panel of three pictures, each of which
// shows its offer on the one action button; a price bought turns it into "SELECT"; "Close" leaves.
struct TripCase {
    const char* name;
    bool lastAffordable;  // whether the rightmost picture's price can be paid
    Strings events;       // what the shop saw, in order
};

class PlayerShopping : public testing::TestWithParam<TripCase> {
protected:
    PlayerShopping()
    {
        Engine::GameObject& screen = App::SceneUi::CreateCanvas("Screen").gameObject();
        Engine::Button& play = Engine::UiKit::AddButton(screen, "Play", "Play");
        Engine::UiKit::Place(play, Anchor::BottomCenter, {400, 120}, {0, 100});
        play.onClick.AddListener([this] { events.push_back("Play"); });
        Engine::Button& open = Engine::UiKit::AddButton(screen, "Skins", "Skins");
        Engine::UiKit::Place(open, Anchor::TopCenter, {300, 120}, {0, -100});
        open.onClick.AddListener([this] { shop->SetActive(true); });

        shop = &App::SceneUi::CreateCanvas("Shop", 5).gameObject();
        App::SceneUi::AddBackdrop(*shop, {0, 0, 0, 1});
        action = &AddAction("Action", {0, -200}, [this] {
            if (ActionLabel().text == "SELECT") {  // worn: shown, no longer pressable
                events.push_back("SELECT");
                ActionLabel().text = "ACTIVE";
                action->interactable = false;
                return;
            }
            events.push_back("bought " + ActionLabel().text);
            ActionLabel().text = "SELECT";
        });
        // Made right to left: the player goes by where the pictures are, not by their order in the scene.
        AddPicture("Right", 300, "150", GetParam().lastAffordable);
        AddPicture("Middle", 0, "WATCH\n0/3", true);
        AddPicture("Left", -300, "2k", false);
        AddAction("Close", {0, 100}, [this] {
            events.push_back("Close");
            shop->SetActive(false);
        });
        action->gameObject().SetActive(false);
        shop->SetActive(false);
        engine.StepFrames(2);
    }

    // Run the player frame by frame until it is done or stuck, for at most a minute of virtual real time.
    void Play(Autoplay& player)
    {
        for (int frame = 0; frame < 3600 && !player.Done() && !player.Stuck(); ++frame) {
            engine.Step();
            player.Step(Engine::Time::realtimeSinceStartup());
        }
    }

    Engine::Text& ActionLabel() { return *action->gameObject().GetComponentInChildren<Engine::Text>(); }

    Engine::TestEngine engine;
    Engine::GameObject* shop = nullptr;
    Engine::Button* action = nullptr;
    Strings events;

private:
    Engine::Button& AddAction(const char* label, Engine::Vector2 offset, std::function<void()> onClick)
    {
        Engine::Button& button = Engine::UiKit::AddButton(*shop, label, label);
        Engine::UiKit::Place(button, Anchor::BottomCenter, {400, 120}, offset + Engine::Vector2(0, 400));
        button.onClick.AddListener(std::move(onClick));
        return button;
    }

    void AddPicture(const char* name, float x, const char* offer, bool affordable)
    {
        Engine::Button& picture = Engine::UiKit::AddButton(*shop, name);
        Engine::UiKit::Place(picture, Anchor::MiddleCenter, {180, 180}, {x, 200});
        picture.onClick.AddListener([this, name, offer = std::string(offer), affordable] {
            events.push_back(name);
            action->gameObject().SetActive(true);
            ActionLabel().text = offer;
            action->interactable = affordable;
        });
    }
};

TEST_P(PlayerShopping, AfterItsRoundsThePlayerBuysTheFirstPictureItCanPayForAndLeaves)
{
    Autoplay player(
        1, {TapButton{"Play"}}, [](Engine::Vector2 point) { App::TapInjected(point); }, {}, App::ShoppingTrip{});
    Play(player);
    ASSERT_TRUE(player.Done()) << engine.Log().Dump();
    EXPECT_EQ(events, GetParam().events);
    EXPECT_FALSE(shop->activeSelf());
    const Strings logged = engine.Log().Messages(Engine::LogType::Log);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "Autoplay: bought for 150"), GetParam().lastAffordable ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerShopping,
    testing::Values(
        TripCase{"BuysAndWearsIt", true, {"Play", "Left", "Middle", "Right", "bought 150", "SELECT", "Close"}},
        TripCase{"NothingItCanPayFor", false, {"Play", "Left", "Middle", "Right", "Close"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
