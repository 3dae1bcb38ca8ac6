#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Lx {

/// The publisher modules this build carries, with their version texts ("<version>/<suffix>", or plain text for the
/// build's own rows). Written to the crash-report keys at the framework's start and read by the attribution
/// provider.
class LxCoreModules {
public:
    LxCoreModules() = delete;

    /// One row: module name, version text.
    using Module = std::pair<std::string, std::string>;

    /// Return the fixed table, in its order.
    [[nodiscard]] static const std::vector<Module>& Modules();
};

}  // namespace Lx
