/*
 * Decides whether an ad may be shown and leads the publisher SDK's events back to whoever asked. A
 * request puts its callback into a slot of the shared AdState and is then either refused, which
 * runs the callback at once, or handed to the SDK, whose closing event runs it later.
 * SetupPMEvents must therefore have run before an accepted request can be answered. The
 * interstitial rules rest on two counters in the same state, which play seconds and requests raise
 * and a closed interstitial, or a watched video if so configured, sets back.
 */
#include "game/foundation/ads/AdManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "game/foundation/ads/RVFetch.h"
#include "game/foundation/internal/EngineReset.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/foundation/studio/RemoteConfigManager.h"
#include "game/foundation/studio/SDKManager.h"
#include "monetization/publisher_sdk/LxSDK.h"

namespace Drosk::Ads {

namespace {

using DroskRemoteConfig::RemoteConfigManager;
using Lx::LxSDK;

constexpr int kMinimumPlaySeconds = 60;         // lifetime play before the first interstitial
constexpr int kTimeIntervalBoth = 60;           // the time rule's default when both rules must hold
constexpr int kTimeIntervalEither = 3600;       // ... and when either suffices
constexpr int kFrequencyIntervalBoth = 1;       // the frequency rule's default when both rules must hold
constexpr int kFrequencyIntervalEither = 2;     // ... and when either suffices
constexpr double kResetKeysRetrySeconds = 1.0;  // real time between reads of the reset keys while absent

// Holds one callback slot per kind of ad, not a queue. Replacing the whole struct by a fresh one
// is what resets the layer between engine runs.
struct AdState {
    std::map<std::string, bool> isPlacementShown;  // per placement id as given: a no-fill was reported
    int timeFromLastInterstitial = 0;
    int interstitialCount = 0;
    bool resetInterstitialInterval = false;
    bool resetInterstitialQueue = false;
    bool isWatchingAd = false;
    bool banerIsActive = false;
    std::function<void()> videoStartedCallback;
    std::function<void(bool)> videoCallback;
    std::function<void()> interstitialAdCallback;
    std::vector<std::shared_ptr<RVFetch>> activeRvFetches;
    std::vector<Engine::Connection> sdkHandlers;  // empty until SetupPMEvents
    bool resetKeysPending = false;                // a read of the reset keys is scheduled
};

struct AdEvents {
    Engine::Event<> adStarted;
    Engine::Event<> adFinished;
};

AdEvents& Events()
{
    // Kept apart from AdState so that a reset only clears the subscribers; references handed out
    // by adStarted and adFinished stay valid.
    static AdEvents events;
    return events;
}

AdState& State()
{
    static AdState state;
    Game::internal::ResetWithEngine(&state, [] {
        // Disconnecting comes first, since the connections can no longer be reached once the state
        // is replaced. The empty list then lets SetupPMEvents subscribe again in the next run.
        for (Engine::Connection& handler : state.sdkHandlers)
            handler.Disconnect();
        state = AdState();
        Events().adStarted.Clear();
        Events().adFinished.Clear();
    });
    return state;
}

template <class T>
T Remote(const std::string& key, T defaultValue)
{
    return RemoteConfigManager::GetParameter(key, defaultValue).value;
}

std::string LowerAscii(std::string text)
{
    // Only A to Z change, independent of locale. "RV_GET_VIP_CARD" becomes "rv_get_vip_card", so
    // its switch is read as "rewarded_disabled_rv_get_vip_card".
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Take a callback out of its slot before running it: it may start the next request, which fills the slot anew.
template <class F, class... Args>
void RunTaken(F& slot, Args... args)
{
    if (F callback = std::exchange(slot, nullptr)) callback(args...);
}

void ReadResetKeys()
{
    AdState& state = State();
    const auto interval = RemoteConfigManager::GetParameter("RESET_INTERSTITIAL_INTERVAL", false);
    const auto queue = RemoteConfigManager::GetParameter("RV_RESET_INT_QUEUE", false);
    // Both values are taken even if just one key was found; the absent one counts as false until a
    // later read finds it.
    state.resetInterstitialInterval = interval.value;
    state.resetInterstitialQueue = queue.value;
    if (interval.found && queue.found) return;
    // Marks the retry as scheduled, so that another Init does not start a second chain of reads.
    state.resetKeysPending = true;
    Game::CInvoker::InvokeDelayed(
        [] {
            State().resetKeysPending = false;
            ReadResetKeys();
        },
        kResetKeysRetrySeconds, "");
}

void OnVideoEnded(bool watched)
{
    AdState& state = State();
    // The counters are reset before the callback runs: if the callback requests an interstitial,
    // that request is number 1 of the new count. The queue switch decides whether the elapsed time
    // restarts too.
    if (watched && state.resetInterstitialInterval) AdManager::ResetInterstitialTracking(state.resetInterstitialQueue);
    RunTaken(state.videoCallback, watched);
    Events().adFinished.Raise();
    // Cleared last, so the callback and the handlers of adFinished run before the flag drops.
    State().isWatchingAd = false;
}

void OnVideoDisplay()
{
    RunTaken(State().videoStartedCallback);
    Events().adStarted.Raise();
    State().isWatchingAd = true;
}

void OnInterstitialDisplay()
{
    Events().adStarted.Raise();
    State().isWatchingAd = true;
}

void OnInterstitialEnded(bool closed)
{
    Events().adFinished.Raise();
    // Unlike after a video, the flag is down and the counters are reset before the callback runs.
    // A callback that asks for another interstitial after a close thus starts from 0 seconds and a
    // count of 1.
    State().isWatchingAd = false;
    if (closed) AdManager::ResetInterstitialTracking(true);  // a failed show leaves the counters for the next request
    RunTaken(State().interstitialAdCallback);
}

void RemoveFetch(const std::shared_ptr<RVFetch>& fetch)
{
    std::erase(State().activeRvFetches, fetch);
}

}  // namespace

void AdManager::Init()
{
    if (!State().resetKeysPending) ReadResetKeys();
}

void AdManager::SetupPMEvents()
{
    AdState& state = State();
    // A second subscription would handle each SDK event twice and raise adStarted and adFinished
    // twice per ad.
    if (!state.sdkHandlers.empty()) return;
    // Cancel and fail both end as not watched; callers cannot tell them apart.
    state.sdkHandlers = {
        LxSDK::VideoSuccessEvent().Connect([] { OnVideoEnded(true); }),
        LxSDK::VideoCancelEvent().Connect([] { OnVideoEnded(false); }),
        LxSDK::VideoFailEvent().Connect([] { OnVideoEnded(false); }),
        LxSDK::VideoDisplayEvent().Connect([] { OnVideoDisplay(); }),
        LxSDK::InterstitialDisplayEvent().Connect([] { OnInterstitialDisplay(); }),
        LxSDK::InterstitialCloseEvent().Connect([] { OnInterstitialEnded(true); }),
        LxSDK::InterstitialFailEvent().Connect([] { OnInterstitialEnded(false); }),
    };
}

bool AdManager::IsRewardedAvailable(const AdVariantReference& variant, const std::string& suffix)
{
    const std::string& id = variant.type;
    // The remote switch and the no-fill report use the lower-case id without the suffix, whereas
    // the SDK is asked with the id as given plus the suffix.
    const std::string lowerId = LowerAscii(id);
    if (Core::SDKManager::reviewMode() || !Remote("video_active", true) ||
        Remote("rewarded_disabled_" + lowerId, false)) {
        return false;
    }
    const bool ready = LxSDK::IsRewardedReady(id + suffix, false);  // house ads do not count
    if (!Remote("check_no_fill", true)) return ready;
    // Reports once per shortage. If four checks in a row find not ready, not ready, ready, not
    // ready, the first reports, the second stays silent, the third re-arms and the fourth reports
    // again. With this switch off, each check that finds no video reports.
    if (Remote("check_no_fill_once_per_variant", false)) {
        AdState& state = State();
        const auto entry = state.isPlacementShown.find(id);
        const bool reported = entry != state.isPlacementShown.end() && entry->second;
        if (ready) {
            // The flag reported is true only when an entry was found, so the iterator can be
            // written through here.
            if (reported) entry->second = false;  // re-armed: the next shortage is reported again
            return true;
        }
        if (reported) return false;
        state.isPlacementShown[id] = true;
    } else if (ready) {
        return true;
    }
    LxSDK::TrackNoRewardedVideo(lowerId);
    return false;
}

void AdManager::ShowRewarded(const AdVariantReference& variant, std::function<void(bool)> callback,
                             const std::string& suffix, std::function<void()> videoStartCallback)
{
    AdState& state = State();
    // The slots are filled before the SDK is called, so an event raised from within the show call
    // would already find them.
    state.videoStartedCallback = std::move(videoStartCallback);
    state.videoCallback = std::move(callback);
    if (IsRewardedAvailable(variant, "")) {
        LxSDK::ShowRewarded(variant.type + suffix);
        return;
    }
    // Refused: this flow ends here, so a late or stray video event must find nothing of it to run.
    std::function<void()> started = std::exchange(state.videoStartedCallback, nullptr);
    // The start callback waits in a local because this callback may begin a new request, whose own
    // start callback then sits in the slot and must not be run here.
    RunTaken(state.videoCallback, false);
    if (started) started();
}

bool AdManager::IsInterstitialAvailable(const AdVariantReference& variant, const std::string& suffix)
{
    static_cast<void>(suffix);
    const std::string& id = variant.type;
    if (Core::SDKManager::reviewMode() || Core::SDKManager::timeInGame() < kMinimumPlaySeconds ||
        !Remote("INTERSTITIALS_ACTIVE", true) || Remote("interstitials_disabled_" + LowerAscii(id), false)) {
        return false;
    }
    const AdState& state = State();
    const int dependency = Remote("INTERSTITIAL_AD_INTERVAL_DEPENDENCY", 1);
    int frequencyDefault = kFrequencyIntervalBoth;
    // The value 1 demands both rules, any other value either one. By default, "both" means at
    // least 60 seconds and 1 request. "Either" means 3600 seconds or 2 requests: after 100 seconds
    // the first request is refused, and the second goes on to the readiness check.
    if (dependency == 1) {
        if (state.timeFromLastInterstitial < Remote("INTERSTITIAL_AD_TIME_INTERVAL", kTimeIntervalBoth)) return false;
    } else {
        if (state.timeFromLastInterstitial >= Remote("INTERSTITIAL_AD_TIME_INTERVAL", kTimeIntervalEither)) {
            return LxSDK::IsInterstitialReady(id);
        }
        frequencyDefault = kFrequencyIntervalEither;
    }
    if (state.interstitialCount < Remote("INTERSTITIAL_AD_FREQUENCY_INTERVAL", frequencyDefault)) return false;
    return LxSDK::IsInterstitialReady(id);
}

void AdManager::ShowInterstitial(const AdVariantReference& variant, std::function<void()> callback)
{
    AdState& state = State();
    state.interstitialAdCallback = std::move(callback);
    // Counting comes before the check, so the current request is included and a frequency interval
    // of 1 is already met by the first one.
    ++state.interstitialCount;  // every request counts, shown or not
    if (IsInterstitialAvailable(variant, "")) {
        Engine::Debug::Log("Interstitial Show");
        LxSDK::ShowInterstitial(variant.type);
        return;
    }
    RunTaken(state.interstitialAdCallback);
}

void AdManager::ShowBanner()
{
    AdState& state = State();
    if (Core::SDKManager::reviewMode() || state.banerIsActive || !Remote("BANNERS_ACTIVE", true)) return;
    state.banerIsActive = true;
    LxSDK::ShowBanner();
}

void AdManager::HideBanner()
{
    // The flag stays set after hiding, so a later ShowBanner in the same run requests nothing.
    if (State().banerIsActive) LxSDK::HideBanner();
}

Engine::Routine AdManager::DelayedShowBanner(double waitTime)
{
    co_await Engine::WaitForSeconds{waitTime};
    // Until the configuration is ready, "BANNERS_ACTIVE" would read as its default of true, so the
    // decision waits for the fetch. Should the event be raised more than once, banerIsActive stops
    // a repeated request.
    if (RemoteConfigManager::IsRemoteConfigReady()) {
        ShowBanner();
    } else {
        RemoteConfigManager::onRemoteConfigFetched().Connect([] { ShowBanner(); });
    }
}

void AdManager::ResetInterstitialTracking(bool resetTime)
{
    Engine::Debug::Log(std::string("Resetting Interstitial, time too? ") + (resetTime ? "True" : "False"));
    AdState& state = State();
    if (resetTime) state.timeFromLastInterstitial = 0;
    state.interstitialCount = 0;
}

void AdManager::FetchRV(Engine::Ref<Engine::Object> owner, const AdVariantReference& adVariant,
                        std::function<void()> callback)
{
    AdState& state = State();
    // An empty owner matches no running poll, so the limit of one poll per owner does not apply to
    // it.
    const bool polling = std::any_of(state.activeRvFetches.begin(), state.activeRvFetches.end(),
                                     [&owner](const auto& fetch) { return owner && fetch->owner == owner; });
    if (polling) return;
    auto fetch = std::make_shared<RVFetch>(std::move(owner), adVariant);
    state.activeRvFetches.push_back(fetch);
    Engine::Debug::Log("starting fetch");
    fetch->StartFetch(
        [fetch, callback = std::move(callback)] {
            if (callback) callback();
            // Removal follows the callback, so a FetchRV for the same owner from inside it still
            // finds this poll and does nothing.
            Game::CInvoker::InvokeDelayed([fetch] { RemoveFetch(fetch); }, 0, "");
        },
        [fetch] { RemoveFetch(fetch); });
}

Engine::Event<>& AdManager::adStarted()
{
    State();  // so that the handlers are dropped with the engine run
    return Events().adStarted;
}

Engine::Event<>& AdManager::adFinished()
{
    State();
    return Events().adFinished;
}

bool AdManager::isWatchingAd()
{
    return State().isWatchingAd;
}

int AdManager::timeFromLastInterstitial()
{
    return State().timeFromLastInterstitial;
}

int AdManager::interstitialCount()
{
    return State().interstitialCount;
}

void AdManager::CountPlaySecond()
{
    // Each call stands for one second, so the time rule is right only if the caller ticks once per
    // second of play.
    ++State().timeFromLastInterstitial;
}

}  // namespace Drosk::Ads
