#pragma once

#include <memory>
#include <vector>

#include "framework/core/Semaphore.h"
#include "framework/core/activity/ActivityConfig.h"
#include "framework/core/activity/IActivityService.h"
#include "framework/core/services/AsyncCoreService.h"

namespace Halvern {

/// The activity service: a counted busy mode. The first `Enter` puts the activity in front of the user and the last
/// `Exit` removes it; enters and exits in between only count.
///
/// The activity's state and window belong to a state service and a window service, which this program does not
/// have: an enter then reports the window shown ("Activity cannot show ActivityWindow. Reporting successful show
/// anyways.") and the last exit reports it hidden, so callbacks run at once. An `Exit` without an `Enter` calls
/// the waiting exit callbacks with false and reports "Trying to exit Activity when it was not entered" through
/// `Exceptions::Throw`. Main thread.
class ActivityService final : public AsyncCoreService, public virtual IActivityService {
    HALVERN_OBJECT(ActivityService)

    using IActivityService::Enter;
    using IActivityService::Exit;

    void Enter(bool withTransition, Callback callback) override;
    void Exit(bool withTransition, Callback callback) override;
    [[nodiscard]] bool IsEntered() const override { return entered.IsLocked(); }

protected:
    /// Read the node; succeed.
    void OnInitialize(InitializeCallback done) override;
    /// Nothing to undo; done at once.
    void OnDeinitialize(DeinitializeCallback done) override;

private:
    void ShowActivity(bool withTransition);
    void FinishEntering(bool result);
    void HideActivity(bool withTransition);
    void CallExitCallback(bool result);

    std::shared_ptr<ActivityConfig> config;
    std::vector<Callback> enterCallback;  // callers waiting for the current enter to finish
    bool enterWithTransition = true;
    std::vector<Callback> exitCallback;  // callers waiting for the last exit to finish
    bool lastExitStateWithTransition = true;
    Semaphore entered;  // callers inside
    bool isEntering = false;
};

}  // namespace Halvern
