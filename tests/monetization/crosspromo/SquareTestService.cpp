/*
 * Builds a real cross-promotion service around test doubles and lets a test drive it by hand. The
 * constructor registers factories for the doubles; when the service initializes the source, it
 * passes in a lookup of unit controllers, which lands in the owner's `lookup` and is how Deliver
 * reaches the square unit. The filter shares the owner's set of blocked packages and the targets
 * write to the owner's lists, so the test steers and observes the service through the owner alone.
 * A click stays pending until EndClick finishes it, oldest first.
 */
#include "tests/monetization/crosspromo/SquareTestService.h"

#include <utility>

#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/BasicAdUnitController.h"
#include "monetization/crosspromo/EmbeddedSquareController.h"
#include "monetization/crosspromo/IAdFilter.h"
#include "monetization/crosspromo/IClickTarget.h"
#include "monetization/crosspromo/IImpressionTarget.h"

namespace CrossPromoTests {

using Halvern::CrossPromo::AdControllerLookup;
using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::DisplayedAdInfo;
using Halvern::Tasks::Task;

namespace {

std::string Describe(AdUnit adUnit, const DisplayedAdInfo& info)
{
    return Halvern::CrossPromo::AdUnitName(adUnit) + ":" + info.placementIdentifier + ":" + info.promotedAppId;
}

}  // namespace

// Keeps no lookup of its own: the reference aims at the owner's member, so what Initialize
// receives is what Deliver calls, and Deinitialize cuts Deliver off from the unit. The owner must
// therefore outlive the source.
class SquareTestService::Source final : public Halvern::CrossPromo::IWaterfallsSource {
public:
    explicit Source(AdControllerLookup& lookup) : lookup(lookup) {}

    void Initialize(AdControllerLookup getAdController) override { lookup = std::move(getAdController); }
    void Deinitialize() override { lookup = nullptr; }
    [[nodiscard]] Task<std::shared_ptr<const Halvern::CrossPromo::IAdSignature>> GetSkAdNetworkSignatureAsync(
        const std::string&, AdUnit, std::uint16_t) override
    {
        // The task is already finished and holds no signature, so awaiting it never waits.
        return Task<std::shared_ptr<const Halvern::CrossPromo::IAdSignature>>::FromResult(nullptr);
    }

private:
    AdControllerLookup& lookup;
};

class SquareTestService::Filter final : public Halvern::CrossPromo::IAdFilter {
public:
    explicit Filter(std::shared_ptr<std::set<std::string>> blocked) : blocked(std::move(blocked)) {}

    void Initialize() override {}
    void Deinitialize() override {}
    [[nodiscard]] bool CanShowAd(const Halvern::CrossPromo::AdFilterArgs& args) override
    {
        // The set is shared with the owner, so a package blocked after the service was built is
        // refused from the next call on.
        return !blocked->contains(args.bundleId);
    }

private:
    std::shared_ptr<std::set<std::string>> blocked;
};

// The impression and the click registration each make their own instance. That works because the
// records and the waiting clicks live in the owner, not here.
class SquareTestService::Target final : public Halvern::CrossPromo::IImpressionTarget,
                                        public Halvern::CrossPromo::IClickTarget {
public:
    explicit Target(SquareTestService& owner) : owner(owner) {}

    [[nodiscard]] std::int32_t Priority() const override { return 0; }
    void Initialize() override {}
    void Deinitialize() override {}
    [[nodiscard]] Task<bool> ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& info) override
    {
        owner.impressions.push_back(Describe(adUnit, info));
        return Task<bool>::FromResult(true);
    }
    [[nodiscard]] Task<bool> ExecuteClick(AdUnit adUnit, const DisplayedAdInfo& info) override
    {
        owner.clicks.push_back(Describe(adUnit, info));
        // The returned task stays unfinished until EndClick; appending at the back keeps the
        // oldest walk at the front.
        owner.waitingClicks.emplace_back();
        return owner.waitingClicks.back().GetTask();
    }

private:
    SquareTestService& owner;
};

SquareTestService::SquareTestService()
{
    Halvern::CrossPromo::FactoryRegistry registry;
    registry.AddWaterfallsSource("Tests.SquareSource", [this] { return std::make_shared<Source>(lookup); });
    registry.AddImpressionTarget("Tests.SquareImpressions", [this] { return std::make_shared<Target>(*this); });
    registry.AddClickTarget("Tests.SquareClicks", [this] { return std::make_shared<Target>(*this); });
    service = std::make_shared<Halvern::CrossPromo::CrossPromoService>(
        std::move(registry),
        [](AdUnit unit,
           Halvern::CrossPromo::IAdUnitHost& host) -> std::unique_ptr<Halvern::CrossPromo::IAdUnitController> {
            if (unit == AdUnit::EmbeddedSquare)
                return std::make_unique<Halvern::CrossPromo::EmbeddedSquareController>(host);
            return std::make_unique<Halvern::CrossPromo::BasicAdUnitController>(unit, host);
        },
        std::make_unique<Filter>(blocked), [assets = assets] { return assets; });
}

SquareTestService::~SquareTestService()
{
    // Must run while the members still exist, because the source clears `lookup` through its
    // reference when it is deinitialized.
    service->Deinitialize();
}

void SquareTestService::Start()
{
    service->Initialize();
}

void SquareTestService::Deliver(const std::vector<Creative>& creatives)
{
    std::vector<Halvern::CrossPromo::WaterfallEntry> entries;
    for (const Creative& creative : creatives) {
        Halvern::CrossPromo::WaterfallEntry entry;
        const std::string url = "https://ads.test/" + creative.package + "/video.mp4";
        entry.internalId = creative.package;
        entry.displayName = "App " + creative.package;
        entry.targetPlacement = "default";
        entry.clickUrl = "https://ads.test/click/" + creative.package;
        entry.creationId = url;
        entry.contentAssetsUrl = {{"video", url}};
        // The entry's video carries this same url, so marking it cached here ties the creative to
        // the test's local file without a download.
        assets->MarkCached(url, creative.file);
        entries.push_back(std::move(entry));
    }
    // The lookup is empty before the source is initialized and after it is deinitialized; a
    // delivery made then marks the files cached but sets no waterfall.
    if (lookup) lookup(AdUnit::EmbeddedSquare)->SetWaterfallsData(entries);
}

void SquareTestService::Block(const std::string& package)
{
    blocked->insert(package);
}

void SquareTestService::EndClick()
{
    if (waitingClicks.empty()) return;
    // Copy the walk and drop it from the list before completing it, so code that resumes inside
    // SetResult finds the list without it and may start another click.
    Halvern::Tasks::TaskCompletionSource<bool> walk = waitingClicks.front();
    waitingClicks.erase(waitingClicks.begin());
    walk.SetResult(true);
}

}  // namespace CrossPromoTests
