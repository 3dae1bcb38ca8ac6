/*
 * Turns show and hide calls into animator bools through `SetFlag`, and reruns the free-spin
 * countdown each frame. `Update` enables the wheel button, then `UpdateWheelSpin` reads the ticks
 * left from `SpinState` and either announces the spin or prints the time. The countdown's state
 * lives in `SpinState`, so the static accessors work without an overlay. `OnCreated` publishes
 * `instance`, which the getter installed by `RegisterHook` reads.
 */
#include "game/trade/overlay/UIHUD.h"

#include "engine/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/hooks/ICrossPromoSquare.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/trade/spin/LocalClock.h"
#include "game/trade/spin/SpinState.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "monetization/publisher_sdk/LxSDK.h"

namespace Game {

namespace {

// Below one second the spin is due.
constexpr std::int64_t kDueBelowTicks = LocalClock::kTicksPerSecond;

bool Switch(const char* id)
{
    return RemoteParameterManager::GetConfig(id).boolValue;
}

std::string TwoDigits(std::int64_t value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// "1:05:09" from an hour on, "05:09" from a minute on, else "9s".
std::string CountdownText(std::int64_t seconds)
{
    // For 3909 seconds: 1 hour, 309 / 60 = 5 minutes and 9 seconds left over, giving "1:05:09".
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = (seconds % 3600) / 60;
    const std::int64_t rest = seconds % 60;
    if (seconds >= 3600) return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(rest);
    if (seconds % 3600 >= 60) return TwoDigits(minutes) + ":" + TwoDigits(rest);
    return std::to_string(rest) + "s";
}

bool OwnsSavedCard()
{
    // A missing database counts as owning no card, which keeps the wheel button disabled.
    const CardDatabase* database = CardDatabase::instance.Get();
    return database != nullptr && !database->savedCards.list.empty();
}

}  // namespace

// The result is a reference into `SpinState`, so assigning through it changes the shared flag.
bool& UIHUD::spinIsFree()
{
    return SpinState::spinIsFree();
}

MulticastEvent<>& UIHUD::OnWheelSpinBecameFree()
{
    return SpinState::OnWheelSpinBecameFree();
}

std::string UIHUD::nextSpinTime()
{
    return SpinState::nextSpinTime();
}

void UIHUD::SetNextSpinTime(const std::string& ticksText)
{
    SpinState::SetNextSpinTime(ticksText);
}

void UIHUD::RegisterHook()
{
    // The getter looks `instance` up at each call, so registering may come before an overlay
    // exists and stays valid when another replaces it.
    UpwardHook<IHud>::Set([]() -> IHud* { return instance.Get(); });
}

void UIHUD::ShowMoney(bool on)
{
    SetFlag("ShowMoney", on);
}

void UIHUD::ShowShopButton(bool on)
{
    // An early call is dropped, for hiding as well as showing, and is not remembered: the caller
    // has to repeat it after the tutorial.
    if (!FTUEManager::isFTUEComplete()) return;  // the skin shop opens after the first trade
    SetFlag("ShopButton", on);
}

void UIHUD::ShowBinderButton(bool on)
{
    SetFlag("BinderButton", on);
    Binder::RefreshSleevesForCount();
}

void UIHUD::ShowAchievementButton(bool on)
{
    SetFlag("AchievementButton", on);
}

void UIHUD::ShowWheelButton(bool on)
{
    SetFlag("WheelButton", on);
}

void UIHUD::ShowSettings(bool on)
{
    SetFlag("SettingsButton", on);
}

void UIHUD::OnCreated()
{
    // Set before the base creation, so that whatever runs there can already find the overlay.
    instance = *this;
    UIBaseScreen::OnCreated();
}

void UIHUD::Start()
{
    // Read once here for visibility; a later change of the switch reaches only `enabled`, in
    // `Update`.
    if (Engine::Button* wheel = wheelSpinButton.Get()) wheel->gameObject().SetActive(Switch(kUseWheelSpin));
    PlaceShopButton();
    if (Lx::LxSDK::initializationComplete()) {
        ShowCrossPromoAd();
        return;
    }
    initializationStarted.Disconnect();
    initializationStarted = Lx::LxSDK::InitializationStartEvent().Connect(*this, [] { ShowCrossPromoAd(); });
}

void UIHUD::ShowCrossPromoAd()
{
    if (ICrossPromoSquare* square = UpwardHook<ICrossPromoSquare>::Current()) square->ShowAd();
}

void UIHUD::Update()
{
    if (Engine::Button* wheel = wheelSpinButton.Get()) wheel->enabled = OwnsSavedCard() && Switch(kUseWheelSpin);
    UpdateWheelSpin();
}

void UIHUD::SetFlag(const char* flag, bool on) const
{
    if (Engine::Animator* animator = anim.Get()) animator->SetBool(flag, on);
}

void UIHUD::PlaceShopButton() const
{
    Engine::Button* button = shopButton.Get();
    if (button == nullptr) return;
    Engine::Transform& placed = button->transform();
    // Child index 2 is the third child; both branches set its x scale, and neither needs it to
    // exist.
    Engine::Transform* mirrored = placed.GetChild(2);
    if (Switch(kUseLevelProgressionMode)) {
        if (Engine::Transform* holder = shopButtonProgressHolder.Get()) placed.SetParent(holder, false);
        if (Engine::RectTransform* rect = placed.AsRectTransform()) {
            rect->SetPivot({0.5f, 0.0f});
            rect->SetAnchoredPosition({0.0f, 0.0f});
        }
        if (mirrored != nullptr) {
            // Only x is replaced, by a fixed -1 or 1 rather than a negation, so placing the button
            // twice does not flip it back.
            const Engine::Vector3 scale = mirrored->localScale();
            mirrored->SetLocalScale({-1.0f, scale.y, scale.z});
        }
        return;
    }
    if (Engine::Transform* row = buttonLayoutGroup.Get()) {
        placed.SetParent(row);
        // Must follow `SetParent`, because the index counts among the children of the new parent.
        placed.SetSiblingIndex(2);
    }
    if (mirrored != nullptr) {
        const Engine::Vector3 scale = mirrored->localScale();
        mirrored->SetLocalScale({1.0f, scale.y, scale.z});
    }
}

void UIHUD::UpdateWheelSpin() const
{
    const std::int64_t remaining = SpinState::TicksUntilFreeSpin();
    // The last partial second already counts as due, so the text goes from "1s" straight to
    // "SPIN!" and never shows "0s".
    if (remaining < kDueBelowTicks) {
        SetWheelText(kSpinText);
        SpinState::freeSpinComplete() = false;
        // Cleared only when set, which spares a call on each frame that the spin stays due.
        if (SpinState::hasRewardedBeenWatched()) SpinState::SetRewardedWatched(false);
        // The watched flag was just cleared, so the extra spin of the new cooldown is open again.
        SetWheelInteractable(true);
        // `spinIsFree` doubles as the memory of the last frame: the event is raised only on its
        // change to true, and the countdown branch resets it. It is set before `Raise`, so
        // handlers already read true.
        if (!SpinState::spinIsFree()) {
            SpinState::spinIsFree() = true;
            SpinState::OnWheelSpinBecameFree().Raise();
        }
        return;
    }
    // Whole seconds, rounded down: 1.9 seconds left shows "1s".
    SetWheelText(CountdownText(remaining / LocalClock::kTicksPerSecond));
    SpinState::spinIsFree() = false;
    SpinState::freeSpinComplete() = true;
    SetWheelInteractable(!SpinState::hasRewardedBeenWatched());
}

void UIHUD::SetWheelInteractable(bool on) const
{
    if (Engine::Button* wheel = wheelSpinButton.Get()) wheel->interactable = on;
}

void UIHUD::SetWheelText(const std::string& text) const
{
    if (Engine::Text* label = wheelSpinText.Get()) label->text = text;
}

}  // namespace Game
