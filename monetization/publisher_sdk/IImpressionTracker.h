#pragma once

#include <string>

#include "engine/json/JsonNode.h"

namespace Lx {

/// Where the mediation provider hands every paid impression: the ad impression and revenue tracker, on the
/// provider's child object "AdImpressionTracker" (made through `LxSDK::ImpressionTrackerType`). Main thread.
class IImpressionTracker {
public:
    virtual ~IImpressionTracker() = default;

    /// Get ready; called once, right after the provider created it.
    virtual void Initialize() = 0;
    /// Take one impression: the network's data for it (a JSON object of its fields), the mediation network's name
    /// and the revenue in US dollars.
    virtual void TrackImpression(const Engine::JsonNode& impression, const std::string& mediation, double revenue) = 0;
};

}  // namespace Lx
