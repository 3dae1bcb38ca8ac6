/*
 * Finds the preferred sheet's identifier by position in two parallel lists; the first matching
 * name decides, even if a later duplicate has an identifier.
 */
#include "framework/core/config/GoogleSheetsCache.h"

#include <algorithm>

namespace Halvern::Config {

std::string GoogleSheetsCache::PreferredSheetGuid() const
{
    const auto name = std::find(sheetsNames.begin(), sheetsNames.end(), preferredSheet);
    if (name == sheetsNames.end()) return {};
    const auto index = static_cast<std::size_t>(name - sheetsNames.begin());
    return index < sheetsGuids.size() ? sheetsGuids[index] : std::string();
}

}  // namespace Halvern::Config
