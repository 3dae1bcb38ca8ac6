#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/tasks/Task.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/IAdSignature.h"
#include "monetization/crosspromo/IAdUnitController.h"

namespace Halvern::CrossPromo {

/// Finds the controller of a unit; null when there is none (the service has stopped, or the value is no unit).
/// The controllers live as long as the service that handed out the lookup.
using AdControllerLookup = std::function<IAdUnitController*(AdUnit adUnit)>;

/// The feed of creatives: fetches the waterfalls in its own time and hands each unit's list to that unit's
/// controller. Named by full type name in the "CrossPromo" node (`waterfallsSource`) and created by the service's
/// factory registry with no arguments.
class IWaterfallsSource {
public:
    virtual ~IWaterfallsSource() = default;

    /// Start fetching. From then on the source calls `getAdController(unit)->SetWaterfallsData(entries)` for each
    /// unit it serves, as often as it likes; every entry's `contentAssetsUrl` holds the key "video".
    virtual void Initialize(AdControllerLookup getAdController) = 0;
    /// Stop: forget the lookup; an answer that arrives later is dropped.
    virtual void Deinitialize() = 0;
    /// Complete with the store-attribution signature of a promoted app. Nothing in this program calls it.
    [[nodiscard]] virtual Tasks::Task<std::shared_ptr<const IAdSignature>> GetSkAdNetworkSignatureAsync(
        const std::string& promotedAppId, AdUnit adUnit, std::uint16_t fidelityType) = 0;
};

}  // namespace Halvern::CrossPromo
