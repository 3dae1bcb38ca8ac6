#pragma once

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/foundation/screens/UIBaseScreen.h"
#include "game/trade/daily/DailyReward.h"

namespace Game {

class Card;
class UIDailyRewardItem;

/// The daily-reward screen: the days as tiles (the first three on the top row) and the panel of a won card.
///
/// It shows only while the remote switch "useDailyRewards" is on, and blocks the pack shelves, the shop's buttons
/// and overlay camera while it is up. A coin reward hides it after the coin flight, a first-time skin at once; a
/// card reward keeps it open on the card until `dismissButton` closes the card panel. Tiles are destroyed at the end
/// of the frame. Main thread.
class UIDailyReward final : public UIBaseScreen {
public:
    using UIBaseScreen::Show;

    static constexpr const char* kUseDailyRewards = "useDailyRewards";

    /// The screen while its object lives; set when it is created.
    static inline Engine::InstanceSlot<UIDailyReward> instance;

    Engine::Ref<UIDailyRewardItem> uiListItemTopRow;     ///< Template of the first row's tiles.
    Engine::Ref<UIDailyRewardItem> uiListItemBottomRow;  ///< Template of the second row's tiles.
    Engine::Ref<Engine::GameObject> cardGo;              ///< The card panel.
    Engine::Ref<Card> card;                              ///< The won card's view.
    Engine::Ref<Engine::Button> collectButton;
    Engine::Ref<Engine::GameObject> dismissButton;        ///< Closes the card panel.
    std::vector<Engine::Ref<UIDailyRewardItem>> uiItems;  ///< The tiles made by `Populate`.

    /// Show the screen with a fresh set of tiles, unless "useDailyRewards" is off.
    void Show() override;
    /// Unblock the shop, then the base screen's handling.
    void OnHideAnimationFinished() override;
    /// Make the tiles from the manager's rewards, in list order.
    void Populate();
    /// Make one tile from the top-row or bottom-row template.
    void CreateUI(DailyReward& reward, bool isTopRow);
    /// Destroy every tile (at the end of the frame) and forget them.
    void ClearUI();
    /// Show the card panel with `cardData` bound to the card view.
    void ShowCard(const std::shared_ptr<CardPackMetaData>& packet, const std::shared_ptr<CardMetaData>& cardData,
                  const std::shared_ptr<CardInstanceData>& cardInstance);
    /// The collect button: `DailyRewardManager.instance.CollectReward`.
    void Collect();
    /// Hide the card panel (the dismiss button), then the screen.
    void DismissCard();

protected:
    void OnCreated() override;
};

}  // namespace Game
