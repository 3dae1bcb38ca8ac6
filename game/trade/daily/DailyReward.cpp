/*
 * Keeps a claimed mark for each day in the player preferences, where `DailyRewardManager` and the
 * reward tiles look it up.
 */
#include "game/trade/daily/DailyReward.h"

#include "engine/PlayerPrefs.h"

namespace Game {

std::string DailyReward::ClaimedKey() const
{
    return "reward." + std::to_string(day) + ".claimed";
}

bool DailyReward::isClaimedOnce() const
{
    return Engine::PlayerPrefs::GetInt(ClaimedKey(), 0) == 1;
}

void DailyReward::MarkClaimedOnce() const
{
    Engine::PlayerPrefs::SetInt(ClaimedKey(), 1);
}

}  // namespace Game
