/*
 * Formats a message as a fatal exception report, prints it, appends it to a file when there is a
 * storage folder, and ends the process.
 */
#include "device/android/DesktopTestCrash.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/Application.h"

namespace Device::Android {

std::string DesktopTestCrash::ReportOf(const std::string& message)
{
    return "FATAL EXCEPTION: main\njava.lang.RuntimeException: " + message + "\n";
}

bool DesktopTestCrash::WriteReport(const std::filesystem::path& path, const std::string& message)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << ReportOf(message);
    // Flushed before the stream is tested, because a buffered write may fail only when it reaches
    // the file.
    out.flush();
    return static_cast<bool>(out);
}

void DesktopTestCrash::Crash(const std::string& message)
{
    const std::string report = ReportOf(message);
    std::fputs(report.c_str(), stderr);
    const std::string& folder = Engine::Application::persistentDataPath();
    if (!folder.empty() && !WriteReport(std::filesystem::path(folder) / kReportFileName, message))
        std::fputs("The crash report could not be written.\n", stderr);
    // _Exit doesn't promise to flush C streams, so pending output is pushed out here first.
    std::fflush(nullptr);
    // As the runtime's handler does: no clean shutdown, nothing of the game runs after this.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace Device::Android
