/*
 * Drives the consent service from configuration to stored result, with scripted views and a
 * counting store in place of real ones. Start writes a config and initializes the service; an
 * asking then puts entries into Script::showings, the test answers them, and the effects appear in
 * changes, Script::writes and Script::saves. Follow-up steps run inside the call that completes a
 * showing, so the tests assert right after it without pumping a loop. Script is static and is
 * reset by each ConsentLaunch, so anything scripted must be set after the launch is made.
 */
#include "framework/services/privacy/ConsentService.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "tests/framework/services/privacy/ConsentTestSupport.h"

namespace {

using ConsentTests::ConsentLaunch;
using ConsentTests::ConsentNode;
using ConsentTests::Script;
using Engine::LogType;
using Halvern::Privacy::ConsentService;
using Halvern::Privacy::ConsentState;
using Halvern::Privacy::ConsentStatus;
using Halvern::Privacy::ConsentType;
using Halvern::Privacy::ConsentViewResult;
using Halvern::Tasks::Task;

using Changes = std::vector<std::pair<ConsentType, ConsentStatus>>;

// The consentType number is a bitmask: 23 is 1 + 2 + 4 + 16, which covers the privacy policy,
// analytics, profiling and over-16 types. The missing 8 is the advertising identifier, which
// kAdIdRow configures, so the two rows never overlap.
constexpr const char* kPolicyRow =
    R"({"consentType":23,"consentViewTypeName":"ConsentTests.PolicyView","askForConsentAutomatically":false})";
constexpr const char* kAdIdRow =
    R"({"consentType":8,"consentViewTypeName":"ConsentTests.AdIdView","askForConsentAutomatically":false})";

// Builds masks that have no enumerator of their own, such as 3 for the privacy policy and
// analytics together.
constexpr ConsentType Types(int value)
{
    return static_cast<ConsentType>(value);
}

// A consent service made and started by hand over a test configuration: its controller finds no
// advertising-identifier service, so the counting store alone decides when askings may start.
class ConsentServiceTest : public testing::Test {
protected:
    void Start(const std::string& consentNode)
    {
        // The launch comes first because it registers the types and writes the config that the
        // service needs. The handler is connected before Initialize so that changes made during
        // the start would be recorded too. A test that must script the store before Initialize
        // cannot use this helper and repeats the steps by hand.
        launch = std::make_unique<ConsentLaunch>(consentNode);
        service = std::make_shared<ConsentService>();
        service->ConsentStatusChanged().Connect(
            [this](ConsentType type, ConsentStatus status) { changes.emplace_back(type, status); });
        service->Initialize();
    }

    [[nodiscard]] bool Logged(LogType type, const std::string& text) const
    {
        return launch->Engine().Log().Contains(type, text);
    }

    // Declared before the service, so it is destroyed after it: the fixture lets go of the service
    // while the engine and the script still exist.
    std::unique_ptr<ConsentLaunch> launch;
    std::shared_ptr<ConsentService> service;
    Changes changes;
};

TEST_F(ConsentServiceTest, BitmaskReadsWarnAndAskingForNoneShowsNothing)
{
    Start(ConsentNode(kPolicyRow));
    const std::string warning =
        "ConsentService GetConsentStatus invalid 'consentType'. GetConsentStatus method does not support "
        "'consentType' parameter in form of bitmask.";
    for (ConsentType type : {ConsentType::None, ConsentType::All, Types(3)}) {
        // Clearing in each round lets the comparison below demand exactly one warning per read,
        // not just some warning among those of earlier rounds.
        launch->Engine().Log().Clear();
        EXPECT_EQ(service->GetConsentStatus(type), ConsentStatus::Unknown);
        EXPECT_EQ(launch->Engine().Log().Messages(LogType::Warning), std::vector<std::string>{warning})
            << Halvern::Privacy::ToString(type);
    }

    // Asking for no type is a success with an empty state list, completed at once, and not an
    // error. It touches neither the views nor the store.
    Task<ConsentViewResult> asked = service->AskForConsentAsync(ConsentType::None);
    ASSERT_TRUE(asked.IsCompleted());
    EXPECT_FALSE(asked.Result().Error());
    EXPECT_EQ(asked.Result().ConsentsStates(), std::vector<ConsentState>{});
    EXPECT_TRUE(Script::showings.empty());
    EXPECT_EQ(Script::saves, 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ConsentServiceTest, AServiceStoppedWhileAViewIsShowingLetsTheViewGo)
{
    Start(ConsentNode(kPolicyRow));
    // Makes the view keep a reference to its own pending showing, which sets up the ownership loop
    // this test is about.
    Script::viewsHoldTheirShowing = true;
    {
        // The inner scope drops the test's task handle before the service is stopped, so that the
        // handle cannot be what keeps the view alive or lets it go.
        Task<ConsentViewResult> asked = service->AskForConsentAsync(ConsentType::Analytics);
        ASSERT_EQ(Script::showings.size(), 1u);
        EXPECT_FALSE(asked.IsCompleted());
    }
    Script::showings.clear();  // only the view holds its pending showing now
    ASSERT_EQ(Script::liveViews, 1);
    // Releases the fixture's reference while the showing is still unanswered, so the view has to
    // be freed without its task ever completing.
    service.reset();
    EXPECT_EQ(Script::liveViews, 0);  // no cycle of view, showing and steps survives the service
}

TEST_F(ConsentServiceTest, AViewShowsEveryTypeConfiguredForItAndOneCloseAppliesThemAll)
{
    Start(ConsentNode(kPolicyRow));
    // Stored before the asking, so the snapshot handed to the view already carries Denied for this
    // type, while the three types without an entry read as Unknown.
    Script::stored[ConsentType::Profiling] = ConsentStatus::Denied;
    // Asks for analytics alone, mask 2, yet the view receives all four types of its row, mask 23.
    Task<ConsentViewResult> asked = service->AskForConsentAsync(ConsentType::Analytics);
    ASSERT_EQ(Script::showings.size(), 1u);
    EXPECT_EQ(Script::showings[0]->states,
              (std::vector<ConsentState>{{ConsentType::PrivacyPolicy, ConsentStatus::Unknown},
                                         {ConsentType::Analytics, ConsentStatus::Unknown},
                                         {ConsentType::Profiling, ConsentStatus::Denied},
                                         {ConsentType::Over16YearsOld, ConsentStatus::Unknown}}));
    EXPECT_TRUE(Logged(LogType::Log,
                       "ConsentService AskForConsentAsync for type PrivacyPolicy, Analytics, Profiling, "
                       "Over16YearsOld using view PolicyView."));

    // One answer covers the four states. Each differs from its snapshot value, three from Unknown
    // and profiling from Denied, so four changes are announced but the store is saved once.
    Script::showings[0]->Answer(ConsentStatus::Granted);
    ASSERT_TRUE(asked.IsCompleted());
    EXPECT_EQ(changes, (Changes{{ConsentType::PrivacyPolicy, ConsentStatus::Granted},
                                {ConsentType::Analytics, ConsentStatus::Granted},
                                {ConsentType::Profiling, ConsentStatus::Granted},
                                {ConsentType::Over16YearsOld, ConsentStatus::Granted}}));
    EXPECT_EQ(Script::saves, 1);
    EXPECT_EQ(service->GetConsentStatus(ConsentType::Profiling), ConsentStatus::Granted);
    EXPECT_EQ(asked.Result().ConsentsStates()->size(), 4u);
    EXPECT_TRUE(Logged(LogType::Log,
                       "ConsentService ApplyConsentStatusChange consent type 'Profiling' status changed "
                       "from 'Denied' to 'Granted'."));
    EXPECT_EQ(Script::liveViews, 0);  // the service kept no view once the showing completed
}

// The parameter chooses the row order: true puts the advertising-identifier row first, false the
// policy row. The expectations are the same for both.
class ConsentServiceRowOrderTest : public ConsentServiceTest, public testing::WithParamInterface<bool> {};

TEST_P(ConsentServiceRowOrderTest, ThePrivacyPolicyViewComesFirstWhateverTheRowOrder)
{
    const std::string rows =
        GetParam() ? std::string(kAdIdRow) + "," + kPolicyRow : std::string(kPolicyRow) + "," + kAdIdRow;
    Start(ConsentNode(rows));
    // The mask is 1 + 8, so one type from each row is requested. The first view widens its part to
    // the four types of its row, which is why the final result holds 4 + 1 = 5 states.
    Task<ConsentViewResult> asked =
        service->AskForConsentAsync(ConsentType::PrivacyPolicy | ConsentType::AdvertisingIdentifier);
    ASSERT_EQ(Script::showings.size(), 1u);
    EXPECT_EQ(Script::showings[0]->view, "PolicyView");
    // The second view appears only after this answer; until then a single showing is pending.
    Script::showings[0]->Answer(ConsentStatus::Granted);
    ASSERT_EQ(Script::showings.size(), 2u);
    EXPECT_EQ(Script::showings[1]->view, "AdIdView");
    EXPECT_TRUE(changes.empty());  // nothing is applied before every view has answered
    Script::showings[1]->Answer(ConsentStatus::Denied);
    ASSERT_TRUE(asked.IsCompleted());
    EXPECT_EQ(asked.Result().ConsentsStates()->size(), 5u);
    // The identifier comes last because its view answered last; the four types of the policy view
    // are announced before it.
    EXPECT_EQ(changes.back(), std::make_pair(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied));
    EXPECT_EQ(Script::saves, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ConsentServiceRowOrderTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "AdIdRowFirst" : "PolicyRowFirst"; });

TEST_F(ConsentServiceTest, AnErrorOfTheFirstViewAppliesNothingAndShowsNoFurtherView)
{
    Start(ConsentNode(std::string(kPolicyRow) + "," + kAdIdRow));
    // The mask reaches both rows, so a second view would be due after the first one if that had
    // succeeded.
    Task<ConsentViewResult> asked = service->AskForConsentAsync(ConsentType::All);
    ASSERT_EQ(Script::showings.size(), 1u);
    // Completes the source directly because Answer takes a status, while this showing has to end
    // with an error. The error text passes unchanged into the result of the whole asking.
    Script::showings[0]->source.SetResult(ConsentViewResult::FromError("closed by the user"));
    ASSERT_TRUE(asked.IsCompleted());
    EXPECT_EQ(asked.Result().Error(), std::optional<std::string>("closed by the user"));
    EXPECT_EQ(Script::showings.size(), 1u);
    EXPECT_TRUE(Script::writes.empty());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Script::saves, 0);
}

TEST_F(ConsentServiceTest, UnsupportedTypesFailAtOnceWithTheExactError)
{
    Start(ConsentNode(kPolicyRow));
    // The mask is 2 + 8 = 10 and the configuration supports 23. Analytics alone would be fine, but
    // the unsupported 8 fails the asking as a whole, and no view is shown for the supported part
    // either.
    Task<ConsentViewResult> asked = service->AskForConsentAsync(ConsentType::Analytics | Types(8));
    ASSERT_TRUE(asked.IsCompleted());
    EXPECT_EQ(asked.Result().Error(),
              std::optional<std::string>("Unable to ask for consent. Unsupported consent type."));
    // The log names just the missing type, not the full request, next to the supported ones.
    EXPECT_TRUE(Logged(LogType::Error,
                       "ConsentService AskForConsentAsync unable to ask for consent of type 'AdvertisingIdentifier'. "
                       "Supported consent types are 'PrivacyPolicy, Analytics, Profiling, Over16YearsOld'. Configure "
                       "consent views for missing types in 'ConsentConfigNode'."));
    EXPECT_TRUE(Script::showings.empty());
}

TEST_F(ConsentServiceTest, AViewThatCannotAskForItsConfiguredTypesIsRefused)
{
    // The row assigns mask 3, that is 1 + 2, to a view that cannot handle the 2. The conflict is
    // reported when consent is asked for, and the message names only the part the view lacks.
    Start(ConsentNode(R"({"consentType":3,"consentViewTypeName":"ConsentTests.NarrowView"})"));
    Task<ConsentViewResult> asked = service->AskForConsentAsync(ConsentType::Analytics);
    ASSERT_TRUE(asked.IsCompleted());
    EXPECT_EQ(asked.Result().Error(),
              std::optional<std::string>("Configuration error. Invalid consent type for view."));
    EXPECT_TRUE(Logged(LogType::Error,
                       "ConsentService AskForConsentAsync 'NarrowView' does not support consent types "
                       "'Analytics'. Asking for consent type 'Analytics' failed. Fix configuration "
                       "in 'ConsentConfigNode'."));
    EXPECT_TRUE(Script::showings.empty());
}

TEST_F(ConsentServiceTest, AskingsRunOneAtATimeAndEachSnapshotHoldsTheEarlierResults)
{
    Start(ConsentNode(kPolicyRow));
    Task<ConsentViewResult> first = service->AskForConsentAsync(ConsentType::PrivacyPolicy);
    // This call returns a pending task at once. Its snapshot is not taken yet, which is what lets
    // it see the result of the first asking below.
    Task<ConsentViewResult> second = service->AskForConsentAsync(ConsentType::Analytics);
    ASSERT_EQ(Script::showings.size(), 1u);  // the second waits for the first

    // Copies the snapshot and changes entry 0 only. The other three states go back as Unknown,
    // equal to what they were, so they do not count as changes.
    std::vector<ConsentState> answer = Script::showings[0]->states;
    answer[0].consentStatus = ConsentStatus::Granted;  // only the privacy policy
    Script::showings[0]->source.SetResult(ConsentViewResult::FromStates(answer));
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_EQ(Script::showings.size(), 2u);
    EXPECT_EQ(Script::showings[1]->states[0], (ConsentState{ConsentType::PrivacyPolicy, ConsentStatus::Granted}));

    // The second answer changes only what differs from its own snapshot: no second announcement of the policy.
    Script::showings[1]->Answer(ConsentStatus::Granted);
    // The second snapshot already held Granted for the policy, so the same status in the answer is
    // no change. The other three types went from Unknown to Granted.
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(
        std::count(changes.begin(), changes.end(), std::make_pair(ConsentType::PrivacyPolicy, ConsentStatus::Granted)),
        1);
    // One save for each of the two askings, since both changed something.
    EXPECT_EQ(Script::saves, 2);
}

TEST_F(ConsentServiceTest, AThrowingViewFailsItsAskingAndReleasesTheQueue)
{
    // Two rows with the single types 1 and 2 send the two askings to different views, so the first
    // can fail while the second has a working view.
    Start(ConsentNode(R"({"consentType":1,"consentViewTypeName":"ConsentTests.ThrowingView"},)" +
                      std::string(R"({"consentType":2,"consentViewTypeName":"ConsentTests.PolicyView"})")));
    Task<ConsentViewResult> thrown = service->AskForConsentAsync(ConsentType::PrivacyPolicy);
    Task<ConsentViewResult> next = service->AskForConsentAsync(ConsentType::Analytics);
    // The view throws from inside Show, yet the exception does not escape AskForConsentAsync. It
    // is kept in the task and thrown again when the result is read.
    ASSERT_TRUE(thrown.IsFaulted());
    EXPECT_THROW((void)thrown.Result(), std::runtime_error);
    ASSERT_EQ(Script::showings.size(), 1u);  // the next asking went ahead
    Script::showings[0]->Answer(ConsentStatus::Denied);
    EXPECT_TRUE(next.IsCompleted());
    // The second row covers analytics alone, so one state was shown and one was written. The
    // failed asking left no write behind.
    EXPECT_EQ(Script::writes, (Changes{{ConsentType::Analytics, ConsentStatus::Denied}}));
}

TEST_F(ConsentServiceTest, AskingsWaitForTheStoreAndTakeTheirSnapshotThen)
{
    launch = std::make_unique<ConsentLaunch>(ConsentNode(kPolicyRow));
    // Has to stand between the launch, whose constructor resets the script, and Initialize, after
    // which the service waits on the store. That is why Start is not used here.
    Script::storeReady.emplace();
    service = std::make_shared<ConsentService>();
    service->Initialize();
    Task<ConsentViewResult> asked = service->AskForConsentAsync(ConsentType::PrivacyPolicy);
    EXPECT_TRUE(Script::showings.empty());
    Script::stored[ConsentType::PrivacyPolicy] = ConsentStatus::Granted;  // read while the store got ready
    // Releases the waiting asking. The status stored after the call but before this line reaches
    // the view, so the snapshot is taken when the store is ready and not when consent is
    // requested.
    Script::storeReady->SetResult();
    ASSERT_EQ(Script::showings.size(), 1u);
    EXPECT_EQ(Script::showings[0]->states[0].consentStatus, ConsentStatus::Granted);
}

TEST_F(ConsentServiceTest, ManagementShowsAllFiveTypesAndAppliesItsResult)
{
    // The second argument names the management view, which is configured apart from the rows.
    Start(ConsentNode(kPolicyRow, "ConsentTests.PolicyView"));
    Task<ConsentViewResult> managed = service->OpenConsentManagementAsync();
    ASSERT_EQ(Script::showings.size(), 1u);
    // The advertising identifier is included although the single row, mask 23, leaves it out:
    // management does not limit itself to the configured types.
    EXPECT_EQ(Script::showings[0]->states.size(), 5u);  // the view's supported types are not checked here
    Script::showings[0]->Answer(ConsentStatus::Denied);
    ASSERT_TRUE(managed.IsCompleted());
    // The five types start as Unknown and become Denied, so each one is announced, with a single
    // save at the end.
    EXPECT_EQ(changes.size(), 5u);
    EXPECT_EQ(Script::saves, 1);
}

TEST_F(ConsentServiceTest, AStateOfACombinedTypeIsSkippedWithAWarning)
{
    Start(ConsentNode(kPolicyRow, "ConsentTests.PolicyView"));
    Task<ConsentViewResult> managed = service->OpenConsentManagementAsync();
    ASSERT_EQ(Script::showings.size(), 1u);
    // The result mixes the combined mask 3 with a single type. The combined state is dropped with
    // a warning and the valid one after it is still applied, so one bad entry does not spoil the
    // rest.
    Script::showings[0]->source.SetResult(ConsentViewResult::FromStates(
        {{Types(3), ConsentStatus::Granted}, {ConsentType::Profiling, ConsentStatus::Granted}}));
    EXPECT_EQ(changes, (Changes{{ConsentType::Profiling, ConsentStatus::Granted}}));
    EXPECT_EQ(Script::writes, (Changes{{ConsentType::Profiling, ConsentStatus::Granted}}));
    EXPECT_TRUE(Logged(LogType::Warning,
                       "ConsentService ApplyConsentStatusChange skipped a state of consent type "
                       "'PrivacyPolicy, Analytics': only single consent types can be applied."));
}

TEST_F(ConsentServiceTest, SetConsentStatusWritesEachSingleTypeWithoutAnEvent)
{
    Start(ConsentNode(kPolicyRow));
    // The setter does accept a mask, unlike the status read: 1 + 2 is split into two writes. It
    // neither announces the change nor saves the store, in contrast to an answered view.
    service->SetConsentStatus(ConsentType::PrivacyPolicy | ConsentType::Analytics, ConsentStatus::Denied);
    EXPECT_EQ(Script::writes, (Changes{{ConsentType::PrivacyPolicy, ConsentStatus::Denied},
                                       {ConsentType::Analytics, ConsentStatus::Denied}}));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Script::saves, 0);
}

TEST_F(ConsentServiceTest, UnknownViewNamesAreLoggedAndLeaveTheirTypesUnsupported)
{
    // A name that cannot be resolved removes just its own row. The type 8 stays unsupported while
    // the policy row keeps working, hence the 23 below.
    Start(ConsentNode(std::string(kPolicyRow) + R"(,{"consentType":8,"consentViewTypeName":"Nowhere.View"})"));
    EXPECT_TRUE(Logged(LogType::Error,
                       "ConsentService consent view type 'Nowhere.View' not found. Check "
                       "'ConsentConfigNode'."));
    EXPECT_EQ(service->SupportedConsentTypes(), Types(23));
}

TEST_F(ConsentServiceTest, WithoutTheNodeTheServiceStartsAndAnswersNeutrally)
{
    // An empty node makes the launch leave the consent section out of the config. Initialization
    // still finishes, with an error in the log.
    Start("");
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_TRUE(Logged(LogType::Error,
                       "'ConsentConfigNode' is not set up. This is required for ConsentService to "
                       "work."));
    // Without the node this write has no effect that a read could see: the status below is still
    // Unknown.
    service->SetConsentStatus(ConsentType::Analytics, ConsentStatus::Granted);
    EXPECT_EQ(service->GetConsentStatus(ConsentType::Analytics), ConsentStatus::Unknown);

    // Asking for no type succeeds even here, while asking for analytics fails because no type is
    // supported.
    Task<ConsentViewResult> none = service->AskForConsentAsync(ConsentType::None);
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_EQ(none.Result().ConsentsStates(), std::vector<ConsentState>{});
    EXPECT_EQ(service->AskForConsentAsync(ConsentType::Analytics).Result().Error(),
              std::optional<std::string>("Unable to ask for consent. Unsupported consent type."));
    EXPECT_EQ(service->OpenConsentManagementAsync().Result().Error(),
              std::optional<std::string>("Configuration consent view is not configured."));
}

// The automatic asking at start, by the rows of the node and what the store already holds.
struct AutomaticCase {
    const char* name;
    std::string node;
    std::map<ConsentType, ConsentStatus> stored;
    // Views expected directly after Initialize, in order of showing. No showing is answered, so an
    // asking that needs two views gets no further than its first.
    std::vector<std::string> shownViews;
    std::string askedError;  // the support error the asking logs, or empty
};

class ConsentServiceAutomaticTest : public ConsentServiceTest, public testing::WithParamInterface<AutomaticCase> {};

TEST_P(ConsentServiceAutomaticTest, AsksOnlyForTheUnknownAutomaticTypes)
{
    // The launch constructor resets the script, so the stored statuses are set after it, and
    // before Initialize, because the automatic asking runs during the start and reads them.
    launch = std::make_unique<ConsentLaunch>(GetParam().node);
    Script::stored = GetParam().stored;
    service = std::make_shared<ConsentService>();
    service->Initialize();
    std::vector<std::string> shown;
    for (const auto& showing : Script::showings)
        shown.push_back(showing->view);
    EXPECT_EQ(shown, GetParam().shownViews);
    // Expected in every case, including those where no type is left to ask for.
    EXPECT_TRUE(launch->Engine().Log().Contains(LogType::Log, "ConsentService AskForConsentAutomatically"));
    if (!GetParam().askedError.empty()) EXPECT_TRUE(Logged(LogType::Error, GetParam().askedError));
}

// The same masks and views as the rows at the top, with the automatic flag switched on.
const std::string kAutoPolicy =
    R"({"consentType":23,"consentViewTypeName":"ConsentTests.PolicyView","askForConsentAutomatically":true})";
const std::string kAutoAdId =
    R"({"consentType":8,"consentViewTypeName":"ConsentTests.AdIdView","askForConsentAutomatically":true})";
// The store's advertising-identifier entry is never read: without that service the type stays unknown.
const std::map<ConsentType, ConsentStatus> kAllKnown = {{ConsentType::PrivacyPolicy, ConsentStatus::Granted},
                                                        {ConsentType::Analytics, ConsentStatus::Granted},
                                                        {ConsentType::Profiling, ConsentStatus::Denied},
                                                        {ConsentType::AdvertisingIdentifier, ConsentStatus::Granted},
                                                        {ConsentType::Over16YearsOld, ConsentStatus::Granted}};

// In the first case both rows are due, but the policy view stays unanswered, so the identifier
// view is not reached. In the third the four policy types are known and just the 8 remains, which
// leads straight to its view. In the last there is no row list, so the asking takes the types that
// are still unknown, all except profiling: 1 + 2 + 8 + 16 = 27. None of them is supported, so an
// error is logged and no view appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentServiceAutomaticTest,
    testing::Values(
        AutomaticCase{"UnknownTypesOfBothRows", ConsentNode(kAutoPolicy + "," + kAutoAdId), {}, {"PolicyView"}, ""},
        AutomaticCase{"AllKnownShowsNothing", ConsentNode(kAutoPolicy), kAllKnown, {}, ""},
        AutomaticCase{"OnlyTheUnknownRow",
                      ConsentNode(kAutoPolicy + "," + kAutoAdId),
                      {{ConsentType::PrivacyPolicy, ConsentStatus::Granted},
                       {ConsentType::Analytics, ConsentStatus::Granted},
                       {ConsentType::Profiling, ConsentStatus::Granted},
                       {ConsentType::Over16YearsOld, ConsentStatus::Granted}},
                      {"AdIdView"},
                      ""},
        AutomaticCase{"NoAutomaticRowAsksNothing", ConsentNode(std::string(kPolicyRow) + "," + kAdIdRow), {}, {}, ""},
        AutomaticCase{"AnAutomaticRowWithoutAViewAddsNothing",
                      ConsentNode(std::string(kPolicyRow) +
                                  R"(,{"consentType":8,"consentViewTypeName":"","askForConsentAutomatically":true})"),
                      {},
                      {},
                      ""},
        AutomaticCase{"NoRowListAsksForEveryUnknownType",
                      R"({"consentStatusDataTypeName":"ConsentTests.CountingStore"})",
                      {{ConsentType::Profiling, ConsentStatus::Granted}},
                      {},
                      "ConsentService AskForConsentAsync unable to ask for consent of type 'PrivacyPolicy, Analytics, "
                      "AdvertisingIdentifier, Over16YearsOld'. Supported consent types are 'None'. Configure consent "
                      "views for missing types in 'ConsentConfigNode'."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
