#pragma once

#include <string>
#include <utility>

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a text field: the field holds a resource path; the editor offers resources of the type. Editor data: held for the
/// inspector, read by nothing at run time.
class ResourceObjectPathAttribute : public Attribute {
public:
    ResourceObjectPathAttribute() = default;
    /// Declare the settings.
    explicit ResourceObjectPathAttribute(std::string resourceType) : ResourceType(std::move(resourceType)) {}

    std::string ResourceType;  ///< Full name of the resource type offered; empty for any.
};

}  // namespace Halvern
