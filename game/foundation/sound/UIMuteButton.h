#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Game {

/// The sound toggle of the settings screen: shows the switch "sound_enabled" on its icon and flips it when its
/// button is pressed (the builder binds the button to `ToggleSound`). It applies the switch to the mixer on its
/// first frame, so the stored choice holds from then on. Main thread.
class UIMuteButton final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> icon;               ///< Shows the switch.
    std::shared_ptr<Engine::Sprite> soundOnIcon;   ///< Shown while sound is on.
    std::shared_ptr<Engine::Sprite> soundOffIcon;  ///< Shown while sound is off.

    /// Return whether "sound_enabled" is 1.
    [[nodiscard]] static bool soundOn();
    /// Show the on sprite when `soundOn`, else the off sprite.
    void SetIcon();
    /// Apply `soundOn` to the mixer and refresh the icon (the settings screen calls it when it starts).
    void CheckSound();
    /// The button's action: play a click (heard when switching off, not when switching on), store the opposite of
    /// `soundOn`, apply it to the mixer and refresh the icon.
    void ToggleSound();

protected:
    /// Apply the switch to the mixer and show it.
    void Start() override;
};

}  // namespace Game
