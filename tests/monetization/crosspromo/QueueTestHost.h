#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "monetization/crosspromo/AdUnitControllerBase.h"
#include "monetization/crosspromo/AssetsDownloadManager.h"
#include "monetization/crosspromo/IAdUnitHost.h"
#include "monetization/crosspromo/WaterfallEntry.h"
#include "tests/monetization/crosspromo/FakeAssetsService.h"

namespace CrossPromoTests {

/// A service for the queues alone: the units' settings, a filter that blocks the listed packages, and a download
/// manager over a `FakeAssetsService`. Impressions and clicks are only counted. Any thread.
class QueueTestHost final : public Halvern::CrossPromo::IAdUnitHost {
public:
    using AdUnit = Halvern::CrossPromo::AdUnit;

    QueueTestHost()
    {
        for (AdUnit unit : {AdUnit::EmbeddedSquare, AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded})
            configurations[unit] = std::make_shared<Halvern::CrossPromo::AdUnitConfiguration>();
    }

    /// Block or let through the ads of `package`.
    void Block(const std::string& package, bool blocked = true)
    {
        const std::lock_guard lock(mutex);
        if (blocked) {
            blockedPackages.insert(package);
        } else {
            blockedPackages.erase(package);
        }
    }

    [[nodiscard]] bool CanShowAd(const Halvern::CrossPromo::AdFilterArgs& args) override
    {
        ++filterQueries;
        const std::lock_guard lock(mutex);
        return !blockedPackages.contains(args.bundleId);
    }
    [[nodiscard]] std::shared_ptr<Halvern::CrossPromo::AdUnitConfiguration> GetAdUnitConfiguration(
        AdUnit adUnit) const override
    {
        const auto found = configurations.find(adUnit);
        return found == configurations.end() ? nullptr : found->second;
    }
    [[nodiscard]] Halvern::CrossPromo::AssetsDownloadManager& GetAssetsDownloadManager() override { return downloads; }
    [[nodiscard]] std::shared_ptr<Halvern::CrossPromo::IAd> GetAd(AdUnit, const std::string&) override
    {
        return nullptr;
    }
    void ExecuteImpression(AdUnit, const Halvern::CrossPromo::DisplayedAdInfo&) override { ++impressions; }
    [[nodiscard]] Halvern::Tasks::Task<void> ExecuteClickAsync(AdUnit,
                                                               const Halvern::CrossPromo::DisplayedAdInfo&) override
    {
        return Halvern::Tasks::Task<void>::Completed();
    }

    std::shared_ptr<FakeAssetsService> assets = std::make_shared<FakeAssetsService>();
    Halvern::CrossPromo::AssetsDownloadManager downloads{[assets = assets] { return assets; }};
    std::map<AdUnit, std::shared_ptr<Halvern::CrossPromo::AdUnitConfiguration>> configurations;  ///< Set up first.
    std::atomic<int> filterQueries{0};
    std::atomic<int> impressions{0};

private:
    std::mutex mutex;
    std::set<std::string> blockedPackages;
};

/// A controller of one unit over the common base, whose next ready element the test reads.
class TestUnitController final : public Halvern::CrossPromo::AdUnitControllerBase {
public:
    TestUnitController(Halvern::CrossPromo::IAdUnitHost& host, Halvern::CrossPromo::AdUnit unit)
        : AdUnitControllerBase(host), unit(unit)
    {
    }

    [[nodiscard]] Halvern::CrossPromo::AdUnit SupportedAdUnit() const override { return unit; }
    /// Return the next ready element of the placement that has a creative, and a host page when `requireHost`.
    [[nodiscard]] std::shared_ptr<Halvern::CrossPromo::AdData> Next(const std::string& placement = "default",
                                                                    bool requireHost = false)
    {
        return GetNextReadyElement(placement, requireHost, true);
    }

private:
    const Halvern::CrossPromo::AdUnit unit;
};

/// Return an entry of `package` for `placement` whose creative is `video` (and host page `host`, when given).
[[nodiscard]] inline Halvern::CrossPromo::WaterfallEntry Entry(std::string package, std::string video,
                                                               std::string host = {}, std::string placement = "default")
{
    Halvern::CrossPromo::WaterfallEntry entry;
    entry.displayName = "App " + package;
    entry.clickUrl = "https://ads.test/click/" + package;
    entry.internalId = std::move(package);
    entry.targetPlacement = std::move(placement);
    entry.hostAssetUrl = std::move(host);
    entry.creationId = video;
    entry.contentAssetsUrl = {{"video", std::move(video)}};
    return entry;
}

}  // namespace CrossPromoTests
