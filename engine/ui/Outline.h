#pragma once

#include "engine/ui/Shadow.h"

namespace Engine {

/// Draws four copies of the graphic, offset by `effectDistance` towards each diagonal, behind it: an outline.
class Outline final : public Shadow {};

}  // namespace Engine
