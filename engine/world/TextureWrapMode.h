#pragma once

namespace Engine {

/// What a texture shows for coordinates outside 0..1 (and what `Texture2D::GetPixel` reads outside the image).
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

}  // namespace Engine
