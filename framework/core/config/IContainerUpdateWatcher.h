#pragma once

namespace Halvern::Config {

/// An object read from a whole configuration that wants to know when that configuration changes.
class IContainerUpdateWatcher {
public:
    virtual ~IContainerUpdateWatcher() = default;

    /// Handle a change of the configuration this object was read from (after its `ObjectChanged`).
    virtual void OwnerContainerUpdated() = 0;
};

}  // namespace Halvern::Config
