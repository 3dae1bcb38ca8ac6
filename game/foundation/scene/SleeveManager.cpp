/*
 * Keeps one acquired flag per card and the index of the current sleeve as integers in the player
 * preferences. A flag's key joins the sleeve's name to the design's unique id, which comes from a
 * reader function held in process-wide state. OnValidate has to run before flags are used, because
 * it writes the names that begin the keys and the links by which a card finds its sleeve.
 */
#include "game/foundation/scene/SleeveManager.h"

#include <optional>
#include <utility>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/foundation/internal/EngineReset.h"

namespace Game {

namespace {

constexpr const char* kSleeveNamePrefix = "SLEEVE ";
constexpr const char* kEmptyCardName = "<EMPTY>";

struct SleeveState {
    SleeveManager::UniqueIdReader uniqueIdReader;
    bool warnedNoReader = false;
};

SleeveState& State()
{
    static SleeveState state;
    // The static outlives an engine run. The reset drops the reader and the warned mark together,
    // so the next run needs its reader set again and can warn again.
    internal::ResetWithEngine(&state, [] { state = SleeveState(); });
    return state;
}

// The unique id of `card`; none, logged once per run, while no reader is set.
std::optional<std::string> UniqueId(const CardMetaData& card)
{
    SleeveState& state = State();
    if (state.uniqueIdReader) return state.uniqueIdReader(card);
    if (!state.warnedNoReader) {
        state.warnedNoReader = true;
        Engine::Debug::LogWarning("SleeveManager: no unique-id reader is set; sleeve cards have no flags.");
    }
    return std::nullopt;
}

// The preference key of a card's flag; none, with a warning, when the card lacks a design or a sleeve.
std::optional<std::string> FlagKey(const SleeveManager::Card& card)
{
    // The link back is weak because the sleeve holds its cards by value; a shared one would keep
    // the sleeve alive through itself. A card that was never linked and one whose sleeve is gone
    // both lock to null.
    const std::shared_ptr<const SleeveManager::Sleeve> sleeve = card.sleeve.lock();
    if (!card.cardData || !sleeve) {
        Engine::Debug::LogWarning("Sleeve card '" + card.name + "' has no " + (card.cardData ? "sleeve" : "design") +
                                  "; it has no flag.");
        return std::nullopt;
    }
    std::optional<std::string> id = UniqueId(*card.cardData);
    if (!id) return std::nullopt;
    // Sleeve "SLEEVE 2" and id "AB" give "SLEEVE 2AB". Shiny and first edition take no part, so
    // equal designs in one sleeve share a flag.
    return sleeve->name + *id;
}

}  // namespace

bool SleeveManager::Card::isAcquired() const
{
    const std::optional<std::string> key = FlagKey(*this);
    return key && Engine::PlayerPrefs::GetInt(*key) == 1;
}

void SleeveManager::Card::SetIsAcquired(bool value) const
{
    if (const std::optional<std::string> key = FlagKey(*this)) Engine::PlayerPrefs::SetInt(*key, value ? 1 : 0);
}

void SleeveManager::SetUniqueIdReader(UniqueIdReader reader)
{
    State().uniqueIdReader = std::move(reader);
}

int SleeveManager::currentSleeveIndex() const
{
    return Engine::PlayerPrefs::GetInt(kCurrentSleeveIndexKey);
}

void SleeveManager::SetCurrentSleeveIndex(int value)
{
    Engine::PlayerPrefs::SetInt(kCurrentSleeveIndexKey, value);
}

std::shared_ptr<SleeveManager::Sleeve> SleeveManager::CurrentSleeve() const
{
    const int index = currentSleeveIndex();
    // With three sleeves, 0 to 2 pass while -1 and 3 fall through to the warning. A null entry
    // within the range is returned as null.
    if (index >= 0 && static_cast<std::size_t>(index) < sleeves.size()) return sleeves[static_cast<std::size_t>(index)];
    Engine::Debug::LogWarning("Current sleeve index " + std::to_string(index) + " is outside the " +
                                  std::to_string(sleeves.size()) + " sleeves; sleeve 0 is used.",
                              this);
    return sleeves.empty() ? nullptr : sleeves.front();
}

void SleeveManager::OnValidate()
{
    for (std::size_t i = 0; i < sleeves.size(); ++i) {
        const std::shared_ptr<Sleeve>& sleeve = sleeves[i];
        // A null entry still uses up its number: if the second is null, the third stays "SLEEVE
        // 3".
        if (!sleeve) continue;
        sleeve->name = kSleeveNamePrefix + std::to_string(i + 1);
        if (sleeve->cards.size() > kCardsPerSleeve) {
            Engine::Debug::LogWarning("Sleeve size above 9", this);
            // Cards from the tenth on are dropped; a shorter sleeve is not padded.
            sleeve->cards.resize(kCardsPerSleeve);
        }
        for (Card& card : sleeve->cards) {
            card.sleeve = sleeve;
            if (!card.cardData) {
                card.name = kEmptyCardName;
                continue;
            }
            card.name = UniqueId(*card.cardData).value_or("");
            if (card.isShiny) card.name += " SHINY";
            if (card.isFirstEdition) card.name += " FIRST EDITION";
        }
    }
}

}  // namespace Game
