/*
 * Answers price, value and chance questions from whichever balance set is active. `Start` picks
 * the set from a remote switch, so lookups before it read the default one. Tier lookups all go
 * through `PacketOfTier`, which turns a tier into a list entry.
 */
#include "game/cards/balance/GameBalance.h"

#include <cstddef>

#include "engine/Debug.h"
#include "engine/runtime/Random.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/model/CardPackMetaData.h"

namespace Game {

namespace {

// Shared lookup for both tier numbers: the member pointer selects the field to read, and `what`
// names it in the error line.
double TierNumber(const GameBalance& balance, const CardPackMetaData& pack, double GameBalance::PacketData::*field,
                  const char* what)
{
    if (const GameBalance::PacketData* entry = balance.PacketOfTier(pack.tier)) return entry->*field;
    Engine::Debug::LogError("GameBalance: pack \"" + pack.id + "\" has tier " + std::to_string(pack.tier) +
                            ", which has no " + what + " in the balance data.");
    return 0;
}

}  // namespace

bool GameBalance::RollBool(const ChanceMultiplier& chance)
{
    return Engine::Random::value() <= chance.chance;
}

double GameBalance::GetPacketCost(const CardPackMetaData& pack) const
{
    return TierNumber(*this, pack, &PacketData::cost, "cost");
}

double GameBalance::GetPacketBaseCardValue(const CardPackMetaData& pack) const
{
    return TierNumber(*this, pack, &PacketData::baseValue, "base value");
}

GameBalance::PacketData* GameBalance::PacketOfTier(int tier) const
{
    // Tiers count from 1: with three entries, 1 to 3 map to indices 0 to 2. Tier 0 would pass the
    // size test, so it needs the first check.
    if (tier < 1 || static_cast<std::size_t>(tier) > activeData->packets.size()) return nullptr;
    // Points into the active set itself, so writes change it, and resizing `packets` would
    // invalidate the pointer.
    return &activeData->packets[static_cast<std::size_t>(tier - 1)];
}

void GameBalance::Awake()
{
    instance = *this;
}

void GameBalance::Start()
{
    activeData = internal::UseConsistentProgression() ? &alternativeData : &data;
}

}  // namespace Game
