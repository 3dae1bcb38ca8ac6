#pragma once

#include <string>
#include <vector>

namespace Game {

struct CardContent;

/// Checks the authored card content against the invariants the card logic relies on, so that none of its data
/// errors can be reached with shipped data. Each fault is one line "<record>: <rule>", naming the record (a card,
/// family, pack, pack tier, balance entry, card set, achievement or remote parameter) and the rule it breaks. The
/// scene builder runs it at start-up and logs every line; a unit test runs it over the shipped content.
///
/// The rules: names and ids are unique; a regular family holds exactly generations 1, 2 and 3 and has no "Gold"
/// in its name; a gold card is in a family whose name has; some gold card costs below 2000; the first pack is on
/// tier 1; tiers 1..6 and every tier a card needs have a pack; the premium pack has a tier of its own; in both
/// balance sets every pack's tier has an entry and its `maxValueRarity` fits the rarity list, every rarity a pack
/// can roll has tickets, every multiplier is a whole number of 1/1024, every base value is whole, the tier-1 pack
/// costs at most 10 and a pack has more than 3 cards; every weighted list (per pack tier, and per card set and pack
/// tier in level-card progression) is non-empty and holds a card outside its set; there are at least 5 card sets,
/// each with exactly 3 valid required cards (distinct, regular, shown by the set's level); every achievement
/// targets at least 1 and names known conditions, families and cards; every palette colour is an HTML colour; and every
/// remote parameter the cards read has a record. Pure.
class CardContentValidator {
public:
    CardContentValidator() = delete;

    /// Return every fault of `content`, in the order above; empty when it is sound.
    [[nodiscard]] static std::vector<std::string> Validate(const CardContent& content);
};

}  // namespace Game
