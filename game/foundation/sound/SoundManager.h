#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace Engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace Engine

namespace Game {

/// Plays the game's sound effects by event type, behind the player's sound switch.
///
/// Each type has one or more clips in `soundEvents`; a request plays one of them, chosen at random, on a throw-away
/// copy of the template `audioSource` made under the manager's object, so effects overlap freely. A copy is
/// destroyed once its clip has played, on real time as the clip plays, so copies do not pile up while the game
/// clock is paused. The switch "sound_enabled" is applied to the mixer's exposed "masterVolume" by the mute
/// button: -10 dB on, -80 dB off; a request plays only while the switch is 1 and the mixer is above -80 dB.
///
/// The manager lives on the persistent game scene; it publishes itself in `instance` when its object is created.
/// Everything is static but the two fades. Main thread.
class SoundManager final : public Engine::Behaviour {
public:
    /// When a sound is played.
    enum class SoundEventType {
        AMBIENT = 0,  ///< Background music, through the music operations only.
        CLICK = 1,
        DROP_CARD = 2,
        OPEN_PACK = 3,
        SHOW_CARD = 4,
        PICK_BOOSTER = 5,
        SPECIAL_CARD = 6,
        SWAP_CARD = 7,
        PICK_TRADE_CARD = 8,
        TRADE_ACCEPT = 9,
        TRADE_CLEAR = 10,
        TRADE_REQUEST = 11,
        TRADE_COMPLETE = 12,
    };

    /// One clip of a type. An event without a clip is skipped.
    struct SoundEvent {
        SoundEventType soundEventType = SoundEventType::AMBIENT;
        std::shared_ptr<Engine::AudioClip> sound;
        float volume = 1;  ///< Volume of the copy that plays it, 0..1.
    };

    /// Preference key of the player's sound switch: 1 on, 0 off.
    static constexpr std::string_view kSoundEnabledKey = "sound_enabled";
    /// The mixer's exposed attenuation that the switch sets, in decibels.
    static constexpr std::string_view kMasterVolume = "masterVolume";
    /// "masterVolume" with sound on, in decibels.
    static constexpr float kSoundOnDb = -10;
    /// "masterVolume" with sound off, in decibels: silence.
    static constexpr float kSoundOffDb = -80;
    /// Warning of `IsSoundEnabled` while there is no manager.
    static constexpr std::string_view kNotInstantiated = "Sound Manager Not Instantiated";

    /// Template copied for every effect: an audio source on a template prototype (`Engine::Template`).
    Engine::Ref<Engine::AudioSource> audioSource;
    /// The clips, each with its type and volume.
    std::vector<SoundEvent> soundEvents;
    /// Output group of the music source; its mixer exposes "masterVolume".
    std::shared_ptr<Engine::AudioMixerGroup> audioMixerGroup;
    /// The background music source, once `CreateLoopingSound(AMBIENT)` made it.
    Engine::Ref<Engine::AudioSource> bgm;
    /// Volume of the background music at full fade, 0..1.
    float musicVolume = 1;

    /// The manager of the game scene, or none.
    static inline Engine::InstanceSlot<SoundManager> instance;

    /// Play an effect of `type`: nothing without a manager, with sound off, or when the type has no clip.
    static void PlaySound(SoundEventType type);
    /// As `PlaySound(type)`: the copy plays on the manager's own object, whatever `position`.
    static void PlaySound(SoundEventType type, const Engine::Vector3& position);
    /// Return whether effects play: false (with the warning "Sound Manager Not Instantiated") without a manager,
    /// false while "sound_enabled" is 0, else whether "masterVolume" is above -80 dB (a mixer without the parameter
    /// reads as 0 dB).
    [[nodiscard]] static bool IsSoundEnabled();
    /// Set "masterVolume" to -10 dB when `enabled`, else to -80 dB; nothing without a manager.
    static void ToggleSound(bool enabled);

    /// Return a new, not yet playing, looping source of a random clip of `type` at its volume, on a child object
    /// "Audio-<type>" at the main camera's position, through `audioMixerGroup` and not spatial. For `AMBIENT` it
    /// becomes `bgm` at `musicVolume`. Null without a manager or without a clip of that type.
    static Engine::AudioSource* CreateLoopingSound(SoundEventType type);
    /// Stop the running fades, start `bgm` when it does not play, and raise its volume from 0 to `musicVolume` over
    /// `duration` seconds of game time.
    void FadeInBGM(float duration);
    /// Stop the running fades and each frame move the volume of `bgm` toward 0 by the part of `duration` (game
    /// seconds) that has passed, reaching 0 once it has.
    void FadeOutBGM(float duration);
    /// Move `bgm` to the main camera's position.
    static void UpdateSoundParents();

    /// Return the type's name as written in content and object names ("CLICK").
    [[nodiscard]] static std::string_view SoundEventTypeName(SoundEventType type);
    /// Return the type named `name`, or none.
    [[nodiscard]] static std::optional<SoundEventType> SoundEventTypeNamed(std::string_view name);

protected:
    /// Survive scene loads, then publish the instance.
    void Awake() override;

private:
    // Return a random event of `type` that has a clip, or null.
    [[nodiscard]] const SoundEvent* ChooseEvent(SoundEventType type) const;
    void Play(SoundEventType type);
    [[nodiscard]] float MasterVolumeDb() const;

    static Engine::Routine FadeIn(Engine::Ref<Engine::AudioSource> source, float duration, float target);
    static Engine::Routine FadeOut(Engine::Ref<Engine::AudioSource> source, float duration);

    Engine::RoutineHandle fading;
    bool reportedNoTemplate = false;  // a wiring fault is logged once
};

}  // namespace Game
