/*
 * Counts nested enters and exits of one activity and answers their callbacks. The first enter runs
 * through `ShowActivity` to `FinishEntering`, and the last exit runs through `HideActivity` to
 * `CallExitCallback`, both within the call itself. The semaphore decides which enter is the first
 * and which exit the last, while callbacks wait in one list for each direction.
 */
#include "framework/core/activity/ActivityService.h"

#include <utility>

#include "framework/core/Core.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"
#include "framework/core/config/Config.h"

namespace Halvern {

namespace {

// Call every waiting callback with the result; they were taken off first, so one may enter or exit again.
void CallAll(std::vector<IActivityService::Callback>& waiting, bool result)
{
    std::vector<IActivityService::Callback> taken = std::move(waiting);
    waiting.clear();
    for (const auto& callback : taken) {
        if (callback) callback(result);
    }
}

}  // namespace

void ActivityService::OnInitialize(InitializeCallback done)
{
    // With no loaded configuration, or when the read gives null, a node with the field defaults
    // stands in, so initialization succeeds either way.
    const auto loaded = Core::Config();
    config = loaded ? loaded->GetDeserializedPropertyTree<ActivityConfig>(ActivityConfig::kKey) : nullptr;
    if (!config) config = std::make_shared<ActivityConfig>();
    done(true);
}

void ActivityService::OnDeinitialize(DeinitializeCallback done)
{
    done();
}

void ActivityService::Enter(bool withTransition, Callback callback)
{
    HALVERN_LOG.Info("Activity Enter");
    enterWithTransition = withTransition;
    entered.Raise();
    // `Raise` has already counted this caller, so a value above 1 means that another caller is
    // inside.
    if (entered.Value() > 1) {
        HALVERN_LOG.InfoFormat("Activity was already entered. Raising entered state to '{0}'", entered.Value());
        if (isEntering) {
            enterCallback.push_back(std::move(callback));
        } else if (callback) {
            callback(true);
        }
        return;
    }
    isEntering = true;
    enterCallback.push_back(std::move(callback));
    ShowActivity(withTransition);
}

void ActivityService::ShowActivity(bool withTransition)
{
    static_cast<void>(withTransition);  // the window service would animate the show
    HALVERN_LOG.Info("Activity cannot show ActivityWindow. Reporting successful show anyways.");
    FinishEntering(true);
}

void ActivityService::FinishEntering(bool result)
{
    // Cleared before the callbacks run, so a callback that enters while the count is held is
    // answered at once instead of being queued.
    isEntering = false;
    HALVERN_LOG.InfoFormat("Activity finish entering with result '{0}'", result);
    CallAll(enterCallback, result);
}

void ActivityService::Exit(bool withTransition, Callback callback)
{
    HALVERN_LOG.Info("Activity Exit");
    // Queued before the check, so the callback of an unmatched exit is told false as well.
    exitCallback.push_back(std::move(callback));
    if (!entered.IsLocked()) {
        // Checked before the release: an unmatched exit leaves the count at 0 and hides nothing.
        CallExitCallback(false);
        Exceptions::Throw(Exception("Trying to exit Activity when it was not entered"));
        return;
    }
    entered.Release();
    // With two callers inside, the first exit leaves the count at 1 and its callback queued; the
    // second exit then answers both.
    if (entered.IsLocked()) {
        HALVERN_LOG.InfoFormat("Activity entered state released. Current entered state is '{0}'", entered.Value());
        return;
    }
    lastExitStateWithTransition = withTransition;
    HideActivity(withTransition);
}

void ActivityService::HideActivity(bool withTransition)
{
    static_cast<void>(withTransition);  // the window service would animate the hide
    HALVERN_LOG.Info("Activity cannot hide ActivityWindow. Reporting successful hide anyways.");
    CallExitCallback(true);
}

void ActivityService::CallExitCallback(bool result)
{
    HALVERN_LOG.InfoFormat("Activity call exit callback with result '{0}'", result);
    CallAll(exitCallback, result);
}

}  // namespace Halvern
