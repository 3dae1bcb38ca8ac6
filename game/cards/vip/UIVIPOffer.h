#pragma once

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/database/CardDatabase.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Engine {
class ScratchCard;
class ScratchCardManager;
}  // namespace Engine

namespace Game {

class Card;

// The VIP card offer
// ==================
//
// Every few shop visits the shop stage shows this screen (`Show`) with a shiny first-edition card of the next
// generation that the player lacks (`CardDatabase::GetVIPCard`). A watched rewarded video ("RV_GET_VIP_CARD") gives
// the card and pays its coin value; declining closes the offer. With the remote switch "useVIPCardScratch" the card
// lies under a scratch surface: the video unlocks scratching, and once more than 80 % is scratched away a claim
// button appears.
//
// One offer is claimed at most once per `Show`: the claim clears the buttons' interactable flag at once, and a
// second tap or a late video callback finds the offer claimed. The card view is bound exactly once per offer: at the
// end of the show animation, or at a claim that comes before it; a saved instance is never rebound.
//
// While the offer shows, the shop's shelves and buttons are off; they come back at the end of the hide animation.
// Main thread.

/// The VIP card offer over the pack shop.
class UIVIPOffer final : public UIBaseScreen {
public:
    /// Placement of the rewarded video that unlocks the card.
    static constexpr const char* kPlacement = "RV_GET_VIP_CARD";
    /// Scratched fraction above which the claim button shows.
    static constexpr float kClaimFraction = 0.8f;

    /// The offer while its object lives.
    static inline Engine::InstanceSlot<UIVIPOffer> instance;
    Engine::Ref<Card> cardToOffer;                    ///< The card view of the classic look.
    Engine::Ref<Card> cardToOfferAlt;                 ///< The card view of the alternative look.
    Engine::Ref<Engine::Button> rvButton;             ///< Watches the video; its child text names the action.
    Engine::Ref<Engine::Button> loseItButton;         ///< Declines the offer.
    Engine::Ref<Engine::Button> scratchClaimButton;   ///< Claims a scratched card.
    Engine::Ref<Engine::Image> boxBG;                 ///< The offer box.
    Engine::Ref<Engine::Image> boxBGInner;            ///< The box's inner panel.
    Engine::Ref<Engine::Text> titleText;              ///< "Rare Card!" or "Mystery Card!".
    Engine::Ref<Engine::ScratchCard> scratchCard;     ///< The scratch surface of the classic look.
    Engine::Ref<Engine::ScratchCard> scratchCardAlt;  ///< The scratch surface of the alternative look.
    Engine::Ref<Engine::ScratchCardManager> scratchCardManager;     ///< Progress and reset of `scratchCard`.
    Engine::Ref<Engine::ScratchCardManager> scratchCardAltManager;  ///< Progress and reset of `scratchCardAlt`.
    Engine::Ref<Engine::GameObject> preScratchcard;                 ///< The mystery cover shown before the video.
    Engine::Ref<Engine::GameObject> scratchWheel;                   ///< Decoration while scratching.
    bool scratchRVWatched = false;   ///< Scratching is unlocked and the claim button not offered yet.
    CardDatabase::Cards rolledCard;  ///< The offered card: design and a new instance.

    using UIBaseScreen::Hide;
    using UIBaseScreen::Show;
    /// Offer a VIP card when there is a candidate; nothing otherwise.
    void Show() override;
    /// Close the offer: hide the card views and recount the binder's sleeves.
    void Hide() override;
    /// `rvButton`: play the video; a watched one gives the card or unlocks scratching.
    void OnClickGetCard();
    /// `loseItButton`: decline and close.
    void OnClickLoseit();
    /// Give the card (once per offer): pay its value, save it, close. `isSilent` plays no click.
    void ClaimCard(bool isSilent);
    /// Keep `rvButton` interactable in step with the video's availability, polling every second of real time.
    void GetRv();
    /// Bind the card view (unless a claim did) and show its badges.
    void OnShowAnimationFinished() override;
    /// Bring the shop's shelves, buttons and camera back.
    void OnHideAnimationFinished() override;

    /// Return whether this offer has been claimed since its `Show`.
    [[nodiscard]] bool claimed() const { return isClaimed; }

protected:
    /// The base creation, then publish `instance`.
    void OnCreated() override;
    /// The scratch watch: offer the claim button once the surface is scratched far enough.
    void Update() override;

private:
    // The card view, surface and manager of the current look.
    [[nodiscard]] Card* OfferView() const;
    [[nodiscard]] Engine::ScratchCard* Surface() const;
    [[nodiscard]] Engine::ScratchCardManager* SurfaceManager() const;
    // Bind the current look's view to `rolledCard` under the pack of its lowest tier, once per offer.
    void Bind();
    // A watched video: claim at once, or unlock the scratch surface.
    void Unlock();

    bool isClaimed = false;  // set by the claim, cleared by `Show`
    bool isBound = false;    // the card view shows `rolledCard`
    bool polling = false;    // a `GetRv` poll is scheduled
};

}  // namespace Game
