/*
 * Opens and closes the settings over the pack shop and opens the publisher's links. Show switches
 * off the shelf and the shop's controls, and OnHideAnimationFinished brings them back, so they
 * stay off while the panel animates out. The link addresses are loaded into a record, and each
 * click passes its address through one https check.
 */
#include "game/foundation/settings/UISettingsScreen.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "framework/core/PropertyTree.h"
#include "game/foundation/hooks/IShopShelf.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/internal/JsonResource.h"
#include "game/foundation/screens/ShopScreenHook.h"
#include "game/foundation/sound/SoundManager.h"

namespace Game {

namespace {

void SetShelfActive(bool active)
{
    if (IShopShelf* shelf = UpwardHook<IShopShelf>::Current()) shelf->SetActive(active);
}

void ShowShopControls(bool show)
{
    if (ShopScreenHook::Toggles* shop = ShopScreenHook::Current()) {
        shop->ShowButtons(show);
        shop->ShowOverlayCam(show);
    }
}

bool IsHttps(const std::string& url)
{
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        const char c = url[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kScheme[i]) return false;
    }
    return true;
}

}  // namespace

void UISettingsScreen::OnCreated()
{
    instance = *this;
    UIBaseScreen::OnCreated();
}

void UISettingsScreen::Start()
{
    if (UIMuteButton* mute = muteButton.Get()) mute->CheckSound();
}

// The back key bypasses only the Hide override; the end event still reaches
// OnHideAnimationFinished, which restores the shelf and the shop.
void UISettingsScreen::Update()
{
    // The base hide: the back key closes without the close button's click.
    if (isVisible() && Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) UIBaseScreen::Hide();
}

void UISettingsScreen::Show()
{
    SetShelfActive(false);
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    ShowShopControls(false);
    UIBaseScreen::Show();
}

void UISettingsScreen::Hide()
{
    UIBaseScreen::Hide();
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
}

void UISettingsScreen::OnHideAnimationFinished()
{
    // A stored hide callback runs inside the base call, so it finds the shelf switched on again
    // but the shop's controls not yet shown.
    SetShelfActive(true);
    UIBaseScreen::OnHideAnimationFinished();
    ShowShopControls(true);
}

void UISettingsScreen::OnPrivacyPolicyClicked()
{
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    Open(links.privacyPolicyUrl);
}

void UISettingsScreen::OnTermsOfUseClicked()
{
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    Open(links.termsOfUseUrl);
}

void UISettingsScreen::Open(const std::string& url)
{
    if (!IsHttps(url)) {
        Engine::Debug::LogWarning(std::string(kRefusedLink) + url);
        return;
    }
    Engine::Application::OpenURL(url);
}

UISettingsScreen::PublisherLinks UISettingsScreen::LoadPublisherLinks(std::string_view resource)
{
    PublisherLinks links;
    const auto tree = internal::LoadJsonObject(resource, "Publisher links");
    if (!tree) return links;
    // A field without text becomes an empty address, which Open later refuses with a warning.
    links.privacyPolicyUrl = internal::RecordText(*tree, "privacyPolicyUrl").value_or("");
    links.termsOfUseUrl = internal::RecordText(*tree, "termsOfUseUrl").value_or("");
    return links;
}

}  // namespace Game
