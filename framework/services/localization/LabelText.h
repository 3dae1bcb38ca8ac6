#pragma once

#include "framework/services/localization/LocalizedEntry.h"

namespace Halvern::UI {

/// The user-interface name of a localized entry; no behaviour of its own.
class LabelText : public Localization::LocalizedEntry {
public:
    using LocalizedEntry::LocalizedEntry;
};

}  // namespace Halvern::UI
