#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "framework/core/services/CoreService.h"
#include "framework/core/tasks/Task.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "framework/services/advertising/IAdvertisingIdService.h"

namespace Halvern::AdvertisingId {

/// Base of the advertising-identifier services: one platform question at a time, shared by every caller that asks
/// while it is open, and the last answer whose status changed kept for `GetCachedConsentStatus`.
///
/// A subclass starts the platform question (`FetchAdvertisingIdInfo`); the answer must reach
/// `OnAdvertisingIdInfoReceived` on the main thread, so the waiting callers, the kept answer and the event all
/// belong to that thread. Two states: idle, and asking from a call in idle until the answer. Start and stop do
/// nothing; no dependency. Main thread.
class AdvertisingIdService : public CoreService,
                             public virtual IAdvertisingIdService,
                             public std::enable_shared_from_this<AdvertisingIdService> {
    HALVERN_OBJECT(AdvertisingIdService)

    using InfoPointer = std::shared_ptr<const AdvertisingIdInfo>;  ///< How an answer is shared.

    [[nodiscard]] ::Engine::Event<Privacy::ConsentStatus>& ConsentStatusChanged() override { return statusChanged; }
    [[nodiscard]] Tasks::Task<InfoPointer> GetAdvertisingIdInfoAsync() override;
    [[nodiscard]] Privacy::ConsentStatus GetCachedConsentStatus() const override;

    /// Take an answer: keep it when its status differs from the kept one's (or none is kept), end the open
    /// question, complete its callers with this same object, then raise `ConsentStatusChanged` when the kept
    /// answer changed. The answer is kept before the callers resume, so they read its status. An answer without
    /// an open question is taken the same way. Null is ignored. Main thread.
    void OnAdvertisingIdInfoReceived(InfoPointer advertisingIdInfo);

protected:
    /// Start the platform question; its answer comes later through `OnAdvertisingIdInfoReceived`.
    virtual void FetchAdvertisingIdInfo() = 0;
    /// Return the class's short name, as log lines write it.
    [[nodiscard]] std::string ClassName() const;

    /// Nothing to start.
    void OnInitialize() override {}
    /// Nothing to stop.
    void OnDeinitialize() override {}

private:
    ::Engine::Event<Privacy::ConsentStatus> statusChanged;
    bool awaitingNativeResponse = false;
    std::optional<Tasks::TaskCompletionSource<InfoPointer>> pendingAnswer;
    InfoPointer cachedAdvertisingIdInfo;
};

}  // namespace Halvern::AdvertisingId
