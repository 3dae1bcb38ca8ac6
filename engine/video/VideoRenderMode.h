#pragma once

namespace Engine {

/// Where a video player puts its frames.
enum class VideoRenderMode {
    RenderTexture,  ///< Into `VideoPlayer::targetTexture`.
    APIOnly,        ///< Nowhere: the game reads the state only.
};

}  // namespace Engine
