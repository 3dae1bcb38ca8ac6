/*
 * Drives the pack opener through a full set of stages with injected pointer input and checks what
 * is shown, felt, heard and reported. Enter builds the world and the scene and lets the runner
 * enter a stage; the tests then press, move and release frame by frame. Travel along the mode's
 * axis becomes progress in maxOpen; enough progress, or one fast frame, sets opened, and after a
 * real-time delay the runner starts the viewer stage. The vertical and alternative modes have
 * their own packs, cards and animators, and the set not in use has to stay at rest.
 */
#include "game/cards/opening/CardPacketOpener.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/FakeHaptics.h"
#include "device/Haptics.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioOutput.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Material.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/Screen.h"
#include "game/cards/opening/UIOpenPacketScreen.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/shop/CardPacket.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/foundation/hooks/ILoadingOverlay.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/foundation/sound/SoundContent.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/game/cards/FakeCurrencies.h"
#include "tests/game/foundation/StudioFramework.h"
#include "tests/game/foundation/sound/SoundFixture.h"

namespace {

using Device::HapticType;
using Engine::Vector2;
using Game::CardGameManager;
using Game::CardPacketOpener;
using Game::UIOpenPacketScreen;
using Swipe = Game::ISwipeDetector::Swipe;

/// A stage that counts its starts: the card viewer after the opener.
class CountingStage final : public Game::MiniGame {
public:
    int starts = 0;
    void StartGame() override { ++starts; }
};

/// The scene's swipe detector as the opener sees it: records the axis it is given.
class AxisRecorder final : public Engine::Behaviour, public Game::ISwipeDetector {
public:
    std::vector<Swipe> axes;
    Game::MulticastEvent<float>& onSwipe() override { return swipes; }
    void SetSwipeType(Swipe axis) override { axes.push_back(axis); }

private:
    // No test raises this event. The drags reach the opener through the injected pointer alone,
    // and the detector only records which axis was asked for.
    Game::MulticastEvent<float> swipes;
};

// The shop scene's stages around a pack opener, with the card singletons, the sound manager and a haptics recorder,
// under the studio framework (for the analytics). `Enter` builds the stages and lets the runner enter the opener.
class CardPacketOpenerTest : public testing::Test {
protected:
    CardPacketOpenerTest()
    {
        // The framework's start logs the services this system does not have; the log then starts afresh.
        EXPECT_TRUE(framework.StartWithRemoteValues({})) << framework.Engine().Log().Dump();
        // The content root has to be put back before the world and the scene are made, since they
        // load shipped content.
        Engine::Resources::SetContentRoot(shipped);  // the framework read its own configuration
        // Constructed only now because the world needs the engine of a framework that has already
        // started.
        world.emplace(framework.Engine());
        Device::Haptics::Set(haptics);
        Engine::AudioOutput::Install(heard);
        // A hook that answers null stands for a scene without a loading overlay.
        Game::UpwardHook<Game::ILoadingOverlay>::Set([]() -> Game::ILoadingOverlay* { return nullptr; });
    }

    // The check sits in the destructor so that it covers every test of the fixture. The body of a
    // destructor runs before the members are destroyed, so the engine and its log are still there
    // to read.
    ~CardPacketOpenerTest() override
    {
        // Nothing the opener does is a fault to log: each test ends with a clean log.
        for (Engine::LogType type : {Engine::LogType::Warning, Engine::LogType::Error})
            EXPECT_EQ(engine().Log().Messages(type), std::vector<std::string>{}) << engine().Log().Dump();
    }

    Engine::TestEngine& engine() { return framework.Engine(); }

    // Build the stages in the vertical or the alternative mode on a screen 2000 px along the opening axis, with the
    // Starter pack selected and rolled unless `select` is off, and let the runner enter stage `enter`.
    void Enter(bool alternative, bool select = true, int enter = Game::SimpleStageManager::kPackOpeningStage)
    {
        // The switch goes in before the world and the stages are built, so that the opener finds
        // its mode decided when it starts.
        world->SetSwitch("isAlternativecards", alternative);
        world->Build();
        currencies.Install();
        // The packs shown get a material of their own (whatever the shipped packs name).
        Engine::Resources::Register("Test/PackMaterial", std::make_shared<Engine::Material>());
        // This has to come before the selection and the stages, because the opener hands the
        // selected pack to the model that shows it.
        for (const auto& pack : world->Database().cardPackets)
            pack->packetMaterial = pack->packetMaterialAlt = "Test/PackMaterial";
        Game::SoundContent::AddSoundManager(engine().CreateObject("SoundManager"));
        if (select) CardGameManager::SetSelectedPacket(world->Pack("Starter"));
        // The long side of the screen lies along the opening axis in both modes, so the same pixel
        // count gives the same progress: 700 px is a full opening, as 700 / 2000 / 0.35 = 1.
        if (alternative) {
            Engine::Screen::SetResolution(2000, 1000);
        } else {
            Engine::Screen::SetResolution(1000, 2000);
        }
        BuildStages(enter);
        engine().StepFrames(2);  // the runner enters its stage; the overlay below the stage's root wakes
        started = Engine::Time::timeF();
    }

    // The opener's scene data, as a scene builder makes it.
    void BuildStages(int enter)
    {
        // The stage root and the opener's object start inactive, so nothing below them wakes while
        // its references are still unset. The runner turns the root on when it enters the stage.
        Engine::GameObject& stageRoot = engine().CreateObject("PackOpening", false);
        Engine::GameObject& logic = engine().CreateObject("CardPacketOpener", false);
        opener = &logic.AddComponent<CardPacketOpener>();
        opener->cam = engine().CreateObject("Main Camera").transform();
        Engine::GameObject& swipes = engine().CreateObject("Swipes");
        axes = &swipes.AddComponent<AxisRecorder>();
        opener->upSwipe = *axes;

        // One controller serves all the animated objects, but state, time and speed belong to each
        // animator, which is why the two modes can be checked apart.
        auto controller = std::make_shared<Engine::AnimatorController>("Pack");
        controller->AddState("Opening", 1.0f);
        controller->AddState("Opened", 0.6f);
        auto animated = [&](Engine::GameObject& object) -> Engine::Animator& {
            auto& animator = object.AddComponent<Engine::Animator>();
            animator.runtimeAnimatorController = controller;
            return animator;
        };
        // Builds one mode's pack with its label and first card, and fills in the opener's
        // references through the reference parameters. Both modes go through it, so their scenes
        // differ only in names and card layout.
        auto model = [&](const char* name, Engine::Ref<Game::CardPacket>& packet,
                         Engine::Ref<Engine::Animator>& animator, Engine::Ref<Game::Card>& card,
                         Game::CardLayout look) {
            Engine::GameObject& pack = stageRoot.CreateChild(name);
            animator = animated(pack);
            auto& model = pack.AddComponent<Game::CardPacket>();
            Engine::Canvas& canvas = Engine::UiKit::CreateOverlayCanvas(std::string(name) + "Label");
            canvas.transform().SetParent(&pack.transform(), false);
            model.packNameLabel = Engine::UiKit::AddLabel(canvas.gameObject(), "Name", "");
            packet = model;
            card = Game::CardViewBuilder::Build(&pack.transform(), "FirstCard", look);
        };
        model("FullCardPack", opener->cardPacket, opener->cardAnimator, opener->firstCard, Game::CardLayout::Classic);
        model("FullCardPackAlt", opener->cardPacketAlt, opener->cardAnimatorAlt, opener->firstCardAlt,
              Game::CardLayout::Alternative);
        // Only the classic pack gets a last card; the alternative mode shows no second one.
        opener->lastCard =
            Game::CardViewBuilder::Build(&opener->cardPacket->transform(), "LastCard", Game::CardLayout::Classic);
        opener->handAnimator = animated(stageRoot.CreateChild("Hand"));
        opener->handAnimatorAlt = animated(stageRoot.CreateChild("HandAlt"));
        opener->rightHand = stageRoot.CreateChild("RightHand");

        Engine::Canvas& masks = Engine::UiKit::CreateOverlayCanvas("Masks");
        masks.transform().SetParent(&stageRoot.transform(), false);
        opener->leftOpeningMask = Engine::UiKit::AddImage(masks.gameObject(), "Left");
        opener->rightOpeningMask = Engine::UiKit::AddImage(masks.gameObject(), "Right");
        opener->openMask = Engine::UiKit::AddImage(masks.gameObject(), "Open");
        // The thresholds are spaced so that a drag to 0.3 passes only the first effect and one to
        // 0.5 also reaches the second.
        for (float threshold : {0.2f, 0.5f, 0.8f})
            opener->openingEffects.push_back({stageRoot.CreateChild("Effect"), threshold});
        // Neither system plays or emits on its own, so the particles counted later are those the
        // opener emitted itself.
        auto particles = [&](const char* name) -> Engine::ParticleSystem& {
            auto& system = stageRoot.CreateChild(name).AddComponent<Engine::ParticleSystem>();
            system.main.playOnAwake = false;
            system.emission.enabled = false;
            return system;
        };
        opener->starParticles = particles("StarParticles");
        opener->movingStarParticles = particles("MovingStarParticles");
        Engine::GameObject& from = stageRoot.CreateChild("From");
        // The two ends differ only in x, so the spark's position can be worked out by hand: x = -1
        // + 4 * progress, while y stays at 2.
        from.transform().SetPosition({-1, 2, 0});
        Engine::GameObject& to = stageRoot.CreateChild("To");
        to.transform().SetPosition({3, 2, 0});
        opener->movingStarParticlesStart = from.transform();
        opener->movingStarParticlesEnd = to.transform();

        Engine::Canvas& overlay = Engine::UiKit::CreateOverlayCanvas("UIOpenPacketScreen", 5);
        overlay.transform().SetParent(&stageRoot.transform(), false);
        Engine::GameObject& panel = overlay.gameObject().CreateChild("Panel");
        auto& shown =
            Game::ScreenAnimators::AddScreen<UIOpenPacketScreen>(overlay.gameObject(), "UIOpenPacketScreen", panel);
        UIOpenPacketScreen::PrepareController(
            *overlay.gameObject().GetComponent<Engine::Animator>()->runtimeAnimatorController);
        // The screen shows itself as soon as it wakes, without a call from the test.
        shown.startHidden = false;
        shown.helpSwipeRight = panel.CreateChild("Right");
        shown.helpSwipeDown = panel.CreateChild("Down");
        shown.helpSwipeUp = panel.CreateChild("Up");
        screen = &shown;

        Engine::GameObject& runnerObject = engine().CreateObject("SimpleStageManager", false);
        runner = &runnerObject.AddComponent<Game::SimpleStageManager>();
        // The opener takes its own slot and counting stages fill the others. Their roots start
        // inactive, like the opener's, until the runner enters them.
        for (int i = 0; i < 4; ++i) {
            if (i == Game::SimpleStageManager::kPackOpeningStage) {
                runner->shopStages.push_back({*opener, stageRoot});
                continue;
            }
            auto& stage = engine().CreateObject("Stage" + std::to_string(i)).AddComponent<CountingStage>();
            runner->shopStages.push_back({stage, engine().CreateObject("Root" + std::to_string(i), false)});
        }
        // Slot 3 follows the opener, so its start count tells whether and how often the opener
        // advanced.
        viewer = dynamic_cast<CountingStage*>(runner->shopStages[3].stageManager.Get());
        // The index must be set before the runner is activated below, because the runner enters
        // that stage when it starts.
        runner->currentStageIndex = enter;
        // The opener's object wakes before the runner, so it is ready by the time the runner
        // starts its stage.
        logic.SetActive(true);
        runnerObject.SetActive(true);
    }

    // The opening direction's unit on the screen: down in the vertical mode, right in the alternative one.
    [[nodiscard]] Vector2 Forward() const { return alternative() ? Vector2(1, 0) : Vector2(0, -1); }
    // Read from the shape of the screen, not from the remote switch. It holds because Enter makes
    // the screen wide only for the alternative mode.
    [[nodiscard]] bool alternative() const { return Engine::Screen::width() > Engine::Screen::height(); }
    // A point where a press starts, with room on the screen in every direction.
    [[nodiscard]] static Vector2 Start() { return {700, 700}; }

    void Press(Vector2 at)
    {
        // Input is injected first and the frame run second, so the press is seen in that frame. A
        // press therefore costs one frame without travel.
        Engine::InputInjector::MouseDown(0, at);
        engine().Step();
    }
    // Move a held pointer from `from` by `travel` in `frames` equal steps, one a frame.
    void Move(Vector2 from, Vector2 travel, int frames)
    {
        // Each position is computed from the start instead of being added to the last one, so
        // rounding does not pile up and the final step lands exactly on from plus travel.
        for (int i = 1; i <= frames; ++i) {
            const float part = static_cast<float>(i) / static_cast<float>(frames);
            Engine::InputInjector::MouseMove({from.x + travel.x * part, from.y + travel.y * part});
            engine().Step();
        }
    }
    void Release(Vector2 at)
    {
        Engine::InputInjector::MouseUp(0, at);
        engine().Step();
    }
    // One press that travels by `travel` over ten frames (no frame a flick) and is released there.
    void Drag(Vector2 travel)
    {
        // Ten frames keep a drag slow enough: even 630 px makes only 63 px a frame, about 3.2 % of
        // the 2000 px axis and below a flick. Progress alone then decides whether the pack opens.
        Press(Start());
        Move(Start(), travel, 10);
        Release({Start().x + travel.x, Start().y + travel.y});
    }

    // Names are returned in the order they were sent, so a test can look at the last one.
    [[nodiscard]] std::vector<std::string> Events() const
    {
        std::vector<std::string> names;
        for (const auto& event : framework.analytics->events)
            names.push_back(event.name);
        return names;
    }
    [[nodiscard]] int Haptics(HapticType type) const
    {
        return static_cast<int>(std::count(haptics->played.begin(), haptics->played.end(), type));
    }
    // Looks at the object's own flag only. An object below an inactive parent can still count as
    // shown.
    [[nodiscard]] static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object->activeSelf(); }

    // Members are initialized in the order they are declared, so this one reads the content root
    // before the framework below replaces it. Moving it under the framework would save the wrong
    // root.
    const std::filesystem::path shipped = Engine::Resources::ContentRoot();
    // Declared before the world, and so destroyed after it; the world is built on this framework's
    // engine.
    GameTests::StudioFramework framework;
    std::optional<GameTests::CardsWorld> world;
    GameTests::FakeCurrencies currencies;
    std::shared_ptr<Device::FakeHaptics> haptics = std::make_shared<Device::FakeHaptics>();
    std::shared_ptr<GameTests::HeardOutput> heard = std::make_shared<GameTests::HeardOutput>();
    CardPacketOpener* opener = nullptr;
    UIOpenPacketScreen* screen = nullptr;
    AxisRecorder* axes = nullptr;
    Game::SimpleStageManager* runner = nullptr;
    CountingStage* viewer = nullptr;
    float started = 0;  // game time when the opener was entered
};

// ---- Progress ------------------------------------------------------------------------------------------------------

struct DragCase {
    const char* name;
    bool alternative;
    std::vector<Vector2> presses;  // each press's travel in pixels, over ten frames, on a 2000 px axis
    bool opens;
    float progress;  // `maxOpen` afterwards
};

// The fixture is already a testing::Test, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class CardPacketOpenerDragTest : public CardPacketOpenerTest, public testing::WithParamInterface<DragCase> {};

// Progress adds up over presses: 400 px and then 240 px give 640 / 700 = 0.914, which passes 0.9,
// although neither press would do so alone. Travel backwards or sideways adds nothing, and a later
// upward press takes nothing away from what was reached.
TEST_P(CardPacketOpenerDragTest, TravelAlongTheOpeningDirectionAddsUpOverPressesAndOpensAtNineTenths)
{
    Enter(GetParam().alternative);
    for (const Vector2& travel : GetParam().presses)
        Drag(travel);

    EXPECT_EQ(opener->opened, GetParam().opens);
    // Separates the two ways to open: these rows must open through progress and not through the
    // flick.
    EXPECT_FALSE(opener->forceOpen);
    EXPECT_NEAR(opener->maxOpen, GetParam().progress, 1e-6f);
    // An opened pack is left out of this check, since the value is then compared with itself.
    EXPECT_EQ(opener->lastDT, opener->opened ? opener->lastDT : opener->maxOpen);  // a release keeps the progress
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardPacketOpenerDragTest,
    testing::Values(
        // 630 / 2000 / 0.35 = 0.9 (in float a hair above it).
        DragCase{"VerticalOnePressOf630Down", false, {{0, -630}}, true, 0.9f},
        DragCase{"VerticalPressesOf400And240Down", false, {{0, -400}, {0, -240}}, true, 0.9142857f},
        DragCase{"VerticalOnePressOf400Down", false, {{0, -400}}, false, 0.5714286f},
        DragCase{"VerticalUpward", false, {{0, 630}}, false, 0.0f},
        DragCase{"VerticalUpwardAfterProgress", false, {{0, -400}, {0, 500}}, false, 0.5714286f},
        DragCase{"VerticalSideways", false, {{630, 0}}, false, 0.0f},
        DragCase{"AlternativeOnePressOf630Right", true, {{630, 0}}, true, 0.9f},
        DragCase{"AlternativePressesOf400And240Right", true, {{400, 0}, {240, 0}}, true, 0.9142857f},
        DragCase{"AlternativeLeftward", true, {{-630, 0}}, false, 0.0f},
        DragCase{"AlternativeDownward", true, {{0, -630}}, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The flick happens in a single frame, so its length over the 2000 px axis is the speed that is
// judged.
struct FlickCase {
    const char* name;
    bool alternative;
    float before;   // pixels dragged slowly in the opening direction before the flick, in the same press
    Vector2 flick;  // pixels in one frame
    bool opens;
};

class CardPacketOpenerFlickTest : public CardPacketOpenerTest, public testing::WithParamInterface<FlickCase> {};

// The limit lies between 4.5 % and 5.5 % of the axis in one frame: 90 px keeps the pack closed and
// 110 px opens it. Only travel in the opening direction counts, so 300 px sideways does nothing.
TEST_P(CardPacketOpenerFlickTest, AFrameOfMoreThanAFifthOfATenthOfTheScreenOpensAtOnce)
{
    Enter(GetParam().alternative);
    Press(Start());
    // The slow part covers at most 30 px a frame, so it adds progress without being taken for a
    // flick.
    const Vector2 slow(Forward().x * GetParam().before, Forward().y * GetParam().before);
    Move(Start(), slow, 10);
    const Vector2 at(Start().x + slow.x, Start().y + slow.y);
    Move(at, GetParam().flick, 1);  // the finger is still down

    EXPECT_EQ(opener->opened, GetParam().opens);
    EXPECT_EQ(opener->forceOpen, GetParam().opens);
    // Even 300 px and the flick together reach only 410 / 700 = 0.59, so the opening cannot have
    // come from progress.
    EXPECT_LT(opener->maxOpen, CardPacketOpener::kOpenAt);
}

INSTANTIATE_TEST_SUITE_P(Cases, CardPacketOpenerFlickTest,
                         testing::Values(FlickCase{"VerticalDownAtRest", false, 0, {0, -110}, true},  // 5.5 % of 2000
                                         FlickCase{"VerticalDownAfterProgress", false, 300, {0, -110}, true},
                                         FlickCase{"VerticalJustUnderAFlick", false, 0, {0, -90}, false},  // 4.5 %
                                         FlickCase{"VerticalUp", false, 300, {0, 110}, false},
                                         FlickCase{"VerticalSideways", false, 0, {300, 0}, false},
                                         FlickCase{"AlternativeRight", true, 300, {110, 0}, true},
                                         FlickCase{"AlternativeLeft", true, 0, {-110, 0}, false},
                                         FlickCase{"AlternativeDown", true, 0, {0, -300}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardPacketOpenerTest, TheDragPosesTheAnimatorsMasksEffectsAndTheTravellingSpark)
{
    Enter(false);
    Press(Start());
    // 21 px a frame is about 1 % of the axis, far from a flick, so the pack stays in its dragged
    // pose.
    Move(Start(), {0, -210}, 10);  // 210 / 2000 / 0.35 = 0.3

    const float progress = opener->maxOpen;
    ASSERT_NEAR(progress, 0.3f, 1e-6f);
    // The drag sets the animation time directly. Speed 0 keeps the animators from running on
    // between frames, so the pose is a function of progress alone.
    for (Engine::Animator* animator : {opener->cardAnimator.Get(), opener->handAnimator.Get()}) {
        const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(state.IsName("Opening"));
        EXPECT_NEAR(state.normalizedTime, progress, 1e-6f);
        EXPECT_EQ(animator->speed, 0.0f);
    }
    EXPECT_TRUE(opener->cardAnimatorAlt->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    EXPECT_EQ(opener->cardAnimatorAlt->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);  // the other mode's
    for (Engine::Image* mask : {opener->leftOpeningMask.Get(), opener->rightOpeningMask.Get()}) {
        // The mask's width follows progress directly while its fill follows the cube, so at 0.3
        // the scale is 0.3 but the fill only 0.5 * 0.027 = 0.0135.
        EXPECT_FLOAT_EQ(mask->transform().localScale().x, progress);
        EXPECT_FLOAT_EQ(mask->fillAmount(), 0.5f * progress * progress * progress);
    }
    EXPECT_EQ(opener->openMask->fillAmount(), 0.0f);
    // At 0.3 only the effect with threshold 0.2 has been passed.
    EXPECT_TRUE(Shown(opener->openingEffects[0].obj));
    EXPECT_FALSE(Shown(opener->openingEffects[1].obj));
    EXPECT_FALSE(Shown(opener->openingEffects[2].obj));
    const Engine::Vector3 spark = opener->movingStarParticles->transform().position();
    EXPECT_NEAR(spark.x, -1 + 4 * progress, 1e-5f);  // between (-1, 2, 0) and (3, 2, 0)
    EXPECT_NEAR(spark.y, 2, 1e-5f);
    // The press itself counts as one frame and the move as ten.
    EXPECT_EQ(opener->movingStarParticles->particleCount(), 11);  // one for each frame of the press
    EXPECT_EQ(axes->axes.back(), Swipe::VERTICAL);
    // A selection tick at most every 0.05 s of game time: the eleven frames of 1/60 s give three or four.
    EXPECT_GE(Haptics(HapticType::Selection), 3);
    EXPECT_LE(Haptics(HapticType::Selection), 4);

    // The pointer ends 90 px above where the press began, so the press no longer has any forward
    // travel; an effect that was shown is not hidden again.
    Move({Start().x, Start().y - 210}, {0, 300}, 10);  // back up: the effect stays, the progress drops with the press
    EXPECT_TRUE(Shown(opener->openingEffects[0].obj));
}

TEST_F(CardPacketOpenerTest, TheAlternativeDragFillsTheOpenMaskEveryFrameAndLeavesTheVerticalMasks)
{
    Enter(true);
    // 350 / 2000 / 0.35 = 0.5, and here the mask's fill is the progress itself, without the cube
    // used for the vertical masks.
    Drag({350, 0});  // 0.5
    EXPECT_NEAR(opener->openMask->fillAmount(), 0.5f, 1e-6f);
    // The side masks belong to the vertical mode and keep the full fill and scale they were
    // created with.
    EXPECT_EQ(opener->leftOpeningMask->fillAmount(), 1.0f);  // as authored
    EXPECT_EQ(opener->leftOpeningMask->transform().localScale().x, 1.0f);
    EXPECT_TRUE(opener->cardAnimatorAlt->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    EXPECT_NEAR(opener->handAnimatorAlt->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6f);
    EXPECT_EQ(axes->axes.back(), Swipe::HORIZONTAL);
    EXPECT_TRUE(Shown(opener->openingEffects[1].obj));
}

TEST_F(CardPacketOpenerTest, BeforeItsStageStartsTheOpenerIgnoresThePointer)
{
    // The opener exists and is active here, but the runner has entered stage 0. The same 630 px
    // would open the pack if the opener's stage had started.
    Enter(false, true, 0);  // the shop is on screen
    Drag({0, -630});
    EXPECT_EQ(opener->maxOpen, 0.0f);
    EXPECT_FALSE(opener->opened);
    // The swipe axis is set only once the stage runs, so an empty list shows that the opener did
    // not reach the detector.
    EXPECT_TRUE(axes->axes.empty());
}

// ---- The idle hint -------------------------------------------------------------------------------------------------

TEST_F(CardPacketOpenerTest, TheIdleHintShowsAfterThreeSecondsWithoutADragAndHidesOnceADragMakesProgress)
{
    // The stage is entered with no count of opened packs stored by the test, so the hint is not
    // held back for an experienced player.
    Enter(false);
    Press(Start());
    Move(Start(), {0, -40}, 2);  // some progress
    EXPECT_FALSE(Shown(screen->helpSwipeRight));
    Release({Start().x, Start().y - 40});
    // Taken from the opener, so the wait is measured from the same moment that it uses.
    const float lastDrag = opener->lastAction;

    // Checks just before and just after the three seconds, which pins the limit between 2.9 and
    // 3.05 seconds of game time.
    ASSERT_TRUE(engine().RunUntil([&] { return Engine::Time::timeF() - lastDrag > 2.9f; }, 10));
    EXPECT_FALSE(Shown(screen->helpSwipeRight));
    ASSERT_TRUE(engine().RunUntil([&] { return Engine::Time::timeF() - lastDrag > 3.05f; }, 10));
    // One more frame lets the opener act on the time just reached.
    engine().Step();
    EXPECT_TRUE(Shown(screen->helpSwipeRight));

    // The 40 px dragged before left some progress in maxOpen, which is why the press alone hides
    // the hint without any new travel.
    Press(Start());  // a press that has made progress before hides it at once
    EXPECT_FALSE(Shown(screen->helpSwipeRight));
}

TEST_F(CardPacketOpenerTest, TheIdleHintWaitsOnGameTimeAndForAPlayerWhoHasOpenedFewPacks)
{
    Enter(false);
    Press(Start());
    Move(Start(), {0, -40}, 2);
    Release({Start().x, Start().y - 40});
    // The opener counts idle time in scaled time, so a paused game must not bring up the hint
    // however many frames pass.
    Engine::Time::timeScale = 0;
    engine().StepFrames(300);  // five seconds of real time, none of game time
    EXPECT_FALSE(Shown(screen->helpSwipeRight));

    Engine::Time::timeScale = 1;
    // The limit lies between 2 and 3 opened packs. With 3 stored, five seconds of game time pass
    // without a hint; with 2, one frame is enough because the idle time has already run out.
    Engine::PlayerPrefs::SetInt(std::string(CardPacketOpener::kPacketsOpenedKey), 3);
    engine().StepFrames(300);
    EXPECT_FALSE(Shown(screen->helpSwipeRight));
    Engine::PlayerPrefs::SetInt(std::string(CardPacketOpener::kPacketsOpenedKey), 2);
    engine().Step();
    EXPECT_TRUE(Shown(screen->helpSwipeRight));
}

// ---- Start ---------------------------------------------------------------------------------------------------------

TEST_F(CardPacketOpenerTest, FirstOpeningOfAPackIsReportedOnceAndStored)
{
    // Entering the stage starts the opener, so the first report is sent before the test does
    // anything.
    Enter(false);
    EXPECT_EQ(Events(), std::vector<std::string>{"card packet Starter first opened"});
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Starter.hasBeenOpened", 0), 1);

    // The flag stored in PlayerPrefs stops a second report for the same pack.
    opener->StartGame();  // the same pack again, as a retry opens it
    EXPECT_EQ(Events().size(), 1u);
    // The flag is kept per pack id, so another pack is reported again, once.
    CardGameManager::SetSelectedPacket(world->Database().cardPackets[1]);
    opener->StartGame();
    EXPECT_EQ(Events().back(), "card packet " + world->Database().cardPackets[1]->id + " first opened");
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(CardPacketOpenerTest, VerticalStartShowsThePackWithoutItsNameAndBindsBothCardsToTheFirstRolledCard)
{
    // The vertical mode leaves the pack's label empty, and its first and last card show the same
    // rolled instance, so the value the player sees belongs to the card that was drawn.
    Enter(false);
    EXPECT_TRUE(opener->cardPacket->gameObject().activeSelf());
    EXPECT_FALSE(opener->cardPacketAlt->gameObject().activeSelf());
    EXPECT_EQ(opener->cardPacket->metaData, world->Pack("Starter"));
    EXPECT_EQ(opener->cardPacket->packNameLabel->text, "");
    for (Game::Card* card : {opener->firstCard.Get(), opener->lastCard.Get()}) {
        EXPECT_EQ(card->metaData, CardGameManager::cards().front());
        EXPECT_EQ(card->instance, CardGameManager::cardsData().front());  // the pack's own instance
    }
    EXPECT_EQ(CardGameManager::cardsData().front()->packetID, "Starter");
    EXPECT_TRUE(Shown(opener->rightHand));
    // The hand waits for EnableHand, although the stage has already started.
    EXPECT_FALSE(opener->handAnimator->gameObject().activeSelf());  // until the scene's cue enables it
    opener->EnableHand();
    EXPECT_TRUE(opener->handAnimator->gameObject().activeSelf());
    // All four animators stand still, those of the other mode included, because only a drag or the
    // opening may move them.
    for (Engine::Animator* animator : {opener->cardAnimator.Get(), opener->cardAnimatorAlt.Get(),
                                       opener->handAnimator.Get(), opener->handAnimatorAlt.Get()}) {
        EXPECT_EQ(animator->speed, 0.0f);
    }
    const Engine::Transform& camera = *opener->cam;
    // The camera's pose depends on the mode, so starting the stage places it; the tolerances allow
    // for conversion to and from a rotation.
    EXPECT_NEAR(camera.localPosition().y, 13.307f, 1e-4f);
    EXPECT_NEAR(camera.localEulerAngles().x, 32.491f, 1e-3f);
}

TEST_F(CardPacketOpenerTest, AlternativeStartShowsTheNamedPackAndBindsItsCard)
{
    // The mirror of the vertical start: the other pack and card are active, the name is written in
    // capitals over two lines, and the right hand is hidden.
    Enter(true);
    EXPECT_FALSE(opener->cardPacket->gameObject().activeSelf());
    EXPECT_TRUE(opener->cardPacketAlt->gameObject().activeSelf());
    EXPECT_EQ(opener->cardPacketAlt->packNameLabel->text, "STARTER\nPACK");
    EXPECT_FALSE(opener->firstCard->gameObject().activeSelf());
    EXPECT_TRUE(opener->firstCardAlt->gameObject().activeSelf());
    EXPECT_EQ(opener->firstCardAlt->instance, CardGameManager::cardsData().front());
    // The last card belongs to the classic pack, so this mode leaves it unbound.
    EXPECT_NE(opener->lastCard->instance, CardGameManager::cardsData().front());
    EXPECT_FALSE(Shown(opener->rightHand));
    EXPECT_EQ(opener->openMask->fillAmount(), 0.0f);
    EXPECT_NEAR(opener->cam->localPosition().z, 1.62f, 1e-4f);
    EXPECT_NEAR(opener->cam->localEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(CardPacketOpenerTest, AnEmptySelectionRollsTheCataloguesFirstPack)
{
    // The selection is shared static state, so it is cleared first; Enter is then told not to
    // select a pack.
    CardGameManager::selectedPacket().reset();
    Enter(false, false);
    const auto& first = world->Database().cardPackets.front();
    EXPECT_EQ(CardGameManager::selectedPacket(), first);
    // Choosing the fallback pack also has to roll it, or there would be no card to bind to the
    // model.
    EXPECT_EQ(static_cast<int>(CardGameManager::cardsData().size()), world->Balance().activeData->cardsPerPack);
    EXPECT_EQ(opener->cardPacket->metaData, first);
    EXPECT_EQ(opener->firstCard->instance, CardGameManager::cardsData().front());
}

// ---- Opening -------------------------------------------------------------------------------------------------------

TEST_F(CardPacketOpenerTest, OpeningPlaysTheOpenedStatesTheBurstAPulseAndTheSound)
{
    Enter(false);
    // Counted before the press, so that ticks from earlier frames do not spoil the comparison at
    // the end.
    const int selectionTicks = Haptics(HapticType::Selection);
    Press(Start());
    Move(Start(), {0, -110}, 1);  // a flick

    ASSERT_TRUE(opener->opened);
    // Opening switches from posing to playing: the speed goes from 0 to 1 so that the Opened state
    // runs by itself. The other mode's animator stays at 0.
    for (Engine::Animator* animator : {opener->cardAnimator.Get(), opener->handAnimator.Get()}) {
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Opened"));
        EXPECT_EQ(animator->speed, 1.0f);
    }
    EXPECT_EQ(opener->cardAnimatorAlt->speed, 0.0f);
    EXPECT_TRUE(opener->starParticles->isPlaying());
    // A flick opens at a low progress, so the masks jump to their final values, which are those of
    // progress 1: scale 1 and fill 0.5 * 1 * 1 * 1.
    for (Engine::Image* mask : {opener->leftOpeningMask.Get(), opener->rightOpeningMask.Get()}) {
        EXPECT_EQ(mask->transform().localScale().x, 1.0f);
        EXPECT_EQ(mask->fillAmount(), 0.5f);
    }
    EXPECT_EQ(Haptics(HapticType::HeavyImpact), 1);
    EXPECT_EQ(heard->Audible(), std::vector<std::string>{"open_pack"});

    const float progress = opener->maxOpen;
    Release({Start().x, Start().y - 110});
    // 600 px would give a progress of 0.86 on a closed pack; here maxOpen, the state and the
    // single heavy impact must stay as they were.
    Drag({0, -600});  // the pack is open: drags do nothing any more
    EXPECT_EQ(opener->maxOpen, progress);
    EXPECT_TRUE(opener->cardAnimator->GetCurrentAnimatorStateInfo(0).IsName("Opened"));
    EXPECT_EQ(Haptics(HapticType::HeavyImpact), 1);
    // The press and the flick take two frames, less than the 0.05 s between ticks, so at most one
    // tick fits in; the drag afterwards must add none.
    EXPECT_LE(Haptics(HapticType::Selection), selectionTicks + 1);
}

class CardPacketOpenerProgressTest : public CardPacketOpenerTest, public testing::WithParamInterface<double> {};

// Runs at time scale 1 and 0. The delay is counted in real time, so the viewer has to start in a
// paused game too.
TEST_P(CardPacketOpenerProgressTest, TheViewerStartsOnceOneAndAHalfSecondsOfRealTimeAfterTheOpening)
{
    Enter(false);
    Engine::Time::timeScale = GetParam();
    Press(Start());
    Move(Start(), {0, -110}, 1);
    ASSERT_TRUE(opener->opened);
    // Turned on by hand to show that advancing also clears this hint.
    screen->helpSwipeUp->SetActive(true);

    // At 60 frames a second, 84 frames are 1.4 s and 12 more make 1.6 s, one check on either side
    // of the 1.5 s delay.
    engine().StepFrames(84);  // 1.4 s
    EXPECT_EQ(viewer->starts, 0);
    EXPECT_TRUE(Shown(screen->helpSwipeUp));
    engine().StepFrames(12);  // 1.6 s
    EXPECT_EQ(viewer->starts, 1);
    EXPECT_FALSE(Shown(screen->helpSwipeUp));
    EXPECT_EQ(runner->currentStageIndex, 3);
    // Five more seconds show that the delayed step does not repeat and that the runner does not
    // move past the viewer.
    engine().StepFrames(300);
    EXPECT_EQ(viewer->starts, 1);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the scales are given
// words instead of 1.0 and 0.0.
INSTANTIATE_TEST_SUITE_P(TimeScales, CardPacketOpenerProgressTest, testing::Values(1.0, 0.0),
                         [](const auto& info) { return info.param == 0 ? std::string("Paused") : "Running"; });

TEST_F(CardPacketOpenerTest, AnOpenerGoneBeforeTheDelayEndsAdvancesNothing)
{
    Enter(false);
    Press(Start());
    Move(Start(), {0, -110}, 1);
    ASSERT_TRUE(opener->opened);
    // The object goes while the delay is still pending. The 120 frames cover two seconds, more
    // than the delay, so a pending step that outlived its owner would show up as a start of the
    // viewer.
    Engine::Destroy(opener->gameObject());
    engine().StepFrames(120);
    EXPECT_EQ(viewer->starts, 0);
}

// ---- The overlay ---------------------------------------------------------------------------------------------------

TEST_F(CardPacketOpenerTest, TheOverlayShowsItselfWithTheHintOfTheModesDirection)
{
    Enter(false);
    // Waking registers the screen as the shared instance, which has to be the one built in this
    // scene.
    EXPECT_EQ(UIOpenPacketScreen::instance.Get(), screen);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(Shown(screen->helpSwipeDown));
    EXPECT_FALSE(Shown(screen->helpSwipeUp));
    EXPECT_FALSE(screen->GetComponent<Engine::Animator>()->GetBool("isAlt"));

    // Show reads the switch again on each call, so the hint follows a mode changed after the stage
    // was built. The previous direction's hint must be turned off, or both would be visible.
    world->SetSwitch("isAlternativecards", true);
    screen->Show();
    EXPECT_TRUE(Shown(screen->helpSwipeRight));
    EXPECT_FALSE(Shown(screen->helpSwipeDown));
}

struct ReadyCase {
    const char* name;
    int packetsOpened;  // -1: never stored
    bool hint;
};

class UIOpenPacketScreenReadyTest : public CardPacketOpenerTest, public testing::WithParamInterface<ReadyCase> {};

TEST_P(UIOpenPacketScreenReadyTest, TheReadyCueShowsTheFirstTimeHintToANewPlayer)
{
    // The count is stored before the stage is entered; -1 leaves the key missing, which has to be
    // treated like a new player.
    if (GetParam().packetsOpened >= 0)
        Engine::PlayerPrefs::SetInt(std::string(CardPacketOpener::kPacketsOpenedKey), GetParam().packetsOpened);
    Enter(false);
    // The cue is delivered by hand, as the animation would do it; a result of true means that the
    // screen recognized the event name.
    EXPECT_TRUE(screen->OnAnimationEvent({.functionName = std::string(UIOpenPacketScreen::kOnReadyEvent)}));
    EXPECT_EQ(Shown(screen->helpSwipeUp), GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(Cases, UIOpenPacketScreenReadyTest,
                         testing::Values(ReadyCase{"NeverStored", -1, true}, ReadyCase{"TwoOpened", 2, true},
                                         ReadyCase{"ThreeOpened", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardPacketOpenerTest, NextHidesTheOverlayAndAdvancesOnceItIsHidden)
{
    Enter(false);
    Engine::Animator& animator = *screen->GetComponent<Engine::Animator>();
    // Set beforehand to show that the click clears it, so a leftover request cannot act on the
    // next showing.
    animator.SetBool("Next", true);
    screen->OnClickNext();
    EXPECT_FALSE(animator.GetBool("Next"));
    // The viewer must not start in the same call: advancing waits for the hide animation, which is
    // over within the 30 frames, half a second, stepped below.
    EXPECT_EQ(viewer->starts, 0);
    engine().StepFrames(30);  // the hide animation ends
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(viewer->starts, 1);
}

}  // namespace
