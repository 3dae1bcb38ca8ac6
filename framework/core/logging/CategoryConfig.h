#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/core/logging/Severity.h"
#include "framework/core/reflection/Object.h"

namespace Halvern::FilteredLogger {

/// One category filter of an output: the severities and the lowest priority that a category lets through.
///
/// A category is a dotted name of the logging code: a namespace ("Halvern.Assets"), a namespace and type
/// ("Halvern.Assets.Cache") or a namespace, type and method ("Halvern.Assets.Cache.Load"). A reference record, so
/// that a configuration patch can update one in place or add one to a list; the logger keeps copies of those it
/// was given.
class CategoryConfig : public Object {
    HALVERN_OBJECT(CategoryConfig)

    std::string category;                     ///< The dotted category name; compared exactly, case-sensitively.
    Severity logTypeFilter = kEverySeverity;  ///< Severities this category lets through.
    std::uint32_t minimumPriority = 0;        ///< Messages below this priority are dropped.
    bool readOnlyCategory = false;            ///< Editor hint only; the logger never reads it.

    /// Make a category that lets everything through.
    CategoryConfig() = default;
    /// Make a category with its filter and lowest priority.
    CategoryConfig(std::string category, Severity logTypeFilter, std::uint32_t minimumPriority = 0);

    /// Return the filter of the given severities: info, warning and error set bits 1, 2 and 4.
    [[nodiscard]] static Severity EvaluateSeverityFilter(bool info, bool warning, bool error);
    /// Return the filter of three flags in the order info, warning, error.
    [[nodiscard]] static Severity EvaluateSeverityFilter(const std::array<bool, 3>& flags);
};

}  // namespace Halvern::FilteredLogger
