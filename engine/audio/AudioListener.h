#pragma once

#include "engine/Behaviour.h"

namespace Engine {

/// The ears of the scene, and the global volume and pause of every sound.
///
/// The component marks where sound is heard from (the stand-in does not place sounds, so its position is not
/// used). `volume` scales every source; `pause` holds every source except those with `ignoreListenerPause`: they
/// keep reporting `isPlaying` but their time stands still. Both reset when the engine shuts down; setting them
/// needs a running engine (`std::logic_error` otherwise). Main thread.
class AudioListener final : public Behaviour {
public:
    /// Return the global volume, 0..1 (1 by default).
    [[nodiscard]] static float volume();
    /// Set the global volume; clamped to 0..1.
    static void SetVolume(float value);
    /// Return whether sound is paused.
    [[nodiscard]] static bool pause();
    /// Pause or resume every source that does not ignore the listener's pause.
    static void SetPause(bool value);
};

}  // namespace Engine
