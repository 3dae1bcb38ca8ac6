#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "framework/core/Semaphore.h"
#include "framework/services/localization/LocalizedEntry.h"

namespace Halvern::Localization {

/// A localizable value: one entry (a key or a raw text) and optional parameters for "{0}", "{1}", ..., whose
/// display string is computed through the localization service and announced when it changes.
///
/// Every setter marks the value dirty (`BecameDirty`) and, outside a batch edit, recomputes it at once
/// (`ValueUpdated`); inside nested `BeginBatchEdit`/`EndBatchEdit` pairs it recomputes once, when the outermost
/// ends. Without a running service, or while the application does not play, the value is the key or the raw text.
/// A translation whose placeholders do not fit the parameters logs an error and shows unformatted. The entry and
/// the parameter list given to a constructor are shared, not copied. Main thread.
class LocalizedText {
public:
    using EntryList = std::vector<std::shared_ptr<LocalizedEntry>>;  ///< Parameters, in placeholder order.

    /// Make a text with a key entry without key.
    LocalizedText();
    /// Make a text for a key.
    explicit LocalizedText(std::string key);
    /// Make a text for a key (`isValueLocalizedStringKey`) or a raw text.
    LocalizedText(std::string value, bool isValueLocalizedStringKey);
    /// Make a text for a key with parameters (shared).
    LocalizedText(std::string key, std::shared_ptr<EntryList> parameters);
    /// Make a text for a key or raw text with parameters (shared).
    LocalizedText(std::string value, bool isValueLocalizedStringKey, std::shared_ptr<EntryList> parameters);
    /// Make a text for an entry (shared).
    explicit LocalizedText(std::shared_ptr<LocalizedEntry> entry);
    /// Make a text for an entry and parameters (both shared).
    LocalizedText(std::shared_ptr<LocalizedEntry> entry, std::shared_ptr<EntryList> parameters);
    LocalizedText(const LocalizedText&) = delete;
    LocalizedText& operator=(const LocalizedText&) = delete;
    virtual ~LocalizedText() = default;

    /// Return the display string, recomputed first when dirty.
    [[nodiscard]] const std::string& Value();
    /// Return the display string as last computed, without recomputing.
    [[nodiscard]] const std::string& ToString() const { return value; }
    /// Return the translated strings of the parameters, in order (empty without a list).
    [[nodiscard]] std::vector<std::string> Parameters() const;
    /// Return the entry.
    [[nodiscard]] const std::shared_ptr<LocalizedEntry>& Entry() const { return localizedEntry; }
    /// Return the parameter list, or null.
    [[nodiscard]] const std::shared_ptr<EntryList>& EntryParameters() const { return localizedTextParams; }
    /// Return whether the value must be recomputed.
    [[nodiscard]] bool IsDirty() const { return isDirty; }

    /// Make the entry a key entry for `key`, then `MarkDirty`. None logs the warning "Setting null reference as a
    /// key. Make sure this was intended!" and uses "".
    void SetLocalizedStringKey(const std::optional<std::string>& key);
    /// The older name of `SetLocalizedStringKey`.
    void SetLocaleKey(const std::optional<std::string>& key) { SetLocalizedStringKey(key); }
    /// Make the entry a raw entry of `text`, then `MarkDirty`. None logs the warning "Setting null reference as a
    /// text. Make sure this was intended!" and uses "".
    void SetRawString(const std::optional<std::string>& text);
    /// Make parameter `index` a key entry for `key`, then `MarkDirty` (see `SetParameterValue`).
    void SetLocalizedStringParameter(int index, const std::string& key) { SetParameterValue(index, key, true); }
    /// The older name of `SetLocalizedStringParameter`.
    void SetLocaleKeyParameter(int index, const std::string& key) { SetParameterValue(index, key, true); }
    /// Make parameter `index` a raw entry of `text`, then `MarkDirty`.
    void SetRawStringParameter(int index, const std::string& text) { SetParameterValue(index, text, false); }
    /// Set parameter `index`: inside the list, that entry's flag and its key or raw text are overwritten (the other
    /// field keeps its content); at or past the end, empty key entries are appended up to `index`, then the new
    /// entry. A negative index raises `ArgumentError` "Index has to be greater than 0" through `Exceptions::Throw`
    /// and, when that returns, changes nothing.
    void SetParameterValue(int index, const std::string& text, bool isValueLocalizedStringKey);

    /// Mark the value dirty and raise `BecameDirty`; recompute at once unless a batch edit is open.
    void MarkDirty();
    /// Open a batch edit (they nest).
    void BeginBatchEdit();
    /// Close a batch edit; recompute when the value is dirty and no batch edit is open any more.
    void EndBatchEdit();

    ::Engine::Event<> BecameDirty;   ///< Raised by every `MarkDirty`.
    ::Engine::Event<> ValueUpdated;  ///< Raised after every recomputation.

protected:
    std::shared_ptr<LocalizedEntry> localizedEntry;  ///< What to show.
    std::shared_ptr<EntryList> localizedTextParams;  ///< The parameters; may be shared with others.

private:
    void Recompute();

    bool isDirty = true;
    Semaphore batchEditingSemaphore;
    std::string value;
};

}  // namespace Halvern::Localization
