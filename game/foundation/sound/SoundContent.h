#pragma once

#include <string_view>
#include <vector>

#include "game/foundation/sound/SoundManager.h"

namespace Engine {
class GameObject;
}

namespace Game {

/// The shipped sound setup of the game scene, which its builder adds with one call.
///
/// It holds the sound list authored at "Game/sounds" (a JSON array of `{"soundEventType", "sound", "volume"}`
/// records naming clips by resource path), the mixer "GameAudio" with an "Effects" group under its master and
/// "masterVolume" exposed on the master at -10 dB (the "on" level, so sound before any mute button has run matches
/// a fresh "sound_enabled" of 1), and the template audio source "Game/SoundEffect" on that group, from which the
/// manager copies every effect. The mixer and the template are registered as resources once per engine run and
/// shared by every manager of that run. Main thread.
class SoundContent {
public:
    SoundContent() = delete;

    static constexpr std::string_view kResource = "Game/sounds";      ///< Resource path of the sound list.
    static constexpr const char* kMixerName = "GameAudio";            ///< Name of the mixer resource.
    static constexpr const char* kEffectsGroup = "Effects";           ///< The effects' group under the master.
    static constexpr const char* kTemplateName = "Game/SoundEffect";  ///< Name of the template audio source.
    static constexpr float kAuthoredMasterVolumeDb = -10;             ///< "masterVolume" as authored.

    /// Return the sound events listed at `resource`, in list order. A missing or malformed list is logged and gives
    /// none; a record with an unknown type, a clip that does not load or a volume that is not a number is logged
    /// and skipped.
    [[nodiscard]] static std::vector<SoundManager::SoundEvent> LoadSoundEvents(std::string_view resource = kResource);
    /// Add a `SoundManager` to `object` with the events listed at `resource`, the shipped mixer's "Effects" group
    /// and the template source, and return it.
    static SoundManager& AddSoundManager(Engine::GameObject& object, std::string_view resource = kResource);
};

}  // namespace Game
