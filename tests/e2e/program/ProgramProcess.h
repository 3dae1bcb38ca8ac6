#pragma once

#include <functional>
#include <string>
#include <vector>

namespace E2e {

/// What a finished child process left: its exit status and everything it wrote.
struct ProcessResult {
    int exitCode = -1;  ///< The status it exited with; -1 when it did not exit normally (a signal, no start).
    int signal = 0;     ///< The signal that ended it; 0 when it exited or did not start.
    std::string out;    ///< Its standard output.
    std::string err;    ///< Its standard error.
};

/// Decides from what a running child has written so far (both outputs) whether to kill it now.
using KillWhen = std::function<bool(const ProcessResult& soFar)>;

/// Run `command` (the program first, then its arguments; looked up on PATH) with the extra `environment` entries
/// ("NAME=value", replacing the same names), wait for it to end and return what it left. Blocks; reads both
/// outputs as they come, so a talkative child never stalls.
[[nodiscard]] ProcessResult RunProcess(const std::vector<std::string>& command,
                                       const std::vector<std::string>& environment = {});
/// Run `command` as `RunProcess` does, and end it with SIGKILL (as a crash or a power cut would) as soon as `killWhen`
/// holds after new output; it is asked again after each read. Blocks until the child has ended.
[[nodiscard]] ProcessResult RunProcessUntil(const std::vector<std::string>& command, const KillWhen& killWhen,
                                            const std::vector<std::string>& environment = {});

/// Return whether `program` is found on PATH.
[[nodiscard]] bool OnPath(const std::string& program);

}  // namespace E2e
