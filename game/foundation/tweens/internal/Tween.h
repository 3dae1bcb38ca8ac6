#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace Game::internal {

/// The clock a tween runs on.
enum class TweenClock {
    Game,  ///< Scaled game time: the tween stands still while the time scale is 0.
    Real,  ///< Real time since start-up.
};

/// The frame loop of the self-removing tweens, shared by `BaseAnimate` and `BaseAnimateUnscaledTime`, which differ
/// only in their clock.
///
/// `Animate` (or a subclass's own overload, through `Begin`) starts a run: `OnAnimBegin` at once, then, once the
/// delay has passed, every frame a linear progress t in [0, 1] from the clock: `OnAnimUpdate(t)`, the process, and
/// at t = 1 `OnAnimFinish`, the callback and the removal of the component at the end of the frame. A run whose
/// duration is not positive takes t = 1 at its first due frame. Calling `Animate` again restarts the run. Main
/// thread.
template <TweenClock kClock>
class Tween : public Engine::Behaviour {
public:
    /// Run once when a run finishes.
    using AnimCallback = std::function<void()>;
    /// Run every frame with the progress, after the subclass's own update.
    using AnimProcess = std::function<void(float)>;

    /// Start a run of `_time` seconds after `_delay` seconds, with `_callback` (may be empty) at its end; the
    /// process stays as it was.
    void Animate(float _time, float _delay, AnimCallback _callback) { Begin(_time, _delay, std::move(_callback)); }
    /// As above, with `process` run every frame.
    void Animate(float _time, float _delay, AnimProcess process, AnimCallback _callback)
    {
        m_process = std::move(process);
        Begin(_time, _delay, std::move(_callback));
    }

    /// Return the tween's clock now, in seconds.
    [[nodiscard]] static double Now()
    {
        return kClock == TweenClock::Game ? Engine::Time::time() : Engine::Time::realtimeSinceStartup();
    }

protected:
    /// Called at the start of a run, before any delay has passed.
    virtual void OnAnimBegin() {}
    /// Called every due frame with the progress `dt` in [0, 1] (not a frame time).
    virtual void OnAnimUpdate(float dt) { (void)dt; }
    /// Called once when the progress reaches 1, before the callback.
    virtual void OnAnimFinish() {}

    /// Start a run of `duration` seconds after `delay` seconds: set the rate, the callback and the start, then call
    /// `OnAnimBegin`. A duration of 0 or less (or not a number) finishes at the first due frame.
    void Begin(float duration, float delay, AnimCallback callback)
    {
        instant = !(duration > 0);
        m_time = instant ? 0 : 1 / duration;
        m_callback = std::move(callback);
        finished = false;
        m_startTime = Now() + (std::isnan(delay) ? 0 : delay);
        OnAnimBegin();
    }
    /// Start a run that covers `distance` at `speed` units a second; a zero distance (or a speed that is not
    /// positive) finishes at the first due frame.
    void BeginAtSpeed(float speed, float distance, float delay, AnimCallback callback)
    {
        Begin(distance > 0 && speed > 0 ? distance / speed : 0, delay, std::move(callback));
    }
    /// Remove this component at the end of the frame; calling it again does no harm.
    void Remove() { Engine::Destroy(*this); }

    void Update() override
    {
        if (finished) return;
        const double now = Now();
        if (now < m_startTime) return;
        const double progress = instant ? 1.0 : (now - m_startTime) * m_time;
        const float t = std::isnan(progress) ? 1.0f : static_cast<float>(std::clamp(progress, 0.0, 1.0));
        OnAnimUpdate(t);
        if (m_process) {
            const AnimProcess process = m_process;  // the process may start a new run
            process(t);
        }
        if (t < 1) return;
        finished = true;
        OnAnimFinish();
        if (m_callback) {
            const AnimCallback callback = std::exchange(m_callback, nullptr);  // runs once, even if it restarts us
            callback();
        }
        Remove();
    }

    float m_time = 1;         ///< Rate: progress per second, 1 / duration.
    double m_startTime = 0;   ///< Clock time at which progress is 0: the start plus the delay, in seconds.
    AnimCallback m_callback;  ///< Run once when the run finishes; may be empty.
    AnimProcess m_process;    ///< Run every frame with the progress; may be empty.
    bool finished = true;     ///< True: nothing happens per frame (also before the first run).

private:
    bool instant = false;  // the duration was not positive: t = 1 at once, never 1 / 0
};

}  // namespace Game::internal
