/*
 * Runs the card collection book: it counts and fills the sleeves, turns the pages and keeps the
 * marks of new cards. Counts and sheet refreshes feed `currentOwnedCards`; `Show` copies that list
 * to `previousOwnedCards` and the preferences, and `UpdateOwnedCards` derives `newBinderCards`
 * from the difference. Pages are drawn by `RefreshSheet`, which has `FillSleeve` bind one index at
 * a time to the views of the front or the turning sheet. A turn begins in `StartTurn` and ends in
 * `EndTurn`, called from an animation event, and no second turn starts in between. `Awake` has to
 * build `uniqueCardFamilies` before a page can be drawn.
 */
#include "game/cards/binder/Binder.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/cards/binder/BinderCounter.h"
#include "game/cards/binder/UIBinderScreen.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/hooks/ICrossPromoSquare.h"
#include "game/cards/hooks/IHud.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/internal/RunState.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/sets/UILevelSetDisplay.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/UnownedCard.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/motion/ZoomCard.h"
#include "game/foundation/screens/ShopScreenHook.h"
#include "game/foundation/settings/UIRatingScreen.h"
#include "game/foundation/sound/SoundManager.h"

namespace Game {

namespace {

// The 9 is part of the text, so it has to change together with `kSleevesPerPage`.
constexpr const char* kCollectedSuffix = " / 9 Collected";
constexpr const char* kTypeSuffix = " Type";
constexpr const char* kAvailableFromPrefix = "Available from Pack ";
// "Available from Pack" names only packs past the first.
constexpr int kFirstNamedPackTier = 2;

void ShowObject(const Engine::Ref<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* found = object.Get()) found->SetActive(shown);
}

template <class View>
void ShowView(const Engine::Ref<View>& view, bool shown)
{
    if (View* found = view.Get()) found->gameObject().SetActive(shown);
}

template <class View>
Engine::Ref<View> At(const std::vector<Engine::Ref<View>>& views, int index)
{
    // A negative index becomes a huge unsigned value, so the one comparison below rejects it along
    // with an index past the end. The empty reference returned then is skipped by `ShowView` and
    // `ShowObject`.
    const auto slot = static_cast<std::size_t>(index);
    return slot < views.size() ? views[slot] : Engine::Ref<View>();
}

// The first catalogue design of this family and generation: what an empty sleeve shows.
std::shared_ptr<CardMetaData> FirstDesign(const CardDatabase& database, const std::string& family, int generation)
{
    for (const auto& design : database.cards) {
        if (design && design->family == family && design->generation == generation) return design;
    }
    return nullptr;
}

// Show (true) or hide the overlay's money and its shop, binder, achievement and wheel buttons.
void ShowHud(bool shown)
{
    if (IHud* hud = UpwardHook<IHud>::Current()) {
        hud->ShowMoney(shown);
        hud->ShowShopButton(shown);
        hud->ShowBinderButton(shown);
        hud->ShowAchievementButton(shown);
        hud->ShowWheelButton(shown);
    }
}

void ShowLevelSetDisplay(bool shown)
{
    UILevelSetDisplay* sets = UILevelSetDisplay::instance.Get();
    // Outside level progression mode the display is left as it is, neither shown nor hidden.
    if (sets == nullptr || !internal::UseLevelProgressionMode()) return;
    sets->ToggleDisplay(shown);
    if (shown) {
        sets->Show();
    } else {
        sets->Hide();
    }
}

}  // namespace

// One sheet of views, in the look in force.
struct Binder::Sheet {
    // These point at the binder's own vectors and own nothing. A sheet is made for one refresh and
    // must not outlive the binder.
    const std::vector<Engine::Ref<Card>>* owned = nullptr;
    const std::vector<Engine::Ref<Card>>* otherLook = nullptr;  // hidden: only one look shows
    const std::vector<Engine::Ref<UnownedCard>>* unowned = nullptr;
};

// The total lives in the shared run state and not in the component, so it can be read and stored
// while no binder is loaded.
int& Binder::totalCards()
{
    return internal::State().totalCards;
}

int& Binder::totalUnlocked()
{
    return internal::State().totalUnlocked;
}

MulticastEvent<>& Binder::onTotalChanged()
{
    return internal::State().onTotalChanged;
}

Binder::SleeveTotals Binder::RefreshSleevesForCount()
{
    BinderCounter::Count count;
    if (const CardDatabase* database = CardDatabase::instance.Get()) {
        count = BinderCounter::CountSleeves(database->cards, database->savedCards.list);
    } else {
        Engine::Debug::LogError("Binder: there is no CardDatabase to count the sleeves of.");
    }
    // The binder takes its counts before the event goes out, so a listener that looks at the pages
    // finds figures that agree with the totals.
    if (Binder* binder = instance.Get()) binder->TakeCount(count.families, count.filled);
    totalCards() = count.totalCards;
    totalUnlocked() = count.totalUnlocked;
    // Raised even when there was no database, so listeners then see the totals fall to 0.
    onTotalChanged().Raise();
    return {static_cast<double>(count.totalCards), static_cast<double>(count.totalUnlocked)};
}

// Replaces the filled list, which also drops the repeats that sheet refreshes appended. Counts are
// matched to pages by name, so the page order set in `Awake` stays. A page with no counted family
// falls to 0, and a counted family with no page is ignored.
void Binder::TakeCount(const std::vector<CardFamily>& families, const std::vector<BinderCard>& filled)
{
    currentOwnedCards.list = filled;
    for (CardFamily& page : uniqueCardFamilies) {
        const auto counted = std::find_if(families.begin(), families.end(),
                                          [&page](const CardFamily& family) { return family.name == page.name; });
        page.unlocked = counted != families.end() ? counted->unlocked : 0;
    }
}

void Binder::UpdateOwnedCards()
{
    newBinderCards.clear();
    for (const BinderCard& card : currentOwnedCards.list) {
        const auto& seen = previousOwnedCards.list;
        // Entries are equal only when all four fields are. A shiny generation 2 is therefore new
        // even if the plain generation 2 of the same family was already seen.
        if (std::find(seen.begin(), seen.end(), card) == seen.end()) newBinderCards.push_back(card);
    }
    if (UIBinderScreen* screen = UIBinderScreen::instance.Get()) screen->RefreshNewFamilies();
    onTotalChanged().Raise();
}

void Binder::Awake()
{
    instance = *this;
    const std::string stored = Engine::PlayerPrefs::GetString(kPreviousOwnedCardsKey);
    if (!stored.empty()) {
        // A stored text that can't be mapped must not stop `Awake`, since the pages are still to
        // be built below. The assignment doesn't happen when the parse throws, so the list stays
        // empty.
        try {
            previousOwnedCards = Engine::JsonUtility::FromJson<BinderCardList>(stored);
        } catch (const Engine::JsonMappingError& error) {
            // Every filled sleeve then counts as new once, as for a first opening.
            Engine::Debug::LogError(std::string("Binder: \"") + kPreviousOwnedCardsKey + "\" is not a sleeve list (" +
                                        error.what() + "); it reads as empty.",
                                    this);
        }
    }
    if (const CardDatabase* database = CardDatabase::instance.Get()) {
        // Only the families are kept here; the totals and the filled sleeves come with the count
        // in `Start`.
        uniqueCardFamilies = BinderCounter::CountSleeves(database->cards, database->savedCards.list).families;
    } else {
        Engine::Debug::LogError("Binder: there is no CardDatabase to lay out the pages of.", this);
    }
}

void Binder::Start()
{
    if (UIBinderScreen* screen = UIBinderScreen::instance.Get()) {
        screen->SetNumberPages(uniqueCardFamilies);
        // The pagination has to be laid out before a page can be marked in it, and an empty
        // catalogue has no first page to mark.
        if (!uniqueCardFamilies.empty()) screen->SetActivePage(uniqueCardFamilies.front().name);
    }
    // The count comes before the drawing because it replaces `currentOwnedCards`, while the
    // refresh appends to it.
    RefreshSleevesForCount();
    RefreshSheet(FrontSheet(), currentPage);
    // This subscription is made once and not tied to `Show` and `Hide`, so swipes arrive while the
    // book is closed and `OnSwipe` has to check `isVisible`.
    if (ISwipeDetector* swipes = swipeManager.Get())
        swipeSubscription = swipes->onSwipe().Connect(*this, [this](float amount) { OnSwipe(amount); });
}

// The look is asked for on each call, so a switch takes effect at the next refresh. The views of
// the other look go along so that `RefreshSheet` can hide them.
Binder::Sheet Binder::FrontSheet() const
{
    const bool alternative = internal::IsAlternativeCards();
    return {alternative ? &cardPositionsSleeve1Alt : &cardPositionsSleeve1,
            alternative ? &cardPositionsSleeve1 : &cardPositionsSleeve1Alt, &unownedCardPositionsSleeve1};
}

Binder::Sheet Binder::TurningSheet() const
{
    const bool alternative = internal::IsAlternativeCards();
    return {alternative ? &cardPositionsSleeve2Alt : &cardPositionsSleeve2,
            alternative ? &cardPositionsSleeve2 : &cardPositionsSleeve2Alt, &unownedCardPositionsSleeve2};
}

// Draws one page on one sheet and rewrites the screen's texts for it. `page` is 1-based, and a
// number outside the book changes nothing. The texts and the new-card icons are shared by both
// sheets, so when two sheets are refreshed in a row the last one decides what they show.
void Binder::RefreshSheet(const Sheet& sheet, int page)
{
    if (page < 1 || page > static_cast<int>(uniqueCardFamilies.size())) return;
    CardFamily& family = uniqueCardFamilies[static_cast<std::size_t>(page - 1)];
    const bool gold = BinderCounter::IsGoldFamily(family.name);
    int filled = 0;
    for (int index = 0; index < kSleevesPerPage; ++index) {
        // Index 4, for example, is generation 2 in shiny finish on an ordinary page, but
        // generation 5 in plain finish on a gold one.
        const BinderCounter::SleeveKind kind = BinderCounter::KindOf(gold, index);
        ShowView(At(*sheet.otherLook, index), false);
        if (FillSleeve(index, family, kind.generation, kind.isShiny, kind.isFirstEdition, At(*sheet.owned, index),
                       At(*sheet.unowned, index)))
            ++filled;
    }
    // Keeps the page's count in step with what was just drawn, even if cards came in after the
    // last full count.
    family.unlocked = filled;

    UIBinderScreen* screen = UIBinderScreen::instance.Get();
    if (screen == nullptr) return;
    if (Engine::Text* collected = screen->numberCollected.Get())
        collected->text = std::to_string(filled) + kCollectedSuffix;
    if (Engine::Text* type = screen->monsterType.Get())
        type->text = family.name + (internal::UseLevelProgressionMode() ? "" : kTypeSuffix);
    if (Engine::Text* from = screen->availableFrom.Get()) {
        // Tier 3 reads "Available from Pack 3", while tier 1 gives an empty text. The text is
        // written in either case so that the label of the page before doesn't stay.
        const bool named = !internal::UseCardProgression() && family.earliestAvailablePack >= kFirstNamedPackTier;
        from->text = named ? kAvailableFromPrefix + std::to_string(family.earliestAvailablePack) : std::string();
    }
}

// Binds the best owned copy to the owned view, or the silhouette to the unowned one, and returns
// whether a copy was found. A filled sleeve is also added to `currentOwnedCards`.
bool Binder::FillSleeve(int index, const CardFamily& family, int generation, bool shiny, bool firstEdition,
                        const Engine::Ref<Card>& owned, const Engine::Ref<UnownedCard>& unowned)
{
    ShowView(unowned, false);
    const CardDatabase* database = CardDatabase::instance.Get();
    if (database == nullptr) return false;

    // The best copy: of first editions (shiny or not) the highest coin value, of the others with the sleeve's shiny
    // flag the highest value rarity; the first one on ties.
    const CardDatabase::SavedCard* best = nullptr;
    std::shared_ptr<CardMetaData> bestDesign;
    double bestValue = 0;
    // `best` points into this list, so saved cards must not be added or removed until the view is
    // bound below.
    for (const CardDatabase::SavedCard& entry : database->savedCards.list) {
        // A saved card whose name has no design in the catalogue fills no sleeve.
        const std::shared_ptr<CardMetaData> design = database->FindCard(entry.cardName);
        if (!design || design->family != family.name || design->generation != generation) continue;
        CardInstanceData& copy = *entry.instance;
        // The shiny flag is not looked at here: a shiny first edition competes for the
        // first-edition sleeve, and the other branch keeps it out of the shiny one.
        if (firstEdition) {
            if (!copy.isFirstEdition) continue;
            const double value = copy.GetValue(*design, false);
            // The null test lets the first copy in even at a value of 0, which would not exceed
            // the starting `bestValue`. The strict comparison keeps the earlier copy on ties:
            // values of 50, 80 and 80 leave the second copy in place.
            if (best == nullptr || value > bestValue) {
                best = &entry;
                bestDesign = design;
                bestValue = value;
            }
        } else {
            if (copy.isFirstEdition || copy.isShiny != shiny) continue;
            if (best == nullptr || copy.valueRarity > best->instance->valueRarity) {
                best = &entry;
                bestDesign = design;
            }
        }
    }

    if (best != nullptr) {
        if (Card* view = owned.Get()) {
            view->gameObject().SetActive(true);
            view->SetMetaData(best->GetPacket(), bestDesign, best->instance);
        }
        // The entry takes the flags of the sleeve and not those of the copy, so it stays equal
        // from one refresh to the next, whichever copy is the best.
        const BinderCard sleeve{family.name, generation, shiny, firstEdition};
        ShowNewIcon(index, std::find(newBinderCards.begin(), newBinderCards.end(), sleeve) != newBinderCards.end());
        // A sleeve filled since the last count enters the list this way without a new count.
        currentOwnedCards.list.push_back(sleeve);
        return true;
    }
    ShowView(owned, false);
    ShowNewIcon(index, false);
    if (UnownedCard* silhouette = unowned.Get()) {
        silhouette->gameObject().SetActive(true);
        // Both flags are set ahead of `SetMetaData`, so the silhouette has its finish when the
        // design arrives.
        silhouette->isFirstEdition = firstEdition;
        silhouette->isShiny = shiny;
        silhouette->SetMetaData(FirstDesign(*database, family.name, generation));
    }
    return false;
}

void Binder::ShowNewIcon(int index, bool shown) const
{
    ShowObject(At(newBinderCardIcons, index), shown);
}

void Binder::Show()
{
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    // The animator played further down sits on this object, so it is activated first.
    ShowObject(binderObject, true);
    if (ShopScreenHook::Toggles* shop = ShopScreenHook::Current()) {
        shop->ShowButtons(false);
        shop->ShowOverlayCam(false);
    }
    ShowLevelSetDisplay(false);
    if (ICrossPromoSquare* square = UpwardHook<ICrossPromoSquare>::Current()) square->HideObject();
    ShowHud(false);
    if (UIBinderScreen* screen = UIBinderScreen::instance.Get()) screen->Show();

    // The sleeves are stored as seen at opening, but `newBinderCards` is left alone, so the icons
    // still show during this visit.
    previousOwnedCards = currentOwnedCards;
    Engine::PlayerPrefs::SetString(kPreviousOwnedCardsKey, Engine::JsonUtility::ToJson(previousOwnedCards));

    // Draws the page again from the collection as it is now, since cards may have come in since
    // the last drawing.
    RefreshSheet(FrontSheet(), currentPage);
    if (Engine::Animator* book = binderAnimator.Get()) book->Play(kFetchBinderState);
    didPeruse = false;
    isVisible = true;
    // Dropping the old connections first leaves one handler for each event, even if `Show` runs
    // twice with no `Hide` between.
    zoomInSubscription.Disconnect();
    zoomOutSubscription.Disconnect();
    zoomInSubscription = ZoomCard::onZoomCard().Connect(
        *this, [this](const std::shared_ptr<CardMetaData>& card, const std::shared_ptr<CardInstanceData>& data) {
            ZoomIn(card, data);
        });
    zoomOutSubscription = ZoomCard::onUnzoomCard().Connect(*this, [this] { ZoomOut(); });
}

void Binder::Hide()
{
    if (isZoomedIn) return;
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    if (ShopScreenHook::Toggles* shop = ShopScreenHook::Current()) shop->ShowButtons(true);
    ShowHud(true);
    ShowLevelSetDisplay(true);
    if (ICrossPromoSquare* square = UpwardHook<ICrossPromoSquare>::Current()) square->ShowObject();

    // The book goes once the screen's hide animation is over; the shop's camera and buttons come back then.
    const Engine::Ref<Engine::GameObject> book = binderObject;
    // Captures a copy of the reference and not `this`, so the callback doesn't need the binder to
    // exist when the animation ends.
    auto hidden = [book] {
        if (ShopScreenHook::Toggles* shop = ShopScreenHook::Current()) {
            shop->ShowOverlayCam(true);
            shop->ShowButtons(true);
        }
        ShowObject(book, false);
    };
    if (UIBinderScreen* screen = UIBinderScreen::instance.Get()) {
        screen->Hide(std::move(hidden));
    } else {
        // With no screen there is no animation to wait for, so the book closes at once.
        hidden();
    }

    if (Engine::Animator* animator = binderAnimator.Get()) animator->Play(kHideBinderState);
    // `Show` made both lists equal, and drawing a sleeve that was already listed only repeats its
    // entry, so the comparison finds no difference for it.
    UpdateOwnedCards();  // everything filled was seen: nothing stays new
    // A visit without a forward turn doesn't bring up the rating; `Show` clears the flag for the
    // next visit.
    if (didPeruse && UIRatingScreen::instance) UIRatingScreen::ShowRating();
    isVisible = false;
    // The zoom events are static and shared by the cards that can zoom, so a closed book must not
    // stay connected to them.
    zoomInSubscription.Disconnect();
    zoomOutSubscription.Disconnect();
}

// A negative amount turns forward. On page 3 of 10, -0.5 leads to page 4 and 0.5 to page 2.
void Binder::OnSwipe(float amount)
{
    if (!isVisible || isZoomedIn || animationPlaying) return;
    const bool forward = amount < 0;
    const int pages = static_cast<int>(uniqueCardFamilies.size());
    // These checks, and those above, come before the icons are hidden and zooming is blocked,
    // because only `EndTurn` undoes both. If `StartTurn` refused afterwards, they would stay that
    // way.
    if (forward ? currentPage >= pages : currentPage < 2) return;  // nothing to turn to: nothing changes
    ShowObject(newIconCanvas, false);
    ZoomCard::SetBlockZooming(true);  // until the turn ends
    if (forward) {
        TurnPageForward();
    } else {
        TurnPageBackward();
    }
}

void Binder::TurnPageForward()
{
    // The 0 keeps the old page on the front sheet while the new one swings in over it.
    if (currentPage < static_cast<int>(uniqueCardFamilies.size())) StartTurn(0, currentPage + 1, currentPage + 1, true);
}

// Jumps in a single turn: from page 2 of 12 the turning sheet shows page 12 directly, and the
// pages between are not drawn.
void Binder::TurnToLastPage()
{
    const int last = static_cast<int>(uniqueCardFamilies.size());
    if (currentPage < last) StartTurn(0, last, last, true);
}

void Binder::TurnPageBackward()
{
    // From page 5 this puts page 4 on the front sheet and page 5 on the turning one, which then
    // swings away.
    if (currentPage >= 2) StartTurn(currentPage - 1, currentPage, currentPage - 1, false);
}

void Binder::TurnToFirstPage()
{
    if (currentPage >= 2) StartTurn(1, currentPage, 1, false);
}

// A forward turn shows the new page on the turning sheet over the front one; a backward turn lays the new page on
// the front sheet and turns the current one away. `frontPage` 0 leaves the front sheet as it is.
void Binder::StartTurn(int frontPage, int turningPage, int toPage, bool forward)
{
    if (animationPlaying || isZoomedIn) return;
    // The turning sheet goes first, because the refresh that comes last sets the texts and icons.
    // Going back from 5 to 4, page 5 writes its texts here and page 4 then replaces them.
    RefreshSheet(TurningSheet(), turningPage);
    if (frontPage > 0) RefreshSheet(FrontSheet(), frontPage);
    if (forward) didPeruse = true;
    // The page number changes at the start of the turn, and `EndTurn` relies on it to know which
    // page to draw.
    currentPage = toPage;
    SetActivePageOf(currentPage);
    if (Engine::Animator* pages = pageAnimator.Get())
        pages->Play(forward ? kTurnPageForwardState : kTurnPageBackwardState);
    animationPlaying = true;
}

void Binder::OnPageTurnedForward()
{
    EndTurn();
}

void Binder::OnPageTurnedBackward()
{
    EndTurn();
}

// Serves both directions, since `currentPage` already names the page arrived at.
void Binder::EndTurn()
{
    animationPlaying = false;
    // After a forward turn the front sheet still holds the old page, so it has to take the new one
    // before the turning sheet folds away.
    RefreshSheet(FrontSheet(), currentPage);
    ShowObject(newIconCanvas, true);
    ZoomCard::SetBlockZooming(false);
}

// The pagination is addressed by family name, so the 1-based page number is translated here.
void Binder::SetActivePageOf(int page) const
{
    UIBinderScreen* screen = UIBinderScreen::instance.Get();
    if (screen == nullptr || page < 1 || page > static_cast<int>(uniqueCardFamilies.size())) return;
    screen->SetActivePage(uniqueCardFamilies[static_cast<std::size_t>(page - 1)].name);
}

void Binder::ZoomIn(const std::shared_ptr<CardMetaData>& card, const std::shared_ptr<CardInstanceData>& instanceData)
{
    // Set before the check for missing data, so swipes and closing are refused until `ZoomOut` in
    // that case too.
    isZoomedIn = true;
    ShowObject(newIconCanvas, false);
    if (!card || !instanceData) return;
    // The mark of the sleeve this card fills: a first edition's of either finish, another's of its shiny flag.
    const auto mark = std::find_if(newBinderCards.begin(), newBinderCards.end(), [&](const BinderCard& entry) {
        if (entry.family != card->family || entry.generation != card->generation) return false;
        if (instanceData->isFirstEdition) return entry.isFirstEdition;
        return !entry.isFirstEdition && entry.isShiny == instanceData->isShiny;
    });
    // No mark means the card was not new, so the dots and the sheet need no redrawing.
    if (mark == newBinderCards.end()) return;
    newBinderCards.erase(mark);
    if (UIBinderScreen* screen = UIBinderScreen::instance.Get()) screen->RefreshNewFamilies();
    // Drawn again without the mark, so the sleeve's icon is already off when `ZoomOut` brings the
    // canvas back.
    RefreshSheet(FrontSheet(), currentPage);
}

void Binder::ZoomOut()
{
    isZoomedIn = false;
    ShowObject(newIconCanvas, true);
}

bool Binder::HasNewCardOfFamily(const std::string& family) const
{
    return std::any_of(newBinderCards.begin(), newBinderCards.end(),
                       [&family](const BinderCard& card) { return card.family == family; });
}

}  // namespace Game
