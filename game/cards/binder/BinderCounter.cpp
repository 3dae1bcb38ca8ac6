#include "game/cards/binder/BinderCounter.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "game/cards/model/CardMetaData.h"

namespace Game {

namespace {

// The sleeve a card of this family kind, generation and finish fills, or none.
std::optional<std::size_t> SleeveOf(bool goldFamily, int generation, bool shiny, bool firstEdition)
{
    if (goldFamily) {
        if (shiny || firstEdition || generation < 1 || generation > 9) return std::nullopt;
        return static_cast<std::size_t>(generation - 1);
    }
    if (generation < 1 || generation > 3) return std::nullopt;
    const auto row = static_cast<std::size_t>(generation - 1);
    if (firstEdition) return 6 + row;
    return shiny ? 3 + row : row;
}

// The catalogue's designs by name, hashed once per count, so the collection is read in one pass.
class DesignIndex {
public:
    explicit DesignIndex(const std::vector<std::shared_ptr<CardMetaData>>& catalogue)
    {
        entries.reserve(catalogue.size());
        for (std::size_t index = 0; index < catalogue.size(); ++index) {
            if (catalogue[index]) entries.push_back({Hash(catalogue[index]->name), index});
        }
        // Stable: of two designs with one name the first in the catalogue is found, as a name lookup finds it.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
    }

    // Return the catalogue index of the first design named `name`.
    [[nodiscard]] std::optional<std::size_t> Find(const std::vector<std::shared_ptr<CardMetaData>>& catalogue,
                                                  std::string_view name) const
    {
        const std::size_t hash = Hash(name);
        auto it = std::lower_bound(entries.begin(), entries.end(), hash,
                                   [](const Entry& entry, std::size_t value) { return entry.hash < value; });
        std::optional<std::size_t> found;
        for (; it != entries.end() && it->hash == hash; ++it) {
            if (catalogue[it->index]->name == name && (!found || it->index < *found)) found = it->index;
        }
        return found;
    }

private:
    struct Entry {
        std::size_t hash;
        std::size_t index;
    };
    static std::size_t Hash(std::string_view text) { return std::hash<std::string_view>{}(text); }

    std::vector<Entry> entries;
};

}  // namespace

bool BinderCounter::IsGoldFamily(const std::string& family)
{
    return family.find("Gold") != std::string::npos;
}

BinderCounter::Count BinderCounter::CountSleeves(const std::vector<std::shared_ptr<CardMetaData>>& catalogue,
                                                 const std::vector<CardDatabase::SavedCard>& collection)
{
    Count count;
    std::vector<std::size_t> familyOfDesign(catalogue.size(), 0);
    std::vector<bool> goldFamily;
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        if (!catalogue[index]) continue;
        const std::string& family = catalogue[index]->family;
        auto page = std::find_if(count.families.begin(), count.families.end(),
                                 [&family](const Family& known) { return known.name == family; });
        if (page == count.families.end()) {
            count.families.push_back({family, 0});
            goldFamily.push_back(IsGoldFamily(family));
            page = count.families.end() - 1;
        }
        familyOfDesign[index] = static_cast<std::size_t>(page - count.families.begin());
    }

    std::vector<std::bitset<kSleevesPerPage>> filled(count.families.size());
    const DesignIndex index(catalogue);
    for (const CardDatabase::SavedCard& entry : collection) {
        if (!entry.instance) continue;
        const std::optional<std::size_t> design = index.Find(catalogue, entry.cardName);
        if (!design) continue;  // a name that left the catalogue fills nothing
        const std::size_t page = familyOfDesign[*design];
        if (const auto sleeve = SleeveOf(goldFamily[page], catalogue[*design]->generation, entry.instance->isShiny,
                                         entry.instance->isFirstEdition)) {
            filled[page].set(*sleeve);
        }
    }
    for (std::size_t page = 0; page < count.families.size(); ++page) {
        count.families[page].unlocked = static_cast<int>(filled[page].count());
        count.totalUnlocked += count.families[page].unlocked;
    }
    count.totalCards = kSleevesPerPage * static_cast<int>(count.families.size());
    return count;
}

}  // namespace Game
