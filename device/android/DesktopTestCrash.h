#pragma once

#include <filesystem>
#include <string>

#include "device/android/ITestCrash.h"

namespace Device::Android {

/// The desktop stand-in of the test crash: the uncaught exception becomes a crash report appended to
/// "<persistent data>/crash-report.txt" (and written to stderr), then the process ends at once with exit code 1, as
/// the runtime's handler kills the application. Main thread.
class DesktopTestCrash final : public ITestCrash {
public:
    /// The crash report's file name in the persistent data folder.
    static constexpr const char* kReportFileName = "crash-report.txt";

    [[noreturn]] void Crash(const std::string& message) override;

    /// Return the text of the report of an uncaught exception with `message`.
    [[nodiscard]] static std::string ReportOf(const std::string& message);
    /// Append the report of `message` to the file at `path`; return whether it was written.
    static bool WriteReport(const std::filesystem::path& path, const std::string& message);
};

}  // namespace Device::Android
