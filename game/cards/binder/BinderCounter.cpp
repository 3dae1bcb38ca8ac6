#include "game/cards/binder/BinderCounter.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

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

// A page of the count: its layout and the sleeves filled so far.
struct Page {
    bool gold = false;
    std::bitset<BinderCounter::kSleevesPerPage> filled;
};

// The catalogue's designs by name in an open-addressing table built once per count, so the collection is read in
// one pass.
class DesignIndex {
public:
    struct Design {
        std::size_t index = kEmpty;  // in the catalogue
        std::size_t page = 0;
    };

    explicit DesignIndex(std::size_t designs)
    {
        std::size_t size = 16;
        while (size < 2 * designs)
            size *= 2;
        table.resize(size);
    }

    // Add a design; of two designs with one name the first added is found, as a name lookup finds it.
    void Add(const std::vector<std::shared_ptr<CardMetaData>>& catalogue, std::size_t index, std::size_t page)
    {
        const std::string& name = catalogue[index]->name;
        for (std::size_t slot = Hash(name) & (table.size() - 1);; slot = (slot + 1) & (table.size() - 1)) {
            if (table[slot].index == kEmpty) {
                table[slot] = {index, page};
                return;
            }
            if (catalogue[table[slot].index]->name == name) return;
        }
    }

    // Return the first catalogue design named `name`, or null.
    [[nodiscard]] const Design* Find(const std::vector<std::shared_ptr<CardMetaData>>& catalogue,
                                     std::string_view name) const
    {
        for (std::size_t slot = Hash(name) & (table.size() - 1);; slot = (slot + 1) & (table.size() - 1)) {
            if (table[slot].index == kEmpty) return nullptr;
            if (catalogue[table[slot].index]->name == name) return &table[slot];
        }
    }

private:
    static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);

    // The first and last eight bytes and the length, mixed: names are short, and equal hashes are compared anyway.
    static std::size_t Hash(std::string_view text)
    {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        const std::size_t size = text.size();
        std::memcpy(&head, text.data(), std::min<std::size_t>(size, 8));
        if (size > 8) std::memcpy(&tail, text.data() + size - 8, 8);
        const std::uint64_t hash = (head * 0x9E3779B97F4A7C15ull) ^ ((tail + size) * 0xC2B2AE3D27D4EB4Full);
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }

    std::vector<Design> table;  // at most half full, so a probe always ends at an empty slot
};

}  // namespace

BinderCounter::SleeveKind BinderCounter::KindOf(bool goldFamily, int index)
{
    if (goldFamily) return {index + 1, false, false};
    // Rows of three: plain, shiny, first edition; generations 1..3 along each row.
    return {index % 3 + 1, index / 3 == 1, index / 3 == 2};
}

bool BinderCounter::IsGoldFamily(const std::string& family)
{
    return family.find("Gold") != std::string::npos;
}

BinderCounter::Count BinderCounter::CountSleeves(const std::vector<std::shared_ptr<CardMetaData>>& catalogue,
                                                 const std::vector<CardDatabase::SavedCard>& collection)
{
    Count count;
    std::vector<Page> pages;
    DesignIndex index(catalogue.size());
    for (std::size_t design = 0; design < catalogue.size(); ++design) {
        if (!catalogue[design]) continue;
        const std::string& family = catalogue[design]->family;
        // A catalogue lists a family's designs together, so the last page is the one to try first.
        std::size_t page = count.families.size();
        if (page == 0 || count.families.back().name != family) {
            page =
                static_cast<std::size_t>(std::find_if(count.families.begin(), count.families.end(),
                                                      [&family](const Family& known) { return known.name == family; }) -
                                         count.families.begin());
        } else {
            --page;
        }
        const int tier = catalogue[design]->minimumPacketTier;
        if (page == count.families.size()) {
            count.families.push_back({family, 0, 0, tier});
            pages.push_back({IsGoldFamily(family), {}});
        } else if (tier < count.families[page].earliestAvailablePack) {
            count.families[page].earliestAvailablePack = tier;
        }
        index.Add(catalogue, design, page);
    }

    for (const CardDatabase::SavedCard& entry : collection) {
        if (!entry.instance) continue;
        const DesignIndex::Design* design = index.Find(catalogue, entry.cardName);
        if (design == nullptr) continue;  // a name that left the catalogue fills nothing
        Page& page = pages[design->page];
        if (const auto sleeve = SleeveOf(page.gold, catalogue[design->index]->generation, entry.instance->isShiny,
                                         entry.instance->isFirstEdition)) {
            page.filled.set(*sleeve);
        }
    }
    for (std::size_t page = 0; page < count.families.size(); ++page) {
        count.families[page].unlocked = static_cast<int>(pages[page].filled.count());
        count.totalUnlocked += count.families[page].unlocked;
        for (int sleeve = 0; sleeve < kSleevesPerPage; ++sleeve) {
            if (!pages[page].filled.test(static_cast<std::size_t>(sleeve))) continue;
            const SleeveKind kind = KindOf(pages[page].gold, sleeve);
            count.filled.push_back({count.families[page].name, kind.generation, kind.isShiny, kind.isFirstEdition});
        }
    }
    count.totalCards = kSleevesPerPage * static_cast<int>(count.families.size());
    return count;
}

}  // namespace Game
