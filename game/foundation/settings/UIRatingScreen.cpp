/*
 * Decides when to ask the player for a rating and carries out the answer. ShowRating reaches the
 * live screen, Offer checks the remote switches and the level, and Show checks the stored reminder
 * before hiding the shop's controls. Both answers disable the buttons, write a preference that
 * later offers read, and start the hide animation, whose end restores the shop.
 */
#include "game/foundation/settings/UIRatingScreen.h"

#include <charconv>
#include <string>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/screens/ShopScreenHook.h"
#include "game/foundation/studio/RemoteConfigManager.h"
#include "game/foundation/studio/SDKManager.h"

namespace Game {

namespace {

using DroskRemoteConfig::RemoteConfigManager;

constexpr std::int64_t kTicksPerSecond = 10'000'000;

}  // namespace

void UIRatingScreen::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
}

bool UIRatingScreen::hasClickedRate()
{
    return Engine::PlayerPrefs::GetInt(kRatedAppKey, 0) == 1;
}

std::int64_t UIRatingScreen::nextReminderTime()
{
    const std::string text = Engine::PlayerPrefs::GetString(kReminderKey, "0");
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must parse: "12x" stops early, and an empty or too large number sets an
    // error, so each gives 0, a time already past.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return ticks;
}

void UIRatingScreen::ShowRating()
{
    if (UIRatingScreen* screen = instance.Get()) screen->Offer();
}

void UIRatingScreen::Offer()
{
    if (Drosk::Core::SDKManager::reviewMode() || hasClickedRate()) return;
    // The comparison is strict: with the default 0, level 0 gets no offer and level 1 does.
    // Version 1 skips the five-star preset.
    if (GameEvents::Level() > RemoteConfigManager::GetParameter("RATEME_FIRST_SHOW", 0).value &&
        RemoteConfigManager::GetParameter("RATEME_ENABLED", true).value)
        Show(RemoteConfigManager::GetParameter("RATEME_VERSION", 1).value == 1);
}

void UIRatingScreen::Show(bool safe)
{
    if (nextReminderTime() >= Engine::Clock::LocalTicks()) return;
    if (ShopScreenHook::Toggles* shop = ShopScreenHook::Current()) {
        shop->ShowOverlayCam(false);
        shop->ShowButtons(false);
    }
    (void)RemoteConfigManager::GetParameter("force_safe_mode_ios", false);  // an iOS switch: no effect on Android
    if (!safe) SetRating(5);
    // Rate and Later both disable the buttons, so a prompt opened again would not react without
    // this.
    EnableButtons(true);
    UIBaseScreen::Show();
}

void UIRatingScreen::SetRating(int num)
{
    for (std::size_t i = 0; i < filledStars.size(); ++i) {
        if (Engine::GameObject* star = filledStars[i].Get()) star->SetActive(static_cast<int>(i) < num);
    }
    rating = num;
}

void UIRatingScreen::OnClickStar(int index)
{
    SetRating(index + 1);
}

void UIRatingScreen::OnClickRate()
{
    const bool filtering = RemoteConfigManager::GetParameter("filtering_ratings", false).value;
    EnableButtons(false);
    Engine::PlayerPrefs::SetInt(kRatedAppKey, 1);
    // With filtering on and the default limit 4, a rating of 5 opens the store and 4 does not; the
    // rated flag is already set either way.
    if (!filtering || rating > RemoteConfigManager::GetParameter("rating_filter_value", 4).value)
        Engine::Application::OpenURL(std::string(kStoreLink) + googlePlayID);
    Hide();
}

void UIRatingScreen::OnClickLater()
{
    EnableButtons(false);
    const std::int64_t later = RemoteConfigManager::GetParameter("rating_click_later", 86400).value;
    // The default 86400 seconds become 864,000,000,000 ticks, which needs the 64-bit product.
    Engine::PlayerPrefs::SetString(kReminderKey, std::to_string(Engine::Clock::LocalTicks() + later * kTicksPerSecond));
    Hide();
}

void UIRatingScreen::OnHideAnimationFinished()
{
    UIBaseScreen::OnHideAnimationFinished();
    if (ShopScreenHook::Toggles* shop = ShopScreenHook::Current()) {
        shop->ShowButtons(true);
        shop->ShowOverlayCam(true);
    }
}

}  // namespace Game
