#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class Behaviour;
}

namespace Engine::internal {

enum class RoutineStatus { Created, Running, Finished, Stopped };

/// Shared state of one routine: owns the coroutine frame.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    explicit RoutineState(std::coroutine_handle<> coroutine) : coroutine(coroutine) {}
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState()
    {
        if (coroutine) coroutine.destroy();
    }

    std::coroutine_handle<> coroutine;
    RoutineStatus status = RoutineStatus::Created;
    Behaviour* owner = nullptr;
    std::weak_ptr<ObjectLife> ownerLife;
    Wait wait;
    std::int64_t waitFrame = 0;                        // frame in which the wait began
    bool waitInEndOfFrame = false;                     // the wait began during the end-of-frame step
    std::int64_t waitFixedStep = 0;                    // fixed steps begun when the wait began
    std::weak_ptr<RoutineState> nestedParent;          // the routine running this one nested
    std::shared_ptr<RoutineState> nestedChild;         // the nested routine this one waits for
    std::vector<std::weak_ptr<RoutineState>> waiters;  // routines waiting for this one's end
    bool executing = false;
    bool stopRequested = false;
    std::exception_ptr error;
};

}  // namespace Engine::internal
