#pragma once

namespace Engine {

/// Severity of a console entry, in the order the console writes its prefixes.
enum class LogType {
    Log,        ///< Plain information; written without a prefix.
    Warning,    ///< Something unusual that the game survives; written as "Warning: ...".
    Error,      ///< A fault that lost or refused something; written as "Error: ...".
    Exception,  ///< A caught exception, logged with its `what()` text; written as "Exception: ...".
};

}  // namespace Engine
