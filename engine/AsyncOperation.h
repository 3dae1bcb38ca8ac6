#pragma once

#include <memory>

#include "engine/Event.h"

namespace Engine {

namespace internal {
class SceneTable;
}

/// Progress of an asynchronous scene load or unload, shared by the requester and the engine.
///
/// A load reaches 0.9 in the first frame after the request and stays there while `allowSceneActivation` is
/// false; once allowed it completes (progress 1, `isDone`) in that frame's scene step. `completed` is raised
/// once, when it is done. A routine can `co_await` the shared pointer.
class AsyncOperation {
public:
    /// Return the progress in [0, 1].
    [[nodiscard]] float progress() const { return progressValue; }
    /// Return whether the operation has finished.
    [[nodiscard]] bool isDone() const { return done; }

    bool allowSceneActivation = true;  ///< Loads only: false holds the load at 0.9.
    int priority = 0;                  ///< Kept for callers; operations complete in request order.

    Event<AsyncOperation&> completed;  ///< Raised once when the operation is done.

private:
    friend class internal::SceneTable;
    float progressValue = 0;
    bool done = false;
};

}  // namespace Engine
