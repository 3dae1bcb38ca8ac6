/*
 * Exercises the screen that plays two parts: the pull-complete panel with the total haul, and the
 * loading overlay that also presents a trade partner. The overlay is reached through static calls
 * or the foundation's hook, so the tests also cover calls made with no screen present or with one
 * destroyed during a search. Time is advanced by hand in frames of a sixtieth of a second, and the
 * delays are checked by looking at the screen shortly before and after they end.
 */
#include "game/cards/sets/UILevelCompleteScreen.h"

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/Time.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorUpdateMode.h"
#include "engine/world/Sprite.h"
#include "game/cards/hooks/ICurrencies.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/hooks/ILoadingOverlay.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/scene/OpponentManager.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestSprites.h"

namespace {

using Game::UILevelCompleteScreen;
using Game::UpwardHook;

constexpr double kFrame = 1.0 / 60;

// A currency format that shows what it was asked for.
class FormatOnly final : public Game::ICurrencies {
public:
    double Money() override { return 0; }
    void AddMoney(double, bool) override {}
    bool CanAfford(double) override { return false; }
    // Puts the arguments into the text, so a test can read back how the screen asked: 1234 with
    // one decimal and no symbol becomes "1234/1".
    std::string Format(double value, int decimals, bool symbol) override
    {
        return std::to_string(static_cast<long long>(value)) + "/" + std::to_string(decimals) + (symbol ? "$" : "");
    }
};

// The screen as the game scene builds it: the pull-complete panel and, beside it, the overlay with its label, the
// trading banner (name and flag) and the opponent's hand.
class UILevelCompleteScreenTest : public testing::Test {
protected:
    UILevelCompleteScreenTest()
    {
        Engine::GameObject& object = engine.CreateObject("UILevelCompleteScreen");
        Engine::GameObject& panel = object.CreateChild("Panel");
        screen = &Game::ScreenAnimators::AddScreen<UILevelCompleteScreen>(object, "UILevelCompleteScreen", panel);
        screen->collectButton = panel.CreateChild("Collect").AddComponent<Engine::Button>();
        screen->title = panel.CreateChild("Title").AddComponent<Engine::Text>();
        screen->message = panel.CreateChild("Message").AddComponent<Engine::Text>();
        screen->total = panel.CreateChild("Total").AddComponent<Engine::Text>();
        // A sibling of the panel rather than its child, so the overlay can cover the game while
        // the panel itself is hidden.
        Engine::GameObject& loading = object.CreateChild("Loading");
        loading.SetActive(false);
        screen->loading = loading;
        screen->loadingLabel = loading.CreateChild("Label").AddComponent<Engine::Text>();
        Engine::GameObject& banner = loading.CreateChild("TradingBanner");
        screen->tradingBanner = banner;
        screen->opponentNameLabel = banner.CreateChild("Name").AddComponent<Engine::Text>();
        screen->flagImage = banner.CreateChild("Flag").AddComponent<Engine::Image>();
        auto& hand = banner.CreateChild("OpponentHand").AddComponent<Engine::Animator>();
        auto controller = std::make_shared<Engine::AnimatorController>("Hand");
        controller->AddState("Idle", 1.0f, true);
        controller->AddState("Thumb Up", 0.5f);
        hand.runtimeAnimatorController = controller;
        // Unscaled time lets the hand play even when the time scale is 0, as in the paused search
        // case.
        hand.updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
        screen->opponentHandAnim = hand;
        engine.Step(kFrame);
    }

    // With a single name and a single flag the choice of partner has one possible outcome, apart
    // from a suffix on the name.
    void AddPartners(std::vector<std::string> names)
    {
        auto& partners = engine.CreateObject("OpponentManager").AddComponent<Game::OpponentManager>();
        partners.names = std::move(names);
        partners.flags = {flag};
        engine.Step(kFrame);
    }

    Engine::TestEngine engine;
    UILevelCompleteScreen* screen = nullptr;
    std::shared_ptr<Engine::Sprite> flag = Engine::RoundedSprite(8, 2);
};

// The foundation knows the screen through this interface alone. The hook has to read null once the
// screen is destroyed, or callers would be left holding a dead object.
TEST_F(UILevelCompleteScreenTest, ItIsTheFoundationsLoadingOverlayWhileItExists)
{
    Game::ILoadingOverlay* overlay = UpwardHook<Game::ILoadingOverlay>::Current();
    ASSERT_NE(overlay, nullptr);
    overlay->ShowLoading(true);
    EXPECT_TRUE(screen->loading->activeSelf());
    overlay->ShowLoading(false);
    EXPECT_FALSE(screen->loading->activeSelf());
    Engine::Destroy(screen->gameObject());
    engine.Step(kFrame);
    EXPECT_EQ(UpwardHook<Game::ILoadingOverlay>::Current(), nullptr);
}

TEST_F(UILevelCompleteScreenTest, LoadingShowsTheLabelWithoutTheBanner)
{
    UILevelCompleteScreen::ShowLoading(true);
    EXPECT_TRUE(screen->loading->activeSelf());
    EXPECT_EQ(screen->loadingLabel->text, "Loading");
    EXPECT_FALSE(screen->tradingBanner->activeSelf());
    UILevelCompleteScreen::ShowLoading(false);
    EXPECT_FALSE(screen->loading->activeSelf());
    EXPECT_EQ(screen->loadingLabel->text, "Loading");  // hiding leaves the label
}

struct SearchCase {
    const char* name;
    double timeScale;
    double secondsPassed;  ///< Real seconds after the search began.
    bool named;
};

// The parameter comes from WithParamInterface because the base fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class UILevelCompleteScreenSearchTest : public UILevelCompleteScreenTest,
                                        public testing::WithParamInterface<SearchCase> {};

TEST_P(UILevelCompleteScreenSearchTest, ThePartnerIsNamedAfterTheSearchInRealTime)
{
    AddPartners({"Bob"});
    Engine::Time::timeScale = GetParam().timeScale;
    UILevelCompleteScreen::ShowLoadingOpponent(2);
    EXPECT_TRUE(screen->loading->activeSelf());
    EXPECT_EQ(screen->loadingLabel->text, "Finding Trade Partner...");
    EXPECT_FALSE(screen->flagImage->enabled);
    EXPECT_FALSE(screen->opponentHandAnim->gameObject().activeSelf());
    // The cast drops a fraction of a frame, which is harmless here: 1.9 seconds is about 114
    // frames and 2.1 about 126, either side of the 120 that make up the two-second search.
    engine.StepFrames(static_cast<int>(GetParam().secondsPassed / kFrame), kFrame);
    if (!GetParam().named) {
        EXPECT_EQ(screen->loadingLabel->text, "Finding Trade Partner...");
        EXPECT_FALSE(screen->flagImage->enabled);
        return;
    }
    EXPECT_EQ(screen->loadingLabel->text, "");
    // The name may carry digits with or without an underscore, so "Bob", "Bob7" and "Bob_42" all
    // match.
    EXPECT_TRUE(std::regex_match(screen->opponentNameLabel->text, std::regex("Bob_?[0-9]*")))
        << screen->opponentNameLabel->text;
    EXPECT_TRUE(screen->flagImage->enabled);
    EXPECT_EQ(screen->flagImage->sprite, flag);
    EXPECT_TRUE(screen->tradingBanner->activeSelf());
    EXPECT_TRUE(screen->opponentHandAnim->gameObject().activeSelf());
    // The search ended about a tenth of a second ago and the clip lasts half a second, so the hand
    // is still in that state.
    EXPECT_TRUE(screen->opponentHandAnim->GetCurrentAnimatorStateInfo(0).IsName("Thumb Up"));
}

INSTANTIATE_TEST_SUITE_P(Cases, UILevelCompleteScreenSearchTest,
                         testing::Values(SearchCase{"StillSearching", 1, 1.9, false}, SearchCase{"Found", 1, 2.1, true},
                                         SearchCase{"FoundWhilePaused", 0, 2.1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UILevelCompleteScreenTest, WithoutAManagerThePartnerIsTheDefaultOpponent)
{
    UILevelCompleteScreen::ShowLoadingOpponent(0.5f);
    // Forty frames are about 0.67 seconds, enough to pass the half-second search.
    engine.StepFrames(40, kFrame);
    EXPECT_EQ(screen->opponentNameLabel->text, "OPPONENT");
    EXPECT_TRUE(screen->tradingBanner->activeSelf());
}

// The one-second search outlives its screen: ninety frames run past its end, and what remains of
// it must not touch the destroyed objects.
TEST_F(UILevelCompleteScreenTest, TheScreenGoneDuringTheSearchIsLeftAlone)
{
    AddPartners({"Bob"});
    UILevelCompleteScreen::ShowLoadingOpponent(1);
    Engine::Destroy(screen->gameObject());
    engine.StepFrames(90, kFrame);  // the search ends on nothing
    EXPECT_EQ(UILevelCompleteScreen::instance.Get(), nullptr);
}

// Both calls are static, so they can be made in a scene without the screen and must neither log an
// error nor disturb other objects.
TEST(UILevelCompleteScreenAbsentTest, WithoutTheScreenTheOverlaysDoNothing)
{
    Engine::TestEngine engine;
    Engine::GameObject& other = engine.CreateObject("Other");
    UILevelCompleteScreen::ShowLoading(true);
    UILevelCompleteScreen::ShowLoadingOpponent(0.1f);
    engine.StepFrames(30);
    EXPECT_TRUE(other.activeSelf());
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u);
}

TEST_F(UILevelCompleteScreenTest, ThePullCompleteViewShowsTheTotalHaul)
{
    // Static because the hook hands out its address and may still be asked for it after the test
    // body has returned.
    static FormatOnly format;
    UpwardHook<Game::ICurrencies>::Set([] { return &format; });
    Game::CardGameManager::totalPullValue() = 1234;
    // Leaves the overlay up and, with the next line, the button disabled, the state in which a
    // previous collect ends; Show has to undo both.
    UILevelCompleteScreen::ShowLoading(true);
    screen->collectButton->interactable = false;
    screen->Show();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(screen->loading->activeSelf());
    EXPECT_TRUE(screen->collectButton->interactable);
    EXPECT_EQ(screen->title->text, "Pull Complete");
    EXPECT_EQ(screen->message->text, "Total Haul");
    EXPECT_EQ(screen->total->text, "1234/1");
}

// The order matters to the player: the button locks at once against a second click, the overlay is
// up by the time the panel has gone, and it lifts on a later frame when there is nothing to load.
TEST_F(UILevelCompleteScreenTest, CollectingCoversWithLoadingAndUncoversWithoutMiniGames)
{
    screen->Show();
    engine.StepFrames(30, kFrame);
    screen->OnClickCollect();
    EXPECT_FALSE(screen->collectButton->interactable);
    // Hiding takes time, so the test waits for it, for two seconds at most, instead of assuming a
    // fixed number of frames.
    EXPECT_TRUE(engine.RunUntil([&] { return !screen->isVisible(); }, 2, kFrame));
    EXPECT_TRUE(screen->loading->activeSelf());
    EXPECT_EQ(screen->loadingLabel->text, "Loading");
    engine.StepFrames(2, kFrame);  // the scheduler's next run: no mini-games to load
    EXPECT_FALSE(screen->loading->activeSelf());
}

}  // namespace
