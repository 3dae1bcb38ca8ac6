/*
 * Drives the VIP card offer in a fake world: a test stages card switches, the bought tier and the
 * readiness of a rewarded video, shows the offer, taps its buttons, and checks the view, the
 * payments, the saved cards and the shop shelf. The fixture wires the buttons to the offer's
 * methods, so a tap runs the path from injected input to claim. The helpers step the engine
 * themselves to let input, video and animations take effect. Staging comes before the show, which
 * picks the card and its look; the polling test alone makes the video ready afterwards.
 */
#include "game/cards/vip/UIVIPOffer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchCard.h"
#include "engine/ui/ScratchCardManager.h"
#include "engine/ui/UiKit.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/shop/ShopShelf.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "tests/game/cards/CardSounds.h"
#include "tests/game/cards/shop/ShopWorld.h"
#include "tests/game/foundation/SceneFlowStubs.h"

namespace {

using Anchor = Engine::UiKit::Anchor;
using Game::UIVIPOffer;
using Lx::FakeLxSDK;
using Strings = std::vector<std::string>;

// The cover of a scratch surface: 20 x 5 pixels, and a brush that clears exactly the pixel it is put on.
constexpr int kCoverWidth = 20;
// Together with the width this gives 20 * 5 = 100 pixels, so one cleared pixel is one hundredth of
// the erase progress and a test can stop exactly at 0.8 or go one step beyond it.
constexpr int kCoverHeight = 5;

// The VIP offer over a pack shop, built as the shop scene builds it: the box, the title, the three buttons, a card
// view of each look, a scratch surface of each look under a parent with its manager, the mystery cover and the wheel.
class UIVIPOfferTest : public testing::Test {
protected:
    // The hooks and the sounds are in place before the screen exists, and the screen's references
    // are filled before its object becomes active.
    UIVIPOfferTest()
    {
        shopHooks.Install();
        sounds.emplace();
        Engine::GameObject& object = Engine::UiKit::CreateOverlayCanvas("UIVIPOffer", 5).gameObject();
        // Kept inactive until the end of the constructor, so that the offer does not start running
        // with its references and listeners still unset.
        object.SetActive(false);
        Engine::GameObject& panel = Engine::UiKit::Stretch(Engine::UiKit::AddImage(object, "Panel")).gameObject();
        Engine::Image& box = Engine::UiKit::AddImage(panel, "Box");
        Engine::Image& inner = Engine::UiKit::AddImage(box.gameObject(), "Inner");
        Engine::Text& title = Engine::UiKit::AddLabel(panel, "Title", "");
        // The button centres keep the 240 x 100 rectangles apart: GetIt and LoseIt are 120 apart
        // vertically, which leaves 20 between them, and Claim is 300 to the side of LoseIt, which
        // leaves 60. A tap at one centre therefore cannot land on a neighbour.
        Engine::Button& rv = Button(panel, "GetIt", {0, -300});
        Engine::Button& loseIt = Button(panel, "LoseIt", {0, -420});
        Engine::Button& claim = Button(panel, "Claim", {300, -420});
        Game::Card& view = Game::CardViewBuilder::Build(&panel.transform(), "Card", Game::CardLayout::Classic);
        Game::Card& viewAlt =
            Game::CardViewBuilder::Build(&panel.transform(), "CardAlt", Game::CardLayout::Alternative);
        Engine::ScratchCardManager& manager = Surface(panel, "Scratch");
        Engine::ScratchCardManager& managerAlt = Surface(panel, "ScratchAlt");

        offer = &Game::ScreenAnimators::AddScreen<UIVIPOffer>(object, "UIVIPOffer", panel);
        offer->cardToOffer = view;
        offer->cardToOfferAlt = viewAlt;
        offer->rvButton = rv;
        offer->loseItButton = loseIt;
        offer->scratchClaimButton = claim;
        offer->boxBG = box;
        offer->boxBGInner = inner;
        offer->titleText = title;
        offer->scratchCard = manager.card;
        offer->scratchCardManager = manager;
        offer->scratchCardAlt = managerAlt.card;
        offer->scratchCardAltManager = managerAlt;
        offer->preScratchcard = Engine::UiKit::AddImage(panel, "Cover").gameObject();
        offer->scratchWheel = Engine::UiKit::AddImage(panel, "Wheel").gameObject();
        // These listeners stand in for the wiring of the scene. The claim button passes false to
        // ClaimCard, the same call that a test makes directly when it claims by hand.
        rv.onClick.AddListener([this] { offer->OnClickGetCard(); });
        loseIt.onClick.AddListener([this] { offer->OnClickLoseit(); });
        claim.onClick.AddListener([this] { offer->ClaimCard(false); });
        object.SetActive(true);
        // One frame lets the newly active screen start up. The log is cleared after it, so that a
        // test comparing the whole log sees just the lines its own actions caused.
        world.engine.Step();
        world.engine.Log().Clear();
    }

    static Engine::Button& Button(Engine::GameObject& panel, const char* name, Engine::Vector2 offset)
    {
        return Engine::UiKit::Place(Engine::UiKit::AddButton(panel, name, name), Anchor::MiddleCenter, {240, 100},
                                    offset);
    }
    static Engine::ScratchCardManager& Surface(Engine::GameObject& panel, const char* name)
    {
        // The manager sits on the parent and the card on the child that carries the image. The 400
        // x 100 rectangle has the same 4:1 shape as the 20 x 5 mask, so a mask pixel covers a 20 x
        // 20 square.
        Engine::GameObject& parent = panel.CreateChild(name);
        Engine::GameObject& cover = parent.CreateChild("Surface");
        Engine::UiKit::Place(cover, Anchor::MiddleCenter, {400, 100});
        cover.AddComponent<Engine::RawImage>();
        auto& card = cover.AddComponent<Engine::ScratchCard>();
        card.maskWidth = kCoverWidth;
        card.maskHeight = kCoverHeight;
        // The radius is a fraction of the cover's width: 0.5 / 20 = 0.025, which is half a pixel,
        // so a dab at a pixel's centre does not reach the next pixel.
        card.brushRadius = 0.5f / kCoverWidth;
        auto& manager = parent.AddComponent<Engine::ScratchCardManager>();
        manager.card = card;
        return manager;
    }

    // Make first generations available to offer: a pack of the highest tier has been bought.
    static void AllowVipCards() { Engine::PlayerPrefs::SetInt(Game::CardDatabase::kHighestBoughtPacketTierKey, 6); }
    // Show the offer and let its show animation end.
    void ShowOffer()
    {
        // The predicate never holds, so RunUntil runs for the full 0.5 s, which outlasts the 0.35
        // s show animation. A test that needs to act during the animation calls Show directly
        // instead.
        offer->Show();
        world.engine.RunUntil([] { return false; }, 0.5);
    }
    void Tap(const Engine::Button& button)
    {
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (10, 20) and (250,
        // 120) give (130, 70). Press and release fall in separate frames, so the input system sees
        // both changes; the tap thus takes two frames.
        Engine::Vector3 corners[4];
        button.transform().AsRectTransform()->GetWorldCorners(corners);
        const Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        Engine::InputInjector::MouseDown(0, centre);
        world.engine.Step();
        Engine::InputInjector::MouseUp(0, centre);
        world.engine.Step();
    }
    // Tap the get button and let the video end.
    void WatchVideo()
    {
        // The tap runs two frames and the fake video gets five more to finish and report back,
        // seven in total. That is short enough to fit inside the show animation, which one test
        // relies on.
        Tap(*offer->rvButton);
        world.engine.StepFrames(5);
    }
    // Clear `pixels` pixels of the classic cover, row by row.
    void Scratch(int from, int to)
    {
        // The half-open range [from, to) counts pixels along the rows: pixel 25 is column 25 % 20
        // = 5 of row 25 / 20 = 1, with its centre at (5.5, 1.5). Clearing a pixel twice adds
        // nothing to the progress, so a later call continues where the former one stopped.
        for (int i = from; i < to; ++i) {
            const Engine::Vector2 centre{static_cast<float>(i % kCoverWidth) + 0.5f,
                                         static_cast<float>(i / kCoverWidth) + 0.5f};
            // A line that starts and ends at the same point is a single dab of the brush.
            offer->scratchCard->ScratchLine(centre, centre);
        }
        // The offer gets a frame to notice the new progress before the test looks at its buttons.
        world.engine.Step();
    }
    // Looks at the whole parent chain, so a button under a hidden parent counts as not shown even
    // if it is active itself.
    [[nodiscard]] bool Shown(const Engine::Button& button) const { return button.gameObject().activeInHierarchy(); }
    // Counts from the start of the test, so a later check has to compare against a count taken
    // before the action.
    [[nodiscard]] long Clicks() const
    {
        const Strings heard = sounds->Heard();
        return std::count(heard.begin(), heard.end(), "CLICK");
    }
    // Compares the shared pointers, not the contents: the saved entry must hold the very instance
    // that the offer rolled, and an equal copy would not pass.
    [[nodiscard]] bool Saved(const std::shared_ptr<Game::CardInstanceData>& instance) const
    {
        const auto& list = world.cards->Database().savedCards.list;
        return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.instance == instance; });
    }

    // Declared first, so the world is constructed before the other members. The sounds are an
    // optional because they are created later, in the constructor's body, once the hooks are
    // installed.
    GameTests::ShopWorld world;
    GameTests::HigherLibrariesStub shopHooks;
    std::optional<GameTests::CardSounds> sounds;
    UIVIPOffer* offer = nullptr;
};

TEST_F(UIVIPOfferTest, WithoutACandidateNothingShows)
{
    // With the video ready, the missing candidate is the one thing left that can keep the offer
    // away. The shelf must stay active and no hook may be called, since a refused show must not
    // hide the shop.
    world.sdk->rewardedReady = true;
    offer->Show();  // nothing bought yet: no generation is within reach
    world.engine.StepFrames(30);
    EXPECT_FALSE(offer->isVisible());
    EXPECT_TRUE(Game::ShopShelf::isActive());
    EXPECT_TRUE(shopHooks.calls.empty());
    EXPECT_EQ(offer->rolledCard.cardMetaData, nullptr);
}

TEST_F(UIVIPOfferTest, AWatchedVideoGivesTheCardAndItsValueOnceWithoutAClickOfItsOwn)
{
    AllowVipCards();
    world.sdk->rewardedReady = true;
    ShowOffer();
    ASSERT_TRUE(offer->isVisible());
    EXPECT_FALSE(Game::ShopShelf::isActive());
    EXPECT_EQ(shopHooks.calls, (GameTests::CallLog{"ShowButtons(false)", "ShowOverlayCam(false)"}));
    EXPECT_EQ(offer->titleText->text, "Rare Card!");
    EXPECT_EQ(offer->rvButton->gameObject().GetComponentInChildren<Engine::Text>()->text, "GET IT!");
    Game::Card& view = *offer->cardToOffer;
    EXPECT_TRUE(view.gameObject().activeSelf());
    EXPECT_TRUE(view.newCard->activeSelf());
    EXPECT_TRUE(view.shinyCard->activeSelf());
    EXPECT_TRUE(view.firstEdition->activeSelf());
    const auto instance = offer->rolledCard.cardInstanceData;
    EXPECT_TRUE(instance->isShiny && instance->isFirstEdition);
    const std::string shown = view.cost->text;

    WatchVideo();
    EXPECT_EQ(Clicks(), 1);  // the get button's; the claim itself is silent
    // The payment is the saved value rounded up to a whole amount, for example 12.3 pays 13, while
    // the view's cost text shows the unrounded value formatted by the currencies.
    const Strings paid{"AddMoney(" + std::to_string(static_cast<long long>(std::ceil(instance->savedValue))) + ")"};
    EXPECT_EQ(world.currencies.calls, paid);
    EXPECT_EQ(world.currencies.Format(instance->savedValue, 1, false), shown);
    EXPECT_TRUE(Saved(instance));
    EXPECT_TRUE(offer->claimed());
    EXPECT_FALSE(offer->rvButton->interactable);
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Log),
              Strings{"saved card gen: " + std::to_string(offer->rolledCard.cardMetaData->generation)});

    // A second tap, a late video and a claim by hand pay nothing more.
    WatchVideo();
    // Calling the method directly bypasses the button, which is no longer interactable, so the
    // offer's own claimed state has to stop the second payment. The direct ClaimCard below checks
    // the same for the last step of the path.
    offer->OnClickGetCard();
    world.engine.StepFrames(5);
    offer->ClaimCard(false);
    EXPECT_EQ(world.currencies.calls, paid);
    EXPECT_EQ(world.cards->Database().savedCards.list.size(), 1u);
}

TEST_F(UIVIPOfferTest, ScratchingMoreThanFourFifthsOffersTheClaimOnce)
{
    // The switch must be set before the show, which then hides the card under the cover and
    // changes the texts. In this mode the video unlocks scratching and pays nothing yet.
    world.cards->SetSwitch("useVIPCardScratch", true);
    AllowVipCards();
    world.sdk->rewardedReady = true;
    ShowOffer();
    EXPECT_EQ(offer->titleText->text, "Mystery Card!");
    EXPECT_EQ(offer->rvButton->gameObject().GetComponentInChildren<Engine::Text>()->text, "REVEAL");
    EXPECT_TRUE(offer->preScratchcard->activeSelf());
    EXPECT_FALSE(offer->cardToOffer->gameObject().activeSelf());  // under the cover until the video
    Scratch(0, 10);                                               // locked before the video
    EXPECT_EQ(offer->scratchCardManager->EraseProgress(), 0.0f);

    WatchVideo();
    EXPECT_TRUE(offer->scratchRVWatched);
    EXPECT_FALSE(Shown(*offer->rvButton));
    EXPECT_FALSE(Shown(*offer->loseItButton));
    EXPECT_TRUE(offer->cardToOffer->gameObject().activeSelf());
    EXPECT_FALSE(offer->preScratchcard->activeSelf());
    EXPECT_FALSE(offer->boxBG->enabled);
    EXPECT_TRUE(offer->scratchWheel->activeSelf());
    EXPECT_TRUE(world.currencies.calls.empty());

    // 80 of 100 pixels give exactly 0.8, which is not enough: the threshold must be exceeded.
    // Pixel number 81 brings 0.81 and the claim button appears.
    Scratch(0, 80);
    EXPECT_EQ(offer->scratchCardManager->EraseProgress(), 0.8f);
    EXPECT_FALSE(Shown(*offer->scratchClaimButton));
    Scratch(80, 81);
    EXPECT_TRUE(Shown(*offer->scratchClaimButton));
    EXPECT_FALSE(offer->scratchRVWatched);
    // Hidden by hand, so that a second offer would become visible as the button turning active
    // again. The cleared watched flag is what shows that the offer has already been made.
    offer->scratchClaimButton->gameObject().SetActive(false);
    Scratch(81, 90);
    EXPECT_FALSE(Shown(*offer->scratchClaimButton));  // offered once

    offer->scratchClaimButton->gameObject().SetActive(true);
    const long clicks = Clicks();
    // Unlike the claim that follows a video directly, this one is heard as one click. It also
    // covers the surface again, so the progress is back at 0, and makes the first payment of the
    // test.
    Tap(*offer->scratchClaimButton);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(offer->scratchCardManager->EraseProgress(), 0.0f);
    EXPECT_EQ(world.currencies.calls.size(), 1u);
    EXPECT_TRUE(Saved(offer->rolledCard.cardInstanceData));
}

TEST_F(UIVIPOfferTest, AClaimBeforeTheShowEndsBindsOnceUnderTheLowestTierPack)
{
    AllowVipCards();
    world.sdk->rewardedReady = true;
    // Show is called without waiting, so the claim arrives while the view would still be waiting
    // for the end of the animation. The claim must then bind the card itself, and the end of the
    // animation must not bind it a second time.
    offer->Show();
    WatchVideo();  // well within the 0.35 s of the show animation
    ASSERT_TRUE(offer->claimed());
    const auto& card = *offer->rolledCard.cardMetaData;
    const auto instance = offer->rolledCard.cardInstanceData;
    const auto pack = world.cards->Database().FindPacketOfTier(card.minimumPacketTier);
    EXPECT_EQ(instance->packetID, pack->id);
    EXPECT_EQ(offer->cardToOffer->instance, instance);
    EXPECT_EQ(world.currencies.Format(instance->savedValue, 1, false), offer->cardToOffer->cost->text);
    // Snapshots of the bound power and the stored cards. Both must be unchanged after a further
    // second, in which a second binding or save would show up.
    const int power = instance->power;
    const std::string stored = Engine::PlayerPrefs::GetString(Game::CardDatabase::kSavedCardsKey, "");

    world.engine.RunUntil([] { return false; }, 1.0);  // the show and hide animations end
    EXPECT_EQ(instance->power, power);                 // never bound again
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Game::CardDatabase::kSavedCardsKey, ""), stored);
    EXPECT_FALSE(offer->isVisible());
}

TEST_F(UIVIPOfferTest, DecliningChangesNothingAndTheShopComesBackAtTheHideEnd)
{
    AllowVipCards();
    world.sdk->rewardedReady = true;
    ShowOffer();
    Tap(*offer->loseItButton);
    EXPECT_FALSE(Game::ShopShelf::isActive());  // still hiding
    world.engine.RunUntil([] { return false; }, 0.5);
    EXPECT_FALSE(offer->isVisible());
    EXPECT_TRUE(Game::ShopShelf::isActive());
    // The log is compared as a whole, so the order matters and a repeated call would fail: two
    // calls that hide the shop at the show, two that bring it back at the end of the hide.
    EXPECT_EQ(shopHooks.calls, (GameTests::CallLog{"ShowButtons(false)", "ShowOverlayCam(false)", "ShowButtons(true)",
                                                   "ShowOverlayCam(true)"}));
    EXPECT_TRUE(world.currencies.calls.empty());
    EXPECT_TRUE(world.cards->Database().savedCards.list.empty());
    EXPECT_FALSE(offer->cardToOffer->gameObject().activeSelf());
}

TEST_F(UIVIPOfferTest, AClaimFillsAFirstEditionSleeveOfTheBinder)
{
    AllowVipCards();
    world.sdk->rewardedReady = true;
    // Taken before the show, so the check is relative and does not depend on how many sleeves are
    // unlocked at the start.
    const int before = Game::Binder::RefreshSleevesForCount().totalUnlocked;
    ShowOffer();
    WatchVideo();
    world.engine.RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(Game::Binder::totalUnlocked(), before + 1);
    EXPECT_TRUE(Game::ShopShelf::isActive());
}

// Without a video at the show the get button waits, and turns clickable within a second of real time once one is
// ready, also while game time is frozen.
class UIVIPOfferPollTest : public UIVIPOfferTest, public testing::WithParamInterface<double> {};

TEST_P(UIVIPOfferPollTest, TheGetButtonFollowsTheVideo)
{
    AllowVipCards();
    // Set before the show, so with a scale of 0 the show animation as well as the polling has to
    // work while game time stands still.
    Engine::Time::timeScale = GetParam();
    ShowOffer();
    ASSERT_TRUE(offer->isVisible());
    EXPECT_FALSE(offer->rvButton->interactable);
    // Two seconds without a video span more than one polling period, so the button must not turn
    // clickable just because time passes. The 1.1 s afterwards allow one period of a second plus a
    // small margin.
    world.engine.RunUntil([] { return false; }, 2.0);
    EXPECT_FALSE(offer->rvButton->interactable);
    world.sdk->rewardedReady = true;
    world.engine.RunUntil([] { return false; }, 1.1);
    EXPECT_TRUE(offer->rvButton->interactable);
}

// The generator names the cases Running for 1.0 and Frozen for 0.0; without it they would be told
// apart by index alone.
INSTANTIATE_TEST_SUITE_P(TimeScales, UIVIPOfferPollTest, testing::Values(1.0, 0.0), [](const auto& info) {
    return info.param == 0 ? std::string("Frozen") : std::string("Running");
});

TEST_F(UIVIPOfferTest, TheAlternativeLookOffersItsOwnView)
{
    // Both views exist in the fixture, so the test can tell that the switch moves the rolled
    // instance to the alternative one and leaves the classic one hidden.
    world.cards->SetSwitch("isAlternativecards", true);
    AllowVipCards();
    world.sdk->rewardedReady = true;
    ShowOffer();
    EXPECT_TRUE(offer->cardToOfferAlt->gameObject().activeSelf());
    EXPECT_FALSE(offer->cardToOffer->gameObject().activeSelf());
    EXPECT_EQ(offer->cardToOfferAlt->instance, offer->rolledCard.cardInstanceData);
    EXPECT_TRUE(offer->cardToOfferAlt->outline->enabled);  // the shiny look
}

}  // namespace
