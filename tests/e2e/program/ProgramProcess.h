#pragma once

#include <string>
#include <vector>

namespace E2e {

/// What a finished child process left: its exit status and everything it wrote.
struct ProcessResult {
    int exitCode = -1;  ///< The status it exited with; -1 when it did not exit normally (a signal, no start).
    std::string out;    ///< Its standard output.
    std::string err;    ///< Its standard error.
};

/// Run `command` (the program first, then its arguments; looked up on PATH) with the extra `environment` entries
/// ("NAME=value", replacing the same names), wait for it to end and return what it left. Blocks; reads both
/// outputs as they come, so a talkative child never stalls.
[[nodiscard]] ProcessResult RunProcess(const std::vector<std::string>& command,
                                       const std::vector<std::string>& environment = {});

/// Return whether `program` is found on PATH.
[[nodiscard]] bool OnPath(const std::string& program);

}  // namespace E2e
