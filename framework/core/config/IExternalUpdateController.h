#pragma once

namespace Halvern::Config {

/// An object that decides whether configuration patches update it in place (`Config::UpdateContents`).
class IExternalUpdateController {
public:
    virtual ~IExternalUpdateController() = default;

    /// Return whether a patch of the configuration may change this object in place; false leaves it as it is.
    [[nodiscard]] virtual bool WantsExternalUpdates() const = 0;
};

}  // namespace Halvern::Config
