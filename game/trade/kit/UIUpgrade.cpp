/*
 * Draws an upgrade's buy button and carries out the purchase. Refresh derives the look from the
 * upgrade's level and the balance; it runs on enabling, on set-up, on money changes and from
 * Upgrade::Refresh. The video icon's active flag is also the offer's state: OfferRV and
 * CancelOfferRV set it, and Buy reads it. A press goes through Buy to CompletePurchase, which
 * clears the offer, heat and bubble count before refreshing. Init has to come first, since without
 * an upgrade Refresh and Buy do nothing.
 */
#include "game/trade/kit/UIUpgrade.h"

#include <string>

#include "device/HapticType.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/ParticleSystem.h"
#include "game/foundation/sound/HapticUtil.h"
#include "game/foundation/widgets/UIRecolorable.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Currency.h"
#include "game/trade/currency/Money.h"
#include "game/trade/kit/Upgrade.h"

namespace Game {

namespace {

constexpr int kPriceDecimals = 2;

void SetText(const Engine::Ref<Engine::Text>& label, const std::string& value)
{
    if (Engine::Text* alive = label.Get()) {
        alive->text = value;
        alive->SetDirty();
    }
}

}  // namespace

std::string UIUpgrade::BubbleKey(const std::string& id)
{
    return std::string(kBubbleKeyPrefix) + id + kBubbleKeySuffix;
}

void UIUpgrade::Awake()
{
    anim = gameObject().GetComponent<Engine::Animator>();
}

void UIUpgrade::Start()
{
    ConsiderBubble();
}

void UIUpgrade::OnEnable()
{
    Refresh();
    // Runs after Refresh, which can lower "Available" through ColorUnavailable but does not raise
    // it.
    ConsiderBubble();
}

void UIUpgrade::Init(Upgrade& target)
{
    // Taken here as well as in Awake, so that Init does not depend on Awake having run.
    anim = gameObject().GetComponent<Engine::Animator>();
    if (Engine::Image* icon = rvIcon.Get()) icon->gameObject().SetActive(false);
    upgrade = target;
    for (UIRecolorable* widget : gameObject().GetComponentsInChildren<UIRecolorable>(true))
        widget->SetBaseColor(target.color);
    if (Engine::Button* button = buyButton.Get()) {
        // Clearing first keeps it at one Buy per press when Init runs again.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] { Buy(); });
    }
    Refresh();
    // One subscription however often it is set up, released with the button.
    moneyChanged.Disconnect();
    moneyChanged = Currencies::money().onChanged.Connect(*this, [this] { Refresh(); });
}

bool UIUpgrade::CanAfford() const
{
    const Upgrade* target = upgrade.Get();
    return target != nullptr && Currencies::money().CanAfford(target->GetCost());
}

void UIUpgrade::Buy()
{
    if (IsRVOffered()) return;  // the kit plays no video
    Upgrade* target = upgrade.Get();
    if (target == nullptr) return;
    // Read before AddProgress, which raises the level and with it GetCost: with the default
    // tuning, 201 at level 0 becomes 303.
    const double cost = target->GetCost();
    // AddProgress comes last in the test because it changes the level; when it refuses at the
    // maximum, no money has been taken.
    if (!Currencies::money().CanAfford(cost) || !target->AddProgress(1)) return;
    Currencies::money().Add(-cost, false);
    lastUpgradePrice = cost;
    CompletePurchase();
}

void UIUpgrade::Refresh()
{
    const Upgrade* target = upgrade.Get();
    if (target == nullptr) return;
    const double cost = target->GetCost();
    const bool affordable = Currencies::money().CanAfford(cost);
    // Levels 0 and 1 get no video offer from here; from level 2 on, an unaffordable cost swaps the
    // price for the icon.
    if (target->level < 2 || affordable) {
        CancelOfferRV();
    } else {
        OfferRV();
    }
    SetText(upgradeName, target->displayName + " " + target->GetAffectString());
    SetText(level, "Level " + std::to_string(static_cast<long long>(target->level) + 1));
    // A maxLevel of 0 or less means no limit, so the price is then always shown.
    const bool atMax = target->maxLevel > 0 && target->level >= target->maxLevel;
    SetText(price, atMax ? std::string(kMaxText) : Currency::Format(cost, kPriceDecimals, false));
    // IsRVOffered reflects the choice made above, so a button with an offer keeps its available
    // look although the cost is out of reach.
    if (!IsRVOffered() && !affordable) {
        ColorUnavailable();
    } else {
        ColorAvailable();
    }
}

void UIUpgrade::ConsiderBubble()
{
    if (Engine::Animator* animator = anim.Get()) animator->SetBool(kAvailableBool, CanAfford());
}

void UIUpgrade::ConsiderBubbleProgress()
{
    const Upgrade* target = upgrade.Get();
    // An unaffordable check leaves the count as it is here; UpgradeManager::ProcessRVLogic and
    // CompletePurchase are what set it back to 0.
    if (target != nullptr && CanAfford()) {
        const std::string key = BubbleKey(target->id);
        Engine::PlayerPrefs::SetInt(key, Engine::PlayerPrefs::GetInt(key, 0) + 1);
    }
    ConsiderBubble();
}

void UIUpgrade::OfferRV()
{
    if (Engine::Image* icon = rvIcon.Get()) icon->gameObject().SetActive(true);
    if (Engine::Text* label = price.Get()) label->enabled = false;
}

void UIUpgrade::CancelOfferRV()
{
    if (Engine::Image* icon = rvIcon.Get()) icon->gameObject().SetActive(false);
    if (Engine::Text* label = price.Get()) label->enabled = true;
}

bool UIUpgrade::IsRVOffered() const
{
    // A button without an icon never counts as offering, so Buy is not held back there.
    const Engine::Image* icon = rvIcon.Get();
    return icon != nullptr && icon->gameObject().activeSelf();
}

void UIUpgrade::Recolor(bool alternate)
{
    for (UIRecolorable* widget : gameObject().GetComponentsInChildren<UIRecolorable>())
        widget->SetColor(alternate);
}

void UIUpgrade::ColorAvailable()
{
    Recolor(false);
}

void UIUpgrade::ColorUnavailable()
{
    if (Engine::Animator* animator = anim.Get()) animator->SetBool(kAvailableBool, false);
    Recolor(true);
}

void UIUpgrade::CompletePurchase()
{
    CancelOfferRV();
    Upgrade* target = upgrade.Get();
    if (target != nullptr) target->rewardedVideoHeat = 0;
    if (Engine::Animator* animator = anim.Get()) animator->SetTrigger(kBuyTrigger);
    if (Engine::ParticleSystem* effect = particle.Get()) effect->Play();
    HapticUtil::Haptic(Device::HapticType::LightImpact);
    if (Engine::Animator* animator = anim.Get()) animator->SetBool(kAvailableBool, false);
    if (target != nullptr) Engine::PlayerPrefs::SetInt(BubbleKey(target->id), 0);
    // Decides the offer afresh for the new level: with the default tuning, a purchase that reaches
    // level 2 and leaves less than 406 brings the icon straight back.
    Refresh();
}

}  // namespace Game
