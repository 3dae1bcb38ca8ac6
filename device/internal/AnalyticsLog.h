#pragma once

#include <string>

namespace Device::internal {

/// Append `line` and a line break to the analytics log ("analytics_events.log" in the persistent data folder), which
/// the desktop analytics and social SDK stand-ins share as one device's event stream. Without an engine there is no
/// folder and nothing is written; a write that fails is logged once and dropped. Main thread.
void AppendAnalyticsLine(const std::string& line);

}  // namespace Device::internal
