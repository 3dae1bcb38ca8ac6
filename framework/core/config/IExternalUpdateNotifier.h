#pragma once

namespace Halvern::Config {

/// An object told when a configuration patch has updated it in place.
///
/// Nodes implement it by running their `OnContentExternallyUpdated` hook and then raising their
/// `UpdatedExternally` event; the call has its own name here because C++ cannot give a function and that event
/// one name.
class IExternalUpdateNotifier {
public:
    virtual ~IExternalUpdateNotifier() = default;

    /// Handle the end of an in-place update by a patch (main thread, inside `Config::Update`).
    virtual void NotifyUpdatedExternally() = 0;
};

}  // namespace Halvern::Config
