#pragma once

namespace Engine {

/// Where a video player takes its video from.
enum class VideoSource {
    VideoClip,  ///< A clip asset; the stand-in has none, so such a player reports an error when it prepares.
    Url,        ///< A file path or "file://" address (`VideoPlayer::url`).
};

}  // namespace Engine
