/*
 * Computes the display string of a text and caches it in `value`. The setters change the entry or
 * the parameter list and then call `MarkDirty`, which recomputes at once or, during a batch edit,
 * leaves that to `EndBatchEdit` or to the next `Value()` call. `Recompute` alone writes `value`
 * and clears the dirty flag. Because entry and list can be shared, a change made through another
 * owner does not set the flag here; `MarkDirty` has to be called for it.
 */
#include "framework/services/localization/LocalizedText.h"

#include "engine/Application.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"
#include "framework/services/localization/RunningLocalizationService.h"
#include "framework/services/localization/configuration/LocalizationConfigNodeController.h"

namespace Halvern::Localization {

// The other constructors all run this one first and then replace what they were given. `isDirty`
// starts as true, so nothing is computed until the first `Value()` or change.
LocalizedText::LocalizedText()
    : localizedEntry(std::make_shared<LocalizedEntry>()), localizedTextParams(std::make_shared<EntryList>())
{
}

LocalizedText::LocalizedText(std::string key) : LocalizedText()
{
    localizedEntry->localizedStringKey = std::move(key);
}

LocalizedText::LocalizedText(std::string value, bool isValueLocalizedStringKey) : LocalizedText()
{
    *localizedEntry = LocalizedEntry(std::move(value), isValueLocalizedStringKey);
}

LocalizedText::LocalizedText(std::string key, std::shared_ptr<EntryList> parameters) : LocalizedText(std::move(key))
{
    localizedTextParams = std::move(parameters);
}

LocalizedText::LocalizedText(std::string value, bool isValueLocalizedStringKey, std::shared_ptr<EntryList> parameters)
    : LocalizedText(std::move(value), isValueLocalizedStringKey)
{
    localizedTextParams = std::move(parameters);
}

// A null entry is accepted; `Recompute` and the entry setters put a fresh one in its place.
LocalizedText::LocalizedText(std::shared_ptr<LocalizedEntry> entry) : LocalizedText()
{
    localizedEntry = std::move(entry);
}

LocalizedText::LocalizedText(std::shared_ptr<LocalizedEntry> entry, std::shared_ptr<EntryList> parameters)
    : LocalizedText(std::move(entry))
{
    localizedTextParams = std::move(parameters);
}

// Looks only at the flag, so it recomputes, and raises `ValueUpdated`, even while a batch edit is
// open.
const std::string& LocalizedText::Value()
{
    if (isDirty) Recompute();
    return value;
}

std::vector<std::string> LocalizedText::Parameters() const
{
    std::vector<std::string> texts;
    if (!localizedTextParams) return texts;
    // A null element becomes an empty string instead of being skipped, so later parameters keep
    // their placeholder: in {a, null, b}, "{2}" still refers to b.
    for (const std::shared_ptr<LocalizedEntry>& entry : *localizedTextParams)
        texts.push_back(entry ? entry->Value() : std::string());
    return texts;
}

void LocalizedText::SetLocalizedStringKey(const std::optional<std::string>& key)
{
    if (!key) HALVERN_LOG.Warning("Setting null reference as a key. Make sure this was intended!");
    if (!localizedEntry) localizedEntry = std::make_shared<LocalizedEntry>();
    localizedEntry->isValueLocalizedStringKey = true;
    localizedEntry->localizedStringKey = key.value_or("");
    MarkDirty();
}

void LocalizedText::SetRawString(const std::optional<std::string>& text)
{
    if (!text) HALVERN_LOG.Warning("Setting null reference as a text. Make sure this was intended!");
    if (!localizedEntry) localizedEntry = std::make_shared<LocalizedEntry>();
    localizedEntry->isValueLocalizedStringKey = false;
    localizedEntry->rawString = text.value_or("");
    MarkDirty();
}

void LocalizedText::SetParameterValue(int index, const std::string& text, bool isValueLocalizedStringKey)
{
    if (index < 0) {
        Exceptions::Throw(ArgumentError("Index has to be greater than 0", "index"));
        return;
    }
    if (!localizedTextParams) localizedTextParams = std::make_shared<EntryList>();
    EntryList& entries = *localizedTextParams;
    // The negative check has to come first: -1 would turn into the largest `std::size_t`, and the
    // padding loop below would append until memory ran out.
    const auto at = static_cast<std::size_t>(index);
    if (at < entries.size()) {
        if (!entries[at]) entries[at] = std::make_shared<LocalizedEntry>();
        LocalizedEntry& entry = *entries[at];
        entry.isValueLocalizedStringKey = isValueLocalizedStringKey;
        (isValueLocalizedStringKey ? entry.localizedStringKey : entry.rawString) = text;
    } else {
        // With one entry and index 3, the loop adds entries 1 and 2, and the new one lands at 3.
        while (entries.size() < at)
            entries.push_back(std::make_shared<LocalizedEntry>());
        entries.push_back(std::make_shared<LocalizedEntry>(text, isValueLocalizedStringKey));
    }
    MarkDirty();
}

void LocalizedText::MarkDirty()
{
    // Set before the event, so a `BecameDirty` handler that reads `Value()` gets the new text.
    isDirty = true;
    BecameDirty.Raise();
    if (batchEditingSemaphore.IsUnlocked()) Recompute();
}

void LocalizedText::BeginBatchEdit()
{
    batchEditingSemaphore.Raise();
}

void LocalizedText::EndBatchEdit()
{
    // Released before the test, so the outermost call sees the semaphore unlocked. A batch without
    // changes recomputes nothing.
    batchEditingSemaphore.Release();
    if (isDirty && batchEditingSemaphore.IsUnlocked()) Recompute();
}

void LocalizedText::Recompute()
{
    if (!localizedEntry) localizedEntry = std::make_shared<LocalizedEntry>();
    const LocalizedEntry& entry = *localizedEntry;
    const bool isKey = entry.isValueLocalizedStringKey;
    const std::shared_ptr<ILocalizationService> service =
        ::Engine::Application::isPlaying() ? RunningLocalizationService() : nullptr;
    // Without a service the parameters are not applied: "{0} coins" shows with its placeholder.
    if (!service) {
        value = isKey ? entry.localizedStringKey : entry.rawString;
    } else {
        const std::vector<std::string> parameters = Parameters();
        // An empty list skips formatting altogether, so braces in the text stay as they are.
        if (parameters.empty()) {
            value = isKey ? service->GetString(entry.localizedStringKey) : entry.rawString;
        } else {
            const FormatResult formatted =
                isKey ? service->GetStringFormat(entry.localizedStringKey, parameters)
                      : Configuration::LocalizationConfigNodeController::Format(entry.rawString, parameters);
            if (formatted) {
                value = formatted.Text();
            } else {
                HALVERN_LOG.ErrorFormat(
                    "Incorrect parameters count ({0}) in LocalizedText using localized string key \"{1}\". "
                    "FormatException message: {2}",
                    parameters.size(), entry.localizedStringKey, formatted.Error());
                value = isKey ? service->GetString(entry.localizedStringKey) : entry.rawString;
            }
        }
    }
    // Cleared before the event, so a `ValueUpdated` handler that calls `Value()` gets the cached
    // string instead of entering `Recompute` again.
    isDirty = false;
    ValueUpdated.Raise();
}

}  // namespace Halvern::Localization
