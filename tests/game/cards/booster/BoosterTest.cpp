/*
 * Tests the booster pick, from a single box up to the whole stage. A hand sweeps between two
 * points and raises the boosters close to it; SelectCard then takes the nearest booster, rolls the
 * pack that booster was given, and lifts it while the others settle. The base fixture wires a
 * shelf and a box by hand, and the stage fixture adds the screen, the touch input and the stage
 * runner on top. A shelf has to be selected before OnGameBegin, because price and packs come from
 * it, and OnGameBegin has to run before SelectCard.
 */
#include "game/cards/booster/SelectableCardPacketDisplay.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LogType.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "game/cards/booster/BoxCard.h"
#include "game/cards/booster/SelectCardsGame.h"
#include "game/cards/booster/UISelectCardScreen.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/shop/CardPacket.h"
#include "game/foundation/minigames/MiniGameManager.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "tests/game/cards/shop/ShopWorld.h"

namespace {

using Game::BoxCard;
using Game::CardGameManager;
using Game::SelectableCardPacketDisplay;
using Strings = std::vector<std::string>;

constexpr double kFrame = 0.1;

/// The stage after the booster pick: counts its starts.
class NextStage final : public Game::MiniGame {
public:
    int starts = 0;
    void StartGame() override { ++starts; }
};

// The booster pick of a shelf: a box at the origin holding boosters on the x axis (classic and alternative looks
// alike), its hand and the premium box; the shelf is selected before the box begins.
class BoosterPick : public testing::Test {
protected:
    // Add a box whose boosters rest at these x positions (local to the box at the origin).
    SelectableCardPacketDisplay& Box(const std::vector<float>& xs)
    {
        // Created inactive and switched on only once the fields and lists are filled, so nothing
        // that runs on activation meets a half-built box.
        Engine::GameObject& object = world.engine.CreateObject("Box", false);
        auto& box = object.AddComponent<SelectableCardPacketDisplay>();
        box.box = object.CreateChild("Carton");
        box.IAPbox = object.CreateChild("GoldenCarton");
        box.selectionHand = world.engine.CreateObject("Hand");
        for (std::size_t i = 0; i < xs.size(); ++i) {
            Engine::GameObject& booster = object.CreateChild("Booster" + std::to_string(i));
            booster.transform().SetLocalPosition({xs[i], 0, 0});
            auto& card = booster.AddComponent<BoxCard>();
            // Rise measures from this, so it must match the local position set above, or a booster
            // at rest would not read 0.
            card.originalPosition = {xs[i], 0, 0};
            box.boxCards.emplace_back(card);
            box.boxCardsAlt.emplace_back(card);
            box.cards.emplace_back(booster.AddComponent<Game::CardPacket>());
        }
        object.SetActive(true);
        world.engine.Step(kFrame);
        return box;
    }
    // Selects a shelf with these packs, in this order. The order matters: queued random numbers
    // index into it, and the first pack is the fallback when a booster can give none.
    Game::ShopShelf& Shelf(std::vector<std::string> packs)
    {
        Game::ShopShelf& shelf = world.AddShelf(std::move(packs), {0, 0, 20});
        world.engine.StepFrames(2, kFrame);
        // The box gets no reference to the shelf; it finds it through this selection, so skipping
        // the call would leave OnGameBegin without price and packs.
        shelf.SetSelected();
        return shelf;
    }
    static float Rise(const SelectableCardPacketDisplay& box, std::size_t i)
    {
        const BoxCard& card = *box.boxCards[i];
        return card.transform().localPosition().y - card.originalPosition.y;
    }

    GameTests::ShopWorld world;
};

// One distance and the rise it gives. The rise falls linearly from 0.2 to 0 as the squared
// distance goes from 0 to 0.2: 0.2 * (1 - 0.1 / 0.2) = 0.1. Beyond that it is held at 0, where the
// formula for 0.3 would give -0.1.
struct RaiseCase {
    const char* name;
    float squaredDistance;  // from the hand to the booster
    float rise;
};

class HandRaise : public BoosterPick, public testing::WithParamInterface<RaiseCase> {};

TEST_P(HandRaise, TheBoosterUnderTheHandRisesByHowCloseItIsInSquaredDistance)
{
    Shelf({"Starter"});
    SelectableCardPacketDisplay& box = Box({0});
    const Engine::Vector3 hand{std::sqrt(GetParam().squaredDistance), 0, 0};
    box.startPoint = box.endPoint = hand;  // the hand stays put
    box.OnGameBegin();
    // Read without stepping a frame: OnGameBegin itself already places the hand and raises the
    // boosters.
    EXPECT_NEAR(Rise(box, 0), GetParam().rise, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandRaise,
                         testing::Values(RaiseCase{"RightOnIt", 0, 0.2f}, RaiseCase{"HalfTheRadius", 0.1f, 0.1f},
                                         RaiseCase{"AtTheRadius", 0.2f, 0}, RaiseCase{"Beyond", 0.3f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoosterPick, TheHandSweepsBetweenItsPointsAtItsSpeedAndKeepsItsDirectionAcrossStarts)
{
    Shelf({"Starter"});
    SelectableCardPacketDisplay& box = Box({5});
    box.startPoint = {0, 1, 0};
    box.endPoint = {0.5f, 1, 0};
    box.handSpeed = 1;
    box.OnGameBegin();
    std::vector<float> xs;
    for (int i = 0; i < 9; ++i) {
        world.engine.Step(kFrame);
        xs.push_back(box.selectionHand->transform().position().x);
    }
    // The start moves the hand to 0.1, so the first step reads 0.2. It reaches the end at 0.5 on
    // the fourth step, turns, and is back at 0 on the ninth.
    const std::vector<float> expected{0.2f, 0.3f, 0.4f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(xs[i], expected[i], 1e-5f) << i;  // the first 0.1 came with the start, on the frame before
    // The phase flips on the frame of arrival: 0 is the way out, 1 the way back, and the hand at
    // the start point is already set to go out.
    EXPECT_EQ(box.handPhase, 0);

    world.engine.StepFrames(5, kFrame);  // out to the end again
    EXPECT_EQ(box.handPhase, 1);
    box.OnGameBegin();  // the hand starts over at the start point, heading back first
    world.engine.Step(kFrame);
    EXPECT_EQ(box.handPhase, 0);
    // The restart spent its own move on the way back, already being at the start point, and only
    // flipped the phase; this step then gives 0.1. A phase reset to 0 would have read 0.2 here.
    EXPECT_NEAR(box.selectionHand->transform().position().x, 0.1f, 1e-5f);
}

TEST_F(BoosterPick, ThePickIsTheBoosterNearestTheHandAndRollsItsOwnPack)
{
    Shelf({"Bronze", "Ruby"});
    SelectableCardPacketDisplay& box = Box({-0.25f, 0.25f});
    // Indexes into the shelf's list, one per booster in order. They must be queued before
    // OnGameBegin, which draws them, so booster 0 gets Ruby and booster 1 gets Bronze.
    world.cards->Script()->QueueUInts({1, 0});  // the boosters' packs: Ruby, then Bronze
    // The hand is 0.15 from booster 0 and 0.35 from booster 1, squared 0.0225 and 0.1225, so
    // booster 0 wins although its pack is second on the shelf.
    box.startPoint = box.endPoint = {-0.1f, 0, 0};
    box.OnGameBegin();
    Engine::Random::ResetSource();  // the roll draws from the seeded source
    box.SelectCard();
    ASSERT_TRUE(CardGameManager::selectedPacket());
    EXPECT_EQ(CardGameManager::selectedPacket()->id, "Ruby");  // not the shelf's first pack
    EXPECT_EQ(CardGameManager::cards().size(), 6u);

    // The picked booster rises 0.8 at 3.5 units a second, the other settles at 5.
    std::vector<float> picked;
    std::vector<float> other;
    for (int i = 0; i < 4; ++i) {
        // Recorded before the step, so the first entry shows the move SelectCard makes at once.
        picked.push_back(Rise(box, 0));
        other.push_back(Rise(box, 1));
        world.engine.Step(kFrame);
    }
    // This is 0.1775. One frame at 3.5 adds 0.35 and gives 0.5275; the next would give 0.8775 and
    // is cut off at 0.8.
    const float start = 0.2f * (1 - 0.0225f / 0.2f);                   // raised by the hand before the pick
    const std::vector<float> rising{start + 0.35f, 0.8f, 0.8f, 0.8f};  // never past its target
    for (std::size_t i = 0; i < rising.size(); ++i)
        EXPECT_NEAR(picked[i], rising[i], 1e-5f) << i;
    // Booster 1 stood at 0.2 * (1 - 0.1225 / 0.2) = 0.0775, and a frame at 5 units a second covers
    // 0.5, so it is down before the first reading.
    for (float rise : other)
        EXPECT_NEAR(rise, 0, 1e-6f);  // 0.12 at most: settled in the first step
}

TEST_F(BoosterPick, OnATieTheFirstBoosterIsPicked)
{
    Shelf({"Bronze", "Ruby"});
    SelectableCardPacketDisplay& box = Box({-0.25f, 0.25f});
    world.cards->Script()->QueueUInts({0, 1});  // Bronze, Ruby
    // Both squared distances are 0.0625 + 9 = 9.0625. That is past the radius for raising, yet the
    // pick has no such limit: the nearest wins, and the lower index on a tie.
    box.startPoint = box.endPoint = {0, 3, 0};  // above both, far from either
    box.OnGameBegin();
    Engine::Random::ResetSource();  // the roll draws from the seeded source
    box.SelectCard();
    EXPECT_EQ(CardGameManager::selectedPacket()->id, "Bronze");
    world.engine.StepFrames(5, kFrame);
    EXPECT_NEAR(Rise(box, 0), 0.8f, 1e-6f);
    EXPECT_NEAR(Rise(box, 1), 0, 1e-6f);
}

struct BoxCase {
    const char* name;
    const char* pack;
    double price;
    bool premium;
};

class BoxSetUp : public BoosterPick, public testing::WithParamInterface<BoxCase> {};

TEST_P(BoxSetUp, TheBoxTakesTheShelfsPriceAndPacksAndThePremiumPackItsOwnBox)
{
    Shelf({GetParam().pack, "Starter"});
    SelectableCardPacketDisplay& box = Box({0});
    box.OnGameBegin();
    EXPECT_EQ(box.price, GetParam().price);
    ASSERT_EQ(box.availableCardPacks.size(), 2u);
    EXPECT_EQ(box.availableCardPacks[0].id, GetParam().pack);
    // Exactly one of the two cartons is active, whichever the pack.
    EXPECT_EQ(box.IAPbox->activeSelf(), GetParam().premium);
    EXPECT_EQ(box.box->activeSelf(), !GetParam().premium);
    EXPECT_TRUE(box.handAnimation.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxSetUp,
                         testing::Values(BoxCase{"Regular", "Sapphire", 2000, false},
                                         BoxCase{"Premium", "IAP", 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoosterPick, WithoutABoosterOrItsPackTheShelfsFirstPackIsRolledAndTheFaultReported)
{
    Shelf({"Silver", "Ruby"});
    SelectableCardPacketDisplay& empty = Box({});
    empty.OnGameBegin();
    empty.SelectCard();
    EXPECT_EQ(CardGameManager::selectedPacket()->id, "Silver");

    SelectableCardPacketDisplay& bare = Box({0});
    bare.OnGameBegin();
    // Taken away after OnGameBegin, because that call hands out the packs and would fill it again.
    bare.boxCards[0]->GetComponent<Game::CardPacket>()->metaData = nullptr;
    bare.SelectCard();
    EXPECT_EQ(CardGameManager::selectedPacket()->id, "Silver");
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Error),
              (Strings{"SelectableCardPacketDisplay: no booster to pick; the shelf's pack \"Silver\" is rolled.",
                       "SelectableCardPacketDisplay: the picked booster has no pack; the shelf's pack \"Silver\" is "
                       "rolled."}));
}

TEST_F(BoosterPick, AMiniGameManagerGetsThePickedBoosterForItsNextGame)
{
    Shelf({"Starter"});
    SelectableCardPacketDisplay& box = Box({0, 0.5f});
    box.OnGameBegin();
    box.SelectCard();
    EXPECT_EQ(box.boxCards[0]->GetComponent<Game::MiniGameObjectTransition>(), nullptr);

    auto& manager = world.engine.CreateObject("MiniGameManager").AddComponent<Game::MiniGameManager>();
    world.engine.Step(kFrame);
    box.OnGameBegin();
    box.SelectCard();
    // One entry, although two picks were made: the pick before the manager existed was not kept
    // for it.
    ASSERT_EQ(manager.objectTransitions.size(), 1u);
    const Game::MiniGameObjectTransition& marker = *manager.objectTransitions[0];
    EXPECT_EQ(&marker.gameObject(), &box.boxCards[0]->gameObject());
    EXPECT_EQ(marker.targetObject, "CardOpener/FullCardPack");
    EXPECT_EQ(marker.transitionTime, 0.5f);
    EXPECT_EQ(marker.transitionDelay, 0.0f);
}

// The booster pick as the stage runner plays it: the stage with its box and hand, the select screen, and a stage
// after it.
class BoosterStage : public BoosterPick {
protected:
    // Builds in the order the parts depend on: shelf, box, hand, stage, screen, next stage, and
    // the runner last, because activating it starts the first stage.
    BoosterStage()
    {
        Shelf({"Starter"});
        box = &Box({-0.25f, 0.25f});
        box->startPoint = {-0.25f, 0.2f, 0};
        box->endPoint = {0.25f, 0.2f, 0};

        auto controller = std::make_shared<Engine::AnimatorController>("Hand");
        controller->AddState("Idle", 1, true);
        controller->AddState("Point", 1, true);
        hand = &box->selectionHand->AddComponent<Engine::Animator>();
        hand->runtimeAnimatorController = controller;
        Engine::GameObject& stage = world.engine.CreateObject("SelectCardsGame");
        game = &stage.AddComponent<Game::SelectCardsGame>();
        game->box = *box;
        game->handAnim = *hand;

        Game::UISelectCardScreen::AddControllerParts();
        Engine::GameObject& object = Engine::UiKit::CreateOverlayCanvas("UISelectCardScreen").gameObject();
        Engine::GameObject& panel = Engine::UiKit::AddImage(object, "Panel", {0, 0, 0, 0}).gameObject();
        panel.GetComponent<Engine::Image>()->raycastTarget = false;
        screen = &Game::ScreenAnimators::AddScreen<Game::UISelectCardScreen>(object, "UISelectCardScreen", panel);
        screen->startHidden = false;
        Engine::Button& select = Engine::UiKit::AddButton(panel, "Select", "Select");
        Engine::UiKit::Place(select, Engine::UiKit::Anchor::BottomCenter, {400, 140}, {0, 200});
        select.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(*screen),
                                             [target = screen] { target->OnClickSelect(); });
        screen->selectButton = select;
        screen->help = Engine::UiKit::AddLabel(panel, "Help", "Press Select").gameObject();

        next = &world.engine.CreateObject("Next").AddComponent<NextStage>();
        // Inactive until both stages are listed; the runner would otherwise start with an empty
        // list.
        Engine::GameObject& runnerObject = world.engine.CreateObject("Runner", false);
        runner = &runnerObject.AddComponent<Game::SimpleStageManager>();
        runner->shopStages.push_back({*game, world.engine.CreateObject("BoosterRoot")});
        runner->shopStages.push_back({*next, world.engine.CreateObject("NextRoot")});
        runnerObject.SetActive(true);
        world.engine.StepFrames(2, kFrame);  // the runner starts the booster pick
    }

    // Presses the button by touch instead of calling OnClickSelect, so a disabled button really
    // ignores it. The two frames let the click arrive but end before the screen has finished
    // hiding.
    void PressSelect()
    {
        Engine::Vector3 corners[4];
        dynamic_cast<Engine::RectTransform&>(screen->selectButton->transform()).GetWorldCorners(corners);
        const Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        Engine::InputInjector::TouchBegin(0, centre);
        Engine::InputInjector::TouchEnd(0, centre);
        world.engine.StepFrames(2, kFrame);
    }

    SelectableCardPacketDisplay* box = nullptr;
    Engine::Animator* hand = nullptr;
    Game::SelectCardsGame* game = nullptr;
    Game::UISelectCardScreen* screen = nullptr;
    NextStage* next = nullptr;
    Game::SimpleStageManager* runner = nullptr;
};

TEST_F(BoosterStage, TheStageHidesTheOverlaysMoneyAndShopAndTheHandPoints)
{
    EXPECT_EQ(world.hud.calls.back(), "ShowShopButton(false)");
    EXPECT_EQ(world.hud.calls[world.hud.calls.size() - 2], "ShowMoney(false)");
    EXPECT_TRUE(hand->GetCurrentAnimatorStateInfo(0).IsName("Point"));
    EXPECT_TRUE(box->handAnimation.IsRunning());
}

TEST_F(BoosterStage, ADoublePressRollsOnceAndTheStageMovesOnAfterTheHide)
{
    PressSelect();
    // Taken by value: a reference could follow a second roll, and the comparison below could then
    // not fail.
    const std::vector<std::shared_ptr<Game::CardInstanceData>> rolled = CardGameManager::cardsData();
    ASSERT_EQ(rolled.size(), 6u);
    EXPECT_FALSE(screen->selectButton->interactable);
    EXPECT_FALSE(screen->help->activeSelf());
    EXPECT_FALSE(box->handAnimation.IsRunning());
    EXPECT_EQ(runner->currentStageIndex, 0);  // the screen hides first
    EXPECT_EQ(next->starts, 0);
    PressSelect();
    // Compares the pointers, so even a second roll with equal cards would show.
    EXPECT_EQ(CardGameManager::cardsData(), rolled);

    // Time for the hide to finish; only then does the runner move to the next stage.
    world.engine.StepFrames(3, kFrame);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(runner->currentStageIndex, 1);
    EXPECT_EQ(next->starts, 1);
    EXPECT_TRUE(runner->objectTransitions.empty());  // no mini-game manager: nothing is carried
    EXPECT_EQ(box->boxCards[0]->GetComponent<Game::MiniGameObjectTransition>(), nullptr);
}

TEST_F(BoosterStage, ShowingTheScreenAgainMakesTheButtonUsable)
{
    PressSelect();
    world.engine.StepFrames(3, kFrame);
    screen->Show();
    // Checked without a frame in between: Show itself enables the button.
    EXPECT_TRUE(screen->selectButton->interactable);
    EXPECT_TRUE(screen->isVisible());
}

}  // namespace
