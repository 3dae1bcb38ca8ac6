#pragma once

namespace Engine {

/// How a texture is sampled between its pixels when drawn larger or smaller than its size.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

}  // namespace Engine
