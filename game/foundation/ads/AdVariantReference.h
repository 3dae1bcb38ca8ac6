#pragma once

#include "game/foundation/ads/AdVariant.h"
#include "game/foundation/ads/AdVariantDatabase.h"
#include "game/foundation/items/BaseScriptableTypeReference.h"

namespace Drosk::Ads {

/// A placement named by its id, as callers build one from a literal id ("RV_WHEEL_SPIN") and the platform client's
/// ad adapter from placement text. `AdManager` uses only the id.
class AdVariantReference final : public Core::BaseScriptableTypeReference<AdVariant> {
public:
    using BaseScriptableTypeReference::BaseScriptableTypeReference;

    /// Return the placement item of `AdVariantDatabase`, or null when it has none. An empty id becomes "NONE" first.
    AdVariant* data() override
    {
        if (type.empty()) type = kNone;
        return Resolve(&AdVariantDatabase::Find);
    }
};

}  // namespace Drosk::Ads
