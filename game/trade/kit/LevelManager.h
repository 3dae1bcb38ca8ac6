#pragma once

#include "engine/Behaviour.h"

namespace Game {

/// The level counter of the idle-progression kit. The card game reads only its level, which the trade battle
/// compares with a remote threshold; nothing of the game writes it. Main thread.
class LevelManager final : public Engine::Behaviour {
public:
    /// Preference of the current level: integer, 1-based.
    static constexpr const char* kLevelKey = "level";
    /// The level before anything was stored.
    static constexpr int kDefaultLevel = 1;

    /// Return the current level: "level", 1 when it is missing.
    [[nodiscard]] static int level();
};

}  // namespace Game
