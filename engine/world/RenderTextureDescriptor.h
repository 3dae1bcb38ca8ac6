#pragma once

namespace Engine {

/// How a render texture is made. Its pixels are always 32-bit RGBA (8 bits per channel, with alpha); the other
/// settings are kept for the game to set and tests to read, since the stand-in draws nothing of its own into them.
struct RenderTextureDescriptor {
    int width = 0;                 ///< Pixels per row.
    int height = 0;                ///< Rows.
    int depthBufferBits = 0;       ///< 0 (none), 16, 24 or 32.
    bool sRGB = false;             ///< Colours read and written in sRGB; false: linear.
    int msaaSamples = 1;           ///< Anti-aliasing samples per pixel; 1: none.
    bool memorylessDepth = false;  ///< The depth buffer has no backing memory.
    bool memorylessMsaa = false;   ///< The multisample buffer has no backing memory.
};

}  // namespace Engine
