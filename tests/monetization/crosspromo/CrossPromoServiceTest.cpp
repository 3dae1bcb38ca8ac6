/*
 * Tests the cross-promotion service with parts that write each call into a shared journal, so that
 * order can be compared as a list of strings. `Initialize` makes targets and source from a
 * registry by name, starts them with the filter and one controller per ad unit, and `Deinitialize`
 * stops what was started. Impressions and clicks then walk their targets from the highest priority
 * down until one answers true. Two later fixtures put real parts in place of journalling ones: the
 * click targets, and the controllers with the installed-app filter.
 */
#include "monetization/crosspromo/CrossPromoService.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "device/android/FakePackageManager.h"
#include "device/android/PackageManager.h"
#include "engine/LogType.h"
#include "framework/core/Exception.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "monetization/crosspromo/AssetsDownloadManager.h"
#include "monetization/crosspromo/BasicAd.h"
#include "monetization/crosspromo/BasicAdUnitController.h"
#include "monetization/crosspromo/DefaultClickTarget.h"
#include "monetization/crosspromo/LocalAdFilter.h"
#include "monetization/crosspromo/RedirectAndOpenStoreClickTarget.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/monetization/crosspromo/FakeAssetsService.h"
#include "tests/monetization/crosspromo/QueueTestHost.h"

namespace {

using CrossPromoTests::Await;
using Engine::LogType;
using Halvern::CrossPromo::AdControllerLookup;
using Halvern::CrossPromo::AdFilterArgs;
using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::CrossPromoService;
using Halvern::CrossPromo::DisplayedAdInfo;
using Halvern::CrossPromo::FactoryRegistry;
using Halvern::CrossPromo::IAd;
using Halvern::CrossPromo::IAdFilter;
using Halvern::CrossPromo::IAdSignature;
using Halvern::CrossPromo::IAdUnitController;
using Halvern::CrossPromo::IAdUnitHost;
using Halvern::CrossPromo::IClickTarget;
using Halvern::CrossPromo::IImpressionTarget;
using Halvern::CrossPromo::IWaterfallsSource;
using Halvern::CrossPromo::WaterfallEntry;
using Halvern::Tasks::Task;
using Halvern::Tasks::TaskCompletionSource;

using Journal = std::vector<std::string>;

// Expected when the configuration gives no source name at all, or an empty one.
constexpr const char* kNoSourceName = "Could not initialize Cross-Promotion service. The waterfall source is not set!";
// Expected when a name is given but no source is registered under it, even if a target bears that
// name.
constexpr const char* kNoSource =
    "Could not initialize Cross-Promotion service. The waterfall source instance type is not assignable to "
    "IWaterfallsSource!";
constexpr const char* kSourceName = "Tests.Source";

/// An ad class of one unit, naming its unit as the units' ad classes do.
template <AdUnit Unit>
class TestAd final : public IAd {
public:
    // The templated `GetAd` and `IsAdAvailable` are tested with this class: a call for
    // `RewardedTestAd` must end at the Rewarded controller without the caller naming the unit.
    static constexpr AdUnit kAdUnit = Unit;

    [[nodiscard]] Engine::Event<>& Shown() override { return event; }
    [[nodiscard]] Engine::Event<>& Hidden() override { return event; }
    [[nodiscard]] Engine::Event<>& ShowFailed() override { return event; }
    [[nodiscard]] Engine::Event<>& Clicked() override { return event; }
    void Show() override {}
    void Click() override {}
    void Hide() override {}
    void Destroy() override {}
    void Impress() override {}
    [[nodiscard]] bool IsDisposed() const override { return false; }

private:
    // One event serves all four accessors. Nothing in this class raises it, so they need not be
    // told apart.
    Engine::Event<> event;
};
using RewardedTestAd = TestAd<AdUnit::Rewarded>;          ///< What every controller here hands out.
using InterstitialTestAd = TestAd<AdUnit::Interstitial>;  ///< Never handed out.

/// Not an ad class.
struct NotAnAd {};

/// How a target answers (a target scripted to throw also refuses to start).
enum class Answer { True, False, Throw, Fault, Wait };

/// Which of the other parts refuses to start.
enum class Failing { None, Filter, Controller, Source };

/// A controller that always has a ready ad of its unit, and writes what it is asked into the journal.
class JournalController final : public IAdUnitController {
public:
    JournalController(std::string name, Journal& journal, bool throwOnStart)
        : name(std::move(name)), journal(journal), throwOnStart(throwOnStart)
    {
    }

    [[nodiscard]] bool IsAvailable() const override { return true; }
    void Initialize() override
    {
        // The entry is written before the throw, so a start that fails is still seen in the
        // journal.
        journal.push_back("init " + name);
        if (throwOnStart) throw std::runtime_error(name + " cannot start");
    }
    void Deinitialize() override { journal.push_back("deinit " + name); }
    [[nodiscard]] std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override
    {
        journal.push_back("get " + name + ":" + placement);
        // The class is the same whatever the controller's unit. The test of ad classes relies on
        // this to get an ad that does not match the class it asked for.
        return std::make_shared<RewardedTestAd>();
    }
    void SetWaterfallsData(const std::vector<WaterfallEntry>&) override {}
    [[nodiscard]] bool IsAdAvailableForPlacement(const std::string& placement) override
    {
        journal.push_back("available " + name + ":" + placement);
        return true;
    }
    void AdvanceQueue(const std::string& placement) override { journal.push_back("advance " + name + ":" + placement); }

private:
    std::string name;
    // A reference to the fixture's journal, which has to outlive every part that writes to it.
    Journal& journal;
    bool throwOnStart;
};

class JournalFilter final : public IAdFilter {
public:
    JournalFilter(Journal& journal, bool throwOnStart) : journal(journal), throwOnStart(throwOnStart) {}

    void Initialize() override
    {
        journal.push_back("init filter");
        if (throwOnStart) throw std::runtime_error("filter cannot start");
    }
    void Deinitialize() override { journal.push_back("deinit filter"); }
    // One bundle identifier is refused and all others pass, which is enough to see that the
    // service asks the filter and returns its answer.
    [[nodiscard]] bool CanShowAd(const AdFilterArgs& args) override { return args.bundleId != "com.drosk.Installed"; }

private:
    Journal& journal;
    bool throwOnStart;
};

class JournalSource final : public IWaterfallsSource {
public:
    JournalSource(Journal& journal, bool throwOnStart, AdControllerLookup& lookup)
        : journal(journal), throwOnStart(throwOnStart), lookup(lookup)
    {
    }

    void Initialize(AdControllerLookup getAdController) override
    {
        journal.push_back("init source");
        // The lookup is passed out to the fixture, so that a test can reach the controllers just
        // as a source would. It is stored before the throw and is thus set even when the start
        // fails.
        lookup = std::move(getAdController);
        if (throwOnStart) throw std::runtime_error("source cannot start");
    }
    void Deinitialize() override { journal.push_back("deinit source"); }
    [[nodiscard]] Task<std::shared_ptr<const IAdSignature>> GetSkAdNetworkSignatureAsync(const std::string&, AdUnit,
                                                                                         std::uint16_t) override
    {
        // A finished task with no signature; the tests here need none.
        return Task<std::shared_ptr<const IAdSignature>>::FromResult(nullptr);
    }

private:
    Journal& journal;
    bool throwOnStart;
    AdControllerLookup& lookup;
};

/// An impression and click target with a priority and a scripted answer; writes every start, stop and question.
class JournalTarget final : public IImpressionTarget, public IClickTarget {
public:
    JournalTarget(std::string name, std::int32_t priority, Answer answer, Journal& journal,
                  std::vector<TaskCompletionSource<bool>>& waiting)
        : name(std::move(name)), priority(priority), answer(answer), journal(journal), waiting(waiting)
    {
    }

    [[nodiscard]] std::int32_t Priority() const override { return priority; }
    void Initialize() override
    {
        journal.push_back("init " + name);
        // `Throw` has two effects: it breaks the start, and it breaks each question. To fail in
        // questions only, a target must start with another answer and be switched by `AnswerWith`
        // afterwards.
        if (answer == Answer::Throw) throw std::runtime_error(name + " cannot start");
    }
    void Deinitialize() override { journal.push_back("deinit " + name); }
    [[nodiscard]] Task<bool> ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& info) override
    {
        return Ask(adUnit, info);
    }
    [[nodiscard]] Task<bool> ExecuteClick(AdUnit adUnit, const DisplayedAdInfo& info) override
    {
        return Ask(adUnit, info);
    }

    /// Answer every later question this way (a target scripted to throw also refuses to start).
    void AnswerWith(Answer later) { answer = later; }

private:
    // Impressions and clicks share this path, so their journal entries look alike, for example
    // "ask Store Banner:top". The entry is written before the answer is chosen, so a question that
    // fails is recorded as well.
    Task<bool> Ask(AdUnit adUnit, const DisplayedAdInfo& info)
    {
        journal.push_back("ask " + name + " " + Halvern::CrossPromo::AdUnitName(adUnit) + ":" +
                          info.placementIdentifier);
        switch (answer) {
            case Answer::True:
                return Task<bool>::FromResult(true);
            case Answer::False:
                return Task<bool>::FromResult(false);
            case Answer::Throw:
                // Thrown out of the call itself, before any task exists. The walk has to catch
                // this as well as a task that ends in an error.
                throw std::runtime_error(name + " threw");
            case Answer::Fault:
                // The call returns normally here and the error travels in the task. This is the
                // second form of failure the walk must survive.
                return Task<bool>::FromException(
                    std::make_exception_ptr(Halvern::InvalidOperationError(name + " failed")));
            case Answer::Wait:
                // Each waiting question adds its own completion source at the end, so a test ends
                // them by index in the order they were asked.
                waiting.emplace_back();
                return waiting.back().GetTask();
        }
        // Reached only with a value outside the enumeration; each listed answer has already
        // returned or thrown.
        return Task<bool>::FromResult(false);
    }

    std::string name;
    std::int32_t priority;
    Answer answer;
    Journal& journal;
    std::vector<TaskCompletionSource<bool>>& waiting;
};

/// One target of a test's registry.
struct TargetBehaviour {
    // Used as the key in `behaviours`, in the journal and, after "Tests.", in the registry. Names
    // must therefore differ across the impression and click lists of one test.
    std::string name;
    std::int32_t priority;
    Answer answer;
};

/// The service with journalling parts: a source named `kSourceName`, these targets, four controllers and a
/// filter, any of which can be made to fail its start.
class CrossPromoServiceTest : public CrossPromoTests::CrossPromoTest {
protected:
    // Builds the service but does not start it. The factories put into the registry run only when
    // the service makes its parts, so a test can still change a behaviour between `Make` and
    // `Initialize`.
    void Make(const std::vector<TargetBehaviour>& impressions, const std::vector<TargetBehaviour>& clicks,
              Failing failing = Failing::None)
    {
        FactoryRegistry registry;
        registry.AddWaterfallsSource(kSourceName, [this, failing] {
            return std::make_shared<JournalSource>(journal, failing == Failing::Source, lookup);
        });
        // Each start makes its targets from the behaviours as they are then.
        for (const TargetBehaviour& behaviour : impressions) {
            // The factory captures only the name and looks the behaviour up when it runs.
            // Capturing the behaviour itself would fix the answer for every later start.
            behaviours[behaviour.name] = behaviour;
            registry.AddImpressionTarget("Tests." + behaviour.name,
                                         [this, name = behaviour.name] { return Target(behaviours[name]); });
        }
        for (const TargetBehaviour& behaviour : clicks) {
            behaviours[behaviour.name] = behaviour;
            registry.AddClickTarget("Tests." + behaviour.name,
                                    [this, name = behaviour.name] { return Target(behaviours[name]); });
        }
        registry.AddClickTarget("Tests.Nothing", [] { return nullptr; });  // made nothing: skipped
        service = std::make_shared<CrossPromoService>(
            std::move(registry),
            [this, failing](AdUnit unit, IAdUnitHost&) {
                // Failing in the middle of the units shows both sides: EmbeddedSquare and Banner
                // have started and must be stopped, while Rewarded must never be reached.
                const bool fails = failing == Failing::Controller && unit == AdUnit::Interstitial;
                return std::make_unique<JournalController>(Halvern::CrossPromo::AdUnitName(unit), journal, fails);
            },
            std::make_unique<JournalFilter>(journal, failing == Failing::Filter));
    }

    std::shared_ptr<JournalTarget> Target(const TargetBehaviour& behaviour)
    {
        auto target =
            std::make_shared<JournalTarget>(behaviour.name, behaviour.priority, behaviour.answer, journal, waiting);
        // Kept in the order of making, so that a test can reach a running target by index and
        // change its answer. A second start adds new targets behind the old ones.
        targets.push_back(target);
        return target;
    }

    /// Start a service whose configuration names the source.
    void Start(const std::vector<TargetBehaviour>& impressions, const std::vector<TargetBehaviour>& clicks = {})
    {
        WriteConfig(R"({"waterfallsSource":"Tests.Source"})");
        Make(impressions, clicks);
        service->Initialize();
        // A failed assertion in a helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(service->IsInitialized());
        // Drops the entries of the start, so that a test compares only what its own calls cause.
        journal.clear();
    }

    [[nodiscard]] static DisplayedAdInfo Shown(const std::string& placement)
    {
        DisplayedAdInfo info;
        info.placementIdentifier = placement;
        return info;
    }

    [[nodiscard]] std::vector<std::string> Warnings() { return engine.Log().Messages(LogType::Warning); }

    Journal journal;
    std::map<std::string, TargetBehaviour> behaviours;
    std::vector<TaskCompletionSource<bool>> waiting;
    std::vector<std::shared_ptr<JournalTarget>> targets;
    AdControllerLookup lookup;
    // Declared last and so destroyed first: its parts hold references to the journal, the waiting
    // list and the lookup above.
    std::shared_ptr<CrossPromoService> service;
};

/* START */

struct NoSourceCase {
    const char* name;
    const char* node;  // the "CrossPromo" node; empty: none
    const char* error;
};

class CrossPromoServiceNoSourceTest : public CrossPromoServiceTest, public testing::WithParamInterface<NoSourceCase> {};

TEST_P(CrossPromoServiceNoSourceTest, StaysUninitializedAndServesNothing)
{
    WriteConfig(GetParam().node);
    // Targets are registered although the start must fail, so that the empty journal at the end
    // proves something: the source is settled before any target is started.
    Make({{"Impression", 0, Answer::True}}, {{"Click", 80, Answer::True}});
    service->Initialize();

    EXPECT_FALSE(service->IsInitialized());
    EXPECT_EQ(engine.Log().Messages(LogType::Error), std::vector<std::string>{GetParam().error});
    EXPECT_EQ(service->WaterfallsSource(), nullptr);
    for (AdUnit unit : {AdUnit::EmbeddedSquare, AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded}) {
        // Neither call names a placement. Both must answer without a controller, because none has
        // been started.
        EXPECT_EQ(service->GetAd(unit), nullptr) << Halvern::CrossPromo::AdUnitName(unit);
        EXPECT_FALSE(service->IsAdAvailable(unit)) << Halvern::CrossPromo::AdUnitName(unit);
    }
    // Stopping a service that never started must do nothing, which the empty journal confirms.
    service->Deinitialize();
    EXPECT_EQ(journal, Journal{}) << "no part was made, started or stopped";
}

// The first three cases give no usable name and expect the first message. The last two give a name
// that leads to no source. "Tests.Click" is registered, but as a click target, and the kinds are
// kept apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossPromoServiceNoSourceTest,
    testing::Values(NoSourceCase{"NoNode", "", kNoSourceName},
                    NoSourceCase{"NoSourceName", R"({"maximumConcurrentDownloads":2})", kNoSourceName},
                    NoSourceCase{"EmptySourceName", R"({"waterfallsSource":""})", kNoSourceName},
                    NoSourceCase{"UnregisteredSource", R"({"waterfallsSource":"Tests.Missing"})", kNoSource},
                    NoSourceCase{"TargetNamedAsSource", R"({"waterfallsSource":"Tests.Click"})", kNoSource}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromoServiceTest, StartsEveryPartInOrderAndStopsThem)
{
    WriteConfig(R"({"waterfallsSource":"Tests.Source","maximumConcurrentDownloads":5})");
    // "Low" is registered before "High" on purpose, so that registry order and priority order
    // differ and the two lists below can tell them apart.
    Make({{"Low", -10, Answer::False}, {"High", 0, Answer::True}}, {{"Default", -1000, Answer::True}});
    service->Initialize();
    ASSERT_TRUE(service->IsInitialized());
    EXPECT_NE(service->WaterfallsSource(), nullptr);
    EXPECT_EQ(service->GetAssetsDownloadManager().MaximumActiveDownloads(), 5);
    // Targets start in registry order, Low before High. The source comes last, because it receives
    // the lookup and may use it at once, so the controllers must be running by then.
    EXPECT_EQ(journal, (Journal{"init Low", "init High", "init Default", "init filter", "init EmbeddedSquare",
                                "init Banner", "init Interstitial", "init Rewarded", "init source"}));

    ASSERT_TRUE(lookup);  // the source reaches each unit's controller, and nothing for another value
    EXPECT_EQ(lookup(AdUnit::Banner), &service->GetAdUnitController(AdUnit::Banner));
    EXPECT_EQ(lookup(AdUnit::Rewarded), &service->GetAdUnitController(AdUnit::Rewarded));
    // The value 4 belongs to no unit. The lookup answers null, while the service's own getters
    // throw for the same value.
    EXPECT_EQ(lookup(static_cast<AdUnit>(4)), nullptr);

    journal.clear();
    service->Deinitialize();
    EXPECT_FALSE(service->IsInitialized());
    // The source stops first, so that nothing feeds the controllers while they go down, and the
    // filter last. The impression targets now stand in priority order, High with 0 before Low with
    // -10, unlike at the start.
    EXPECT_EQ(journal, (Journal{"deinit source", "deinit High", "deinit Low", "deinit Default", "deinit EmbeddedSquare",
                                "deinit Banner", "deinit Interstitial", "deinit Rewarded", "deinit filter"}));
    EXPECT_EQ(service->GetAd(AdUnit::Banner, "default"), nullptr);
    EXPECT_EQ(engine.Log().Count(LogType::Error), 0u) << engine.Log().Dump();
}

// One part that refuses to start, with the journal expected up to that point and the journal of
// the stop that follows.
struct FailedStartCase {
    const char* name;
    std::vector<TargetBehaviour> impressions;
    std::vector<TargetBehaviour> clicks;
    Failing failing;
    Journal started;  // up to the part that failed
    Journal stopped;  // what `Deinitialize` then stops
};

class CrossPromoServiceFailedStartTest : public CrossPromoServiceTest,
                                         public testing::WithParamInterface<FailedStartCase> {};

TEST_P(CrossPromoServiceFailedStartTest, LeavesItUninitializedAndStopUndoesWhatStarted)
{
    WriteConfig(R"({"waterfallsSource":"Tests.Source"})");
    Make(GetParam().impressions, GetParam().clicks, GetParam().failing);
    // The part's exception passes through `Initialize` to the caller; it is not turned into a log
    // entry as a missing source is.
    EXPECT_THROW(service->Initialize(), std::runtime_error);
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_EQ(journal, GetParam().started);
    // Some controllers may already be running at this point, yet a half-started service hands out
    // nothing.
    EXPECT_EQ(service->GetAd(AdUnit::Banner, "default"), nullptr);
    EXPECT_FALSE(service->IsAdAvailable(AdUnit::Banner, "default"));

    journal.clear();
    service->Deinitialize();
    EXPECT_EQ(journal, GetParam().stopped);
}

// Targets, filter and controllers are stopped only if their own start succeeded, so the one that
// threw is absent from `stopped`. The source differs: its stop comes first in each case, even
// where its start was not reached. For "Controller", Interstitial throws, so only EmbeddedSquare
// and Banner are stopped, followed by the filter.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossPromoServiceFailedStartTest,
    testing::Values(
        FailedStartCase{"ImpressionTarget",
                        {{"First", 0, Answer::False}, {"Broken", -10, Answer::Throw}, {"Never", -20, Answer::False}},
                        {{"Click", 80, Answer::True}},
                        Failing::None,
                        {"init First", "init Broken"},
                        {"deinit source", "deinit First"}},
        FailedStartCase{"ClickTarget",
                        {{"Impression", 0, Answer::False}},
                        {{"Broken", 80, Answer::Throw}},
                        Failing::None,
                        {"init Impression", "init Broken"},
                        {"deinit source", "deinit Impression"}},
        FailedStartCase{"Filter",
                        {{"Impression", 0, Answer::False}},
                        {{"Click", 80, Answer::True}},
                        Failing::Filter,
                        {"init Impression", "init Click", "init filter"},
                        {"deinit source", "deinit Impression", "deinit Click"}},
        FailedStartCase{"Controller",
                        {},
                        {{"Click", 80, Answer::True}},
                        Failing::Controller,
                        {"init Click", "init filter", "init EmbeddedSquare", "init Banner", "init Interstitial"},
                        {"deinit source", "deinit Click", "deinit EmbeddedSquare", "deinit Banner", "deinit filter"}},
        FailedStartCase{"Source",
                        {{"Impression", 0, Answer::False}},
                        {},
                        Failing::Source,
                        {"init Impression", "init filter", "init EmbeddedSquare", "init Banner", "init Interstitial",
                         "init Rewarded", "init source"},
                        {"deinit source", "deinit Impression", "deinit EmbeddedSquare", "deinit Banner",
                         "deinit Interstitial", "deinit Rewarded", "deinit filter"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromoServiceTest, StartAfterAFailedOneUndoesItFirst)
{
    WriteConfig(R"({"waterfallsSource":"Tests.Source"})");
    Make({{"First", 0, Answer::False}, {"Broken", -10, Answer::Throw}}, {});
    EXPECT_THROW(service->Initialize(), std::runtime_error);
    // No `Deinitialize` is called here. The second start has to clear away the remains of the
    // first by itself.
    journal.clear();

    // The factory reads this map when it runs, so the next start makes a "Broken" that works.
    behaviours["Broken"].answer = Answer::False;
    service->Initialize();
    EXPECT_TRUE(service->IsInitialized());
    // The stop of the failed attempt comes first, then a complete start. "First" is stopped and
    // made anew, not carried over.
    EXPECT_EQ(journal,
              (Journal{"deinit source", "deinit First", "init First", "init Broken", "init filter",
                       "init EmbeddedSquare", "init Banner", "init Interstitial", "init Rewarded", "init source"}));

    journal.clear();
    service->Initialize();  // already running: nothing happens
    EXPECT_EQ(journal, Journal{});
}

/* IMPRESSIONS AND CLICKS */

TEST_F(CrossPromoServiceTest, OnlyTheHighestCapableClickTargetRuns)
{
    // "Default" is registered first but has the lower priority, -1000 against 80. "Store" is
    // therefore asked first, and since it answers true the walk ends there.
    Start({}, {{"Default", -1000, Answer::True}, {"Store", 80, Answer::True}});
    const auto outcome = Await(engine, service->ExecuteClickAsync(AdUnit::Banner, Shown("top")));
    EXPECT_FALSE(outcome.error.has_value());
    EXPECT_EQ(journal, Journal{"ask Store Banner:top"});
    // A handled click leaves no warning.
    EXPECT_TRUE(Warnings().empty()) << engine.Log().Dump();
}

TEST_F(CrossPromoServiceTest, EqualPrioritiesKeepTheRegistryOrder)
{
    // Sorted by priority this gives B and D with 5, then A and C with 0. B declines, D accepts,
    // and A and C are not asked. Had the sort not kept the order of equals, D could have come
    // before B and ended the walk without asking it.
    Start({{"A", 0, Answer::False}, {"B", 5, Answer::False}, {"C", 0, Answer::False}, {"D", 5, Answer::True}});
    service->ExecuteImpression(AdUnit::Interstitial, Shown("default"));
    engine.Step();
    // The queue is advanced before the first target is asked.
    EXPECT_EQ(journal,
              (Journal{"advance Interstitial:default", "ask B Interstitial:default", "ask D Interstitial:default"}));
}

TEST_F(CrossPromoServiceTest, FailingImpressionTargetsAreSkippedWithAWarningEach)
{
    // "Throwing" begins with a harmless answer, because a target scripted to throw would already
    // break the start.
    Start({{"Throwing", 30, Answer::False}, {"Faulting", 20, Answer::Fault}, {"Declining", 10, Answer::False}});
    // The targets were made in registry order, so index 0 is "Throwing" and index 2 is
    // "Declining".
    targets[0]->AnswerWith(Answer::Throw);
    service->ExecuteImpression(AdUnit::Rewarded, Shown("shop"));
    engine.Step();
    EXPECT_EQ(journal, (Journal{"advance Rewarded:shop", "ask Throwing Rewarded:shop", "ask Faulting Rewarded:shop",
                                "ask Declining Rewarded:shop"}));
    // A thrown error is reported by its message alone, while the error from the task also bears
    // its type name. "Declining" answers false, which is no error and gives no warning of its own;
    // the last line appears because the walk ran out of targets.
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"[cp] Error when processing impression.\nThrowing threw",
                                        "[cp] Error when processing impression.\nInvalidOperationException: "
                                        "Faulting failed",
                                        "[cp] Could not find suitable target for impression!"}));

    // Without this the warnings of the first walk would be mixed with those of the second.
    engine.Log().Clear();
    targets[2]->AnswerWith(Answer::True);
    service->ExecuteImpression(AdUnit::Rewarded, Shown("shop"));
    engine.Step();
    // The two failures are reported again, but "Declining" now accepts, so the final warning about
    // no suitable target is gone.
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"[cp] Error when processing impression.\nThrowing threw",
                                        "[cp] Error when processing impression.\nInvalidOperationException: "
                                        "Faulting failed"}));
}

TEST_F(CrossPromoServiceTest, WalkWaitsForEachTargetInTurn)
{
    Start({{"Slow", 10, Answer::Wait}, {"Next", 0, Answer::True}});
    service->ExecuteImpression(AdUnit::Banner, Shown("default"));  // returns while the first target waits
    // Compared without a step: the queue has been advanced and the first target asked inside the
    // call, and "Next" must not be asked while "Slow" is open.
    EXPECT_EQ(journal, (Journal{"advance Banner:default", "ask Slow Banner:default"}));
    ASSERT_EQ(waiting.size(), 1u);

    // False means declined, so the walk goes on to "Next". It resumes when the engine steps, not
    // inside this call.
    waiting[0].SetResult(false);
    engine.Step();
    EXPECT_EQ(journal, (Journal{"advance Banner:default", "ask Slow Banner:default", "ask Next Banner:default"}));
    EXPECT_TRUE(Warnings().empty()) << engine.Log().Dump();
}

TEST_F(CrossPromoServiceTest, EveryImpressionAdvancesItsPlacementEvenWhenNoTargetReportsIt)
{
    // No targets at all, so each walk ends at once without a taker. The queue must still move, or
    // the same creative would be shown again and again.
    Start({});
    service->ExecuteImpression(AdUnit::EmbeddedSquare, Shown("square"));
    service->ExecuteImpression(AdUnit::EmbeddedSquare, Shown("square"));
    service->ExecuteImpression(AdUnit::Banner, Shown("bottom"));
    engine.Step();
    EXPECT_EQ(journal,
              (Journal{"advance EmbeddedSquare:square", "advance EmbeddedSquare:square", "advance Banner:bottom"}));
    // Three impressions give three warnings; equal calls are not merged.
    EXPECT_EQ(Warnings(), std::vector<std::string>(3, "[cp] Could not find suitable target for impression!"));
}

TEST_F(CrossPromoServiceTest, ClickWalkEndsWithoutErrorWhenNoTargetHandlesIt)
{
    // One target fails and the other declines, so nobody handles the click. The task still ends
    // without an error, and a caller that waits for it, such as an ad about to raise `Clicked`,
    // can go on.
    Start({}, {{"Declining", 80, Answer::Fault}, {"Last", -1000, Answer::False}});
    const auto outcome = Await(engine, service->ExecuteClickAsync(AdUnit::Interstitial, Shown("default")));
    EXPECT_FALSE(outcome.error.has_value());
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"[cp] Error when processing click.\nInvalidOperationException: "
                                                    "Declining failed",
                                                    "[cp] Could not find suitable target for invoking click!"}));
}

/* ADS */

TEST_F(CrossPromoServiceTest, EmptyPlacementIsNeverAvailableAndTheControllerIsNotAsked)
{
    Start({});
    EXPECT_FALSE(service->IsAdAvailable(AdUnit::Banner, ""));
    // The controller here would say yes to any placement, so the empty journal shows that the
    // service refused before asking it.
    EXPECT_EQ(journal, Journal{});
    EXPECT_TRUE(service->IsAdAvailable(AdUnit::Banner, "top"));
    EXPECT_EQ(journal, Journal{"available Banner:top"});
}

TEST_F(CrossPromoServiceTest, DefaultPlacementComesFromTheUnitsSettings)
{
    // Three kinds of settings in one configuration: Banner names its own placement, Interstitial
    // is explicitly null and so has no settings, and EmbeddedSquare is left out and falls back to
    // "default".
    WriteConfig(R"({"waterfallsSource":"Tests.Source","bannerConfiguration":{"defaultPlacementIdentifier":"bottom"},)"
                R"("interstitialConfiguration":null})");
    Make({}, {});
    service->Initialize();
    journal.clear();
    EXPECT_NE(service->GetAd(AdUnit::Banner), nullptr);
    EXPECT_TRUE(service->IsAdAvailable(AdUnit::EmbeddedSquare));
    EXPECT_EQ(service->GetAd(AdUnit::Interstitial), nullptr);  // no settings for the unit
    EXPECT_FALSE(service->IsAdAvailable(AdUnit::Interstitial));
    // Interstitial is missing from the journal: without settings the service answers before its
    // controller is asked.
    EXPECT_EQ(journal, (Journal{"get Banner:bottom", "available EmbeddedSquare:default"}));
}

TEST_F(CrossPromoServiceTest, AdClassesMapToTheirUnit)
{
    Start({});
    EXPECT_NE(service->GetAd<RewardedTestAd>("shop"), nullptr);
    EXPECT_EQ(service->GetAd<InterstitialTestAd>(), nullptr);  // the controller handed out another class
    EXPECT_TRUE(service->IsAdAvailable<RewardedTestAd>());
    // The Interstitial controller was asked and did return an ad. The null came afterwards, when
    // that ad proved to be of another class.
    EXPECT_EQ(journal, (Journal{"get Rewarded:shop", "get Interstitial:default", "available Rewarded:default"}));

    try {
        // The cast to void discards a result that may not be ignored silently. The next line is
        // reached only if nothing was thrown.
        static_cast<void>(service->GetAd<NotAnAd>());
        ADD_FAILURE() << "a class that is no ad class must be refused";
    } catch (const Halvern::ArgumentError& error) {
        // The message carries the bare class name, without its namespace.
        EXPECT_STREQ(error.what(), "Unsupported ad type: NotAnAd");
    }
}

TEST_F(CrossPromoServiceTest, ValueOutsideTheUnitsIsOutOfRange)
{
    Start({});
    const auto unit = static_cast<AdUnit>(4);
    // Each pass makes exactly one of the three calls. The try block is inside the loop, so a throw
    // from one entry point does not keep the others from being tested.
    for (int call = 0; call < 3; ++call) {
        try {
            if (call == 0) static_cast<void>(service->GetAdUnitController(unit));
            if (call == 1) static_cast<void>(service->GetAdUnitConfiguration(unit));
            if (call == 2) static_cast<void>(service->GetAd(unit));
            ADD_FAILURE() << "call " << call << " took the value";
        } catch (const Halvern::ArgumentOutOfRangeError& error) {
            // The parameter name is compared too, so an out-of-range error about some other
            // argument does not pass as this one.
            EXPECT_EQ(error.ParamName(), "adUnit");
        }
    }
}

TEST_F(CrossPromoServiceTest, FilterDecidesWhatMayBeShown)
{
    // Both questions go to the filter of the fixture, which refuses only the first bundle
    // identifier.
    Start({});
    AdFilterArgs installed;
    installed.bundleId = "com.drosk.Installed";
    AdFilterArgs other;
    other.bundleId = "com.drosk.Tidebound";
    EXPECT_FALSE(service->CanShowAd(installed));
    EXPECT_TRUE(service->CanShowAd(other));
}

}  // namespace

namespace {

/* THE PROGRAM'S TARGETS */

struct ProgramClickCase {
    const char* name;
    int status;               // of the click address
    const char* location;     // its "Location"; null: none
    const char* alternative;  // the ad's alternative address; empty: none
    const char* opened;       // "{click}": the click address itself; null: nothing
};

// Runs clicks through the real store and default targets against a scripted server. Controllers,
// filter and source remain journalling ones, as the service needs them to start but the click does
// not depend on them.
class ProgramClickTargetsTest : public CrossPromoTests::CrossPromoTest,
                                public testing::WithParamInterface<ProgramClickCase> {
protected:
    void SetUp() override
    {
        WriteConfig(R"({"waterfallsSource":"Tests.Source"})");
        // The program's click targets alone: other tests of this binary register targets of their own.
        FactoryRegistry registry;
        // The names under which the targets are registered do not decide the order of asking; the
        // priority each target reports does.
        registry.AddClickTarget(
            "Store", [] { return std::make_shared<Halvern::CrossPromo::RedirectAndOpenStoreClickTarget>(); });
        registry.AddClickTarget("Default", [] { return std::make_shared<Halvern::CrossPromo::DefaultClickTarget>(); });
        registry.AddWaterfallsSource(kSourceName,
                                     [this] { return std::make_shared<JournalSource>(journal, false, lookup); });
        service = std::make_shared<CrossPromoService>(
            std::move(registry),
            [this](AdUnit unit, IAdUnitHost&) {
                return std::make_unique<JournalController>(Halvern::CrossPromo::AdUnitName(unit), journal, false);
            },
            std::make_unique<JournalFilter>(journal, false));
        service->Initialize();
        ASSERT_TRUE(service->IsInitialized());
    }

    Journal journal;
    AdControllerLookup lookup;
    std::shared_ptr<CrossPromoService> service;
};

TEST_P(ProgramClickTargetsTest, ClickOpensOnlyWhatMayBeOpened)
{
    // The script answers on the path alone, while the ad's address also has a query,
    // "/click?ad=7".
    Servers::HttpReply reply = Servers::HttpReply::Text(GetParam().status, "click");
    // Cases without a redirect send no "Location" header at all, which is not the same as an empty
    // one.
    if (GetParam().location != nullptr) reply.headers.emplace_back("Location", GetParam().location);
    server.Script("/click", reply);
    DisplayedAdInfo info = Ad("/click?ad=7", "", GetParam().alternative);

    const auto outcome = Await(engine, service->ExecuteClickAsync(AdUnit::Banner, info));
    // A value is present when the walk has finished, which must hold even when nothing was opened.
    EXPECT_TRUE(outcome.value.has_value());
    std::vector<std::string> opened;
    if (GetParam().opened != nullptr) {
        // The full click address exists only once `Ad` has built it, so the table uses a mark that
        // is replaced here.
        opened.push_back(std::string(GetParam().opened) == "{click}" ? info.clickTrackingUrl : GetParam().opened);
    }
    // The whole list is compared, so an extra address opened besides the expected one fails the
    // test too.
    EXPECT_EQ(engine.Urls().Urls(), opened);
    // The store target's one step, or the default target's count; a refused alternative counts nothing.
    EXPECT_EQ(server.RequestsTo("/click").size(), GetParam().opened != nullptr ? 1u : 0u);
    for (const std::string& url : engine.Urls().Urls()) {
        // `rfind` with position 0 gives 0 only if the text begins with the prefix, so each check
        // says that no opened address starts with that scheme.
        EXPECT_NE(url.rfind("intent:", 0), 0u);
        EXPECT_NE(url.rfind("javascript:", 0), 0u);
        EXPECT_NE(url.rfind("file:", 0), 0u);
    }
}

// A store page is turned into its "market:" form. An "intent:" redirect is not followed, and the
// click address is opened in its place. In the look-alike case the host merely begins with the
// store's name, so it is opened as an ordinary web page and not rewritten. An alternative address
// is opened by the default target, unless it is a script: then nothing is opened and no request is
// sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramClickTargetsTest,
    testing::Values(ProgramClickCase{"StorePage", 302, "https://play.google.com/store/apps/details?id=pkg", "",
                                     "market://details?id=pkg"},
                    ProgramClickCase{"IntentFallsToTheClickAddress", 302,
                                     "intent://details?id=pkg#Intent;scheme=market;end", "", "{click}"},
                    ProgramClickCase{"LookAlikeHostIsAWebPage", 302,
                                     "https://play.google.com.evil.example/details?id=pkg", "",
                                     "https://play.google.com.evil.example/details?id=pkg"},
                    ProgramClickCase{"AlternativeGoesToTheDefaultTarget", 200, nullptr, "https://tidebound.example/get",
                                     "https://tidebound.example/get"},
                    ProgramClickCase{"ScriptAlternativeOpensNothing", 200, nullptr, "javascript:alert(1)", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

/* THE INSTALLED-APP FILTER */

struct InstalledCase {
    const char* name;
    // Makes the package query fail, so that the filter cannot learn whether the app is installed.
    bool queryFails;
    const char* served;  // the promoted app of the first ad served
    std::size_t installedDownloads;
};

// Joins the real controllers with the real installed-app filter; only the device's package list,
// the assets service and the source are test doubles. The filter is thereby checked at both places
// where it matters, before a download and before an ad is handed out.
class CrossPromoServiceInstalledAppTest : public CrossPromoTests::CrossPromoTest,
                                          public testing::WithParamInterface<InstalledCase> {
protected:
    static constexpr const char* kInstalledVideo = "https://cdn.test/installed.mp4";
    static constexpr const char* kOtherVideo = "https://cdn.test/tidebound.mp4";

    CrossPromoServiceInstalledAppTest()
    {
        packages->Install("com.drosk.Installed");
        // The fake replaces the package manager that is shared by the process, and it is in place
        // before the filter is created.
        Device::Android::PackageManager::Set(packages);
        // Both files are cached, so the filter's decision alone, and not an unfinished download,
        // settles which ad can be served.
        assets->MarkCached(kInstalledVideo);
        assets->MarkCached(kOtherVideo);
        // With two ads in advance the controller wants both creatives at once. A missing request
        // for the installed app's video is then the filter's doing and not a matter of its turn.
        WriteConfig(
            R"({"waterfallsSource":"Tests.Source","embeddedSquareConfiguration":{"adsDownloadedInAdvance":2}})");
        FactoryRegistry registry;
        registry.AddWaterfallsSource(kSourceName,
                                     [this] { return std::make_shared<JournalSource>(journal, false, lookup); });
        service = std::make_shared<CrossPromoService>(
            std::move(registry),
            [](AdUnit unit, IAdUnitHost& host) {
                return std::make_unique<Halvern::CrossPromo::BasicAdUnitController>(unit, host);
            },
            std::make_unique<Halvern::CrossPromo::LocalAdFilter>(), [assets = assets] { return assets; });
    }

    std::string Served()
    {
        auto ad = std::dynamic_pointer_cast<Halvern::CrossPromo::BasicAd>(service->GetAd(AdUnit::EmbeddedSquare));
        // The placeholder text makes a failed comparison readable when no ad came back.
        return ad ? ad->Info().promotedAppId : "(none)";
    }

    std::shared_ptr<Device::Android::FakePackageManager> packages =
        std::make_shared<Device::Android::FakePackageManager>();
    std::shared_ptr<CrossPromoTests::FakeAssetsService> assets = std::make_shared<CrossPromoTests::FakeAssetsService>();
    Journal journal;
    AdControllerLookup lookup;
    std::shared_ptr<CrossPromoService> service;
};

TEST_P(CrossPromoServiceInstalledAppTest, InstalledAppIsNeitherPrefetchedNorServed)
{
    // Set before the start, so that the first question of the filter already meets the failure,
    // whenever it is asked.
    packages->SetFailing(GetParam().queryFails);
    service->Initialize();
    ASSERT_TRUE(lookup);
    // The test plays the source: it takes the lookup stored during `Initialize` and hands the
    // entries to the controller. The installed app stands first, so it would be served if it were
    // not filtered.
    lookup(AdUnit::EmbeddedSquare)
        ->SetWaterfallsData({CrossPromoTests::Entry("com.drosk.Installed", kInstalledVideo),
                             CrossPromoTests::Entry("com.drosk.Tidebound", kOtherVideo)});
    EXPECT_EQ(assets->AskedCount(kInstalledVideo), GetParam().installedDownloads);
    EXPECT_EQ(assets->AskedCount(kOtherVideo), 1u);
    EXPECT_EQ(Served(), GetParam().served);
    // Shows that the package manager was really asked. Otherwise the failing case could pass with
    // a filter that never looks.
    EXPECT_FALSE(packages->Queries().empty());
}

// An installed app is skipped without a download and the next entry is served. When the query
// throws, the app counts as not installed: its video is fetched once and it keeps its place at the
// front.
INSTANTIATE_TEST_SUITE_P(Cases, CrossPromoServiceInstalledAppTest,
                         testing::Values(InstalledCase{"Installed", false, "com.drosk.Tidebound", 0},
                                         InstalledCase{"QueryThrows", true, "com.drosk.Installed", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
