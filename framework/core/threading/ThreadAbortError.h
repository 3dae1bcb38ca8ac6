#pragma once

#include <string>

#include "framework/core/Exception.h"

namespace Halvern::Utility {

/// Stops a method run by `ThreadUtility::RunMethodInThread` from inside: C++ cannot stop a thread from outside, so a
/// method that must end early throws this (directly, or nested in another error with `std::throw_with_nested`), and
/// the run reports "Aborted" (or "Aborted with nested exception").
class ThreadAbortError : public Exception {
public:
    explicit ThreadAbortError(const std::string& message = "Thread was being aborted.") : Exception(message) {}
    [[nodiscard]] const char* TypeName() const noexcept override { return "ThreadAbortException"; }
};

}  // namespace Halvern::Utility
