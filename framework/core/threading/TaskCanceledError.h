#pragma once

#include <string>

#include "framework/core/Exception.h"

namespace Halvern::Utility {

/// Ends an asynchronous method run by `ThreadUtility::RunMethodInThreadAsync` as cancelled: its task throws this
/// (or its future carries it), and the run reports "Async task cancelled." without an error line.
class TaskCanceledError : public Exception {
public:
    explicit TaskCanceledError(const std::string& message = "A task was canceled.") : Exception(message) {}
    [[nodiscard]] const char* TypeName() const noexcept override { return "TaskCanceledException"; }
};

}  // namespace Halvern::Utility
