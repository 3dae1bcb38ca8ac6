#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "framework/services/localization/ILanguageChangeObserver.h"
#include "framework/services/localization/LocalizedText.h"

namespace Halvern::Localization {

class ILocalizationService;

/// A scene component that keeps a `LocalizedText` current: it registers with the localization service as a
/// language-change observer and re-publishes the text (`TextUpdated`) whenever the text or the language changes.
///
/// At its object's start: `Initialize`, then `MarkDirty` on the text, then `TextUpdated`. When destroyed it
/// unregisters from the service it registered with (while that service exists), so the service never keeps a
/// pointer to a dead component. Main thread.
class LocalizedTextComponent : public ::Engine::Behaviour, public ILanguageChangeObserver {
public:
    ~LocalizedTextComponent() override;

    /// Return the text.
    [[nodiscard]] const std::shared_ptr<LocalizedText>& Text() const { return localizedText; }
    /// Return whether the localization service has this component registered.
    [[nodiscard]] bool RegisteredInLocalizationService() const { return registeredInLocalizationService; }

    void OnRegisteredToLanguageChanges() override { registeredInLocalizationService = true; }
    void OnUnregisteredFromLanguageChanges() override { registeredInLocalizationService = false; }
    /// Handle a change of the active language: `MarkDirty` on the text, then `TextUpdated` once more.
    void OnLanguageChanged(const std::string& languageName) override;
    /// Same as the named form.
    void OnLanguageChanged(const ILanguage& language) override;

protected:
    LocalizedTextComponent() = default;

    /// Run `Initialize`, then `MarkDirty` on the text, then `TextUpdated`.
    void Start() override;
    /// Run `Deinitialize`.
    void OnDestroy() override;

    /// Follow the text's `ValueUpdated` with `TextUpdated`; register with the localization service when not yet
    /// registered, while the application plays and the service runs; with a running service, act as on a language
    /// change.
    virtual void Initialize();
    /// Unregister from the service when registered, then stop following the text.
    virtual void Deinitialize();
    /// Publish the text's current value.
    virtual void TextUpdated() = 0;

    std::shared_ptr<LocalizedText> localizedText = std::make_shared<LocalizedText>();  ///< Replaceable by subclasses.

private:
    void Unregister();

    bool registeredInLocalizationService = false;
    std::weak_ptr<ILocalizationService> registeredWith;  // the service that holds our pointer
    ::Engine::Connection valueUpdated;
};

}  // namespace Halvern::Localization
