/*
 * Fetches the service from its core slot and withholds it until it is initialized, so callers need
 * just one null check.
 */
#include "framework/services/localization/RunningLocalizationService.h"

#include "framework/core/Core.h"
#include "framework/core/CoreSlot.h"

namespace Halvern::Localization {

std::shared_ptr<ILocalizationService> RunningLocalizationService()
{
    std::shared_ptr<ILocalizationService> service = Core::GetSlot<ILocalizationService>(CoreSlot::Localization);
    return service && service->IsInitialized() ? service : nullptr;
}

}  // namespace Halvern::Localization
