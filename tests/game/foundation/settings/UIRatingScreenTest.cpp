/*
 * Drives the rating prompt on a stubbed shop: whether it is offered, what its rate and later
 * buttons store, and when it may come back. A test usually builds a RatingPrompt with its remote
 * values, sets the level, lets the binder close and then clicks on the screen. Remote values have
 * to be given at construction because the framework starts with them, while the level and the
 * stored reminder can still be set afterwards. Time moves in two separate ways: frames run the
 * animations, and the fake clock, advanced by hand, decides whether a reminder is due.
 */
#include "game/foundation/settings/UIRatingScreen.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/TimeSpan.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/foundation/studio/RemoteConfigManager.h"
#include "game/foundation/studio/SDKManager.h"
#include "tests/game/foundation/SceneFlowStubs.h"
#include "tests/game/foundation/StudioFramework.h"
#include "tests/support/FakeClock.h"

namespace {

using Game::UIRatingScreen;
using Strings = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

constexpr double kFrame = 0.125;

// The rating prompt with five stars over the stubbed shop, on the framework with these remote values, the local
// clock standing still.
class RatingPrompt {
public:
    explicit RatingPrompt(const Values& values, bool withSdkManager = false)
    {
        // A fatal assertion returns from its function and so cannot be used in a constructor; a
        // failed start is recorded here and the setup goes on.
        EXPECT_TRUE(framework.StartWithRemoteValues(values));
        DroskRemoteConfig::RemoteConfigManager::Init();
        Engine::Clock::SetSource(clock);
        stub.Install();
        if (withSdkManager) engine().CreateObject("SDKManager").AddComponent<Drosk::Core::SDKManager>();
        Engine::GameObject& object = engine().CreateObject("UIRatingScreen");
        Engine::GameObject& panel = engine().CreateObject("Panel");
        panel.transform().SetParent(&object.transform());
        for (int i = 0; i < 5; ++i) {
            // The stars start inactive, so a star counted by FilledStars has been switched on
            // since.
            Engine::GameObject& star = engine().CreateObject("Star" + std::to_string(i), false);
            star.transform().SetParent(&panel.transform());
            stars.emplace_back(star);
        }
        screen = &Game::ScreenAnimators::AddScreen<UIRatingScreen>(object, "UIRatingScreen", panel);
        // The store ID and the stars are filled in before the next frame runs, so the screen does
        // not go through its first frames without them.
        screen->googlePlayID = "com.drosk.cardhaul";
        screen->filledStars = stars;
        engine().StepFrames(2, kFrame);
    }

    [[nodiscard]] Engine::TestEngine& engine() { return framework.Engine(); }

    /// The binder closes: offer the prompt; return whether it shows. A shown prompt is left open.
    bool BinderCloses()
    {
        UIRatingScreen::ShowRating();
        return screen->isVisible();
    }

    /// Return how many filled stars show.
    [[nodiscard]] int FilledStars() const
    {
        int shown = 0;
        // activeSelf ignores the parents, so the count does not depend on whether the panel above
        // the stars is active.
        for (const auto& star : stars)
            shown += star->activeSelf() ? 1 : 0;
        return shown;
    }

    // Runs eight frames of 0.125 s, which gives the show and the hide animation half a second
    // each.
    void Close()
    {
        engine().StepFrames(4, kFrame);  // past "Show" and "Hide"
        engine().StepFrames(4, kFrame);
    }

    // Members are destroyed in reverse order, so the framework has to stay first: it then outlives
    // the stub and the star references.
    GameTests::StudioFramework framework;
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    GameTests::HigherLibrariesStub stub;
    std::vector<Engine::Ref<Engine::GameObject>> stars;
    UIRatingScreen* screen = nullptr;
};

struct OfferCase {
    const char* name;
    Values remote;
    int level;
    bool offered;
    int stars;  ///< Filled stars when offered.
};

class UIRatingScreenOfferTest : public testing::TestWithParam<OfferCase> {};

// The comparison is strict. With a first show of 3, level 3 is refused and level 4 is offered;
// without a remote value, level 0 is refused and level 1 is offered.
TEST_P(UIRatingScreenOfferTest, OfferedWhenTheLevelIsAboveTheRemoteFirstShow)
{
    const OfferCase& row = GetParam();
    RatingPrompt prompt(row.remote);
    Game::GameEvents::SetLevel(row.level);
    EXPECT_EQ(prompt.BinderCloses(), row.offered);
    if (!row.offered) return;
    EXPECT_EQ(prompt.FilledStars(), row.stars);
    // The stored rating must agree with the lit stars, also when version two opens the prompt with
    // five already chosen and no star has been clicked.
    EXPECT_EQ(prompt.screen->rating, row.stars);
    EXPECT_EQ(prompt.stub.calls, (GameTests::CallLog{"ShowOverlayCam(false)", "ShowButtons(false)"}));
}

// The generator turns each row's name into part of the test name, so names must be unique and keep
// to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Remote, UIRatingScreenOfferTest,
                         testing::Values(OfferCase{"FreshInstallAfterTheFirstPack", {}, 1, true, 0},
                                         OfferCase{"BeforeTheFirstPack", {}, 0, false, 0},
                                         OfferCase{"VersionTwoChoosesFiveStars", {{"RATEME_VERSION", "2"}}, 1, true, 5},
                                         OfferCase{"AtTheFirstShowLevel", {{"RATEME_FIRST_SHOW", "3"}}, 3, false, 0},
                                         OfferCase{"AboveTheFirstShowLevel", {{"RATEME_FIRST_SHOW", "3"}}, 4, true, 0},
                                         OfferCase{"Disabled", {{"RATEME_ENABLED", "false"}}, 5, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UIRatingScreen, ReviewModeNeverOffers)
{
    RatingPrompt prompt({{"REVIEW_MODE", "1.0"}}, true);
    // Level 9 would otherwise bring up the prompt. Checking the mode first ensures that the
    // refusal below is not caused by a remote value that failed to arrive.
    ASSERT_TRUE(Drosk::Core::SDKManager::reviewMode());
    Game::GameEvents::SetLevel(9);
    EXPECT_FALSE(prompt.BinderCloses());
}

// ShowRating is static and can be called when no screen exists; it must then return without
// logging an error.
TEST(UIRatingScreen, NothingWithoutARatingScreen)
{
    Engine::TestEngine engine;
    Game::GameEvents::SetLevel(9);
    UIRatingScreen::ShowRating();  // the binder closes in a scene without the prompt
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u);
}

struct RateCase {
    const char* name;
    Values remote;
    int stars;
    bool storeOpened;
};

class UIRatingScreenRateTest : public testing::TestWithParam<RateCase> {};

// Clicking rate ends the offers whether or not the store opens: the flag and the stored key are
// expected in the filtered rows too.
TEST_P(UIRatingScreenRateTest, RateIsFinalAndOpensTheStoreUnlessFiltered)
{
    const RateCase& row = GetParam();
    RatingPrompt prompt(row.remote);
    Game::GameEvents::SetLevel(1);
    ASSERT_TRUE(prompt.BinderCloses());
    // OnClickStar takes an index from zero, so a row of 4 stars clicks index 3 and expects four
    // stars lit.
    prompt.screen->OnClickStar(row.stars - 1);
    EXPECT_EQ(prompt.FilledStars(), row.stars);
    prompt.screen->OnClickRate();
    EXPECT_EQ(prompt.engine().Urls().Urls(),
              row.storeOpened ? Strings{"market://details?id=com.drosk.cardhaul"} : Strings{});
    EXPECT_TRUE(UIRatingScreen::hasClickedRate());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(UIRatingScreen::kRatedAppKey), 1);
    prompt.Close();
    EXPECT_FALSE(prompt.screen->isVisible());
    EXPECT_EQ(prompt.stub.calls.back(), "ShowOverlayCam(true)");

    // A postponed prompt would be due again after a day, so 400 days tell a final answer from a
    // long delay.
    prompt.clock->Advance(Engine::TimeSpan::FromDays(400));
    EXPECT_FALSE(prompt.BinderCloses());
}

// With filtering on and no filter value, five stars reach the store and four do not. A filter
// value of 2 lets three stars through, and without filtering even one star is enough.
INSTANTIATE_TEST_SUITE_P(
    Ratings, UIRatingScreenRateTest,
    testing::Values(RateCase{"FilteredFiveStarsGoToTheStore", {{"filtering_ratings", "true"}}, 5, true},
                    RateCase{"FilteredFourStarsOnlyClose", {{"filtering_ratings", "true"}}, 4, false},
                    RateCase{
                        "FilterValueOfTwo", {{"filtering_ratings", "true"}, {"rating_filter_value", "2"}}, 3, true},
                    RateCase{"UnfilteredOneStarGoesToTheStore", {}, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIRatingScreen, LaterPostponesForADayOfTheLocalClockAndLongerWhenTheClockMovesBack)
{
    RatingPrompt prompt({});
    Game::GameEvents::SetLevel(1);
    ASSERT_TRUE(prompt.BinderCloses());
    prompt.screen->OnClickLater();
    // A tick is 100 ns, so a day is 86,400 s times 10,000,000, or 864,000,000,000 ticks; the LL
    // suffix keeps the product from overflowing a 32-bit int.
    EXPECT_EQ(UIRatingScreen::nextReminderTime(), Engine::Clock::LocalTicks() + 86400LL * 10'000'000);
    prompt.Close();

    // Counted from the click on "later", the clock stands at 23.9 h, then -24.1 h, 23.8 h and
    // finally 24.2 h. The reminder is due at 24 h, so only the last offer succeeds.
    prompt.clock->Advance(Engine::TimeSpan::FromHours(23.9));
    EXPECT_FALSE(prompt.BinderCloses());
    prompt.clock->Advance(Engine::TimeSpan::FromHours(-48));   // the clock moves back a day before "later"
    prompt.clock->Advance(Engine::TimeSpan::FromHours(47.9));  // 47.9 h of waiting: still before the stored time
    EXPECT_FALSE(prompt.BinderCloses());
    prompt.clock->Advance(Engine::TimeSpan::FromHours(0.4));
    EXPECT_TRUE(prompt.BinderCloses());
    EXPECT_FALSE(UIRatingScreen::hasClickedRate());
}

struct ReminderCase {
    const char* name;
    const char* stored;
    bool offered;
};

class UIRatingScreenReminderTest : public testing::TestWithParam<ReminderCase> {};

TEST_P(UIRatingScreenReminderTest, ReminderTextIsReadTolerantly)
{
    const ReminderCase& row = GetParam();
    RatingPrompt prompt({});
    Game::GameEvents::SetLevel(1);
    // The text is written after the screen has run its first frames, so the far future row can
    // hold the prompt back only if the key is read later than that.
    Engine::PlayerPrefs::SetString(UIRatingScreen::kReminderKey, row.stored);
    EXPECT_EQ(prompt.BinderCloses(), row.offered);
}

// The twenty-digit text does not fit a signed 64-bit integer and must count as no reminder, not as
// a distant one. The nineteen digits of the far future row do fit, so they are read as a time
// still to come.
INSTANTIATE_TEST_SUITE_P(Texts, UIRatingScreenReminderTest,
                         testing::Values(ReminderCase{"Default", "0", true}, ReminderCase{"NotANumber", "abc", true},
                                         ReminderCase{"Trailing", "123x", true},
                                         ReminderCase{"BeyondSixtyFourBits", "99999999999999999999", true},
                                         ReminderCase{"Empty", "", true},
                                         ReminderCase{"FarFuture", "3155378975999999999", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
