/*
 * Ties a localized text and the running localization service to the subclass's `TextUpdated`.
 * `Start` calls `Initialize`, which follows the text's `ValueUpdated` and registers this object as
 * an observer; later text or language changes then arrive as callbacks that end in `TextUpdated`.
 * The registered flag is raised by the service's callback, while `registeredWith` remembers which
 * service to leave again in `OnDestroy` or the destructor.
 */
#include "framework/services/localization/LocalizedTextComponent.h"

#include "engine/Application.h"
#include "framework/services/localization/ILocalizationService.h"
#include "framework/services/localization/RunningLocalizationService.h"

namespace Halvern::Localization {

LocalizedTextComponent::~LocalizedTextComponent()
{
    // Also when `OnDestroy` never ran (the object was never awake): the service must not keep our pointer.
    Unregister();
}

void LocalizedTextComponent::Start()
{
    Initialize();
    localizedText->MarkDirty();
    TextUpdated();
}

void LocalizedTextComponent::OnDestroy()
{
    Deinitialize();
}

void LocalizedTextComponent::Initialize()
{
    // Dropped first because `localizedText` may have been replaced since the last call; the new
    // connection must follow the current object.
    valueUpdated.Disconnect();
    valueUpdated = localizedText->ValueUpdated.Connect(*this, [this] { TextUpdated(); });
    const std::shared_ptr<ILocalizationService> service = RunningLocalizationService();
    if (!registeredInLocalizationService && ::Engine::Application::isPlaying() && service) {
        // Kept weakly, so this component does not prolong the service's life.
        registeredWith = service;
        service->RegisterILanguageChangeObserver(this);
    }
    if (service) {
        localizedText->MarkDirty();
        TextUpdated();
    }
}

void LocalizedTextComponent::Deinitialize()
{
    Unregister();
    valueUpdated.Disconnect();
}

void LocalizedTextComponent::Unregister()
{
    // Makes a second call harmless: after `OnDestroy`, the destructor finds the flag false and
    // returns.
    if (!registeredInLocalizationService) return;
    if (const std::shared_ptr<ILocalizationService> service = registeredWith.lock()) {
        service->UnregisterILanguageChangeObserver(this);
    }
    registeredInLocalizationService = false;
    registeredWith.reset();
}

void LocalizedTextComponent::OnLanguageChanged(const std::string& languageName)
{
    static_cast<void>(languageName);
    localizedText->MarkDirty();
    TextUpdated();
}

void LocalizedTextComponent::OnLanguageChanged(const ILanguage& language)
{
    static_cast<void>(language);
    localizedText->MarkDirty();
    TextUpdated();
}

}  // namespace Halvern::Localization
