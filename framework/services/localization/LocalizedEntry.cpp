/*
 * Stores an entry's text in the field that its flag selects and reads it back from there,
 * translating it only when it is a key and a running service can be asked.
 */
#include "framework/services/localization/LocalizedEntry.h"

#include "engine/Application.h"
#include "framework/services/localization/RunningLocalizationService.h"

namespace Halvern::Localization {

// The conditional yields a reference to one field, so the other stays empty: ("Hi", false) fills
// `rawString` only.
LocalizedEntry::LocalizedEntry(std::string text, bool isValueLocalizedStringKey)
    : isValueLocalizedStringKey(isValueLocalizedStringKey)
{
    (isValueLocalizedStringKey ? localizedStringKey : rawString) = std::move(text);
}

std::string LocalizedEntry::Value() const
{
    if (!isValueLocalizedStringKey) return rawString;
    if (::Engine::Application::isPlaying()) {
        if (const auto service = RunningLocalizationService()) {
            std::string value;
            service->TryGetString(localizedStringKey, value);
            return value;
        }
    }
    return localizedStringKey;
}

}  // namespace Halvern::Localization
