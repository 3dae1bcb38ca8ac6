#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/core/reflection/Object.h"
#include "framework/core/services/ICoreService.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/AssetsDownloadManager.h"
#include "monetization/crosspromo/FactoryRegistry.h"
#include "monetization/crosspromo/IAdFilter.h"
#include "monetization/crosspromo/IAdUnitController.h"
#include "monetization/crosspromo/IAdUnitHost.h"
#include "monetization/crosspromo/configuration/CrossPromoConfigNode.h"

// The cross-promotion service
// ===========================
//
// House ads are ads for the publisher's other apps. The service does not talk to the ad server itself: a waterfall
// source, named by full type name in the "CrossPromo" node, fetches the lists of creatives ("waterfalls") and hands
// each unit's list to that unit's controller; the controllers keep a queue per placement, prefetch the creatives
// and hand out single-use ad objects. When an ad is seen or tapped, the service asks its impression or click
// targets, highest priority first, until one reports the impression or handles the click; every impression also
// moves the ad's placement queue on. An ad filter keeps ads for installed apps out.
//
// The pluggable parts come from a factory registry: the program's is the framework's type registry, where every
// registered target is made and the source is found by its name. A start that fails after the source was made
// (a target, the filter, a controller or the source throwing) leaves `IsInitialized` false and is undone by
// `Deinitialize`, so a service never reports itself ready with parts that did not start.
//
// Everything runs on the main thread except what the controllers and the filter say of themselves: a source may
// deliver waterfalls on another thread, and the prefetch asks the filter and the settings there.

namespace Halvern::CrossPromo {

/// The framework service that delivers house ads in four units. Its own identifying type; requires the asset
/// service and starts after the consent, advertising-identifier and application-metadata services.
class CrossPromoService final : public Object, public virtual ICoreService, public IAdUnitHost {
    HALVERN_OBJECT(CrossPromoService)

    /// Makes the controller of a unit served by `host`, which outlives it.
    using ControllerFactory = std::function<std::unique_ptr<IAdUnitController>(AdUnit adUnit, IAdUnitHost& host)>;

    /// The program's service: the parts registered with the type registry, each unit's own controller
    /// (`MakeUnitController`), and the installed-app filter.
    CrossPromoService();
    /// A service with these parts, downloading its creatives through what `assets` gives (empty: the running asset
    /// service). `makeController` must make a controller for every unit (raises `InvalidOperationError` otherwise).
    CrossPromoService(FactoryRegistry factories, const ControllerFactory& makeController,
                      std::unique_ptr<IAdFilter> filter, AssetsDownloadManager::AssetsServiceSource assets = {});
    CrossPromoService(const CrossPromoService&) = delete;
    CrossPromoService& operator=(const CrossPromoService&) = delete;
    ~CrossPromoService() override;

    /* LIFECYCLE */

    /// Return whether the start made the source and started every part (see the top of this file).
    [[nodiscard]] bool IsInitialized() const override { return isInitialized.load(); }
    /// Read the "CrossPromo" node, make the source it names, make, start and sort the targets, start the filter and
    /// the controllers (square, banner, interstitial, rewarded), then the source. Without a source name, or for a
    /// name that makes no source, log the error and stay uninitialized. An error of a later step reaches the caller
    /// and leaves the service uninitialized; a later start first undoes what that one left. Does nothing while
    /// initialized.
    void Initialize() override;
    /// Stop the source, then undo every other step that ran: targets, controllers and filter stopped, waiting
    /// downloads dropped, the node let go.
    void Deinitialize() override;

    /* PARTS */

    /// Return the source made by the start, or null.
    [[nodiscard]] IWaterfallsSource* WaterfallsSource() const { return source.get(); }
    /// Return the creative download manager, made with the service.
    [[nodiscard]] AssetsDownloadManager& GetAssetsDownloadManager() override { return *downloadManager; }
    /// Return the unit's controller; a value outside the four units raises an argument-out-of-range error naming
    /// "adUnit".
    [[nodiscard]] IAdUnitController& GetAdUnitController(AdUnit adUnit) const;
    [[nodiscard]] std::shared_ptr<AdUnitConfiguration> GetAdUnitConfiguration(AdUnit adUnit) const override;
    [[nodiscard]] bool CanShowAd(const AdFilterArgs& args) override;

    /* ADS */

    /// `IsAdAvailable` for the unit's default placement; false without settings for the unit.
    [[nodiscard]] bool IsAdAvailable(AdUnit adUnit);
    /// Return whether the placement has a ready ad: false for an empty placement (the controller is not asked) and
    /// while the service is not initialized.
    [[nodiscard]] bool IsAdAvailable(AdUnit adUnit, const std::string& placement);
    /// `GetAd` for the unit's default placement; null without settings for the unit.
    [[nodiscard]] std::shared_ptr<IAd> GetAd(AdUnit adUnit);
    /// Return a new ad object for the placement's ready creative, or null (also while the service is not
    /// initialized).
    [[nodiscard]] std::shared_ptr<IAd> GetAd(AdUnit adUnit, const std::string& placement) override;

    /// Return the unit of an ad class: its `kAdUnit`. Any other class raises the argument error "Unsupported ad
    /// type: <class>".
    template <class T>
    [[nodiscard]] static AdUnit ConvertTypeToAdUnit()
    {
        if constexpr (requires { T::kAdUnit; } && std::is_base_of_v<IAd, T>) {
            return T::kAdUnit;
        } else {
            ThrowUnsupportedAdType(typeid(T));
        }
    }
    /// `GetAd` of the ad class's unit for the default placement, as that class; null for an ad of another class.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> GetAd()
    {
        return std::dynamic_pointer_cast<T>(GetAd(ConvertTypeToAdUnit<T>()));
    }
    /// `GetAd` of the ad class's unit for `placement`, as that class; null for an ad of another class.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> GetAd(const std::string& placement)
    {
        return std::dynamic_pointer_cast<T>(GetAd(ConvertTypeToAdUnit<T>(), placement));
    }
    /// `IsAdAvailable` of the ad class's unit for the default placement.
    template <class T>
    [[nodiscard]] bool IsAdAvailable()
    {
        return IsAdAvailable(ConvertTypeToAdUnit<T>());
    }
    /// `IsAdAvailable` of the ad class's unit for `placement`.
    template <class T>
    [[nodiscard]] bool IsAdAvailable(const std::string& placement)
    {
        return IsAdAvailable(ConvertTypeToAdUnit<T>(), placement);
    }

    /* IMPRESSIONS AND CLICKS */

    /// Move the ad's placement queue on, then ask the impression targets in turn until one reports the impression;
    /// returns when the first target waits. Logs "[cp] Error when processing impression.\n<error>" for a target
    /// that fails (and asks the next), "[cp] Could not find suitable target for impression!" when none reported it,
    /// and "[cp] Unexpected error while processing impression.\n <error>." for any other error.
    void ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& info) override;
    /// Ask the click targets in turn until one handles the click; the task completes when the walk has ended, never
    /// with an error. The lines are those of `ExecuteImpression` for a click ("... processing click ...", "[cp]
    /// Could not find suitable target for invoking click!").
    [[nodiscard]] Tasks::Task<void> ExecuteClickAsync(AdUnit adUnit, const DisplayedAdInfo& info) override;

private:
    [[noreturn]] static void ThrowUnsupportedAdType(const std::type_info& type);
    [[nodiscard]] std::shared_ptr<CrossPromoConfigNode> Node() const;
    void StartParts();

    FactoryRegistry factories;
    std::array<std::unique_ptr<IAdUnitController>, kAdUnitCount> controllers;  // by unit value, never replaced
    std::unique_ptr<IAdFilter> filter;
    std::unique_ptr<AssetsDownloadManager> downloadManager;

    mutable std::mutex nodeMutex;  // the prefetch reads the settings on the source's thread
    std::shared_ptr<CrossPromoConfigNode> configNode;
    std::shared_ptr<IWaterfallsSource> source;
    std::vector<std::shared_ptr<IImpressionTarget>> impressionTargets;
    std::vector<std::shared_ptr<IClickTarget>> clickTargets;
    std::atomic<bool> isInitialized{false};

    // What the last start did, so that a stop undoes exactly that.
    bool partsStarted = false;  // the start went past making the source
    std::size_t impressionTargetsStarted = 0;
    std::size_t clickTargetsStarted = 0;
    bool filterStarted = false;
    std::size_t controllersStarted = 0;
};

}  // namespace Halvern::CrossPromo
