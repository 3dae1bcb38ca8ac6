/*
 * Turns configuration rows into view classes with their consent types, and runs askings through a
 * queue so that one is in progress at a time. An asking waits for the status controller, takes a
 * snapshot of the statuses, shows the views concerned in priority order, and applies the collected
 * answers only after the last view succeeded. The state sits in a shared object that callbacks
 * hold weakly, so a pending step does not keep it alive and can tell when the service is gone.
 * Before `OnInitialize` no type is supported, and asking for one ends with an error result.
 */
#include "framework/services/privacy/ConsentService.h"

#include <algorithm>
#include <array>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Connection.h"
#include "framework/core/Core.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Exception.h"
#include "framework/core/Log.h"
#include "framework/core/config/Config.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeOf.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "framework/services/privacy/IConsentView.h"
#include "framework/services/privacy/configuration/ConsentConfigNode.h"
#include "framework/services/privacy/data/ConsentStatusController.h"

namespace Halvern::Privacy {

namespace {

using Result = ConsentViewResult;
using ResultTask = Tasks::Task<ConsentViewResult>;
using Statuses = std::map<ConsentType, ConsentStatus>;

constexpr const char* kService = "ConsentService";
constexpr const char* kAsk = "AskForConsentAsync";
constexpr const char* kNode = "ConsentConfigNode";
// This text and the next two reach the caller as the error of the result; they are not exceptions.
constexpr const char* kUnsupported = "Unable to ask for consent. Unsupported consent type.";
constexpr const char* kInvalidViewType = "Configuration error. Invalid consent type for view.";
constexpr const char* kNoManagementView = "Configuration consent view is not configured.";

// The order in which views ask: the advertising identifier last, after the age question.
constexpr std::array<ConsentType, 5> kConsentPriority = {ConsentType::PrivacyPolicy, ConsentType::Analytics,
                                                         ConsentType::Profiling, ConsentType::Over16YearsOld,
                                                         ConsentType::AdvertisingIdentifier};

// A mask ranks by its first match in the priority list: Analytics together with
// AdvertisingIdentifier gives 1, not 4. A mask that matches no entry gets the largest int and
// sorts last.
int PriorityIndex(ConsentType consentType)
{
    for (std::size_t i = 0; i < kConsentPriority.size(); ++i) {
        if (Overlaps(kConsentPriority[i], consentType)) return static_cast<int>(i);
    }
    return std::numeric_limits<int>::max();
}

// `at` throws for a type the map lacks, so `statuses` must hold an entry for each single type in
// the mask; `CurrentStatuses` fills them all.
std::vector<ConsentState> StatesOf(ConsentType consentType, const Statuses& statuses)
{
    std::vector<ConsentState> states;
    for (ConsentType single : kSingleConsentTypes) {
        if (Overlaps(consentType, single)) states.push_back({single, statuses.at(single)});
    }
    return states;
}

}  // namespace

namespace internal {

// A view class found by name, with the union of the types of every row that names it.
struct ConsentViewInfo {
    const TypeInfo* viewType = nullptr;
    // Stays `None` for a class that is named only as the management view.
    ConsentType consentType = ConsentType::None;
};

// Held by a shared pointer in the service, so that callbacks can keep a weak one and notice when
// the service has been destroyed.
struct ConsentServiceState {
    ::Engine::Event<ConsentType, ConsentStatus> consentStatusChanged;

    std::shared_ptr<Configuration::ConsentConfigNode> node;
    // Null until a start finds the configuration. A stop leaves it in place, so statuses can still
    // be read afterwards.
    std::unique_ptr<Data::ConsentStatusController> controller;
    ::Engine::ScopedConnection controllerStatusChanged;
    std::vector<std::shared_ptr<ConsentViewInfo>> viewInfos;  // in priority order
    std::shared_ptr<ConsentViewInfo> managementViewInfo;
    // Union of the types of the rows whose view class was found; `Ask` refuses a request that goes
    // beyond it.
    ConsentType supportedConsentTypes = ConsentType::None;

    // Askings wait here for the one in progress; each runs its steps and completes its caller's task.
    struct PendingAsking {
        // Called when the asking's turn comes, not when it is queued, so it sees the state as
        // earlier askings left it.
        std::function<ResultTask()> run;
        Tasks::TaskCompletionSource<ConsentViewResult> source;
    };
    std::deque<PendingAsking> askings;
    // Stays set for as long as the asking's task is pending, which can be long after `Drain` has
    // returned; `draining` covers only the call itself.
    bool asking = false;    // an asking runs
    bool draining = false;  // `Drain` is on the stack

    // The views on display. A view's pending showing holds the steps that follow it, so a step holding its view
    // would make a cycle that outlives the service when it stops mid-showing; the service holds them instead.
    std::vector<std::shared_ptr<IConsentView>> showingViews;

    // Dropping the entry may destroy the view. The pointer is only compared, so an address that is
    // no longer listed does nothing.
    void ShowingEnded(const IConsentView* view)
    {
        std::erase_if(showingViews, [view](const auto& entry) { return entry.get() == view; });
    }

    // Holds an entry for each single type, `Unknown` when there is no controller, so that later
    // `at` lookups find their key.
    [[nodiscard]] Statuses CurrentStatuses() const
    {
        Statuses statuses;
        for (ConsentType single : kSingleConsentTypes) {
            statuses[single] = controller ? controller->GetConsentStatus(single) : ConsentStatus::Unknown;
        }
        return statuses;
    }
};

}  // namespace internal

namespace {

using State = internal::ConsentServiceState;
using internal::ConsentViewInfo;

// Resolve a view class by name; null, with the error logged, when the name names no consent view.
const TypeInfo* ResolveViewType(const std::string& name)
{
    const TypeInfo* type = nullptr;
    try {
        type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(name);
    } catch (const std::exception&) {
        type = nullptr;  // a former name of an unregistered type: as good as unknown
    }
    if (type != nullptr && !Utility::ReflectionUtility::InheritsOrImplements(*type, TypeOf<IConsentView>())) {
        type = nullptr;
    }
    if (type == nullptr) {
        HALVERN_LOG.ErrorFormat("{0} consent view type '{1}' not found. Check '{2}'.", kService, name, kNode);
    }
    return type;
}

// Rows that repeat a name get the same info back, which is how their types come together. A name
// that cannot be resolved is not remembered: each row that uses it is looked up, and logged,
// again.
std::shared_ptr<ConsentViewInfo> FindOrCreateInfo(std::map<std::string, std::shared_ptr<ConsentViewInfo>>& byName,
                                                  std::vector<std::shared_ptr<ConsentViewInfo>>& inOrder,
                                                  const std::string& name)
{
    if (const auto found = byName.find(name); found != byName.end()) return found->second;
    const TypeInfo* type = ResolveViewType(name);
    if (type == nullptr) return nullptr;
    auto info = std::make_shared<ConsentViewInfo>();
    info->viewType = type;
    byName.emplace(name, info);
    inOrder.push_back(info);
    return info;
}

// Makes a new view object for each showing. A null object and one of the wrong class both end in
// the exception, since the cast gives null for either.
std::shared_ptr<IConsentView> CreateView(const ConsentViewInfo& info)
{
    std::shared_ptr<Object> made = Utility::ReflectionUtility::CreateInstance(info.viewType);
    auto view = std::dynamic_pointer_cast<IConsentView>(made);
    if (view == nullptr) {
        throw InvalidOperationError("Consent view type '" + info.viewType->FullName() + "' made no consent view.");
    }
    // The view's object owns it: keep the two together for as long as the showing runs.
    return std::shared_ptr<IConsentView>(made, view.get());
}

// Compares each answer with the snapshot the views were given, not with the controller's present
// value. An answer that repeats the snapshot therefore does not overwrite a status set while the
// view was on display.
void Apply(State& state, const Statuses& previous, const std::vector<ConsentState>& states)
{
    bool changed = false;
    for (const ConsentState& consentState : states) {
        if (!IsSingleConsentType(consentState.consentType)) {
            HALVERN_LOG.WarningFormat(
                "{0} {1} skipped a state of consent type '{2}': only single consent types can be applied.", kService,
                "ApplyConsentStatusChange", ToString(consentState.consentType));
            continue;
        }
        // The check above leaves only single types, and the snapshot has an entry for each of
        // them.
        const ConsentStatus before = previous.at(consentState.consentType);
        if (consentState.consentStatus == before) continue;
        HALVERN_LOG.InfoFormat("{0} {1} consent type '{2}' status changed from '{3}' to '{4}'.", kService,
                               "ApplyConsentStatusChange", ToString(consentState.consentType), ToString(before),
                               ToString(consentState.consentStatus));
        if (state.controller) state.controller->SetConsentStatus(consentState.consentType, consentState.consentStatus);
        state.consentStatusChanged.Raise(consentState.consentType, consentState.consentStatus);
        changed = true;
    }
    // The save's outcome is the store's to report; nothing here waits for it.
    if (changed && state.controller) static_cast<void>(state.controller->SaveConsentStatuses());
}

void Drain(const std::shared_ptr<State>& state);

ResultTask Enqueue(const std::shared_ptr<State>& state, std::function<ResultTask()> run)
{
    State::PendingAsking pending{std::move(run), {}};
    // Taken before the move, which empties `pending`, and before `Drain`, which may run the asking
    // and remove it from the queue at once.
    ResultTask task = pending.source.GetTask();
    state->askings.push_back(std::move(pending));
    Drain(state);
    return task;
}

// Starts queued askings until one stays pending or the queue is empty. When a task is already
// complete and its continuation runs at once, the inner `Drain` returns and this loop takes the
// next asking, so a row of quick askings does not nest calls. When the task completes later, the
// continuation's own `Drain` resumes the queue.
void Drain(const std::shared_ptr<State>& state)
{
    if (state->draining) return;  // an outer call on this stack goes on with the queue
    state->draining = true;
    while (!state->asking && !state->askings.empty()) {
        // Taken off the queue before it runs, because `run` can lead to callbacks that queue
        // further askings.
        State::PendingAsking next = std::move(state->askings.front());
        state->askings.pop_front();
        state->asking = true;
        ResultTask running;
        // A step that throws directly, as `Lock` and `CreateView` can, becomes a failed task. The
        // continuation below then still runs and clears `asking`; otherwise the queue would stand
        // still.
        try {
            running = next.run();
        } catch (...) {
            running = ResultTask::FromException(std::current_exception());
        }
        // Holds its own copy of the source, so the caller's task is completed even if the service
        // is gone by then.
        running.ContinueWith([weak = std::weak_ptr(state), source = next.source](const ResultTask& done) mutable {
            // The caller's task completes while `asking` is still set. An asking made from the
            // caller's own continuation is therefore only queued, and the `Drain` below starts it.
            if (std::exception_ptr error = done.Exception()) {
                source.TrySetException(error);
            } else {
                source.TrySetResult(done.Result());
            }
            // Released whatever the outcome: a failed asking must not hold the ones behind it.
            if (auto owner = weak.lock()) {
                owner->asking = false;
                Drain(owner);
            }
        });
    }
    state->draining = false;
}

// For steps that cannot go on without the service: the exception becomes the failure of the
// asking's task. Callbacks with nothing to report test the weak pointer themselves.
std::shared_ptr<State> Lock(const std::weak_ptr<State>& weak)
{
    auto state = weak.lock();
    if (state == nullptr) throw InvalidOperationError("The consent service is gone.");
    return state;
}

// Show the views from `index` on, one after the other; apply everything once all of them succeeded.
ResultTask ShowViews(std::weak_ptr<State> weak, std::vector<std::shared_ptr<ConsentViewInfo>> infos, std::size_t index,
                     ConsentType requested, Statuses snapshot, std::vector<ConsentState> collected)
{
    const std::shared_ptr<State> state = Lock(weak);
    // Each call handles one view and the next call comes from that view's continuation. With two
    // views the calls have index 0, 1 and 2, and the last only applies. With no views the first
    // call ends here with an empty list of states.
    if (index == infos.size()) {
        // Applied before the next line moves `collected` away, and before the caller's task
        // completes, so the caller finds the new statuses in place.
        Apply(*state, snapshot, collected);
        return ResultTask::FromResult(ConsentViewResult::FromStates(std::move(collected)));
    }
    const std::shared_ptr<ConsentViewInfo> info = infos[index];
    const std::string viewName(info->viewType->Name());
    HALVERN_LOG.InfoFormat("{0} {1} for type {2} using view {3}.", kService, kAsk, ToString(info->consentType),
                           viewName);
    const std::shared_ptr<IConsentView> view = CreateView(*info);
    const ConsentType viewTypes = view->SupportedConsentTypes();
    // The view must support all the types its rows gave it: rows for Analytics and Profiling with
    // a view that supports only Analytics leave Profiling, and the asking ends. Answers from
    // earlier views are then dropped unapplied.
    if (Without(info->consentType, viewTypes) != ConsentType::None) {
        HALVERN_LOG.ErrorFormat(
            "{0} {1} '{2}' does not support consent types '{3}'. Asking for consent type '{4}' failed. Fix "
            "configuration in '{5}'.",
            kService, kAsk, viewName, ToString(Without(requested, viewTypes)), ToString(requested), kNode);
        return ResultTask::FromResult(ConsentViewResult::FromError(kInvalidViewType));
    }
    // Listed before the continuation is attached. For a showing that is already complete the
    // continuation may run at once, and an entry added after it would stay in the list.
    state->showingViews.push_back(view);
    // The view gets all the types configured for it, even those not requested. The statuses come
    // from the one snapshot, so a later view does not see the answers of an earlier one.
    ResultTask shown = view->Show(StatesOf(info->consentType, snapshot));
    // Captures the view's bare address, used only to find its entry in `showingViews`. The lambda
    // is mutable because it moves its captured lists into the next call.
    return shown.Then([weak, infos, index, requested, snapshot, collected, shownView = view.get(), info,
                       viewName](const ConsentViewResult& result) mutable -> ResultTask {
        if (auto owner = weak.lock()) owner->ShowingEnded(shownView);
        HALVERN_LOG.Info([&] {
            std::string text = std::string(kService) + " " + kAsk + " for type " + ToString(info->consentType) +
                               " using view " + viewName + ". Result is ";
            if (result.Error()) return text + "an error: '" + *result.Error() + "'.";
            for (const ConsentState& consentState : *result.ConsentsStates()) {
                text += "\n" + ToString(consentState.consentType) + " : " + ToString(consentState.consentStatus);
            }
            return text;
        });
        // An error from one view ends the whole asking: the views after it are not shown, and the
        // answers collected so far are not applied.
        if (result.Error()) return ResultTask::FromResult(result);
        const auto& states = *result.ConsentsStates();
        collected.insert(collected.end(), states.begin(), states.end());
        return ShowViews(weak, std::move(infos), index + 1, requested, std::move(snapshot), std::move(collected));
    });
}

// Refuses the whole request, at once and without queueing, when even one of its types is
// unsupported; no view is shown for the rest.
ResultTask Ask(const std::shared_ptr<State>& state, ConsentType consentType)
{
    const ConsentType unsupported = Without(consentType, state->supportedConsentTypes);
    if (unsupported != ConsentType::None) {
        HALVERN_LOG.ErrorFormat(
            "{0} {1} unable to ask for consent of type '{2}'. Supported consent types are '{3}'. Configure consent "
            "views for missing types in '{4}'.",
            kService, kAsk, ToString(unsupported), ToString(state->supportedConsentTypes), kNode);
        return ResultTask::FromResult(ConsentViewResult::FromError(kUnsupported));
    }
    // A strong pointer here would make a cycle while the asking waits, since the state owns the
    // queue and the queue owns this function.
    return Enqueue(state, [weak = std::weak_ptr(state), consentType]() -> ResultTask {
        const std::shared_ptr<State> owner = Lock(weak);
        // A request for no type at all passes the check above even before a start, and ends here
        // with an empty list of states.
        if (owner->controller == nullptr) return ResultTask::FromResult(ConsentViewResult::FromStates({}));
        // The asking keeps its turn during this wait, so those behind it wait as well.
        return owner->controller->WaitForInitialization().Then([weak, consentType]() {
            const std::shared_ptr<State> current = Lock(weak);
            // The snapshot is taken only now, after every asking before this one has applied its changes.
            Statuses snapshot = current->CurrentStatuses();
            std::vector<std::shared_ptr<ConsentViewInfo>> infos;
            // One type in common is enough to include a view. `viewInfos` is already sorted, so
            // the copy keeps the priority order, and a later stop does not change the list of this
            // asking.
            for (const auto& info : current->viewInfos) {
                if (Overlaps(info->consentType, consentType)) infos.push_back(info);
            }
            return ShowViews(weak, std::move(infos), 0, consentType, std::move(snapshot), {});
        });
    });
}

}  // namespace

// The state exists from construction on, so listeners can connect to the event and the getters can
// be called before the service starts.
ConsentService::ConsentService() : state(std::make_shared<State>()) {}

ConsentService::~ConsentService() = default;

::Engine::Event<ConsentType, ConsentStatus>& ConsentService::ConsentStatusChanged()
{
    return state->consentStatusChanged;
}

// `None` before a start and after a stop.
ConsentType ConsentService::SupportedConsentTypes() const
{
    return state->supportedConsentTypes;
}

// Clears the previous start, then builds the controller, the view infos and the automatic asking,
// in that order. When the configuration key is missing it returns after the clearing: there is no
// controller, and statuses read `Unknown`.
void ConsentService::OnInitialize()
{
    using Configuration::ConsentConfigNode;
    // A restart of the framework starts this instance again: nothing of the previous start may linger, least of
    // all the old controller's hold on the advertising-identifier service.
    state->controllerStatusChanged.Disconnect();
    state->controller.reset();
    state->node.reset();
    state->viewInfos.clear();
    state->managementViewInfo.reset();
    state->supportedConsentTypes = ConsentType::None;
    const std::shared_ptr<Config::Config> config = Core::Config();
    if (config == nullptr || !config->ContainsKey(ConsentConfigNode::kKey)) {
        HALVERN_LOG.ErrorFormat("'{0}' is not set up. This is required for {1} to work.", kNode, kService);
        return;
    }
    state->node = config->GetDeserializedPropertyTree<ConsentConfigNode>(ConsentConfigNode::kKey);
    // The key can exist and still yield no node; a default one keeps the accesses below valid.
    if (state->node == nullptr) state->node = std::make_shared<ConsentConfigNode>();

    state->controller = std::make_unique<Data::ConsentStatusController>(state->node->consentStatusDataTypeName);
    // The callback holds the state weakly because the state owns the controller, whose event owns
    // the callback.
    state->controllerStatusChanged = state->controller->ConsentStatusChanged.Connect(
        [weak = std::weak_ptr(state)](ConsentType consentType, ConsentStatus consentStatus) {
            if (auto owner = weak.lock()) owner->consentStatusChanged.Raise(consentType, consentStatus);
        });

    // View infos: one per class name, holding the union of its rows' types.
    std::map<std::string, std::shared_ptr<ConsentViewInfo>> byName;
    std::vector<std::shared_ptr<ConsentViewInfo>> infos;
    // No value means that the node has no list of rows, and the callback below then considers each
    // single type. A list that exists but is empty gives `None`, and nothing is asked.
    std::optional<ConsentType> automaticTypes;
    if (state->node->consentTypeViewConfigurations) {
        automaticTypes = ConsentType::None;
        for (const auto& row : *state->node->consentTypeViewConfigurations) {
            // A row without a view name counts for nothing, not even for the automatic types.
            if (row.consentViewTypeName.empty()) continue;
            if (row.askForConsentAutomatically) *automaticTypes = *automaticTypes | row.consentType;
            const auto info = FindOrCreateInfo(byName, infos, row.consentViewTypeName);
            if (info == nullptr) continue;
            // Two rows for Analytics and Profiling that name the same class leave one info with
            // both types, so an asking shows that view once.
            info->consentType = info->consentType | row.consentType;
            state->supportedConsentTypes = state->supportedConsentTypes | row.consentType;
        }
    }
    // Stable: infos of equal priority keep the order of their first row.
    std::stable_sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) {
        // Sorting has to wait until the rows are merged, because a later row can raise a view's
        // rank: Profiling alone ranks 2, and together with PrivacyPolicy it ranks 0.
        return PriorityIndex(a->consentType) < PriorityIndex(b->consentType);
    });
    // Copied before the management view is looked up, because that call appends to `infos` and
    // would put a class used only for management among the asking views. A class that has rows too
    // is found by its name and shares its info.
    state->viewInfos = infos;
    if (!state->node->consentManagementViewTypeName.empty()) {
        state->managementViewInfo = FindOrCreateInfo(byName, infos, state->node->consentManagementViewTypeName);
    }

    // The automatic asking: once the statuses are known, ask for the automatic types still unknown.
    HALVERN_LOG.InfoFormat("{0} {1}", kService, "AskForConsentAutomatically");
    state->controller->WaitForInitialization().ContinueWith(
        [weak = std::weak_ptr(state), automaticTypes](const Tasks::Task<void>&) {
            const auto owner = weak.lock();
            // The service may have been destroyed during the wait, or started again without a
            // configuration, which leaves no controller.
            if (owner == nullptr || owner->controller == nullptr) return;
            ConsentType unknown = ConsentType::None;
            for (ConsentType single : kSingleConsentTypes) {
                if (automaticTypes && !Overlaps(*automaticTypes, single)) continue;
                if (owner->controller->GetConsentStatus(single) == ConsentStatus::Unknown) unknown = unknown | single;
            }
            if (unknown == ConsentType::None) return;
            // The unknown types go into one asking, so their answers are applied together or not
            // at all. Only exceptions are logged here; error results were logged where they arose.
            Ask(owner, unknown).ContinueWith([](const ResultTask& done) {
                if (std::exception_ptr error = done.Exception()) {
                    HALVERN_LOG.ErrorFormat("{0} {1} failed: {2}", kService, "AskForConsentAutomatically",
                                            Halvern::FullErrorText(error));
                }
            });
        });
}

// With the views cleared, a new asking for any type is refused and the management view counts as
// not configured. The controller stays, so statuses can be read, and an asking whose views are
// already on display can still apply its answers.
void ConsentService::OnDeinitialize()
{
    state->viewInfos.clear();
    state->managementViewInfo.reset();
    state->supportedConsentTypes = ConsentType::None;
    state->controllerStatusChanged.Disconnect();
}

// A mask has no single status, so it gets a warning and `Unknown`. The same value comes back when
// there is no controller, so `Unknown` alone does not show that the user was never asked.
ConsentStatus ConsentService::GetConsentStatus(ConsentType consentType) const
{
    if (!IsSingleConsentType(consentType)) {
        HALVERN_LOG.WarningFormat(
            "{0} {1} invalid '{2}'. {1} method does not support '{2}' parameter in form of bitmask.", kService,
            "GetConsentStatus", "consentType");
        return ConsentStatus::Unknown;
    }
    return state->controller ? state->controller->GetConsentStatus(consentType) : ConsentStatus::Unknown;
}

// Takes masks, unlike `GetConsentStatus`, and sets their types one by one. It does not go through
// the queue: an asking in progress keeps the snapshot it took before.
void ConsentService::SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus)
{
    if (state->controller == nullptr) return;
    for (ConsentType single : kSingleConsentTypes) {
        if (Overlaps(consentType, single)) state->controller->SetConsentStatus(single, consentStatus);
    }
}

Tasks::Task<ConsentViewResult> ConsentService::AskForConsentAsync(ConsentType consentType)
{
    return Ask(state, consentType);
}

// Goes through the same queue as the askings, so the management view and an asking's view are not
// shown together. The view receives each single type with its status; unlike an asking, this does
// not wait for the controller's initialization first.
Tasks::Task<ConsentViewResult> ConsentService::OpenConsentManagementAsync()
{
    if (state->managementViewInfo == nullptr || state->managementViewInfo->viewType == nullptr) {
        return ResultTask::FromResult(ConsentViewResult::FromError(kNoManagementView));
    }
    // The info is captured by itself because a stop resets the member while this opening may still
    // be queued.
    return Enqueue(state, [weak = std::weak_ptr(state), info = state->managementViewInfo]() -> ResultTask {
        const std::shared_ptr<State> owner = Lock(weak);
        Statuses snapshot = owner->CurrentStatuses();
        const std::shared_ptr<IConsentView> view = CreateView(*info);
        owner->showingViews.push_back(view);
        ResultTask shown = view->Show(StatesOf(ConsentType::All, snapshot));
        return shown.Then([weak, snapshot, shownView = view.get()](const ConsentViewResult& result) {
            // If the service went away during the showing, the result still reaches the caller,
            // but nothing is applied. An error result leaves the statuses as they were.
            if (auto current = weak.lock()) {
                current->ShowingEnded(shownView);
                if (!result.Error()) Apply(*current, snapshot, *result.ConsentsStates());
            }
            return result;
        });
    });
}

}  // namespace Halvern::Privacy
