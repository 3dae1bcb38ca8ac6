#pragma once

#include "game/foundation/utility/SceneReferences.h"

namespace Game::internal {

// Show or hide a scene reference's object (or a component's); a reference that reads none is skipped.
using SceneReferences::SetActive;

}  // namespace Game::internal
