#pragma once

namespace Halvern::Worker {

/// One unit of work for a `Worker`: started by `Execute`, finished when it reaches `Succeded`, `Failed` or
/// `Aborted`, which the task sets itself, now or in a later frame.
///
/// The worker compacts its queue with the task's two comparisons before it takes the next task: `WouldCancel`
/// drops a pair that undoes itself (open X, then close X), `IsTheSameAs` drops a task repeated later with another
/// one between (A, B, A2 runs only A2). Main thread.
class Task {
public:
    /// Where a task is in its life; `Succeded` is spelled as the framework has always spelled it.
    enum class State { Idle = 0, Running = 1, Succeded = 2, Failed = 3, Aborted = 4 };

    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    virtual ~Task() = default;

    /// Return the task's state.
    [[nodiscard]] State CurrentState() const { return state; }
    /// Return whether the task has ended (succeeded, failed or aborted).
    [[nodiscard]] bool IsFinished() const { return state > State::Running; }

    /// Start the work: marks the task running. An override starts its work and calls this base.
    virtual void Execute() { state = State::Running; }
    /// Give the task up: marks it aborted.
    virtual void Abort() { state = State::Aborted; }
    /// Return whether the task can still run when its turn comes; an invalid one is aborted instead. True here.
    [[nodiscard]] virtual bool IsValidTask() const { return true; }
    /// Return whether this task and `next`, queued right after it, undo each other, so that neither need run.
    [[nodiscard]] virtual bool WouldCancel(const Task& next) const = 0;
    /// Return whether this task does what `other` does, so that the later of the two suffices.
    [[nodiscard]] virtual bool IsTheSameAs(const Task& other) const = 0;

protected:
    /// Mark the task succeeded.
    void Success() { state = State::Succeded; }
    /// Mark the task failed.
    void Fail() { state = State::Failed; }

private:
    State state = State::Idle;
};

}  // namespace Halvern::Worker
