/*
 * Starts and stops the parts of cross promotion, hands out ads through one controller per unit,
 * and reports impressions and clicks. The controllers are made in the constructor and stay for the
 * service's whole life, while the targets and the waterfall source are made at each start and
 * dropped at each stop. An ad calls back into the service, which asks the targets one after
 * another, highest priority first, until one accepts. A start can fail halfway, so counts and
 * flags record what has started, and `Deinitialize` works from them.
 */
#include "monetization/crosspromo/CrossPromoService.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "framework/core/Core.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Exception.h"
#include "framework/core/Log.h"
#include "framework/core/config/Config.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "framework/core/utility/ShortTypeName.h"
#include "monetization/crosspromo/AssetsDownloadManager.h"
#include "monetization/crosspromo/LocalAdFilter.h"
#include "monetization/crosspromo/UnitControllers.h"

namespace Halvern::CrossPromo {

namespace {

constexpr const char* kNoSourceName = "Could not initialize Cross-Promotion service. The waterfall source is not set!";
constexpr const char* kNoSource =
    "Could not initialize Cross-Promotion service. The waterfall source instance type is not assignable to "
    "IWaterfallsSource!";

// The log lines of one kind of walk.
struct WalkLines {
    const char* targetFailed;
    const char* noTarget;
};
constexpr WalkLines kImpressionLines{"[cp] Error when processing impression.\n{0}",
                                     "[cp] Could not find suitable target for impression!"};
constexpr WalkLines kClickLines{"[cp] Error when processing click.\n{0}",
                                "[cp] Could not find suitable target for invoking click!"};
constexpr const char* kUnexpectedImpressionError = "[cp] Unexpected error while processing impression.\n {0}.";
constexpr const char* kUnexpectedClickError = "[cp] Unexpected error while processing click.\n {0}.";

// Guards the casts from a unit to an index of `controllers`, which would read outside the array
// for an invalid value. It returns the unit so that the check fits inside an expression.
AdUnit CheckedUnit(AdUnit adUnit)
{
    if (!IsValidAdUnit(adUnit)) {
        throw ArgumentOutOfRangeError("adUnit", "Specified argument was out of the range of valid values.");
    }
    return adUnit;
}

// Ask the targets from `index` on, one at a time, until one answers true; `done` completes when the walk ends. The
// walk holds the targets it asks, never the service, so a stop in the middle leaves it safe. Every wait resumes
// on the main thread (the targets' tasks do), so it never runs on two threads at once.
template <class Target>
void Walk(std::shared_ptr<const std::vector<std::shared_ptr<Target>>> targets, std::size_t index,
          std::function<Tasks::Task<bool>(Target&)> ask, WalkLines lines, Tasks::TaskCompletionSource<void> done)
{
    // The loop moves on by itself only when asking throws; once there is a task, its continuation
    // owns the rest of the walk. Say target 0 throws, 1 answers false and 2 answers true: the loop
    // goes from 0 to 1, the continuation of 1 starts a new walk at 2, and the continuation of 2
    // completes `done`.
    for (; index < targets->size(); ++index) {
        Tasks::Task<bool> answer;
        try {
            answer = ask(*(*targets)[index]);
        } catch (...) {
            HALVERN_LOG.WarningFormat(lines.targetFailed, FullErrorText(std::current_exception()));
            continue;
        }
        answer.ContinueWith([targets, index, ask, lines, done](const Tasks::Task<bool>& answered) mutable {
            // A failed answer counts as a refusal: it is logged and the next target is asked.
            if (std::exception_ptr error = answered.Exception()) {
                HALVERN_LOG.WarningFormat(lines.targetFailed, FullErrorText(error));
            } else if (answered.Result()) {
                done.TrySetResult();
                return;
            }
            Walk(std::move(targets), index + 1, std::move(ask), lines, std::move(done));
        });
        return;
    }
    // Reached when the remaining targets all threw, and at once for an empty list. `done` still
    // completes without an error, so a waiting click is not left hanging.
    HALVERN_LOG.Warning(lines.noTarget);
    done.TrySetResult();
}

// Make every target of the factories (a factory that makes nothing is skipped), start each as it joins the list,
// counting those whose start returned, then sort the list once all have started.
template <class Target>
void MakeAndStart(const std::vector<FactoryRegistry::Named<Target>>& factories,
                  std::vector<std::shared_ptr<Target>>& targets, std::size_t& started)
{
    for (const auto& factory : factories) {
        std::shared_ptr<Target> target = factory.create ? factory.create() : nullptr;
        if (!target) continue;
        // Listed before it starts but counted after. If the third target throws in `Initialize`,
        // the list holds three and `started` is 2, so the cleanup stops only the first two.
        targets.push_back(target);
        target->Initialize();
        ++started;
    }
    // Stable: equal priorities keep the registry's order.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
}

// Stop the targets that started and empty the list. They are the first ones: the list is sorted only once all of
// them started.
template <class Target>
void StopStarted(std::vector<std::shared_ptr<Target>>& targets, std::size_t& started)
{
    for (std::size_t i = 0; i < started; ++i)
        targets[i]->Deinitialize();
    // Also drops a target whose start threw. A walk still under way has its own copy of the list,
    // so its targets stay alive.
    targets.clear();
    started = 0;
}

}  // namespace

CrossPromoService::CrossPromoService()
    : CrossPromoService(FactoryRegistry::FromTypeRegistry(), MakeUnitController, std::make_unique<LocalAdFilter>())
{
}

// An empty `assets` selects the download manager's own default source.
CrossPromoService::CrossPromoService(FactoryRegistry factories, const ControllerFactory& makeController,
                                     std::unique_ptr<IAdFilter> filter,
                                     AssetsDownloadManager::AssetsServiceSource assets)
    : factories(std::move(factories)),
      filter(std::move(filter)),
      downloadManager(assets ? std::make_unique<AssetsDownloadManager>(std::move(assets))
                             : std::make_unique<AssetsDownloadManager>())
{
    // The value is both the unit and its index, so the units must be numbered from 0 without gaps.
    // The controllers receive `*this` while the service is still being constructed.
    for (std::int32_t value = 0; value < kAdUnitCount; ++value) {
        const auto unit = static_cast<AdUnit>(value);
        auto& controller = controllers[static_cast<std::size_t>(value)];
        // An empty factory and one that returns null both end in the throw below, so the other
        // methods can dereference any controller without a test.
        if (makeController) controller = makeController(unit, *this);
        if (!controller)
            throw InvalidOperationError("The controller factory made no controller for " + AdUnitName(unit));
    }
}

CrossPromoService::~CrossPromoService() = default;

void CrossPromoService::ThrowUnsupportedAdType(const std::type_info& type)
{
    throw ArgumentError("Unsupported ad type: " + Utility::ShortTypeName(type));
}

std::shared_ptr<CrossPromoConfigNode> CrossPromoService::Node() const
{
    // The caller gets its own shared pointer, so the node it reads survives a stop that resets the
    // member.
    const std::lock_guard lock(nodeMutex);
    return configNode;
}

void CrossPromoService::Initialize()
{
    if (isInitialized) return;
    if (partsStarted) Deinitialize();  // a failed start left parts running

    std::shared_ptr<CrossPromoConfigNode> node;
    if (const std::shared_ptr<Config::Config> config = Core::Config()) {
        node = config->GetDeserializedPropertyTree<CrossPromoConfigNode>(CrossPromoConfigNode::kKey);
    }
    // A missing configuration or node becomes a default-made node, so the rest of the start needs
    // no null test.
    if (!node) node = std::make_shared<CrossPromoConfigNode>();
    {
        // Stored before the parts start, so `GetAdUnitConfiguration` can already answer a part
        // that asks during its own start.
        const std::lock_guard lock(nodeMutex);
        configNode = node;
    }
    downloadManager->SetMaximumActiveDownloads(node->maximumConcurrentDownloads);

    if (node->waterfallsSource.empty()) {
        HALVERN_LOG.Error(kNoSourceName);
        return;
    }
    source = factories.CreateWaterfallsSource(node->waterfallsSource);
    if (!source) {
        HALVERN_LOG.Error(kNoSource);
        return;
    }
    // Must be set before the parts start: otherwise, after an error halfway, `Deinitialize` would
    // return early and leave the started parts running.
    partsStarted = true;
    StartParts();  // an error here leaves the service uninitialized; `Deinitialize` undoes what ran
    isInitialized = true;
}

void CrossPromoService::StartParts()
{
    MakeAndStart(factories.ImpressionTargets(), impressionTargets, impressionTargetsStarted);
    MakeAndStart(factories.ClickTargets(), clickTargets, clickTargetsStarted);

    if (filter) {
        filter->Initialize();
        filterStarted = true;
    }
    for (const std::unique_ptr<IAdUnitController>& controller : controllers) {
        controller->Initialize();
        // The controllers start in array order, so the first `controllersStarted` entries are the
        // ones to stop.
        ++controllersStarted;
    }
    // Comes last, because it gives the source access to the controllers, all started by now. An
    // invalid unit yields null here, whereas `GetAdUnitController` throws.
    source->Initialize([this](AdUnit adUnit) -> IAdUnitController* {
        return IsValidAdUnit(adUnit) ? controllers[static_cast<std::size_t>(adUnit)].get() : nullptr;
    });
}

void CrossPromoService::Deinitialize()
{
    // Stopped first, while the controllers it can look up are still running. This happens even if
    // the start failed before the source's turn, so a source must accept `Deinitialize` without
    // `Initialize`.
    if (source) source->Deinitialize();
    if (!partsStarted) return;

    StopStarted(impressionTargets, impressionTargetsStarted);
    StopStarted(clickTargets, clickTargetsStarted);
    for (std::size_t i = 0; i < controllersStarted; ++i)
        controllers[i]->Deinitialize();
    if (filterStarted) filter->Deinitialize();
    downloadManager->StopAllDownloads();
    {
        const std::lock_guard lock(nodeMutex);
        configNode.reset();
    }
    source.reset();
    isInitialized = false;
    partsStarted = false;
    filterStarted = false;
    // Only the count is reset; the controllers themselves stay, ready for another start.
    controllersStarted = 0;
}

IAdUnitController& CrossPromoService::GetAdUnitController(AdUnit adUnit) const
{
    return *controllers[static_cast<std::size_t>(CheckedUnit(adUnit))];
}

std::shared_ptr<AdUnitConfiguration> CrossPromoService::GetAdUnitConfiguration(AdUnit adUnit) const
{
    // Checked before the node, so an invalid unit throws even while the service is stopped,
    // instead of giving null.
    CheckedUnit(adUnit);
    const std::shared_ptr<CrossPromoConfigNode> node = Node();
    if (!node) return nullptr;
    // Without a default case, compilers can warn when a new unit has no case here.
    switch (adUnit) {
        case AdUnit::EmbeddedSquare:
            return node->embeddedSquareConfiguration;
        case AdUnit::Banner:
            return node->bannerConfiguration;
        case AdUnit::Interstitial:
            return node->interstitialConfiguration;
        case AdUnit::Rewarded:
            return node->rewardedConfiguration;
    }
    return nullptr;
}

bool CrossPromoService::CanShowAd(const AdFilterArgs& args)
{
    // Without a filter the answer is false: no ad may be shown.
    return filter && filter->CanShowAd(args);
}

bool CrossPromoService::IsAdAvailable(AdUnit adUnit)
{
    const std::shared_ptr<AdUnitConfiguration> configuration = GetAdUnitConfiguration(adUnit);
    return configuration && IsAdAvailable(adUnit, configuration->defaultPlacementIdentifier);
}

bool CrossPromoService::IsAdAvailable(AdUnit adUnit, const std::string& placement)
{
    // Tested before the unit, so an empty placement gives false even for an invalid unit. With a
    // placement, an invalid unit throws, whether or not the service runs.
    if (placement.empty()) return false;
    IAdUnitController& controller = GetAdUnitController(adUnit);
    return isInitialized && controller.IsAdAvailableForPlacement(placement);
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit adUnit)
{
    const std::shared_ptr<AdUnitConfiguration> configuration = GetAdUnitConfiguration(adUnit);
    // Null when there is no node or the unit has no configuration in it.
    return configuration ? GetAd(adUnit, configuration->defaultPlacementIdentifier) : nullptr;
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit adUnit, const std::string& placement)
{
    // Looked up before the state is tested: on a stopped service an invalid unit throws, and a
    // valid one gives null.
    IAdUnitController& controller = GetAdUnitController(adUnit);
    return isInitialized ? controller.GetAdForPlacement(placement) : nullptr;
}

void CrossPromoService::ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& info)
{
    try {
        // The queue advances before any target is asked, so it moves on whatever they answer. An
        // invalid unit throws here and ends in the log below, with no target asked.
        GetAdUnitController(adUnit).AdvanceQueue(info.placementIdentifier);
        // The walk gets its own copy of the list, because a stop may clear the member while an
        // answer is pending.
        auto targets = std::make_shared<const std::vector<std::shared_ptr<IImpressionTarget>>>(impressionTargets);
        // Nobody waits for an impression; the completion source is passed only because the walk
        // needs one.
        Walk<IImpressionTarget>(
            std::move(targets), 0,
            [adUnit, info](IImpressionTarget& target) { return target.ExecuteImpression(adUnit, info); },
            kImpressionLines, Tasks::TaskCompletionSource<void>());
    } catch (...) {
        HALVERN_LOG.ErrorFormat(kUnexpectedImpressionError, FullErrorText(std::current_exception()));
    }
}

Tasks::Task<void> CrossPromoService::ExecuteClickAsync(AdUnit adUnit, const DisplayedAdInfo& info)
{
    Tasks::TaskCompletionSource<void> done;
    try {
        auto targets = std::make_shared<const std::vector<std::shared_ptr<IClickTarget>>>(clickTargets);
        Walk<IClickTarget>(
            std::move(targets), 0, [adUnit, info](IClickTarget& target) { return target.ExecuteClick(adUnit, info); },
            kClickLines, done);
    } catch (...) {
        HALVERN_LOG.ErrorFormat(kUnexpectedClickError, FullErrorText(std::current_exception()));
        // Completes the click after an error too; otherwise an ad waiting on the task would never
        // raise `Clicked`. The `Try` form fits because the walk may have completed it already.
        done.TrySetResult();
    }
    return done.GetTask();
}

}  // namespace Halvern::CrossPromo
