/*
 * Runs the shop's buy panel, from the choice of a shelf to leaving for the next stage. Selecting a
 * shelf raises the pack event, which fills the odds panel in OnSelectedPacket, and then calls
 * ShowBuy, which sets up the buy button. OnClickBuyButton records the price and advances the
 * stage; the rewarded video leads to the same method after switching on the doubled shiny chance.
 * The selected display, the price and that switch live in CardGameManager, outside the screen.
 */
#include "game/cards/shop/UIShopScreen.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/anim/AnimatorController.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/hooks/IHud.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/internal/Visibility.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/sets/UILevelSetDisplay.h"
#include "game/cards/shop/CardPacketDisplay.h"
#include "game/cards/shop/ShopShelf.h"
#include "game/cards/shop/internal/ShopCalls.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/foundation/settings/UIRatingScreen.h"
#include "game/foundation/settings/UISettingsScreen.h"
#include "game/foundation/sound/HapticUtil.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "game/foundation/studio/AnalyticsManager.h"

namespace Game {

namespace {

constexpr const char* kBuyFlag = "Buy";
constexpr const char* kTimesTwoFlag = "ButtonTimesTwo";
constexpr const char* kBattleFlag = "Battle";
constexpr const char* kHelpVipState = "HelpVIP";
constexpr const char* kBoughtTierEvent = "Bought_Pack_Tier_";
constexpr const char* kVipHelpLine = "vip help was active";

// The rare-card odds by pack tier 1 to 6.
constexpr std::array<const char*, 6> kRareChances{"5% Chance Rare",  "10% Chance Rare",  "25% Chance Rare",
                                                  "50% Chance Rare", "100% Chance Rare", "100% Chance Rare"};

// A chance in whole percent: the float sum times 100, rounded half to even.
std::string Percent(float chance, float modifier)
{
    // A chance of 0.125 with no modifier scales to 12.5 and gives "12", while 0.375 scales to 37.5
    // and gives "38".
    const float sum = chance + modifier;
    const float scaled = sum * 100.0f;
    return std::to_string(static_cast<long>(std::nearbyint(scaled)));
}

bool IsPremium(const CardPacketDisplay& display)
{
    // The empty check must come first, since front() needs an element. Only the id is compared, so
    // no database is needed.
    return !display.availableCardPacks.empty() && display.availableCardPacks.front().id == CardPackMetaData::kPremiumId;
}

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable)
{
    if (Engine::Button* target = button.Get()) target->interactable = interactable;
}

bool IsBinderShowing()
{
    const Binder* binder = Binder::instance.Get();
    return binder != nullptr && binder->isVisible;
}

}  // namespace

void UIShopScreen::AddControllerParts()
{
    const std::shared_ptr<Engine::AnimatorController> controller = ScreenAnimators::Controller(kScreenName);
    // The "Buy" parameter stands for the whole set: parameters, layers and states are added
    // together, so finding it means a second pass would only duplicate them.
    for (const Engine::AnimatorControllerParameter& parameter : controller->parameters()) {
        if (parameter.name == kBuyFlag) return;  // added earlier in this run
    }
    for (const char* flag : {kBuyFlag, kTimesTwoFlag, kBattleFlag})
        controller->AddParameter(flag, Engine::AnimatorControllerParameterType::Bool);
    // Layers 1 to 3 rest (the flags' looks are the scene's); "HelpVIP" plays on layer 4.
    for (const char* layerName : {kBuyFlag, kTimesTwoFlag, kBattleFlag, kHelpVipState}) {
        const int layer = controller->AddLayer(layerName, 1);
        controller->AddState("Empty", 0, false, layer);
    }
    // Added by index, so kHelpVipLayer has to match the layer the loop made for the fourth name;
    // reordering that list would part the two.
    controller->AddState(kHelpVipState, 1.0f, true, kHelpVipLayer);
}

void UIShopScreen::OnCreated()
{
    internal::SetActive(uiCardStats, false);
    instance = *this;
    // The hook asks the slot at each call instead of keeping a pointer, so it follows whichever
    // screen is current.
    ShopScreenHook::Set([]() -> ShopScreenHook::Toggles* { return instance.Get(); });
    // The shelves' switch outlives a scene load, so it may already be off when this screen is
    // created; the buttons and the overlay camera then start hidden too.
    if (!ShopShelf::isActive()) {
        ShowButtons(false);
        ShowOverlayCam(false);
    }
    UIBaseScreen::OnCreated();
    if (Engine::PlayerPrefs::GetInt(kFirstTimeHelpShopKey) != 0) internal::SetActive(firstTimeHelp, false);
    // The preference is only read here. OnClickBuyButton sets it, so the help returns at each
    // creation until a purchase is made with a premium pack waiting to be opened.
    if (Engine::PlayerPrefs::GetInt(kFirstTimeHelpVipKey) == 0 && CardGameManager::HasPremiumPackToOpen())
        ShowVIPHelp();
    internal::SetActive(rvButton, internal::UseDoubleShinyChance());
    CardGameManager::onSelecetedPacket().Connect(
        *this, [this](const std::shared_ptr<CardPackMetaData>& pack) { OnSelectedPacket(pack); });
}

void UIShopScreen::Show()
{
    // OnClickBuyButton leaves this button off, so a new showing has to turn it on again; ShowBuy
    // later limits it to what the player can afford.
    SetInteractable(buyButton, true);
    SetInteractable(battleButton, true);
    if (!internal::UseDoubleShinyChance()) internal::SetActive(rvButton, false);
    GetRv();
}

void UIShopScreen::ShowBuy()
{
    internal::SetActive(firstTimeHelp, false);
    // Stored before the selection check, so the shop help stays away at later creations even when
    // this call returns early.
    Engine::PlayerPrefs::SetInt(kFirstTimeHelpShopKey, 1);
    const CardPacketDisplay* display = CardGameManager::selectedDisplay().Get();
    if (display == nullptr) {
        Engine::Debug::LogWarning("UIShopScreen: no shelf is selected; the buy button stays as it is.", this);
        return;
    }
    // Premium changes the label and the coin icon only; the affordability test below still goes by
    // the display's price.
    const bool premium = IsPremium(*display);
    internal::SetActive(buttonCoinIcon, !premium);
    if (Engine::Button* buy = buyButton.Get()) {
        if (Engine::Text* label = buy->gameObject().GetComponentInChildren<Engine::Text>())
            label->text = premium ? std::string(kOpenVipLabel) : internal::FormatPrice(display->price);
    }
    if (Engine::Animator* animator = anim.Get()) {
        animator->SetBool(kBuyFlag, true);
        animator->SetBool(kTimesTwoFlag, true);
    }
    GetRv();
    const bool affordable = internal::CanAfford(display->price);
    SetInteractable(buyButton, affordable);
    // The video doubles the shiny chance and does not replace the payment, so its button also
    // needs a price the player can afford.
    internal::SetActive(rvButton, internal::UseDoubleShinyChance() && affordable);
}

void UIShopScreen::OnSelectedPacket(const std::shared_ptr<CardPackMetaData>& pack)
{
    // Outside level progression, or without a pack, the panel keeps its texts and its visibility.
    if (!internal::LevelCardProgression() || !pack) return;
    if (Engine::Text* title = PackTitle.Get()) title->text = pack->id + " Pack";
    if (const GameBalance* balance = GameBalance::instance.Get()) {
        const GameBalance::Data& data = *balance->activeData;
        float shiny = data.shiny.chance;
        // Doubled before the pack's modifier is added: a chance of 0.05 with a modifier of 0.02
        // gives 0.12, not 0.14, and reads "12%".
        if (CardGameManager::isDoubleShinyChance()) shiny *= 2;
        if (Engine::Text* label = ShinyChance.Get())
            label->text = Percent(shiny, pack->shinyCardModifier) + "% Chance SHINY";
        if (Engine::Text* label = FirstEdChance.Get())
            label->text = Percent(data.firstEdition.chance, pack->firstEditionModifier) + "% Chance First Edition";
    }
    // Tier 1 takes index 0 and tier 6 index 5; any other tier leaves the earlier colour and rare
    // odds in place. The bound comes from kRareChances alone, so the colour list must stay the
    // same length.
    if (pack->tier >= 1 && pack->tier <= static_cast<int>(kRareChances.size())) {
        const std::array<Engine::Color, 6> colours{TitleBGCol1, TitleBGCol2, TitleBGCol3,
                                                   TitleBGCol4, TitleBGCol5, TitleBGCol6};
        if (Engine::Image* title = TitleBg.Get()) title->color = colours[static_cast<std::size_t>(pack->tier - 1)];
        if (Engine::Text* label = RareChance.Get())
            label->text = kRareChances[static_cast<std::size_t>(pack->tier - 1)];
    }
    // While the binder shows, the texts are filled in but the panel is not brought up; a later
    // ShowButtons(true) can do that.
    if (!IsBinderShowing()) internal::SetActive(uiCardStats, true);
}

void UIShopScreen::OnClickBuyButton()
{
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    // Turned off before the rest, so a second tap during the exit does not start another purchase.
    SetInteractable(buyButton, false);
    if (IHud* hud = internal::Hud()) {
        hud->ShowSettings(false);
        hud->ShowBinderButton(false);
        hud->ShowAchievementButton(false);
        hud->ShowWheelButton(false);
    }
    internal::HideCrossPromoSquare();
    if (Engine::Animator* animator = anim.Get()) {
        animator->SetBool(kBuyFlag, false);
        animator->SetBool(kBattleFlag, false);
    }
    // The same test as in OnCreated: a purchase with no premium pack waiting leaves the help due
    // for later.
    if (Engine::PlayerPrefs::GetInt(kFirstTimeHelpVipKey) == 0 && CardGameManager::HasPremiumPackToOpen()) {
        Engine::PlayerPrefs::SetInt(kFirstTimeHelpVipKey, 1);
        Engine::Debug::Log(kVipHelpLine);
        internal::SetActive(firstTimeVIPHelp, false);
    }
    HapticUtil::Haptic(Device::HapticType::LightImpact);

    const CardPacketDisplay* display = CardGameManager::selectedDisplay().Get();
    if (display == nullptr) {
        Engine::Debug::LogError("UIShopScreen: buy pressed with no shelf selected; nothing is bought.", this);
        return;
    }
    if (const std::shared_ptr<CardPackMetaData> pack = display->FirstPacket()) {
        // The default of -1 lets a first purchase count even at tier 0. After tier 3, buying tier
        // 2 or 3 sends no event, while tier 4 does and becomes the new highest.
        if (pack->tier > Engine::PlayerPrefs::GetInt(CardDatabase::kHighestBoughtPacketTierKey, -1)) {
            DroskAnalytics::AnalyticsManager::TrackEvent(kBoughtTierEvent + std::to_string(pack->tier));
            Engine::PlayerPrefs::SetInt(CardDatabase::kHighestBoughtPacketTierKey, pack->tier);
        }
    }
    // Charged when the haul is collected, after this scene and its shelf are gone.
    CardGameManager::selectedPrice() = display->price;

    Hide();
    if (UILevelSetDisplay* sets = UILevelSetDisplay::instance.Get()) sets->Hide();
    // Comes last, so the price is recorded and both screens are told to hide before the next stage
    // begins.
    if (SimpleStageManager* runner = SimpleStageManager::instance.Get()) runner->ProgressStage();
}

void UIShopScreen::OnClickTimesTwoChance()
{
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    // The video can end after this screen is gone; the reference then yields null and the purchase
    // is skipped.
    const Engine::Ref<UIShopScreen> self(*this);
    Drosk::Ads::AdManager::ShowRewarded(
        Drosk::Ads::AdVariantReference(kDoubleShinyPlacement),
        [self](bool watched) {
            if (!watched) return;
            // Set before the purchase goes on, so the stage that follows already finds the doubled
            // chance.
            CardGameManager::isDoubleShinyChance() = true;
            if (UIShopScreen* screen = self.Get()) screen->OnClickBuyButton();
        },
        "");
}

void UIShopScreen::GetRv()
{
    Engine::Button* button = rvButton.Get();
    if (button == nullptr) return;
    const bool ready =
        Drosk::Ads::AdManager::IsRewardedAvailable(Drosk::Ads::AdVariantReference(kDoubleShinyPlacement), "");
    button->interactable = ready;
    // The check repeats only while the video is missing and the button is switched on. Hiding the
    // button ends the chain at its next check, and Show or ShowBuy can start a new one.
    if (ready || !button->gameObject().activeSelf()) return;
    CInvoker::InvokeDelayed(
        [self = Engine::Ref<UIShopScreen>(*this)] {
            if (UIShopScreen* screen = self.Get()) screen->GetRv();
        },
        kRvPollSeconds, "");
}

void UIShopScreen::ShowVIPHelp()
{
    internal::SetActive(firstTimeVIPHelp, true);
    if (Engine::Animator* animator = anim.Get()) animator->Play(kHelpVipState, kHelpVipLayer);
}

void UIShopScreen::ShowBattle(bool on)
{
    if (Engine::Animator* animator = anim.Get()) animator->SetBool(kBattleFlag, on);
}

bool UIShopScreen::CheckPopupsShowing()
{
    const UIRatingScreen* rating = UIRatingScreen::instance.Get();
    const UISettingsScreen* settings = UISettingsScreen::instance.Get();
    // A screen without an instance counts as not showing.
    return (rating != nullptr && rating->isVisible()) || (settings != nullptr && settings->isVisible()) ||
           IsBinderShowing();
}

void UIShopScreen::ShowButtons(bool on)
{
    // An open popup overrides the caller: ShowButtons(true) hides the buttons while the rating,
    // settings or binder screen shows.
    if (CheckPopupsShowing()) on = false;
    // The odds panel follows only once a shelf is selected, because before that no pack has filled
    // it.
    if (internal::LevelCardProgression() && CardGameManager::selectedDisplay()) internal::SetActive(uiCardStats, on);
    internal::SetActive(buyButton, on);
    internal::SetActive(rvButton, on && internal::UseDoubleShinyChance());
}

void UIShopScreen::ShowOverlayCam(bool on)
{
    if (!uiOverlayCam) return;
    // A popup can turn a request to show into hiding, but a request to hide goes through either
    // way.
    internal::SetActive(uiOverlayCam, on && !CheckPopupsShowing());
}

}  // namespace Game
