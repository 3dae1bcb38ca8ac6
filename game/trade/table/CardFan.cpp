/*
 * Spawns card views one by one on delayed calls and places them together after the last one.
 * `List` and `Fan` fill `cards` and hand over to `Generate`, which queues a `Spawn` for each index
 * and one final call that lays out `list` as rows or as an arc. `generation` ties the queued calls
 * to their request, so a newer request makes older ones do nothing. `isGeneratingCards` stays true
 * until the final call, and `Clear` waits for it.
 */
#include "game/trade/table/CardFan.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/view/Card.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/trade/table/DraggableCard.h"
#include "game/trade/table/internal/TableViews.h"

namespace Game {

namespace {

// Depth between neighbours, toward the viewer: of a row (per view) and of a fan (per slot, shared by its slots).
constexpr float kRowDepthStep = 0.001f;
constexpr float kFanDepthSpan = 0.1f;

// Ends the played state and the gravity of the cards before a layout places them, since a body
// still falling would leave the spot it is given.
void ResetDraggables(const std::vector<Engine::Ref<Engine::GameObject>>& views)
{
    for (const auto& view : views) {
        if (const Engine::GameObject* alive = view.Get()) {
            if (DraggableCard* draggable = alive->GetComponent<DraggableCard>()) draggable->Reset();
        }
    }
}

}  // namespace

void CardFan::Awake()
{
    if (Engine::GameObject* plain = cardTemplate.Get(); plain != nullptr && plain->scene().IsValid())
        plain->SetActive(false);
}

// ---- Showing cards ----------------------------------------------------------------------------------------------

void CardFan::List(const std::vector<CardDatabase::Cards>& hand, bool makeRows, bool isTradeEnd)
{
    for (const CardDatabase::Cards& card : hand) {
        cards.push_back(card.cardMetaData);
        cardsData.push_back(card.cardInstanceData);
    }
    Generate(static_cast<int>(hand.size()), true, makeRows, isTradeEnd);
}

void CardFan::Fan(const std::vector<std::shared_ptr<CardMetaData>>& definitions)
{
    cards = definitions;
    Generate(static_cast<int>(definitions.size()), false, false, false);
}

void CardFan::SetLocalPosition(const Engine::Vector3& position)
{
    transform().SetLocalPosition(position);
}

void CardFan::Generate(int count, bool asList, bool makeRows, bool isTradeEnd)
{
    // A new generation supersedes one under way: its pending spawns find a newer generation and do nothing, so the
    // fan shows exactly the cards of its latest call.
    const int current = ++generation;
    // Called directly because `Clear` would postpone itself while an earlier generation is still
    // running.
    DestroyViews();
    isGeneratingCards = true;
    const Engine::Ref<CardFan> self(*this);
    for (int i = 0; i < count; ++i) {
        CInvoker::InvokeDelayed(
            [self, current, i, isTradeEnd] {
                CardFan* fan = self.Get();
                if (fan != nullptr && fan->generation == current) fan->Spawn(i, isTradeEnd);
            },
            static_cast<double>(spawnDelay) * i, "");
    }
    // Runs one `spawnDelay` after the last spawn: 5 cards at 0.05 spawn at 0, 0.05, 0.1, 0.15 and
    // 0.2 seconds and are laid out at 0.25. With a count of 0 it is queued without delay and still
    // has to run, as it alone resets `isGeneratingCards`.
    CInvoker::InvokeDelayed(
        [self, current, asList, makeRows] {
            CardFan* fan = self.Get();
            if (fan == nullptr || fan->generation != current) return;
            if (asList) {
                fan->LayoutList(makeRows);
            } else {
                fan->LayoutFan();
            }
            fan->isGeneratingCards = false;
        },
        static_cast<double>(spawnDelay) * count, "");
}

void CardFan::Spawn(int index, bool isTradeEnd)
{
    const auto at = static_cast<std::size_t>(index);
    Engine::GameObject* view = nullptr;
    if (at < cards.size()) {
        const bool alternative = internal::Switch("isAlternativecards");
        view = internal::SpawnView(alternative ? cardTemplateAlt : cardTemplate, transform(), cardScale,
                                   "CardFan on '" + gameObject().name + "'");
        // A view that could not be spawned adds nothing to `list`; the layouts count `list`, so
        // the others close up without a gap.
        if (view == nullptr) return;
        std::shared_ptr<CardInstanceData> instance = at < cardsData.size() ? cardsData[at] : nullptr;
        if (!instance) instance = std::make_shared<CardInstanceData>();
        if (Card* card = view->GetComponent<Card>(); card != nullptr && cards[at]) {
            card->SetMetaData(CardGameManager::selectedPacket(), cards[at], instance);
            if (isTradeEnd && internal::Switch("uselevelProgressionMode")) {
                // The win screen's fan records a needed card as collected for the current set.
                instance->neededForSet = CardDatabase::isCardForCurrentSet(*cards[at], *instance, true, true);
                // The collected count is read after the check above has recorded this card, so the
                // banner can include it; keep this order.
                internal::ShowSetBanner(
                    *card, instance->neededForSet,
                    std::to_string(LevelProgressionManager::requiredCardsCollected()) + kSetBannerSuffix);
            }
        }
        if (view->GetComponent<DraggableCard>() == nullptr) view->AddComponent<DraggableCard>();
    } else {
        view = internal::SpawnView(dummyCard, transform(), cardScale, "CardFan on '" + gameObject().name + "'");
        if (view == nullptr) return;
    }
    list.emplace_back(*view);
}

// ---- Clearing ---------------------------------------------------------------------------------------------------

void CardFan::Clear()
{
    if (!isGeneratingCards) {
        DestroyViews();
        return;
    }
    // Destroying now would miss the views still queued: they carry the current generation and
    // would appear after the clear.
    const Engine::Ref<CardFan> self(*this);
    const int requested = generation;
    CInvoker::InvokeDelayed(
        [self, requested] {
            CardFan* fan = self.Get();
            if (fan != nullptr && fan->generation == requested) fan->Clear();
        },
        kClearRetrySeconds, "");
}

void CardFan::DestroyViews()
{
    for (const auto& view : list) {
        if (Engine::GameObject* alive = view.Get()) Engine::Destroy(*alive);
    }
    list.clear();
}

// ---- Layouts ----------------------------------------------------------------------------------------------------

int CardFan::FanSlotCount(int count)
{
    // Small hands get 4 or 5 slots of matching parity, so the spare slots split evenly: 2 cards
    // leave 1 free on each side of 4 slots, and 3 cards leave 1 on each side of 5. The result is
    // never below 4, so the fan's division by slots - 1 cannot meet 0.
    if (count >= 4) return count;
    return count % 2 == 0 ? 4 : 5;
}

int CardFan::FanSlot(int index, int count)
{
    return index + (FanSlotCount(count) - count) / 2;
}

void CardFan::LayoutFan()
{
    ResetDraggables(list);
    const Engine::Transform* from = left.Get();
    const Engine::Transform* to = right.Get();
    const int count = static_cast<int>(list.size());
    if (from == nullptr || to == nullptr || count == 0) return;
    // A lone card would otherwise take slot 2 of 5, the top of the arc, `maxHeight` above the
    // line. Here it lies on the midpoint itself, with no lift, depth or tilt.
    if (count == 1) {
        if (Engine::GameObject* view = list.front().Get()) {
            view->transform().SetPosition((from->position() + to->position()) / 2.0f);
            view->transform().SetLocalEulerAngles({0, yRotation, 0});
        }
        return;
    }
    const int slots = FanSlotCount(count);
    const auto last = static_cast<float>(slots - 1);
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* view = list[static_cast<std::size_t>(i)].Get();
        if (view == nullptr) continue;
        const auto slot = static_cast<float>(FanSlot(i, count));
        Engine::Transform& placed = view->transform();
        placed.SetPosition(from->position() + (to->position() - from->position()) * (slot / last));
        // Comes after the world position is set, because it adds local units to the local position
        // that results. With 5 slots the depth grows by 0.1 / 5 = 0.02 a slot, and the sine is 0
        // at the outer slots and 1 at the middle one.
        placed.SetLocalPosition(placed.localPosition() +
                                Engine::Vector3(kFanDepthSpan / static_cast<float>(slots) * slot,
                                                std::sin(slot * std::numbers::pi_v<float> / last) * maxHeight, 0));
        // Maps slots 0 to `last` onto -`maxZRotation` to +`maxZRotation`: 3 cards with a limit of
        // 10 stand in slots 1 to 3 of 0 to 4 and tilt by -5, 0 and 5 degrees.
        placed.SetLocalEulerAngles({0, yRotation, slot / last * 2 * maxZRotation - maxZRotation});
    }
}

void CardFan::LayoutList(bool makeRows)
{
    ResetDraggables(list);
    const Engine::Transform* from = left.Get();
    const Engine::Transform* to = right.Get();
    if (from == nullptr || to == nullptr) return;
    const int count = static_cast<int>(list.size());
    // The last column's index: of the first of two rows, or of the one row.
    const int lastColumn =
        makeRows ? static_cast<int>(std::ceil(static_cast<float>(count) / 2.0f)) - 1 : std::max(count - 1, 0);
    const float width = to->position().x - from->position().x;
    // A single column has no neighbours and would divide by 0. For 7 cards in one row over a width
    // of 3, the gap is 3 / 6 = 0.5, or `listGapDistance` if that is smaller.
    const float gap =
        lastColumn == 0 ? listGapDistance : std::min(listGapDistance, width / static_cast<float>(lastColumn));
    const Engine::Vector3 centre = (from->position() + to->position()) / 2.0f;
    if (Engine::GameObject* dummy = dummyCard.Get()) dummy->transform().SetPosition(centre);

    const bool markNew = makeRows && internal::Switch("isAlternativecards");
    std::vector<std::shared_ptr<CardMetaData>> marked;
    int column = 0;
    int row = 0;
    for (int i = 0; i < count; ++i) {
        if (Engine::GameObject* view = list[static_cast<std::size_t>(i)].Get()) {
            Engine::Transform& placed = view->transform();
            placed.SetPosition(
                centre +
                Engine::Vector3(gap * (static_cast<float>(column) - static_cast<float>(lastColumn) / 2.0f), 0, 0));
            Card* card = view->GetComponent<Card>();
            if (card != nullptr) {
                if (Engine::Canvas* face = card->canvas.Get()) face->sortingOrder = column;
            }
            placed.SetLocalPosition(placed.localPosition() +
                                    Engine::Vector3(kRowDepthStep * static_cast<float>(i),
                                                    -listGapRowDistance * static_cast<float>(row), 0));
            placed.SetLocalEulerAngles({0, yRotation, 0});
            if (markNew && card != nullptr && card->metaData && card->IsNew()) {
                // Copies of one design count as one: only the first new card of each gets the
                // overlay.
                const bool first = std::none_of(marked.begin(), marked.end(),
                                                [card](const auto& design) { return design->Equals(*card->metaData); });
                if (first) {
                    marked.push_back(card->metaData);
                    if (Engine::GameObject* overlay = card->newCardOverlay.Get()) overlay->SetActive(true);
                }
            }
        }
        // Wraps once a row is full: 7 cards give a last column of 3, so 4 stand in the first row
        // and 3 in the second, lined up under the first three. Without `makeRows` the row stays 0.
        if (makeRows && column == lastColumn) {
            column = 0;
            ++row;
        } else {
            ++column;
        }
    }
}

}  // namespace Game
