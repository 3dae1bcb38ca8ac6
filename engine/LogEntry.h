#pragma once

#include <cstdint>
#include <string>

#include "engine/LogType.h"

namespace Engine {

/// One console entry as sinks receive it.
///
/// The context object is copied (name and id) at the call, so a sink may keep the entry or hand it to another
/// thread after the object has been destroyed.
struct LogEntry {
    LogType type = LogType::Log;  ///< Severity.
    std::string message;          ///< The logged text, byte for byte.
    std::string contextName;      ///< Name of the context object at the call, or empty when none was given.
    std::int64_t contextId = 0;   ///< Instance id of the context object, or 0 when none was given.
};

}  // namespace Engine
