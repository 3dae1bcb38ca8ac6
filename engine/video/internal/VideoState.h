#pragma once

#include <vector>

#include "engine/Ref.h"

namespace Engine {
class VideoPlayer;
}

namespace Engine::internal {

/// The enabled video players of one engine run, stepped once per frame at the start of the next one.
struct VideoState {
    VideoState();
    VideoState(const VideoState&) = delete;
    VideoState& operator=(const VideoState&) = delete;

    std::vector<Ref<VideoPlayer>> players;  // enable order
};

/// Return this run's video state, making it on first use (the engine must run).
VideoState& Video();
/// Return this run's video state, or null when nothing made it.
VideoState* FindVideo();

}  // namespace Engine::internal
