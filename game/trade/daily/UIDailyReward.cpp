/*
 * Shows the streak as a set of tiles and, after a card reward, the card that was won. `Show`
 * covers the shop, resets the card panel and the collect button, then builds the tiles from the
 * manager's list. Taps go to `DailyRewardManager::CollectReward`, which calls back into this
 * screen to show a card, refill the tiles or hide it. Tiles are copies thrown away on each refill,
 * so no state may be kept in them.
 */
#include "game/trade/daily/UIDailyReward.h"

#include "engine/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/cards/view/Card.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/trade/daily/DailyRewardManager.h"
#include "game/trade/daily/UIDailyRewardItem.h"
#include "game/trade/internal/ShopCover.h"

namespace Game {

namespace {

// The first three days sit on the top row.
constexpr int kTopRowDays = 3;

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

template <class T>
void ShowObjectOf(const Engine::Ref<T>& component, bool active)
{
    if (T* target = component.Get()) target->gameObject().SetActive(active);
}

}  // namespace

void UIDailyReward::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
}

void UIDailyReward::Show()
{
    // Leaves before the shop is covered, since only the end of a hide animation uncovers it.
    if (!RemoteParameterManager::GetConfig(kUseDailyRewards).boolValue) return;
    UIBaseScreen::Show();
    internal::CoverShop(true);
    // The row templates are hidden so that only their copies are seen.
    ShowObjectOf(uiListItemTopRow, false);
    ShowObjectOf(uiListItemBottomRow, false);
    SetActive(dismissButton, false);
    SetActive(cardGo, false);
    if (Engine::Button* collect = collectButton.Get()) collect->interactable = true;
    Populate();
}

void UIDailyReward::OnHideAnimationFinished()
{
    // Lifted here and not when hiding starts, so the shop stays covered until the animation has
    // ended.
    internal::CoverShop(false);
    UIBaseScreen::OnHideAnimationFinished();
}

void UIDailyReward::Populate()
{
    // Cleared first, so a refill of a visible screen does not add a second set; without a manager
    // the screen stays empty.
    ClearUI();
    DailyRewardManager* manager = DailyRewardManager::instance.Get();
    if (manager == nullptr) return;
    int count = 1;
    for (DailyReward& reward : manager->rewards) {
        // `count` starts at 1, so entries 1 to 3 go to the top row and the rest to the bottom one.
        CreateUI(reward, count <= kTopRowDays);
        ++count;
    }
}

void UIDailyReward::CreateUI(DailyReward& reward, bool isTopRow)
{
    UIDailyRewardItem* source = isTopRow ? uiListItemTopRow.Get() : uiListItemBottomRow.Get();
    if (source == nullptr) return;
    // The copy goes under the template's own parent, which is what places it in the right row.
    UIDailyRewardItem* tile = Engine::Instantiate(*source, source->transform().parent());
    if (tile == nullptr) return;
    tile->transform().SetLocalPosition(Engine::Vector3::zero);
    tile->transform().SetLocalRotation(Engine::Quaternion::identity);
    tile->transform().SetLocalScale(Engine::Vector3::one);
    tile->gameObject().SetActive(true);
    tile->Populate(reward);
    uiItems.emplace_back(*tile);
}

void UIDailyReward::ClearUI()
{
    for (const Engine::Ref<UIDailyRewardItem>& item : uiItems) {
        // A tile that is already gone reads as null and is skipped.
        if (UIDailyRewardItem* tile = item.Get()) Engine::Destroy(tile->gameObject());
    }
    uiItems.clear();
}

void UIDailyReward::ShowCard(const std::shared_ptr<CardPackMetaData>& packet,
                             const std::shared_ptr<CardMetaData>& cardData,
                             const std::shared_ptr<CardInstanceData>& cardInstance)
{
    SetActive(cardGo, true);
    if (Card* view = card.Get()) view->SetMetaData(packet, cardData, cardInstance);
    SetActive(dismissButton, true);
}

void UIDailyReward::Collect()
{
    if (DailyRewardManager* manager = DailyRewardManager::instance.Get()) manager->CollectReward();
}

void UIDailyReward::DismissCard()
{
    SetActive(cardGo, false);
    SetActive(dismissButton, false);
    Hide();
}

}  // namespace Game
