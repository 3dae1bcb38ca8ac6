#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Halvern::Utility::internal {

/// The state of one run of `ThreadUtility::RunMethodInThread`, shared by its handle, the registry and its body.
struct ThreadRunState {
    std::string name;
    mutable std::mutex mutex;
    std::condition_variable ended;
    std::thread::id id;                 // set by the starter right after the thread exists
    bool finished = false;              // the body has returned, callback included
    std::optional<std::string> result;  // none for a run without a method
};

}  // namespace Halvern::Utility::internal
