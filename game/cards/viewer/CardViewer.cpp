/*
 * Runs a pack's reveal on delayed calls and swipe events, sharing the `cards` views and the
 * `currentCard`/`lastIndex` pair. `StartGame` resets the counters and schedules the spawns,
 * `RevealFirstCard` and `BindRest`; the later steps need the views and the first card's record
 * left by the earlier ones. `BindRest` connects the swipes, and from then on `OnSwipe` calls
 * `NextCard` until `currentCard` reaches `lastIndex` and `Finish` brings in the screen's buttons.
 * Delayed calls and the send-away routine hold a `Ref` and look it up when they run, so they stop
 * quietly once their viewer or card is gone.
 */
#include "game/cards/viewer/CardViewer.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "device/HapticType.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "engine/world/LayerMask.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/hooks/IBattleCards.h"
#include "game/cards/hooks/IRewardedActions.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/view/Card.h"
#include "game/cards/viewer/UIViewCardsScreen.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/foundation/sound/HapticUtil.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/utility/IListExtensions.h"

namespace Game {

namespace {

using Sound = SoundManager::SoundEventType;

// Distance and speed of the card sent away: 5 units along its right direction, at 3 units per game second.
constexpr float kSendAwayDistance = 5;
// The 5 units take about 1.67 s at this speed, so a quick swipe can start a second card while the
// first still moves.
constexpr float kSendAwaySpeed = 3;

// One pose of `SetTransforms`: local position and rotation about the x axis, in degrees.
struct Pose {
    Engine::Vector3 position;
    float pitch;
};

// The poses of one look; `SetTransforms` applies them to `cam`, the animator's own transform and
// `cardsTransform`.
struct ModePoses {
    Pose cam;
    Pose anim;
    Pose cards;
};

constexpr ModePoses kVertical{
    {{4.448f, 12.687f, 2.235f}, 32.491f}, {{0.318f, 8.697f, 6.815f}, 0}, {{0, -0.059f, -0.147f}, -24.14f}};
constexpr ModePoses kAlternative{
    {{4.448f, 11.925f, 2.312f}, 0.053f}, {{0.318f, 10.268f, 7.949f}, -25.294f}, {{0, 0.059f, -0.147f}, -25.294f}};

// Replaces the whole local rotation, so y and z angles set in the scene are lost. A null transform
// is skipped.
void Place(Engine::Transform* transform, const Pose& pose)
{
    if (transform == nullptr) return;
    transform->SetLocalPosition(pose.position);
    transform->SetLocalEulerAngles({pose.pitch, 0, 0});
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

// The layer is a field of each object, so the walk sets it on the whole subtree.
void SetLayerRecursively(Engine::Transform& transform, int layer)
{
    transform.gameObject().layer = layer;
    for (int i = 0; i < transform.childCount(); ++i)
        SetLayerRecursively(*transform.GetChild(i), layer);
}

bool Special(const CardInstanceData& instance)
{
    return instance.isShiny || instance.isFirstEdition;
}

// The first card's own record: same design name, flags and value rarity.
bool SameRecord(const CardDatabase::Cards& a, const CardDatabase::Cards& b)
{
    // Both records must hold a design and an instance, as the pointers are followed unchecked.
    const CardInstanceData& x = *a.cardInstanceData;
    const CardInstanceData& y = *b.cardInstanceData;
    return a.cardMetaData->name == b.cardMetaData->name && x.isFirstEdition == y.isFirstEdition &&
           x.isShiny == y.isShiny && a.cardMetaData->isGold == b.cardMetaData->isGold && x.valueRarity == y.valueRarity;
}

// Unlike `SameRecord` this ignores `isGold`, so copies that differ in nothing else compared there
// count as one kind.
bool SameKind(const CardDatabase::Cards& a, const CardDatabase::Cards& b)
{
    const CardInstanceData& x = *a.cardInstanceData;
    const CardInstanceData& y = *b.cardInstanceData;
    return a.cardMetaData->name == b.cardMetaData->name && x.isFirstEdition == y.isFirstEdition &&
           x.isShiny == y.isShiny && x.valueRarity == y.valueRarity;
}

// Of several copies of one new kind, the new-card marker goes to the one revealed first.
void MoveNewMarkersToFirstReveal(std::vector<CardDatabase::Cards>& reveal)
{
    for (std::size_t i = 0; i < reveal.size(); ++i) {
        if (!reveal[i].isNew) continue;
        const auto earlier = std::find_if(reveal.begin(), reveal.end(), [&](const CardDatabase::Cards& other) {
            return !other.isNew && SameKind(other, reveal[i]);
        });
        // The marker only moves forward in the reveal. With [A old, B new, A new], the entry at 2
        // finds the A at 0, which becomes new while 2 stops being new. With [A new, A old], the
        // match at 1 comes after 0, so nothing changes.
        if (earlier == reveal.end() || earlier - reveal.begin() >= static_cast<std::ptrdiff_t>(i)) continue;
        earlier->isNew = true;
        reveal[i].isNew = false;
    }
}

// Graded by the card's flags for the opening reveal; the cards that follow use the `Selection`
// haptic in `NextCard`.
Device::HapticType FirstCardHaptic(const CardInstanceData& instance)
{
    if (instance.isFirstEdition && instance.isShiny) return Device::HapticType::HeavyImpact;
    if (Special(instance)) return Device::HapticType::MediumImpact;
    return Device::HapticType::LightImpact;
}

}  // namespace

// The result is passed to `Animator::Play` as a state name, so renaming a state means changing it
// here too.
const char* CardViewer::FindAnimType(const CardInstanceData& instance)
{
    if (instance.isFirstEdition) return instance.isShiny ? "ShinyFirstEdition" : "FirstEdition";
    return instance.isShiny ? "Shiny" : "NormalCard";
}

void CardViewer::Awake()
{
    // Published so that the screen can reach the viewer, for example to switch it off for a retry.
    instance = *this;
    SetTransforms();
}

void CardViewer::SetTransforms()
{
    // Read anew on each call, so calling this again adapts the scene to a changed mode.
    const bool alternative = internal::IsAlternativeCards();
    const ModePoses& poses = alternative ? kAlternative : kVertical;
    Place(cam.Get(), poses.cam);
    if (Engine::Animator* animator = anim.Get()) Place(&animator->transform(), poses.anim);
    Place(cardsTransform.Get(), poses.cards);
    SetActive(hand, !alternative);
}

void CardViewer::StartGame()
{
    if (const GameBalance* balance = GameBalance::instance.Get()) numCardsPerPack = balance->activeData->cardsPerPack;
    currentCard = 0;
    // A provisional end, floored at 0 for an empty pack. `RevealFirstCard` sets it to 0 when there
    // is nothing to show, and `BindRest` sets it to the number of cards available after the first.
    lastIndex = std::max(0, numCardsPerPack - 1);
    SetTransforms();
    BuildCards();
    const Engine::Ref<CardViewer> self(*this);
    // Scheduled after the first spawn, so view 0 exists when the same step reveals it.
    CInvoker::InvokeDelayed(
        [self] {
            if (CardViewer* viewer = self.Get()) viewer->RevealFirstCard();
        },
        0, "");
    // Binding has to wait for the spawns: with 6 cards at 0.1 s the last spawn is due at 0.5 s and
    // this call at 0.1 x 7 = 0.7 s.
    CInvoker::InvokeDelayed(
        [self] {
            if (CardViewer* viewer = self.Get()) viewer->BindRest();
        },
        cardSpawnDelay * static_cast<float>(numCardsPerPack + 1), "");
}

void CardViewer::BuildCards()
{
    cards.clear();
    Engine::GameObject* place = templateCardOne.Get();
    if (place == nullptr) {
        Engine::Debug::LogError("CardViewer: no card template; the pack cannot be shown.");
        return;
    }
    // The template only marks the place; `SpawnCard` activates the copies instead.
    place->SetActive(false);
    const Engine::Ref<CardViewer> self(*this);
    Engine::Vector3 position = place->transform().localPosition();
    for (int i = 0; i < numCardsPerPack; ++i) {
        // Each call captures its own position by value. The z falls by `kStackStep` per card, so
        // view 5 lies 5 x 0.0075816382, about 0.0379, behind view 0.
        CInvoker::InvokeDelayed(
            [self, i, position] {
                if (CardViewer* viewer = self.Get()) viewer->SpawnCard(i, position);
            },
            cardSpawnDelay * static_cast<float>(i), "");
        position.z -= kStackStep;
    }
}

void CardViewer::SpawnCard(int index, Engine::Vector3 position)
{
    Engine::GameObject* place = templateCardOne.Get();
    Engine::GameObject* source = internal::IsAlternativeCards() ? templateCardOneAlt.Get() : place;
    if (place == nullptr || source == nullptr) {
        Engine::Debug::LogError("CardViewer: card view " + std::to_string(index) + " has no template.");
        return;
    }
    // The copy gets the parent of `place` even when made from the alternative template, since
    // `position` is local to that parent.
    Engine::GameObject* copy = Engine::Instantiate(*source, place->transform().parent(), false);
    if (copy == nullptr) return;  // not built from a template: logged by the engine
    copy->transform().SetLocalPosition(position);
    copy->SetActive(true);
    const int layer = Engine::LayerMask::NameToLayer(kViewCardsLayer);
    // A negative layer means the name was not found; the copy then keeps the layers it has.
    if (layer >= 0) SetLayerRecursively(copy->transform(), layer);
    Card* view = copy->GetComponentInChildren<Card>(true);
    if (view == nullptr) {
        Engine::Debug::LogError("CardViewer: the card template has no Card.");
        return;
    }
    // Appended only after a successful spawn, so indices into `cards` count the views that exist,
    // while `index` serves the log.
    cards.emplace_back(*view);
    // Markers start hidden, and `UpdateMarkers` switches them on just for the view on top.
    SetActive(view->newCard, false);
    SetActive(view->shinyCard, false);
    SetActive(view->duplicateBanner, false);
    SetActive(view->firstEditionCard, false);
}

// Null means either an index outside the spawned views or a view destroyed since, so callers can
// pass `currentCard + 1` without a check of their own.
Card* CardViewer::View(int index) const
{
    if (index < 0 || index >= static_cast<int>(cards.size())) return nullptr;
    return cards[static_cast<std::size_t>(index)].Get();
}

// Call after `SetMetaData`, because the view's design and instance are dereferenced. With no
// battle hook installed the flag becomes false.
void CardViewer::MarkBattleCard(Card& view)
{
    IBattleCards* battle = UpwardHook<IBattleCards>::Current();
    view.isBattleCard = battle != nullptr && battle->IsBattleCard(*view.metaData, *view.instance);
}

void CardViewer::RevealFirstCard()
{
    CardDatabase* database = CardDatabase::instance.Get();
    // Falls back to the database's first pack, so the views are bound with a packet even if none
    // was selected.
    if (!CardGameManager::selectedPacket() && database != nullptr && !database->cardPackets.empty()) {
        CardGameManager::SetSelectedPacket(database->cardPackets.front());
    }
    const auto& designs = CardGameManager::cards();
    const auto& instances = CardGameManager::cardsData();
    Card* view = View(0);
    if (database == nullptr || view == nullptr || designs.empty() || instances.empty() || !designs[0] ||
        !instances[0]) {
        Engine::Debug::LogError("CardViewer: no pack to show.");
        // With `currentCard` at 0 as well, this makes `OnSwipe` ignore swipes and `Update` keep
        // the hint off.
        lastIndex = 0;
        return;
    }
    // Kept for `BindRest`, which takes this card out of the reveal list and treats a missing
    // design as a failed first reveal.
    firstCard = {designs[0], instances[0], false};
    view->SetMetaData(CardGameManager::selectedPacket(), designs[0], instances[0]);
    // For this card the result of the save decides the new marker; for the others `BindRest` uses
    // the duplicate check.
    if (database->SavePulledCard(*designs[0], instances[0])) {
        view->isNew = true;
        MarkBattleCard(*view);
    }
    if (Engine::Animator* animator = anim.Get()) animator->Play(FindAnimType(*instances[0]));
    if (Engine::ParticleSystem* stars = starParticles.Get(); stars != nullptr && Special(*instances[0])) stars->Play();
    UIViewCardsScreen* screen = UIViewCardsScreen::instance.Get();
    if (Card* top = View(currentCard); top != nullptr && screen != nullptr) screen->SetValue(top->GetValue(false));
    HapticUtil::Haptic(FirstCardHaptic(*instances[0]));
    if (screen != nullptr) screen->ShowBG();
    UpdateMarkers();
}

void CardViewer::BindRest()
{
    if (ISwipeDetector* detector = swipeManager.Get()) {
        MulticastEvent<float>& swipes = detector->onSwipe();
        // Cleared first, so a repeated `StartGame` does not leave two handlers that each advance
        // the stack on one swipe.
        swipes.Clear();
        swipes.Connect(*this, [this](float amount) { OnSwipe(amount); });
    }
    CardDatabase* database = CardDatabase::instance.Get();
    if (database == nullptr || !firstCard.cardMetaData) return;  // the first reveal found no pack: logged there

    const auto& designs = CardGameManager::cards();
    const auto& instances = CardGameManager::cardsData();
    std::vector<CardDatabase::Cards> pack;
    // Designs and instances are parallel lists. Stopping at the shortest list and skipping
    // incomplete pairs keeps null pointers out of the comparisons, at the price of a shorter
    // reveal.
    for (std::size_t i = 0; i < cards.size() && i < designs.size() && i < instances.size(); ++i) {
        if (designs[i] && instances[i]) pack.push_back({designs[i], instances[i], false});
    }
    database->SaveOpenedPack(pack);

    CardDatabase::DuplicateCheck check = database->CheckForDuplicates(pack);
    std::vector<CardDatabase::Cards> reveal = std::move(check.nonDupes);
    for (CardDatabase::Cards& card : reveal)
        card.isNew = true;
    reveal.insert(reveal.end(), check.dupes.begin(), check.dupes.end());
    // Removes one entry at most: the card already on view 0. A second identical copy stays in the
    // reveal.
    const auto own = std::find_if(reveal.begin(), reveal.end(),
                                  [this](const CardDatabase::Cards& card) { return SameRecord(card, firstCard); });
    if (own != reveal.end()) reveal.erase(own);
    IListExtensions::Shuffle(reveal);
    // Must follow the shuffle, because which copy comes first is known only once the order is
    // final.
    MoveNewMarkersToFirstReveal(reveal);

    const std::shared_ptr<CardPackMetaData>& packet = CardGameManager::selectedPacket();
    const int views = static_cast<int>(cards.size());
    // View 0 is taken, so 6 views have room for 5 entries. With only 4 entries `bound` is 4, the
    // reveal ends at view 4, and view 5 is hidden below.
    const int bound = std::min(static_cast<int>(reveal.size()), views - 1);
    for (int i = 0; i < bound; ++i) {
        const CardDatabase::Cards& entry = reveal[static_cast<std::size_t>(i)];
        Card* view = View(i + 1);
        if (view == nullptr) continue;
        view->SetMetaData(packet, entry.cardMetaData, entry.cardInstanceData);
        view->isNew = entry.isNew;
        if (database->SavePulledCard(*entry.cardMetaData, entry.cardInstanceData)) MarkBattleCard(*view);
    }
    lastIndex = std::max(0, bound);
    if (bound < views - 1) {
        Engine::Debug::LogError("CardViewer: " + std::to_string(bound) + " cards to reveal after the first for " +
                                std::to_string(views - 1) + " card views; the spare views stay hidden.");
        for (int i = bound + 1; i < views; ++i) {
            if (Card* spare = View(i)) spare->gameObject().SetActive(false);
        }
    }
}

void CardViewer::OnSwipe(float /*amount*/)
{
    if (currentCard >= lastIndex) return;
    // Stamped before the reveal so that the hint's idle time starts again from this swipe.
    lastAction = Engine::Time::timeF();
    NextCard();
    UIViewCardsScreen* screen = UIViewCardsScreen::instance.Get();
    if (Card* top = View(currentCard); top != nullptr && screen != nullptr) screen->SetValue(top->GetValue(false));
}

void CardViewer::NextCard()
{
    Card* next = View(currentCard + 1);
    // An unbound view stops the step before any sound, event or counter change.
    if (next == nullptr || !next->metaData) return;
    const CardInstanceData& card = *next->instance;
    SoundManager::PlaySound(Special(card) || card.valueRarity >= 3 ? Sound::SPECIAL_CARD : Sound::SHOW_CARD);
    if (IRewardedActions* rewards = UpwardHook<IRewardedActions>::Current()) rewards->OnDidRewardedAction();
    if (Engine::Animator* animator = anim.Get()) animator->Play(FindAnimType(card));
    // Raised while `currentCard` still names the old top; listeners should take the new card from
    // the argument.
    CardGameManager::onOpenedCard().Raise(*next);
    if (Engine::ParticleSystem* stars = starParticles.Get(); stars != nullptr && Special(card)) stars->Play();
    // Has to come before the increment, which would make `View(currentCard)` the card just
    // revealed.
    if (Card* top = View(currentCard)) StartRoutine(SendAway(top->transform()));

    ++currentCard;
    UpdateMarkers();
    UIViewCardsScreen* screen = UIViewCardsScreen::instance.Get();
    if (screen != nullptr) {
        if (Engine::Text* number = screen->cardNumberCurrent.Get()) number->text = std::to_string(currentCard + 1);
        screen->IncreaseCardCount();
    }
    HapticUtil::Haptic(Device::HapticType::Selection);
    // `OnSwipe` turns swipes away from here on, so the buttons are brought in once per reveal.
    if (currentCard == lastIndex) Finish();
}

Engine::Routine CardViewer::SendAway(Engine::Ref<Engine::Transform> card)
{
    Engine::Transform* moving = card.Get();
    if (moving == nullptr) co_return;
    // The target is fixed at the start, so later turns of the card do not bend its path.
    const Engine::Vector3 target = moving->position() + moving->right() * kSendAwayDistance;
    // The reference is looked up again after each frame's wait, as the card may be destroyed
    // meanwhile. The limit on the squared distance stands for 0.00001 units.
    while ((moving = card.Get()) != nullptr && (moving->position() - target).sqrMagnitude() >= 1e-10f) {
        moving->SetPosition(
            Engine::Vector3::MoveTowards(moving->position(), target, kSendAwaySpeed * Engine::Time::deltaTimeF()));
        co_await Engine::NextFrame{};
    }
}

void CardViewer::UpdateMarkers()
{
    Card* view = View(currentCard);
    if (view == nullptr || !view->metaData) return;
    CardInstanceData& card = *view->instance;
    SetActive(view->newCard, view->isNew);
    if (internal::IsAlternativeCards()) SetActive(view->newCardOverlay, view->isNew && !card.neededForSet);
    if (Engine::ParticleSystem* border = view->needCardBorder.Get(); border != nullptr && view->isNew) border->Play();
    SetActive(view->duplicateBanner, !view->isNew);
    if (internal::UseLevelProgressionMode()) {
        // Written through the reference into the view's own instance, before the recent pack's
        // save is updated and the banner and glow below read it.
        card.neededForSet = CardDatabase::isCardForCurrentSet(*view->metaData, card, true, true);
        if (CardDatabase* database = CardDatabase::instance.Get()) database->UpdateRecentPackSave();
    }
    SetActive(view->cardAddedSetBanner, card.neededForSet);
    SetActive(view->needItGlow, card.neededForSet);
    // With 2 required cards collected the label reads "2/3 Set".
    if (Engine::GameObject* banner = view->cardAddedSetBanner.Get()) {
        if (auto* label = banner->GetComponentInChildren<Engine::Text>(true)) {
            label->text = std::to_string(LevelProgressionManager::requiredCardsCollected()) + "/3 Set";
        }
    }
    SetActive(view->shinyCard, card.isShiny);
    SetActive(view->firstEditionCard, card.isFirstEdition);
}

void CardViewer::Finish()
{
    if (UIViewCardsScreen* screen = UIViewCardsScreen::instance.Get()) {
        screen->ShowSell();
        screen->ShowTryAgain();
    }
}

void CardViewer::Update()
{
    UIViewCardsScreen* screen = UIViewCardsScreen::instance.Get();
    Engine::GameObject* help = screen != nullptr ? screen->help.Get() : nullptr;
    if (help == nullptr) return;
    if (currentCard >= lastIndex) {
        help->SetActive(false);
        return;
    }
    const float idle = Engine::Time::timeF() - lastAction;
    // An unset preference counts as 0 and so allows the hint. Below `kHintSeconds` the hint is
    // hidden only after a first swipe; at exactly that time it stays as it is.
    if (idle > kHintSeconds && Engine::PlayerPrefs::GetInt(kPacketsOpenedKey, 0) <= 2) {
        help->SetActive(true);
    } else if (idle < kHintSeconds && currentCard > 0) {
        help->SetActive(false);
    }
}

}  // namespace Game
