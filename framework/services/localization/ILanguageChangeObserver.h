#pragma once

#include <string>

namespace Halvern::Localization {

class ILanguage;

/// Told by the localization service when it registers or unregisters it and when the active language changes.
/// The service only ever calls the `ILanguage` form of `OnLanguageChanged`; an observer may register or unregister
/// itself or others from inside any of these calls. Main thread.
class ILanguageChangeObserver {
public:
    virtual ~ILanguageChangeObserver() = default;

    /// Handle having been registered with the service.
    virtual void OnRegisteredToLanguageChanges() = 0;
    /// Handle having been unregistered from the service (also called when it was not registered).
    virtual void OnUnregisteredFromLanguageChanges() = 0;
    /// Handle a change of the active language, given by name.
    virtual void OnLanguageChanged(const std::string& languageName) = 0;
    /// Handle a change of the active language.
    virtual void OnLanguageChanged(const ILanguage& language) = 0;
};

}  // namespace Halvern::Localization
