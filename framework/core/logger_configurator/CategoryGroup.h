#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/logging/CategoryConfig.h"
#include "framework/core/reflection/Object.h"

namespace Halvern::FilteredLoggerConfigurator {

/// A named group of category filters in the logger configuration. The two flags only steer the editor and are
/// never written into the configuration. A reference record, so that a configuration patch updates it in place.
class CategoryGroup : public Object {
    HALVERN_OBJECT(CategoryGroup)

    bool disableNameChanges = false;        ///< Editor hint: the name cannot be edited.
    bool disableCategoriesChanges = false;  ///< Editor hint: the categories cannot be edited.
    std::string name = "New Group";         ///< The group's name.
    std::vector<std::shared_ptr<FilteredLogger::CategoryConfig>> categories;  ///< The filters; null entries skipped.

    /// Make an editable group named "New Group".
    CategoryGroup() = default;
    /// Make a group whose name cannot be edited.
    explicit CategoryGroup(std::string name);
    /// Make a group whose name cannot be edited, and whose categories can be edited unless
    /// `disableCategoriesChanges`.
    CategoryGroup(std::string name, bool disableCategoriesChanges);
};

}  // namespace Halvern::FilteredLoggerConfigurator
