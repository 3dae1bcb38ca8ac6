#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "framework/core/services/ICoreService.h"

namespace Halvern {

/// A counted busy mode: while at least one caller has entered it, the activity state and window stand in front of
/// the user; the last caller to exit removes them. Callers enter and exit in pairs.
///
/// The short forms take `withTransition` true (show and hide animated) and no callback. A callback is told whether
/// the enter or exit it belongs to succeeded; it may run before the call returns. Main thread.
class IActivityService : public virtual ICoreService {
public:
    /// Told whether the enter or exit succeeded.
    using Callback = std::function<void(bool success)>;

    /// Enter the activity; `callback` runs once the activity is shown (at once when it already is).
    virtual void Enter(bool withTransition, Callback callback) = 0;
    /// Exit the activity; `callback` runs once the last caller has exited and the activity is hidden.
    virtual void Exit(bool withTransition, Callback callback) = 0;
    /// Return whether at least one caller has entered and not exited.
    [[nodiscard]] virtual bool IsEntered() const = 0;

    /// Enter with a transition and no callback.
    void Enter() { Enter(true, Callback()); }
    /// Enter with or without a transition, and no callback.
    void Enter(bool withTransition) { Enter(withTransition, Callback()); }
    /// Enter with a transition.
    template <class F>
    requires std::is_invocable_v<F&, bool>
    void Enter(F&& callback) { Enter(true, Callback(std::forward<F>(callback))); }
    /// Exit with a transition and no callback.
    void Exit() { Exit(true, Callback()); }
    /// Exit with or without a transition, and no callback.
    void Exit(bool withTransition) { Exit(withTransition, Callback()); }
    /// Exit with a transition.
    template <class F>
    requires std::is_invocable_v<F&, bool>
    void Exit(F&& callback) { Exit(true, Callback(std::forward<F>(callback))); }
};

}  // namespace Halvern
