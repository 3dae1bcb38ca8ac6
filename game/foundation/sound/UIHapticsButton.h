#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Game {

/// The haptics toggle of the settings screen: shows the switch "haptics_enabled" on its icon and flips it when its
/// button is pressed (the builder binds the button to `ToggleHaptics`); every pulse of the game obeys that switch
/// (`HapticUtil`). Main thread.
class UIHapticsButton final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> icon;                 ///< Shows the switch.
    std::shared_ptr<Engine::Sprite> hapticsOnIcon;   ///< Shown while haptics are on.
    std::shared_ptr<Engine::Sprite> hapticsOffIcon;  ///< Shown while haptics are off.

    /// Return whether "haptics_enabled" is 1.
    [[nodiscard]] static bool hapticsOn();
    /// Show the on sprite when `hapticsOn`, else the off sprite.
    void SetIcon();
    /// The button's action: play a click, store the opposite of `hapticsOn` and refresh the icon.
    void ToggleHaptics();

protected:
    /// Show the switch.
    void Start() override;
};

}  // namespace Game
