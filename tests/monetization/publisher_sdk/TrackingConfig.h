#pragma once

#include <memory>
#include <string>

#include "framework/core/config/Config.h"
#include "servers/LoopbackServer.h"

namespace LxTests {

/// Return the framework configuration's tracking node naming the impression server and the probe on `server`:
/// comma-first (`,"LxSDK.Tracking":{...}`), to follow the other nodes of a configuration.
[[nodiscard]] std::string TrackingNode(const Servers::LoopbackServer& server);
/// Return a framework configuration holding only that node.
[[nodiscard]] std::shared_ptr<Halvern::Config::Config> TrackingConfig(const Servers::LoopbackServer& server);

}  // namespace LxTests
