#pragma once

namespace App {

/// Build the daily rewards' manager (`Game::DailyRewardManager`) in the persistent game scene being built, with the
/// shipped 7-day table and its flying coin on a canvas of its own above the shop's screens. It keeps the streak for
/// the whole run and opens the shop's daily screen on shop visits.
void AddDailyRewardManager();

/// Build the daily-reward screen (`Game::UIDailyReward`) in the shop scene being built: the seven day tiles in two
/// rows, the collect button and the panel of a won card with its dismiss button. Hidden until a reward is due.
void AddDailyRewardScreen();

}  // namespace App
