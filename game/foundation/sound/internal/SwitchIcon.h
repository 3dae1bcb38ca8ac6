#pragma once

#include <memory>

#include "engine/Ref.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Game::internal {

/// Show a settings switch on its icon: `onIcon` while `on`, else `offIcon`; nothing without an icon.
void ShowSwitch(const Engine::Ref<Engine::Image>& icon, bool on, const std::shared_ptr<Engine::Sprite>& onIcon,
                const std::shared_ptr<Engine::Sprite>& offIcon);

}  // namespace Game::internal
