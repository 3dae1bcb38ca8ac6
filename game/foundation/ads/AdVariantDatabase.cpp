/*
 * Tops up the list with the placements it lacks, so a second run adds nothing.
 */
#include "game/foundation/ads/AdVariantDatabase.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Drosk::Ads {

void AdVariantDatabase::AddGamePlacements()
{
    for (const std::string_view id : kGamePlacements) {
        // A null entry matches no id and is left in place.
        const bool held =
            std::any_of(list.begin(), list.end(), [id](const auto& item) { return item && item->type == id; });
        if (held) continue;
        auto variant = std::make_shared<AdVariant>();
        variant->type = std::string(id);
        list.push_back(std::move(variant));
    }
}

}  // namespace Drosk::Ads
