/*
 * Runs the booster box from setup to choice. OnGameBegin copies the selected shelf's data and
 * starts AnimateHand, which sweeps the hand between two points and lifts boosters near it.
 * SelectCard stops that sweep, takes the booster nearest the hand, publishes its pack through
 * CardGameManager and starts one AnimCard per booster. The sweep and AnimCard both write the
 * boosters' local positions, so they must not run together.
 */
#include "game/cards/booster/SelectableCardPacketDisplay.h"

#include <limits>
#include <memory>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "game/cards/booster/BoxCard.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/internal/Visibility.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/shop/CardPacket.h"
#include "game/foundation/minigames/MiniGameManager.h"
#include "game/foundation/sound/HapticUtil.h"
#include "game/foundation/sound/SoundManager.h"

namespace Game {

void SelectableCardPacketDisplay::Awake()
{
    instance = *this;
}

// Sweep and pick both go through here, so they work on the same set of boosters.
const std::vector<Engine::Ref<BoxCard>>& SelectableCardPacketDisplay::Boosters() const
{
    return internal::IsAlternativeCards() ? boxCardsAlt : boxCards;
}

void SelectableCardPacketDisplay::OnGameBegin()
{
    // Without a selected shelf, the price and packs already held stay in use.
    if (const CardPacketDisplay* shelf = CardGameManager::selectedDisplay().Get()) {
        price = shelf->price;
        availableCardPacks = shelf->availableCardPacks;
    }
    DisplayStart();
    // The first pack alone decides which box shows; an empty list gives the ordinary one.
    const bool premium = !availableCardPacks.empty() && availableCardPacks.front().id == CardPackMetaData::kPremiumId;
    internal::SetActive(IAPbox, premium);
    internal::SetActive(box, !premium);
    // A second sweep would fight the first over the hand and the boosters.
    if (handAnimation.IsRunning()) StopRoutine(handAnimation);
    handAnimation = StartRoutine(AnimateHand(Engine::Ref<SelectableCardPacketDisplay>(*this)));
}

// The reference is resolved again each frame, so the loop ends once the display is gone.
Engine::Routine SelectableCardPacketDisplay::AnimateHand(Engine::Ref<SelectableCardPacketDisplay> self)
{
    Engine::Vector3 hand = self->startPoint;
    while (SelectableCardPacketDisplay* display = self.Get()) {
        // Phase 0 heads for endPoint, any other for startPoint. A restart left in phase 1 begins
        // at startPoint, so it flips to 0 in its first frame and then sweeps normally.
        const Engine::Vector3 target = display->handPhase != 0 ? display->startPoint : display->endPoint;
        hand = Engine::Vector3::MoveTowards(hand, target, display->handSpeed * Engine::Time::deltaTimeF());
        if (Engine::GameObject* pointer = display->selectionHand.Get()) pointer->transform().SetPosition(hand);
        // Exact comparison works because MoveTowards returns the target itself once it is within
        // one step.
        if (hand == display->endPoint) display->handPhase = 1;
        if (hand == display->startPoint) display->handPhase = 0;
        for (const Engine::Ref<BoxCard>& booster : display->Boosters()) {
            BoxCard* card = booster.Get();
            if (card == nullptr) continue;
            const float distance = (card->transform().position() - hand).sqrMagnitude();
            Engine::Vector3 rest = card->originalPosition;
            // The distance is squared and compared with selectionRadius as it is, so a value of 4
            // reaches 2 units. The lift fades linearly in that squared distance: at 1 unit it is 1
            // - 1/4, or 75% of raiseAmount, and at the edge it is zero.
            if (distance <= display->selectionRadius)
                rest = rest + Engine::Vector3::up * (display->raiseAmount * (1 - distance / display->selectionRadius));
            // Written from the resting position every frame, so lifts don't add up and a booster
            // settles once the hand has passed.
            card->transform().SetLocalPosition(rest);
        }
        co_await Engine::EndOfFrame{};
    }
}

// Moves one booster in local space until it sits exactly on the target, or stops early if the
// booster is destroyed.
Engine::Routine SelectableCardPacketDisplay::AnimCard(Engine::Ref<BoxCard> card, Engine::Vector3 target, float speed)
{
    while (BoxCard* booster = card.Get()) {
        const Engine::Vector3 at = booster->transform().localPosition();
        if (at == target) break;
        booster->transform().SetLocalPosition(
            Engine::Vector3::MoveTowards(at, target, speed * Engine::Time::deltaTimeF()));
        co_await Engine::EndOfFrame{};
    }
}

void SelectableCardPacketDisplay::SelectCard()
{
    // Must come before the AnimCard routines start, or the sweep would overwrite their positions
    // each frame.
    if (handAnimation.IsValid()) StopRoutine(handAnimation);
    SoundManager::PlaySound(SoundManager::SoundEventType::PICK_BOOSTER);

    const std::vector<Engine::Ref<BoxCard>>& boosters = Boosters();
    const Engine::GameObject* pointer = selectionHand.Get();
    // The hand's position on screen decides the pick; without a hand object, startPoint stands in.
    const Engine::Vector3 hand = pointer != nullptr ? pointer->transform().position() : startPoint;
    BoxCard* picked = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Engine::Ref<BoxCard>& booster : boosters) {
        BoxCard* card = booster.Get();
        if (card == nullptr) continue;
        const float distance = (card->transform().position() - hand).sqrMagnitude();
        if (distance < nearest) {  // the first of equals stays
            nearest = distance;
            picked = card;
        }
    }

    const CardPacket* model = picked != nullptr ? picked->gameObject().GetComponent<CardPacket>() : nullptr;
    std::shared_ptr<CardPackMetaData> pack = model != nullptr ? model->metaData : nullptr;
    // Reached with no booster, no CardPacket on it or no pack in it. The shelf's first pack is
    // taken, or this display's own when no shelf is selected, so the choice still goes on.
    if (!pack) {
        const CardPacketDisplay* shelf = CardGameManager::selectedDisplay().Get();
        pack = shelf != nullptr ? shelf->FirstPacket() : FirstPacket();
        Engine::Debug::LogError(std::string("SelectableCardPacketDisplay: ") +
                                    (picked == nullptr ? "no booster to pick" : "the picked booster has no pack") +
                                    "; the shelf's pack \"" + (pack ? pack->id : std::string()) + "\" is rolled.",
                                this);
    }
    CardGameManager::SetSelectedPacket(pack);

    for (const Engine::Ref<BoxCard>& booster : boosters) {
        BoxCard* card = booster.Get();
        if (card == nullptr) continue;
        if (card == picked) {
            // The target is measured from the resting position, not from wherever the sweep had
            // lifted the booster.
            StartRoutine(AnimCard(booster, card->originalPosition + Engine::Vector3::up * selectHeighht, kPickSpeed));
        } else {
            StartRoutine(AnimCard(booster, card->originalPosition, kSettleSpeed));
        }
    }
    HapticUtil::Haptic(Device::HapticType::MediumImpact);
    // Only a real booster can be carried over to the next stage; a fallback pack has no object to
    // fly.
    if (MiniGameManager* manager = MiniGameManager::instance.Get(); manager != nullptr && picked != nullptr)
        manager->RegisterTransitionObject(picked->gameObject(), kOpenerTarget, kOpenerFlightSeconds, 0);
}

}  // namespace Game
