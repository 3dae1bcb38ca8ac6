/*
 * Checks the overlay's wheel button with its countdown, its animator toggles, the place of the
 * skin-shop button, the cross-promotion square and the hook through which the card screens reach
 * it. Build creates the overlay but leaves its start to the next frame, so a test can still store
 * a spin time or subscribe to an event in between. After that each step re-reads the stored spin
 * state and the wall clock, which stands still until a test advances it. Expected countdown texts
 * are therefore exact.
 */
#include "game/trade/overlay/UIHUD.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/TimeSpan.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/hooks/ICrossPromoSquare.h"
#include "game/cards/hooks/IHud.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/trade/overlay/OverlayAnimator.h"
#include "game/trade/spin/SpinState.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "tests/game/trade/TradeParameters.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeLxSDK.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::SpinState;
using Game::UIHUD;

// One second in clock ticks of 100 nanoseconds.
constexpr std::int64_t kSecond = 10'000'000;

// Gives the new object a RectTransform before parenting it, as the layout tests read pivots and
// anchored positions. The false keeps its local values instead of its place in the world.
Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name)
{
    Engine::GameObject& child = Engine::CreateObject(name);
    Engine::RectTransform::Require(child).SetParent(&parent.transform(), false);
    return child;
}

// The overlay as the shop scene holds it: its animator, a panel, the wheel button with its label, the skin-shop
// button (three children, the third one mirrored in card-set mode), the button row and the card-set holder; a card
// database whose collection the test fills; the wall clock standing still.
class UIHUDTest : public testing::Test {
protected:
    UIHUDTest() { Engine::Clock::SetSource(clock); }
    ~UIHUDTest() override { Engine::Clock::ResetSource(); }

    // Create the overlay; it starts in the next frame.
    void Build()
    {
        // Created inactive, so that the overlay does not start before its fields are filled;
        // activation is the last step below.
        Engine::GameObject& object = engine.CreateObject("UIHUD", false);
        Game::OverlayAnimator::AddAnimator(object);
        Engine::GameObject& panel = Child(object, "Panel");
        Engine::GameObject& buttons = Child(panel, "Buttons");
        row = &buttons.transform();
        holder = &Child(panel, "ProgressHolder").transform();
        // These two come first in the row. With the wheel and the settings button after them, the
        // shop button's later place at index 2 falls between "AchievementButton" and
        // "WheelButton".
        for (const char* other : {"BinderButton", "AchievementButton"})
            Engine::UiKit::AddButton(buttons, other);
        Engine::Button& wheel = Engine::UiKit::AddButton(buttons, "WheelButton");
        wheelText = &Engine::UiKit::AddLabel(wheel.gameObject(), "Label", "");
        Engine::UiKit::AddButton(buttons, "SettingsButton");
        // Begins under the panel, in neither of its two final places, so the layout tests can see
        // that the overlay moved it.
        Engine::Button& shop = Engine::UiKit::AddButton(panel, "ShopButton");
        Engine::RectTransform::Require(shop.gameObject());
        for (const char* part : {"Icon", "Label", "Ribbon"})
            Child(shop.gameObject(), part);
        // Authored mirrored, so the row layout has to undo it and the card-set layout has to leave
        // it.
        shop.transform().GetChild(2)->SetLocalScale({-1, 1, 1});
        hud = &object.AddComponent<UIHUD>();
        hud->panel = panel;
        hud->startHidden = false;
        hud->wheelSpinButton = wheel;
        hud->wheelSpinText = *wheelText;
        hud->shopButton = shop;
        hud->buttonLayoutGroup = *row;
        hud->shopButtonProgressHolder = *holder;
        object.SetActive(true);
    }

    // Stores the moment as text in local ticks, counted from the standing clock; a negative
    // distance gives a spin that is already due.
    void StoreNextSpin(std::int64_t ticksFromNow)
    {
        UIHUD::SetNextSpinTime(std::to_string(Engine::Clock::LocalTicks() + ticksFromNow));
    }

    // The wheel button is enabled only for a player with a saved card, so tests that expect it
    // enabled call this first.
    void OwnACard() { database.savedCards.list.push_back({.cardName = "Emberling"}); }

    [[nodiscard]] Engine::Button& Wheel() const { return *hud->wheelSpinButton.Get(); }
    [[nodiscard]] bool Flag(const char* name) const
    {
        return hud->gameObject().GetComponent<Engine::Animator>()->GetBool(name);
    }

    Engine::TestEngine engine;
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    // Needs the engine, so it must stay declared below it.
    GameTests::TradeParameters parameters{engine};
    Game::CardDatabase& database = engine.CreateObject("CardDatabase").AddComponent<Game::CardDatabase>();
    UIHUD* hud = nullptr;
    Engine::Text* wheelText = nullptr;
    Engine::Transform* row = nullptr;
    Engine::Transform* holder = nullptr;
};

TEST_F(UIHUDTest, AFreshInstallShowsSpinAndAnnouncesItOnceInTheFirstFrame)
{
    int announced = 0;
    (void)UIHUD::OnWheelSpinBecameFree().Connect([&announced] { ++announced; });
    // The subscription above comes first because the announcement is made in the overlay's first
    // frame.
    Build();
    engine.Step();
    EXPECT_TRUE(UIHUD::instance.Is(hud));
    EXPECT_EQ(wheelText->text, "SPIN!");
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(UIHUD::spinIsFree());
    // The spin stays free through all these frames, and the event must mark the change and not
    // repeat for the state.
    engine.StepFrames(100);
    EXPECT_EQ(announced, 1);
    // A fresh install counts as free because no time is stored, and showing it must not write one.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(SpinState::kNextSpinKey));
}

struct CountdownCase {
    const char* name;
    std::int64_t ticks;  // from now to the free spin
    const char* text;
};

class UIHUDCountdownTest : public UIHUDTest, public testing::WithParamInterface<CountdownCase> {};

TEST_P(UIHUDCountdownTest, ShowsTheTimeLeftOrSpin)
{
    Build();
    // Stored between Build and the first frame, so the overlay starts with this countdown and no
    // earlier text is seen.
    StoreNextSpin(GetParam().ticks);
    Engine::Time::timeScale = 0;  // the countdown runs on the wall clock
    engine.Step();
    EXPECT_EQ(wheelText->text, GetParam().text);
    // Ties the flag to the text: the spin is free in exactly the cases that read "SPIN!".
    EXPECT_EQ(UIHUD::spinIsFree(), std::string(GetParam().text) == "SPIN!");
}

INSTANTIATE_TEST_SUITE_P(Cases, UIHUDCountdownTest,
                         testing::Values(CountdownCase{"JustUnderASecond", kSecond - 1, "SPIN!"},
                                         CountdownCase{"OneSecond", kSecond, "1s"},
                                         CountdownCase{"Past", -3600 * kSecond, "SPIN!"},
                                         CountdownCase{"OneHour", 3600 * kSecond, "1:00:00"},
                                         CountdownCase{"HourMinutesSeconds", 3909 * kSecond + kSecond / 2, "1:05:09"},
                                         CountdownCase{"JustUnderAnHour", 3599 * kSecond, "59:59"},
                                         CountdownCase{"OneMinute", 60 * kSecond, "01:00"},
                                         CountdownCase{"UnderAMinute", 59 * kSecond, "59s"},
                                         CountdownCase{"Days", 25 * 3600 * kSecond, "25:00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIHUDTest, DuringACountdownTheWheelIsPressableOnlyWhileTheExtraSpinIsUnused)
{
    OwnACard();
    Build();
    StoreNextSpin(90 * kSecond);
    // Marks the extra spin as used, which leaves the player nothing to press for until the
    // countdown ends.
    SpinState::SetRewardedWatched(true);
    engine.Step();
    EXPECT_EQ(wheelText->text, "01:30");
    EXPECT_FALSE(Wheel().interactable);
    // A countdown that is still running counts as a used free spin, though nothing here marked it
    // as used.
    EXPECT_TRUE(SpinState::freeSpinComplete());
    EXPECT_FALSE(UIHUD::spinIsFree());
    SpinState::SetRewardedWatched(false);
    engine.Step();
    EXPECT_TRUE(Wheel().interactable);
}

TEST_F(UIHUDTest, WhenTheCountdownEndsTheSpinIsFreeAndTheWheelPressableAgain)
{
    OwnACard();
    int announced = 0;
    (void)UIHUD::OnWheelSpinBecameFree().Connect([&announced] { ++announced; });
    Build();
    StoreNextSpin(10 * kSecond);
    SpinState::SetRewardedWatched(true);
    engine.Step();
    ASSERT_FALSE(Wheel().interactable);
    // Lands exactly on the stored moment, where no time is left and the spin must already be free.
    clock->Advance(Engine::TimeSpan::FromSeconds(10));
    engine.Step();
    EXPECT_EQ(wheelText->text, "SPIN!");
    // The end of the countdown also gives the extra spin back; the fallback of -1 shows that a 0
    // was written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SpinState::kRewardedWatchedKey, -1), 0);
    EXPECT_FALSE(SpinState::freeSpinComplete());
    EXPECT_TRUE(Wheel().interactable);
    EXPECT_TRUE(Wheel().enabled);
    // The start with a pending countdown announced nothing, so this is the first announcement.
    EXPECT_EQ(announced, 1);
    // The wheel claims it: a new countdown, and the next free spin is announced again.
    SpinState::MarkFreeSpinUsed(Engine::Clock::LocalTicks() + 5 * kSecond);
    engine.Step();
    EXPECT_EQ(wheelText->text, "5s");
    clock->Advance(Engine::TimeSpan::FromSeconds(5));
    // Three frames after the second countdown ends add one announcement, not three.
    engine.StepFrames(3);
    EXPECT_EQ(announced, 2);
}

TEST_F(UIHUDTest, WithoutASavedCardTheWheelIsDisabledEvenWhenTheSpinIsFree)
{
    Build();
    engine.Step();
    EXPECT_TRUE(UIHUD::spinIsFree());
    EXPECT_FALSE(Wheel().enabled);
    // Two separate locks: the lack of a card clears enabled, while interactable belongs to the
    // countdown and is untouched. The click below fails because of the first.
    EXPECT_TRUE(Wheel().interactable);
    EXPECT_FALSE(Wheel().Click());
    OwnACard();
    // The collection is looked at again after the start, so the first card unlocks the wheel
    // without rebuilding the overlay.
    engine.Step();
    EXPECT_TRUE(Wheel().enabled);
}

TEST_F(UIHUDTest, WithTheWheelSwitchedOffItsButtonIsHiddenAndDisabled)
{
    // Rules out the lack of a card as the reason for the disabled button, which leaves the switch.
    OwnACard();
    // Set before Build, so the overlay reads the switch as off when it starts.
    parameters.SetSwitch(UIHUD::kUseWheelSpin, false);
    Build();
    engine.Step();
    EXPECT_FALSE(Wheel().gameObject().activeSelf());
    EXPECT_FALSE(Wheel().enabled);
}

TEST_F(UIHUDTest, TheSkinShopButtonWaitsForTheFirstTrade)
{
    Build();
    engine.Step();
    hud->ShowShopButton(true);
    EXPECT_FALSE(Flag("ShopButton"));
    Game::FTUEManager::SetFTUEComplete(true);
    // The earlier request was dropped and not kept for later, so it has to be made again once the
    // tutorial is complete.
    hud->ShowShopButton(true);
    EXPECT_TRUE(Flag("ShopButton"));
}

TEST_F(UIHUDTest, TheTogglesSetTheirAnimatorFlags)
{
    Build();
    engine.Step();
    hud->ShowMoney(true);
    hud->ShowAchievementButton(true);
    hud->ShowWheelButton(true);
    hud->ShowSettings(true);
    EXPECT_TRUE(Flag("ShowMoney"));
    EXPECT_TRUE(Flag("AchievementButton"));
    EXPECT_TRUE(Flag("WheelButton"));
    EXPECT_TRUE(Flag("SettingsButton"));
    // Was not asked for, which shows that the toggles do not touch each other's flags.
    EXPECT_FALSE(Flag("BinderButton"));
    hud->ShowWheelButton(false);
    EXPECT_FALSE(Flag("WheelButton"));
}

TEST_F(UIHUDTest, ShowingTheBinderButtonRecountsTheBinder)
{
    Build();
    engine.Step();
    // Connected after the first frame, so a recount made during the start would not be included.
    int recounts = 0;
    (void)Game::Binder::onTotalChanged().Connect([&recounts] { ++recounts; });
    hud->ShowBinderButton(true);
    EXPECT_TRUE(Flag("BinderButton"));
    EXPECT_EQ(recounts, 1);
}

TEST_F(UIHUDTest, OutsideCardSetModeTheShopButtonIsThirdInTheRow)
{
    Build();
    engine.Step();
    Engine::Transform& shop = hud->shopButton->transform();
    EXPECT_EQ(shop.parent(), row);
    // Third of five: the button is inserted into the row and not appended behind the settings
    // button.
    EXPECT_EQ(shop.GetSiblingIndex(), 2);
    EXPECT_EQ(shop.GetChild(2)->localScale().x, 1.0f);
}

TEST_F(UIHUDTest, InCardSetModeTheShopButtonSitsInItsHolderMirrored)
{
    parameters.SetSwitch(UIHUD::kUseLevelProgressionMode, true);
    Build();
    // Moved off centre on purpose; the zero position expected below would prove nothing if the
    // button had begun there.
    hud->shopButton->transform().AsRectTransform()->SetAnchoredPosition({120, -40});
    engine.Step();
    Engine::RectTransform& shop = *hud->shopButton->transform().AsRectTransform();
    EXPECT_EQ(shop.parent(), holder);
    // Bottom centre of the button, which then rests on the holder's anchor without an offset.
    EXPECT_EQ(shop.pivot(), Engine::Vector2(0.5f, 0.0f));
    EXPECT_EQ(shop.anchoredPosition(), Engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(shop.GetChild(2)->localScale().x, -1.0f);
}

// The cross-promotion square as a recording stand-in: the scene holds none by default.
class RecordingSquare final : public Game::ICrossPromoSquare {
public:
    // Each call is logged by name, so comparing the whole list also catches unwanted and repeated
    // calls.
    void HideObject() override { calls.emplace_back("HideObject"); }
    void ShowObject() override { calls.emplace_back("ShowObject"); }
    void ShowAd() override { calls.emplace_back("ShowAd"); }

    std::vector<std::string> calls;
};

class UIHUDCrossPromoTest : public UIHUDTest {
protected:
    UIHUDCrossPromoTest()
    {
        // The hook hands out the fixture's own square. It is in place before Build, so the overlay
        // finds it when it starts.
        Game::UpwardHook<Game::ICrossPromoSquare>::Set([this] { return &square; });
    }

    std::shared_ptr<Lx::FakeLxSDK> sdk = Lx::FakeLxSDK::Install();
    RecordingSquare square;
};

TEST_F(UIHUDCrossPromoTest, TheSquaresAdShowsAtOnceWhenTheSdkHasBegun)
{
    // Begun before the overlay exists, so its start event has already passed and the overlay must
    // check the state and not just listen.
    sdk->BeginInitialization();
    Build();
    engine.Step();
    EXPECT_EQ(square.calls, std::vector<std::string>{"ShowAd"});
}

TEST_F(UIHUDCrossPromoTest, TheSquaresAdWaitsForTheSdkToBegin)
{
    Build();
    engine.StepFrames(3);
    EXPECT_TRUE(square.calls.empty());
    // The ad is shown from within this call, as no frame runs before the list is compared.
    sdk->BeginInitialization();
    EXPECT_EQ(square.calls, std::vector<std::string>{"ShowAd"});
}

TEST_F(UIHUDCrossPromoTest, AnOverlayDestroyedWhileWaitingLeavesTheSdksEvent)
{
    Build();
    engine.Step();
    // Includes the handler of the waiting overlay, so exactly one must go when the overlay is
    // destroyed.
    const std::size_t waiting = Lx::LxSDK::InitializationStartEvent().HandlerCount();
    Engine::Destroy(hud->gameObject());
    engine.Step();
    EXPECT_EQ(Lx::LxSDK::InitializationStartEvent().HandlerCount(), waiting - 1);
    // With the overlay gone, the event must no longer reach the square through it.
    sdk->BeginInitialization();
    EXPECT_TRUE(square.calls.empty());
}

TEST_F(UIHUDTest, TheCardScreensReachTheLoadedOverlayThroughTheirHook)
{
    UIHUD::RegisterHook();
    // Registering is not enough: the hook looks up the overlay when asked and gives null while
    // none is loaded.
    EXPECT_EQ(Game::UpwardHook<Game::IHud>::Current(), nullptr);
    Build();
    engine.Step();
    Game::IHud* seen = Game::UpwardHook<Game::IHud>::Current();
    ASSERT_EQ(seen, hud);
    seen->ShowMoney(true);
    EXPECT_TRUE(Flag("ShowMoney"));
    Engine::Destroy(hud->gameObject());
    engine.Step();
    // The hook must not hand out the destroyed overlay; from here on the pointer in `seen` may not
    // be used either.
    EXPECT_EQ(Game::UpwardHook<Game::IHud>::Current(), nullptr);
}

}  // namespace
