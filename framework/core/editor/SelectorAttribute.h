#pragma once

#include <string>

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a text field: the editor offers a list of choices for it (the subclasses say which). Editor data: held for
/// the inspector, read by nothing at run time.
class SelectorAttribute : public Attribute {
public:
    bool DisplayLabel = true;                              ///< Show the field's label beside the choices.
    bool AllowEmpty = false;                               ///< Offer an empty choice.
    bool AllowManualInput = false;                         ///< Let the user type a value that is not offered.
    bool AllowSearch = false;                              ///< Offer a search box over the choices.
    bool SearchCaseSensitive = false;                      ///< Whether the search tells case apart.
    std::string EmptyLabel = "<Empty>";                    ///< The label of the empty choice.
    std::string UndefinedItemsWarning = "No items found";  ///< Shown when there is nothing to offer.
};

}  // namespace Halvern
