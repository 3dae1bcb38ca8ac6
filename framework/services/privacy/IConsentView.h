#pragma once

#include <vector>

#include "framework/core/tasks/Task.h"
#include "framework/services/privacy/ConsentState.h"
#include "framework/services/privacy/ConsentType.h"
#include "framework/services/privacy/ConsentViewResult.h"

namespace Halvern::Privacy {

/// A screen that asks the user for some consent types. A view class derives from `Halvern::Object` too, has a
/// parameterless factory in the type registry and is named in the configuration by its full name; the consent
/// service makes a new instance for every showing and keeps it alive until that showing completes. Main thread.
class IConsentView {
public:
    virtual ~IConsentView() = default;

    /// Return the types this view can ask for.
    [[nodiscard]] virtual ConsentType SupportedConsentTypes() const = 0;
    /// Show the view with `states` (single types in ascending order, each with its current status) and complete
    /// with the states as the user left them, or with an error result. An exception in the task fails the asking.
    [[nodiscard]] virtual Tasks::Task<ConsentViewResult> Show(const std::vector<ConsentState>& states) = 0;
};

}  // namespace Halvern::Privacy
