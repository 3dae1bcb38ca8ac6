/*
 * Publishes the localized text through the `textChanged` event and converts the older key field
 * before the base class connects to the text.
 */
#include "framework/services/localization/LocalizedTextSetter.h"

#include "framework/core/Log.h"

namespace Halvern::Localization::internal {

void LocalizedTextSetter::Initialize()
{
    if (!localizedStringKey.empty()) {
        const std::shared_ptr<LocalizedEntry>& entry = localizedText->Entry();
        if (!entry || entry->Value().empty()) {
            // The swap must come before the base `Initialize`, which connects to whichever text
            // object is current. Clearing the key keeps a later `Initialize` from replacing the
            // text again.
            localizedText = std::make_shared<LocalizedText>(localizedStringKey);
            localizedStringKey.clear();
        } else {
            HALVERN_LOG.ErrorFormat(&gameObject(),
                                    "LocalizedTextSetter contains legacy localization key ({0}), but it cannot be "
                                    "restored to already filled localizedText ({1}).",
                                    localizedStringKey, entry->localizedStringKey);
        }
    }
    LocalizedTextComponent::Initialize();
}

void LocalizedTextSetter::TextUpdated()
{
    // Without handlers the text's value is not even requested.
    if (!textChanged.IsEmpty()) textChanged.Raise(localizedText->Value());
}

}  // namespace Halvern::Localization::internal
