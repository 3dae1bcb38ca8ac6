/*
 * Puts the sprite for a switch's state on its image and marks the image dirty, for the haptics and
 * mute buttons alike.
 */
#include "game/foundation/sound/internal/SwitchIcon.h"

#include "engine/ui/Image.h"

namespace Game::internal {

void ShowSwitch(const Engine::Ref<Engine::Image>& icon, bool on, const std::shared_ptr<Engine::Sprite>& onIcon,
                const std::shared_ptr<Engine::Sprite>& offIcon)
{
    Engine::Image* image = icon.Get();
    if (image == nullptr) return;
    image->sprite = on ? onIcon : offIcon;
    image->SetDirty();
}

}  // namespace Game::internal
