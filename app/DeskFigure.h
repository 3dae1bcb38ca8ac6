#pragma once

#include "engine/GameObject.h"
#include "engine/world/CharacterCustomization.h"

namespace App {

/// Add the dealer's figure under `parent`, standing on its origin and facing along its -z: a blocky figure whose
/// presets are accessory 3 (glasses, a necklace, a bow tie), beard 2 (full, moustache), hair 4 (short, long, a
/// crest, curls), hat 3 (a cap, a top hat, a beanie), shoes 2, shirt 4 and trousers 3, with its skin, hair and eye
/// renderers and its body. Its look comes from a `DeskCharacter`. Return the figure.
Engine::CharacterCustomization& AddDeskFigure(Engine::GameObject& parent);

}  // namespace App
