#pragma once

namespace Halvern::Config {

/// An object read from a whole configuration that wants to know when that configuration's tree changes.
class IPropertyTreeUpdateWatcher {
public:
    virtual ~IPropertyTreeUpdateWatcher() = default;

    /// Handle a change of the tree this object was read from (after its `ObjectChanged`, and after
    /// `IContainerUpdateWatcher::OwnerContainerUpdated` when the object is both).
    virtual void OwnerPropertyTreeUpdated() = 0;
};

}  // namespace Halvern::Config
