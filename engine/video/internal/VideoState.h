#pragma once

#include <vector>

#include "engine/Ref.h"

namespace Engine {
class VideoPlayer;
}

namespace Engine::internal {

/// The video players of one engine run that were given work, stepped once per frame at the start of the next one
/// while enabled (the player itself holds its time while its object is inactive).
struct VideoState {
    VideoState();
    VideoState(const VideoState&) = delete;
    VideoState& operator=(const VideoState&) = delete;

    std::vector<Ref<VideoPlayer>> players;  // in the order they were first given work; dead ones dropped per frame
};

/// Return this run's video state, making it on first use (the engine must run).
VideoState& Video();
/// Return this run's video state, or null when nothing made it.
VideoState* FindVideo();

}  // namespace Engine::internal
