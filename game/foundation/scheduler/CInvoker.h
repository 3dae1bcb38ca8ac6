#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"

namespace Game {

/// The real-time scheduler: runs actions later, once or a given number of times, on real (unscaled) seconds since
/// start-up, so pausing or slowing the game clock never holds them back.
///
/// One scheduler per process, on a persistent scene object named "_TembrikInvoker" that `Instance` creates on
/// first use. It steps once per frame, first among the behaviours' `Update`s:
/// 1. items scheduled since the last step join the live list, in scheduling order;
/// 2. the live list is walked once; each due item with runs still owed runs and is counted down, and when it still
///    owes runs it is due again `delay` seconds after its run ended;
/// 3. items that owe no more runs are removed.
///
/// So due items run in scheduling order, never by due time. Scheduling always goes through the pending list: an
/// item scheduled by an action, a routine or any other `Update` joins at the next step (a later frame even with a
/// delay of 0), while one scheduled earlier in the frame (input and UI handlers, scene loads, `Awake` and `Start`)
/// joins the same frame's step. `CancelInvoke`, `HasTimer` and `AddRepetitions` see only the live list, so an item
/// scheduled since the last step can be neither found nor cancelled until it joined; a cancelled item counts for
/// them until the end of the next step. An action that throws is logged, loses its remaining runs and the walk
/// goes on.
///
/// Identifiers are compared as whole texts, case-sensitive; an absent identifier matches only an absent one. The
/// empty text is an ordinary identifier that most callers share, so nothing may cancel it wholesale.
/// Main thread only.
class CInvoker final : public Engine::Behaviour {
public:
    /// Identifier of scheduled items; absent matches only absent, "" is an ordinary, shared identifier.
    using Id = std::optional<std::string>;

    /// Step before every other behaviour's `Update`, so only what the frame ran before `Update` joins this step.
    static constexpr int kExecutionOrder = std::numeric_limits<int>::min();

    /// Name of the scheduler's scene object.
    static constexpr const char* kObjectName = "_TembrikInvoker";

    /// One scheduled action.
    struct InvokableItem {
        std::function<void()> func;  ///< What to run; may be empty (counted down without running).
        double executeAtTime = 0;    ///< When it is next due, in real seconds since start-up.
        Id id;                       ///< Identifier for cancelling and queries.
        double delay = 0;            ///< Seconds of real time between the end of a run and the next due time.
        int repetitions = 0;         ///< Runs still owed; finished at 0 or less.
    };

    /// Handle of an item scheduled by `InvokeDelayedCancelable`: holds its fresh GUID identifier.
    class CallHandle {
    public:
        std::string id;  ///< The item's identifier: a GUID in its 36-character lower-case text form.

        /// Cancel the item (`CancelInvoke` with `id`); return whether it was found in the live list.
        bool Cancel() const;
        /// Return whether the live list still holds the item (`HasTimer` with `id`).
        [[nodiscard]] bool IsValid() const;
        /// Add `num` runs to the item (`AddRepetitions` with `id`).
        void AddRepetitions(int num) const;
    };

    /// Return the scheduler, creating a fresh, empty one on a new persistent object when there is none (never
    /// created, or its object was destroyed; the old one's items are lost then).
    static CInvoker& Instance();

    /// Schedule `func` to run once after `delaySeconds` of real time.
    static void InvokeDelayed(std::function<void()> func, double delaySeconds, Id id);
    /// Schedule `func` to run `repetitions` times: first after `delaySeconds`, then `delaySeconds` after the end of
    /// each run. A count of 0 or less never runs.
    static void InvokeDelayedRepeating(std::function<void()> func, double delaySeconds, int repetitions, Id id);
    /// Schedule as `InvokeDelayedRepeating`, under a fresh GUID identifier; return the handle that holds it.
    [[nodiscard]] static CallHandle InvokeDelayedCancelable(std::function<void()> func, double delaySeconds,
                                                            int repetitions);

    /// Cancel every live item with this identifier; return whether there was one (also one already cancelled and
    /// not yet removed). Items scheduled since the last step are not seen.
    static bool CancelInvoke(const Id& id);
    /// Cancel every live item.
    static void CancelAll();
    /// Return whether the live list holds an item with this identifier (a cancelled one until it is removed).
    [[nodiscard]] static bool HasTimer(const Id& id);
    /// Add `num` runs to every live item with this identifier.
    static void AddRepetitions(const Id& timerID, int num);

    /// Return the real seconds between the two latest steps.
    [[nodiscard]] float RealDeltaTime() const { return static_cast<float>(fRealDeltaTime); }

protected:
    void Update() override;

private:
    static inline Engine::InstanceSlot<CInvoker> _instance;

    static void Schedule(std::function<void()> func, double delaySeconds, int repetitions, Id id);
    void Step();

    double fRealTimeLastFrame = 0;                         // real seconds at the latest step; 0 before the first
    double fRealDeltaTime = 0;                             // real seconds between the two latest steps
    std::vector<InvokableItem> invokeList;                 // live: what the step walks, in joining order
    std::vector<InvokableItem> invokeListPendingAddition;  // scheduled since the latest step
};

}  // namespace Game
