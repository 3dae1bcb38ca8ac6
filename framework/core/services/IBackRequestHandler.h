#pragma once

namespace Halvern::UI {

/// A window that handles the device's back request itself when it has the focus.
class IBackRequestHandler {
public:
    virtual ~IBackRequestHandler() = default;

    /// Handle the device's back request.
    virtual void ProcessBackRequest() = 0;
};

}  // namespace Halvern::UI
