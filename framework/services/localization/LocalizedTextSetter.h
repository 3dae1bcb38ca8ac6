#pragma once

#include <string>

#include "engine/Event.h"
#include "framework/services/localization/LocalizedTextComponent.h"

namespace Halvern::Localization::internal {

/// The localized-text component that hands its text to other scene objects through `textChanged`.
///
/// Its older field `localizedStringKey` is converted at start: into a new text for that key when the current
/// text's entry gives an empty string, else it is reported as an error and left. Main thread.
class LocalizedTextSetter : public LocalizedTextComponent {
public:
    ::Engine::Event<const std::string&> textChanged;  ///< Invoked with the text whenever it is published.
    std::string localizedStringKey;                   ///< The older way of giving the key; emptied once converted.

    /// Return the text's current value (for tests and inspectors).
    [[nodiscard]] std::string CurrentText() const { return localizedText->ToString(); }

protected:
    /// Convert the older key field, then run the base start.
    void Initialize() override;
    /// Invoke `textChanged` with the text's value, when it has handlers.
    void TextUpdated() override;
};

/// The older name of `LocalizedTextSetter`; no behaviour of its own.
class LocaleTextSetter : public LocalizedTextSetter {};

}  // namespace Halvern::Localization::internal
