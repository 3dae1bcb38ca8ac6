/*
 * Appends one line per call to the log in the persistent data folder, opening and closing the file
 * each time, so no stream is held between events.
 */
#include "device/internal/AnalyticsLog.h"

#include <filesystem>
#include <fstream>

#include "device/DesktopAnalytics.h"
#include "engine/Application.h"
#include "engine/Debug.h"

namespace Device::internal {

void AppendAnalyticsLine(const std::string& line)
{
    const std::string& folder = Engine::Application::persistentDataPath();
    if (folder.empty()) return;  // no engine, no device storage
    std::ofstream out(std::filesystem::path(folder) / DesktopAnalytics::kLogFileName, std::ios::binary | std::ios::app);
    out << line << '\n';
    // A failed open also leaves the stream in a failed state, so this one test covers it.
    if (!out) {
        Engine::Debug::LogError(std::string("Analytics event could not be written: ") + DesktopAnalytics::kLogFileName);
    }
}

}  // namespace Device::internal
