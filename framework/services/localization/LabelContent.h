#pragma once

#include <memory>
#include <vector>

#include "framework/services/localization/LabelText.h"
#include "framework/services/localization/LocalizedText.h"

namespace Halvern::UI {

/// A localized text seen through `LabelText` items: the entry and the parameters as label texts.
class LabelContent : public Localization::LocalizedText {
public:
    using LocalizedText::LocalizedText;

    /// Return the entry when it is a `LabelText`, else null.
    [[nodiscard]] std::shared_ptr<LabelText> labelText() const;
    /// Replace the entry (null: a new key entry without key).
    void SetLabelText(std::shared_ptr<LabelText> text);
    /// Return the parameters that are `LabelText` items, in order.
    [[nodiscard]] std::vector<std::shared_ptr<LabelText>> labelTextParams() const;
    /// Replace the parameter list with a new list holding these items (no longer shared with anyone).
    void SetLabelTextParams(const std::vector<std::shared_ptr<LabelText>>& parameters);
};

}  // namespace Halvern::UI
