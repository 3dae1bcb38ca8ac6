#pragma once

namespace Halvern {
class TypeRegistrar;
}

namespace Halvern::FilteredLogger {

/// Register the logger's types with halvern_core's registrar: the severities, the category filter, the output,
/// configuration and loader interfaces, the outputs (so a configuration can name them), the logger configurator's
/// settings and node, and its loader (so the logger finds it). Called by `RegisterCoreTypes`, after the
/// configuration's types.
void RegisterLoggerTypes(TypeRegistrar& types);

}  // namespace Halvern::FilteredLogger
