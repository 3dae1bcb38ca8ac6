/*
 * Keeps the first enabled configuration asset as the one shared by the whole run, and names
 * progress types for messages. `OnEnable` fills the slot that `instance` reads, so `instance`
 * returns null until an asset has been enabled.
 */
#include "game/foundation/minigames/MiniGameGlobal.h"

#include "engine/Debug.h"
#include "game/foundation/internal/EngineReset.h"

namespace Game {

namespace {

std::shared_ptr<MiniGameGlobal>& Enabled()
{
    static std::shared_ptr<MiniGameGlobal> enabled;
    internal::ResetWithEngine(&enabled, [] { enabled.reset(); });
    return enabled;
}

}  // namespace

std::shared_ptr<MiniGameGlobal> MiniGameGlobal::instance()
{
    return Enabled();
}

void MiniGameGlobal::OnEnable(const std::shared_ptr<MiniGameGlobal>& asset)
{
    std::shared_ptr<MiniGameGlobal>& enabled = Enabled();
    if (!enabled) {
        enabled = asset;
    } else if (enabled != asset) {
        // Enabling the same asset again passes silently; only a different one is reported.
        Engine::Debug::LogError("There is more than one MiniGameList in the project!");
    }
}

std::string ToString(MiniGameGlobal::ProgressType type)
{
    switch (type) {
        case MiniGameGlobal::ProgressType::ALWAYS_START_AT_1:
            return "ALWAYS_START_AT_1";
        case MiniGameGlobal::ProgressType::KEEP_GAME_ID:
            return "KEEP_GAME_ID";
    }
    // Reached by a number cast into the enumeration, for example 7, which gives "7".
    return std::to_string(static_cast<int>(type));
}

}  // namespace Game
