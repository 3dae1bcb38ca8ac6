#pragma once

#include <memory>

#include "engine/Event.h"
#include "framework/core/services/ICoreService.h"
#include "framework/core/tasks/Task.h"
#include "framework/services/advertising/AdvertisingIdInfo.h"
#include "framework/services/privacy/ConsentStatus.h"

namespace Halvern::AdvertisingId {

/// The device's advertising identifier and the consent status that goes with it. Identifying; reached through
/// `Core::GetService`, also before it has started. Main thread.
class IAdvertisingIdService : public virtual ICoreService {
public:
    /// Return the event raised, on the main thread, when a kept answer's status differs from the one before (the
    /// first kept answer always raises it).
    [[nodiscard]] virtual ::Engine::Event<Privacy::ConsentStatus>& ConsentStatusChanged() = 0;
    /// Ask the platform; the task completes on the main thread with its answer. Calls made while a question is
    /// open share its answer (the same object); every later call asks again.
    [[nodiscard]] virtual Tasks::Task<std::shared_ptr<const AdvertisingIdInfo>> GetAdvertisingIdInfoAsync() = 0;
    /// Return the kept answer's status; `Unknown` before the first answer.
    [[nodiscard]] virtual Privacy::ConsentStatus GetCachedConsentStatus() const = 0;
};

}  // namespace Halvern::AdvertisingId
