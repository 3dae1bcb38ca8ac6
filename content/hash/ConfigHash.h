#pragma once

#include <string>

namespace Halvern::Data::Config {

/// The build hash: the MD5 digest (32 lower-case hexadecimal digits) of the exact bytes this build packs as
/// "Core/config". CMake generates the definition from the packed file and regenerates it whenever the file
/// changes; the configuration loader finds the type by its name, "Halvern.Data.Config.ConfigHash", so a program
/// that never calls `Register` runs with the empty hash (every saved patch then belongs to "no build").
class ConfigHash {
public:
    ConfigHash() = delete;

    static const std::string HashValue;  ///< The digest of the packed configuration text.

    /// Register the type with the type registry (module "cardhaul_config_hash"), after halvern_core's types.
    /// Called once from the program's registration point; a second call does nothing.
    static void Register();
};

}  // namespace Halvern::Data::Config
