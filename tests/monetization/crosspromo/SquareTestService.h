#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/tasks/TaskCompletionSource.h"
#include "monetization/crosspromo/CrossPromoService.h"
#include "monetization/crosspromo/IWaterfallsSource.h"
#include "monetization/crosspromo/WaterfallEntry.h"
#include "tests/monetization/crosspromo/FakeAssetsService.h"

namespace CrossPromoTests {

/// A cross-promotion service whose embedded squares play real files: the square's own controller (the other units
/// get the basic one), a source the test feeds, creatives "downloaded" at once into files the test names, a filter
/// that blocks the listed packages, an impression target that reports every impression, and a click target whose
/// walks the test ends. Made on the main thread after the engine and the configuration; `Start` starts it.
class SquareTestService {
public:
    /// One creative of the square's default placement: the promoted package and its local file.
    struct Creative {
        std::string package;
        std::string file;
    };

    SquareTestService();
    SquareTestService(const SquareTestService&) = delete;
    SquareTestService& operator=(const SquareTestService&) = delete;
    ~SquareTestService();

    /// Start the service (the configuration must name the source "Tests.SquareSource").
    void Start();
    /// Hand the square unit a waterfall of these creatives, each already in the cache.
    void Deliver(const std::vector<Creative>& creatives);
    /// Keep the ads of `package` out from now on.
    void Block(const std::string& package);
    /// End the oldest waiting click walk (its target handled the click).
    void EndClick();

    /// Return the service.
    [[nodiscard]] Halvern::CrossPromo::CrossPromoService& Service() const { return *service; }
    /// Return a handle on the service, for the square's controller.
    [[nodiscard]] std::shared_ptr<Halvern::CrossPromo::CrossPromoService> Shared() const { return service; }

    std::vector<std::string> impressions;  ///< "<unit>:<placement>:<promoted package>" of every impression.
    std::vector<std::string> clicks;       ///< The same for every click walk.

private:
    class Source;
    class Filter;
    class Target;

    std::shared_ptr<FakeAssetsService> assets = std::make_shared<FakeAssetsService>();
    std::shared_ptr<std::set<std::string>> blocked = std::make_shared<std::set<std::string>>();
    std::vector<Halvern::Tasks::TaskCompletionSource<bool>> waitingClicks;
    Halvern::CrossPromo::AdControllerLookup lookup;
    std::shared_ptr<Halvern::CrossPromo::CrossPromoService> service;
};

}  // namespace CrossPromoTests
