/*
 * Shows the inherited entry and parameters as label texts, casting dynamically on read and storing
 * them as plain localized entries on write.
 */
#include "framework/services/localization/LabelContent.h"

namespace Halvern::UI {

std::shared_ptr<LabelText> LabelContent::labelText() const
{
    return std::dynamic_pointer_cast<LabelText>(localizedEntry);
}

void LabelContent::SetLabelText(std::shared_ptr<LabelText> text)
{
    localizedEntry = text ? std::shared_ptr<Localization::LocalizedEntry>(std::move(text))
                          : std::make_shared<Localization::LocalizedEntry>();
}

std::vector<std::shared_ptr<LabelText>> LabelContent::labelTextParams() const
{
    std::vector<std::shared_ptr<LabelText>> texts;
    if (!localizedTextParams) return texts;
    for (const auto& entry : *localizedTextParams) {
        // A null entry, or one of another type, fails the cast and is left out, so positions here
        // can differ from those in the stored list.
        if (auto text = std::dynamic_pointer_cast<LabelText>(entry)) texts.push_back(std::move(text));
    }
    return texts;
}

void LabelContent::SetLabelTextParams(const std::vector<std::shared_ptr<LabelText>>& parameters)
{
    localizedTextParams = std::make_shared<EntryList>(parameters.begin(), parameters.end());
}

}  // namespace Halvern::UI
