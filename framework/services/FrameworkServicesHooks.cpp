/*
 * Connects engine-level code to the framework services through one hook and one text layout
 * callback.
 */
#include "framework/services/FrameworkServicesHooks.h"

#include <memory>
#include <string>

#include "device/android/DesktopPrivacyPopup.h"
#include "framework/core/Core.h"
#include "framework/services/locale/SystemLocaleProvider.h"
#include "framework/services/localization/ILocalizationService.h"

namespace Halvern {

void InstallFrameworkServicesHooks()
{
    Metadata::SystemLocaleProvider::InstallEngineHook();
    Device::Android::DesktopPrivacyPopup::SetDefaultTextLayout([](const std::string& logicalText) {
        // Looked up at each call, so the callback can be installed before the service exists;
        // until then the text comes back unchanged.
        const auto localization = Core::GetService<Localization::ILocalizationService>();
        return localization != nullptr ? localization->ApplyBiDi(logicalText) : logicalText;
    });
}

}  // namespace Halvern
