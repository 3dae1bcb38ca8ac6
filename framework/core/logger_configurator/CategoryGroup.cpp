/*
 * Sets up groups made from code: either constructor locks the name, and the category list starts
 * empty for others to fill.
 */
#include "framework/core/logger_configurator/CategoryGroup.h"

#include <utility>

namespace Halvern::FilteredLoggerConfigurator {

CategoryGroup::CategoryGroup(std::string name) : disableNameChanges(true), name(std::move(name)) {}

CategoryGroup::CategoryGroup(std::string name, bool disableCategoriesChanges)
    : disableNameChanges(true), disableCategoriesChanges(disableCategoriesChanges), name(std::move(name))
{
}

}  // namespace Halvern::FilteredLoggerConfigurator
