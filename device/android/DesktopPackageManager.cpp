/*
 * Stores a comma-separated package list in a preference and answers lookups by scanning it entry
 * by entry. The setter and the lookup share only that preference, so a change shows at the next
 * question.
 */
#include "device/android/DesktopPackageManager.h"

#include <cstddef>

#include "engine/PlayerPrefs.h"

namespace Device::Android {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    // A blank entry yields an empty view, which matches nothing, since the lookup refuses empty
    // names first.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

void DesktopPackageManager::SetInstalledPackages(const std::vector<std::string>& packageNames)
{
    std::string list;
    for (const std::string& name : packageNames) {
        if (!list.empty()) list += ',';
        list += name;
    }
    Engine::PlayerPrefs::SetString(kInstalledPackagesPreference, list);
}

bool DesktopPackageManager::HasLaunchIntent(const std::string& packageName)
{
    if (packageName.empty()) return false;
    const std::string list = Engine::PlayerPrefs::GetString(kInstalledPackagesPreference);
    std::string_view rest = list;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        // With no comma left, substr takes the whole remainder, so the last entry is compared
        // before the loop ends. In "a.b, c.d" the second pass trims " c.d" to "c.d".
        if (Trimmed(rest.substr(0, comma)) == packageName) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace Device::Android
