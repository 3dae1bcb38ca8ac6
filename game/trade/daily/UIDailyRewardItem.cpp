/*
 * Fills one tile from a `DailyReward` and passes the player's collect on to the manager.
 * `Populate` picks one of four looks from the day flags, so these must already have been worked
 * out by `DailyRewardManager::Refresh`. A tap and the end of the tile's animation both lead to
 * `CollectReward`, which decides whether anything is paid; the tile itself does not check the
 * time.
 */
#include "game/trade/daily/UIDailyRewardItem.h"

#include <string>

#include "game/foundation/sound/HapticUtil.h"
#include "game/trade/currency/Currency.h"
#include "game/trade/daily/DailyRewardManager.h"

namespace Game {

namespace {

// The last day of the week has a future look of its own.
constexpr int kFinalDay = 7;

void Collect()
{
    if (DailyRewardManager* manager = DailyRewardManager::instance.Get()) manager->CollectReward();
}

std::string Description(const DailyReward& reward)
{
    switch (reward.rewardType) {
        case DailyReward::Type::COINS:
            // The amount is worked out afresh from the highest pack tier bought, so it is shown
            // just for the current day.
            return reward.isCurrentDay ? Currency::Format(DailyRewardManager::GetRewardCoins(reward.day), 2, false)
                                       : "COINS";
        case DailyReward::Type::SKIN:
            return "SKIN";
        case DailyReward::Type::GOLD_CARD:
            return "GOLD CARD";
        case DailyReward::Type::LEGENDARY_CARD:
            return "LEGENDARY";
    }
    return {};
}

// Only switches a look on. It relies on a fresh tile whose looks are all inactive; a reused one
// could show two at once.
void ShowLook(const UIDailyRewardItem::StateData& look, const std::shared_ptr<Engine::Sprite>& icon,
              const std::string& dayText)
{
    if (Engine::GameObject* base = look.baseObject.Get()) base->SetActive(true);
    if (Engine::Image* image = look.icon.Get()) image->sprite = icon;
    if (Engine::Text* day = look.day.Get()) day->text = dayText;
}

}  // namespace

void UIDailyRewardItem::Awake()
{
    if (Engine::Animator* animator = gameObject().GetComponent<Engine::Animator>()) anim = *animator;
}

void UIDailyRewardItem::Populate(const DailyReward& reward)
{
    item = reward;
    // Stays null when no flag is set, as before the first refresh; the tile then shows no look and
    // cannot be pressed.
    const StateData* look = nullptr;
    if (reward.isPastDay) {
        look = &pastDay;
    } else if (reward.isCurrentDay) {
        look = &currentDay;
    } else if (reward.isFutureDay) {
        // Days up to 6 get the plain future look and day 7 the final one.
        look = reward.day < kFinalDay ? &futureDay : &finalFutureDay;
    }
    if (look != nullptr) ShowLook(*look, reward.icon, "DAY " + std::to_string(reward.day));
    if (Engine::Text* desc = rewardDesc.Get()) desc->text = Description(reward);

    Engine::Button* target = button.Get();
    if (target == nullptr) return;
    // After a collection the next day is current but also collected, so its tile stays locked
    // until the tiles are filled again with fresh flags.
    const bool pressable = reward.isCurrentDay && !reward.isCollected;
    target->interactable = pressable;
    if (!pressable) return;
    // Removes the listener of an earlier `Populate`, so that one tap does not call the manager
    // twice.
    target->onClick.RemoveAllListeners();
    (void)target->onClick.AddListener(*this, [] {
        (void)HapticUtil::Haptic(Device::HapticType::HeavyImpact);
        Collect();
    });
}

void UIDailyRewardItem::LightHaptic()
{
    (void)HapticUtil::Haptic(Device::HapticType::LightImpact);
}

void UIDailyRewardItem::MediumHaptic()
{
    (void)HapticUtil::Haptic(Device::HapticType::MediumImpact);
}

void UIDailyRewardItem::HeavyHaptic()
{
    (void)HapticUtil::Haptic(Device::HapticType::HeavyImpact);
}

void UIDailyRewardItem::OnAnimationComplete()
{
    // If a tap has already collected, the manager's period check turns this call away; the haptic
    // plays either way.
    Collect();
    MediumHaptic();
}

// Maps the function names set in the animation to methods; false means that the name is not one of
// these four.
bool UIDailyRewardItem::OnAnimationEvent(const Engine::AnimationEvent& animationEvent)
{
    const std::string& name = animationEvent.functionName;
    if (name == "LightHaptic") {
        LightHaptic();
    } else if (name == "MediumHaptic") {
        MediumHaptic();
    } else if (name == "HeavyHaptic") {
        HeavyHaptic();
    } else if (name == "OnAnimationComplete") {
        OnAnimationComplete();
    } else {
        return false;
    }
    return true;
}

void UIDailyRewardCompleteItem::Populate(const DailyReward& reward)
{
    if (Engine::GameObject* base = baseObject.Get()) base->SetActive(true);
    if (Engine::Text* text = day.Get()) text->text = "Day " + std::to_string(reward.day);
    // A skin that was already claimed keeps the sprite its image has; other rewards set their own
    // icon.
    const bool claimedSkin = reward.rewardType == DailyReward::Type::SKIN && reward.isClaimedOnce();
    if (Engine::Image* image = icon.Get(); image != nullptr && !claimedSkin) image->sprite = reward.icon;
}

}  // namespace Game
