/*
 * Simulates an ad network with interstitials, rewarded videos and a banner, drawing them as
 * overlay canvases and raising the SDK's events. Loads and shows check the state first and give
 * their answer through `After`. An accepted show sets `showPending`; `Open` then builds the canvas
 * and fills `ad`, `Watch` counts the viewing time frame by frame, and `CloseAd` clears `ad` again.
 * `init` has to come first: until its start delay is over, loads and shows fail with the
 * not-started error.
 */
#include "device/DesktopMediationSdk.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "device/internal/MainThreadDelay.h"
#include "device/internal/RewardCountdown.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiKit.h"

namespace Device {

namespace {

namespace UiKit = Engine::UiKit;
using Engine::UiKit::Anchor;

// Over every screen of the game, under the privacy popup, which stays answerable.
constexpr int kAdSortingOrder = 31000;
// Below the ad's order, so an ad opened while a banner is up covers it.
constexpr int kBannerSortingOrder = 30000;
constexpr float kBannerHeight = 50.0f;
constexpr Engine::Color kAdBackdrop{0.05f, 0.06f, 0.12f, 1.0f};
constexpr Engine::Color kBannerColor{0.12f, 0.12f, 0.16f, 0.92f};
constexpr Engine::Color kLightText{0.95f, 0.95f, 0.95f, 1.0f};

// The network's own error codes, as its plug-in reports them.
constexpr int kNoFillCode = 509;
constexpr int kCappedCode = 524;
constexpr int kNotStartedCode = 508;
constexpr int kBusyCode = 520;

constexpr const char* kRewardName = "Reward";
constexpr const char* kInstanceName = "SimNetwork Default";

const char* AdUnitName(bool rewarded)
{
    return rewarded ? "rewarded_video" : "interstitial";
}

}  // namespace

DesktopMediationSdk::DesktopMediationSdk() : DesktopMediationSdk(Settings{}) {}

// A bare `settings` here would be the parameter, already moved from, so the seed is read through
// the member. This needs `settings` to be declared before `random` in the class.
DesktopMediationSdk::DesktopMediationSdk(Settings settings)
    : settings(std::move(settings)), random(this->settings.randomSeed)
{
    // One system serves the SDK for its whole life, and it does nothing in frames without an open
    // ad.
    pump = Engine::AddSystem(Engine::FramePhase::Update, lifetime.Guard([this] {
        if (ad) Watch(*ad);
    }));
}

DesktopMediationSdk::~DesktopMediationSdk()
{
    // Once the engine has stopped, the system and the objects are left alone.
    if (!Engine::IsRunning()) return;
    Engine::RemoveSystem(pump);
    if (Engine::GameObject* canvas = AdObject()) Engine::Destroy(*canvas);
    if (Engine::GameObject* strip = banner.Get()) Engine::Destroy(*strip);
}

/* START AND SETTINGS */

void DesktopMediationSdk::init(const std::string& appKey)
{
    // `exchange` returns the old value, so only the first call goes on; a later call with another
    // key changes nothing, not even `keySet`.
    if (std::exchange(initCalled, true)) return;
    keySet = !appKey.empty();
    // The two delays run one after the other: the first rewarded video comes
    // `kRewardedVideoSeconds` after the start is complete, not after `init`.
    After(kStartSeconds, [this] {
        started = true;
        After(kRewardedVideoSeconds, [this] {
            rewardedVideoAvailable = true;
            RewardedVideoAvailabilityChanged.Raise(true);
        });
        SdkInitializationCompleted.Raise();
    });
}

void DesktopMediationSdk::setMetaData(const std::string& key, const std::string& value)
{
    // Keeps one entry per key: a known key gets its new value in place, a new key goes to the end.
    for (auto& [setKey, setValue] : metaData) {
        if (setKey == key) {
            setValue = value;
            return;
        }
    }
    metaData.emplace_back(key, value);
}

std::optional<std::string> DesktopMediationSdk::MetaData(const std::string& key) const
{
    for (const auto& [setKey, setValue] : metaData) {
        if (setKey == key) return setValue;
    }
    return std::nullopt;
}

void DesktopMediationSdk::setSegment(const Segment&)
{
    // The simulated network places everyone in one segment; the custom values are not kept (nor logged).
    After(0, [this] { SegmentReceived.Raise(kSegmentName); });
}

void DesktopMediationSdk::validateIntegration()
{
    const std::string prefix = "MediationSdk :: validateIntegration :: ";
    Engine::Debug::Log(prefix + "plugin " + kPluginVersion);
    Engine::Debug::Log(prefix + "adapter " + kNetworkName + " - VERIFIED");
    // Tells only whether the key was empty, so its text is not written to the log.
    Engine::Debug::Log(prefix + (keySet ? "application key - SET" : "application key - MISSING"));
}

/* INTERSTITIALS */

void DesktopMediationSdk::loadInterstitial()
{
    if (!started) {
        After(0, [this] { InterstitialLoadFailed.Raise(NotStarted()); });
        return;
    }
    // A loaded ad is announced again instead of being loaded twice, and no random draw is used up.
    if (interstitialReady) {
        After(0, [this] { InterstitialReady.Raise(); });
        return;
    }
    // Further calls raise nothing themselves; the single result of the running load answers them
    // all.
    if (std::exchange(interstitialLoading, true)) return;  // one load at a time, as the network runs them
    After(kInterstitialFillSeconds, [this] {
        // Cleared before the events, so a handler can start the next load at once, for example to
        // retry after a failure.
        interstitialLoading = false;
        // Draws from 1 to 100, both included: a setting of 0 never fills, 100 always does, and 30
        // fills on draws 1 to 30.
        const bool fills = std::uniform_int_distribution<int>(1, 100)(random) <= settings.interstitialFillPercent;
        if (fills) {
            interstitialReady = true;
            InterstitialReady.Raise();
        } else {
            InterstitialLoadFailed.Raise(Error{kNoFillCode, "No ads to show"});
        }
    });
}

bool DesktopMediationSdk::isInterstitialPlacementCapped(const std::string& placement)
{
    return Capped(placement);
}

void DesktopMediationSdk::showInterstitial(const std::string& placement)
{
    if (const std::optional<Error> refusal = ShowRefusal(placement, interstitialReady, "No interstitial is loaded")) {
        After(0, [this, failure = *refusal] { InterstitialShowFailed.Raise(failure); });
        return;
    }
    // The ad is used up and the show marked pending at once, before a canvas exists, so a second
    // show in the meantime is refused as busy.
    interstitialReady = false;
    showPending = true;
    After(0, [this, placement] { Open(AdKind::Interstitial, placement); });
}

// Returns the first reason against a show, or nothing if it may go on. The order decides which
// error the caller sees: a capped placement with nothing loaded reports the cap. `showPending`
// covers the gap between an accepted show and `Open`.
std::optional<IMediationSdk::Error> DesktopMediationSdk::ShowRefusal(const std::string& placement, bool loaded,
                                                                     const char* nothingLoaded) const
{
    if (!started) return NotStarted();
    if (ad || showPending) return Error{kBusyCode, "An ad is already on screen"};
    if (Capped(placement)) return Error{kCappedCode, "Placement '" + placement + "' is capped"};
    if (!loaded) return Error{kNoFillCode, nothingLoaded};
    return std::nullopt;
}

/* REWARDED VIDEOS */

bool DesktopMediationSdk::isRewardedVideoPlacementCapped(const std::string& placement)
{
    return Capped(placement);
}

void DesktopMediationSdk::showRewardedVideo(const std::string& placement)
{
    if (const std::optional<Error> refusal =
            ShowRefusal(placement, rewardedVideoAvailable, "No rewarded video is available")) {
        After(0, [this, failure = *refusal] { RewardedVideoShowFailed.Raise(failure); });
        return;
    }
    // The flag drops now, but listeners hear of it only after `Open` has raised its own events.
    rewardedVideoAvailable = false;
    showPending = true;
    After(0, [this, placement] {
        Open(AdKind::RewardedVideo, placement);
        RewardedVideoAvailabilityChanged.Raise(false);
    });
}

/* BANNER */

void DesktopMediationSdk::loadBanner(BannerSize, BannerPosition)
{
    if (!started) {
        After(0, [this] { BannerLoadFailed.Raise(NotStarted()); });
        return;
    }
    // Each load takes a new number, which the delayed part compares. If load 1 is waiting when
    // `destroyBanner` moves the counter to 2, it finds 1 against 2 and builds nothing; of two
    // quick loads only the second raises `BannerLoaded`.
    const int load = ++bannerLoad;
    After(kBannerLoadSeconds, [this, load] {
        if (load != bannerLoad) return;  // destroyed or loaded anew meanwhile
        BuildBanner();
        BannerLoaded.Raise();
    });
}

void DesktopMediationSdk::displayBanner()
{
    if (Engine::GameObject* strip = banner.Get()) strip->SetActive(true);
}

void DesktopMediationSdk::hideBanner()
{
    // Only deactivates the banner, so `displayBanner` can bring the same object back without
    // another load.
    if (Engine::GameObject* strip = banner.Get()) strip->SetActive(false);
}

void DesktopMediationSdk::destroyBanner()
{
    // Counted up even when no banner exists, which cancels a load that is still waiting.
    ++bannerLoad;
    if (Engine::GameObject* strip = banner.Get()) Engine::Destroy(*strip);
    banner = nullptr;
}

void DesktopMediationSdk::BuildBanner()
{
    // A banner from an earlier load is replaced, not kept beside the new one.
    if (Engine::GameObject* old = banner.Get()) Engine::Destroy(*old);
    Engine::Canvas& canvas = UiKit::CreateOverlayCanvas(kBannerObjectName, kBannerSortingOrder, true);
    Engine::Image& strip = UiKit::Place(UiKit::AddImage(canvas.gameObject(), "Strip", kBannerColor),
                                        Anchor::BottomStretch, {0.0f, kBannerHeight});
    // The strip image takes no presses, unlike the ad's backdrop.
    strip.raycastTarget = false;
    Engine::Text& label =
        UiKit::Stretch(UiKit::AddLabel(strip.gameObject(), "Label", std::string(kNetworkName) + " banner"));
    label.color = kLightText;
    banner = canvas.gameObject();
}

/* THE SIMULATED AD */

void DesktopMediationSdk::Open(AdKind kind, const std::string& placement)
{
    // The pending mark ends here, and `ad` is filled below before the first event, so a handler
    // that asks for another show is still refused as busy.
    showPending = false;
    const bool rewarded = kind == AdKind::RewardedVideo;
    Engine::Canvas& canvas = UiKit::CreateOverlayCanvas(kAdObjectName, kAdSortingOrder, true);
    Engine::GameObject& root = canvas.gameObject();
    // The backdrop takes every press, so nothing of the game behind the ad reacts.
    UiKit::Stretch(UiKit::AddImage(root, "Backdrop", kAdBackdrop));
    const Engine::RectOffset creativeInsets{.left = 30, .right = 30, .top = 110, .bottom = 110};
    // Only an interstitial can be clicked, so its creative is a button and that of a rewarded
    // video a plain image.
    if (rewarded) {
        UiKit::Stretch(UiKit::AddImage(root, "Creative", kCreativeColor), creativeInsets);
    } else {
        Engine::Button& creative = UiKit::Stretch(UiKit::AddButton(root, "Creative"), creativeInsets);
        if (auto* image = creative.gameObject().GetComponent<Engine::Image>()) image->color = kCreativeColor;
        creative.onClick.AddListener(lifetime.Guard([this] { ClickAd(); }));
    }
    Engine::Text& title = UiKit::Place(
        UiKit::AddLabel(root, "Title", std::string(kNetworkName) + (rewarded ? " rewarded video" : " test ad"), 26),
        Anchor::TopStretch, {-200.0f, 60.0f}, {0.0f, -30.0f});
    title.color = kLightText;
    Engine::Text& countdown =
        UiKit::Place(UiKit::AddLabel(root, "Countdown", "", 48), Anchor::MiddleCenter, {400.0f, 120.0f});
    countdown.color = kLightText;
    Engine::Button& close = UiKit::Place(UiKit::AddButton(root, "CloseButton", kSkipLabel), Anchor::TopRight,
                                         {150.0f, 56.0f}, {-16.0f, -16.0f});
    // The button works from the start. Closing a rewarded video early gives no reward, because
    // `Watch` is no longer called for it.
    close.onClick.AddListener(lifetime.Guard([this] { CloseAd(); }));

    ShownAd shown;
    shown.kind = kind;
    shown.placement = placement;
    // Lets `Watch` skip this frame, whose delta time covers time before the ad was open.
    shown.openedFrame = Engine::Time::frameCount();
    shown.canvas = root;
    shown.countdown = countdown;
    shown.closeLabel = close.gameObject().GetComponentInChildren<Engine::Text>(true);
    ad = std::move(shown);
    ShowCountdown(*ad);

    // A handler may destroy this SDK, so the token is taken first and tested after each event,
    // before members are used again.
    const Engine::LifeToken alive = lifetime.Watch();
    if (rewarded) {
        RewardedVideoOpened.Raise();
        if (alive.IsAlive()) RewardedVideoStarted.Raise();
    } else {
        InterstitialOpened.Raise();
        if (alive.IsAlive()) InterstitialShowSucceeded.Raise();
    }
    if (alive.IsAlive()) ReportImpression(kind, placement);
}

void DesktopMediationSdk::ShowCountdown(ShownAd& shown)
{
    const double left = kCountdownSeconds - shown.watchedSeconds;
    const bool rewarded = shown.kind == AdKind::RewardedVideo;
    if (Engine::Text* countdown = shown.countdown.Get()) {
        if (rewarded) {
            countdown->text = internal::RewardCountdownLine(left);
        } else {
            // Rounded up, so 4.2 seconds left shows 5, and the text becomes empty only when the
            // time is over.
            countdown->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
        }
    }
    if (Engine::Text* label = shown.closeLabel.Get()) label->text = left > 0 ? kSkipLabel : kCloseLabel;
}

void DesktopMediationSdk::Watch(ShownAd& shown)
{
    if (paused || shown.countdownOver || Engine::Time::frameCount() == shown.openedFrame) return;
    // Unscaled time keeps the countdown going even if the game sets its time scale to zero.
    shown.watchedSeconds += Engine::Time::unscaledDeltaTime();
    ShowCountdown(shown);
    if (shown.watchedSeconds < kCountdownSeconds) return;
    // Set before the events, so the ending is handled once per ad. For an interstitial nothing
    // more follows, as only its labels change.
    shown.countdownOver = true;
    if (shown.kind != AdKind::RewardedVideo) return;
    // Built before the events: a handler of `RewardedVideoEnded` may close the ad, which destroys
    // the object `shown` refers to.
    const Placement reward{shown.placement, kRewardName, 1};
    const Engine::LifeToken alive = lifetime.Watch();
    RewardedVideoEnded.Raise();
    if (alive.IsAlive()) RewardedVideoRewarded.Raise(reward);
}

void DesktopMediationSdk::CloseAd()
{
    if (!ad) return;
    // Kept because the reset below discards it. `ad` is cleared before the closing event, so a
    // handler can already ask for the next show.
    const AdKind kind = ad->kind;
    if (Engine::GameObject* canvas = ad->canvas.Get()) Engine::Destroy(*canvas);
    ad.reset();
    if (kind == AdKind::Interstitial) {
        InterstitialClosed.Raise();
        return;
    }
    // Scheduled before the closing event, so the next video's timer is set whatever the handlers
    // do.
    After(kRewardedVideoSeconds, [this] {
        // Raises the event only when the video was unavailable until now.
        if (std::exchange(rewardedVideoAvailable, true)) return;
        RewardedVideoAvailabilityChanged.Raise(true);
    });
    RewardedVideoClosed.Raise();
}

void DesktopMediationSdk::ClickAd()
{
    // A click with no ad open raises nothing.
    if (ad && ad->kind == AdKind::Interstitial) InterstitialClicked.Raise();
}

void DesktopMediationSdk::ReportImpression(AdKind kind, const std::string& placement)
{
    const bool rewarded = kind == AdKind::RewardedVideo;
    // Whole hundred-thousandths of a dollar, as the network rounds its estimates.
    const double drawn = std::uniform_real_distribution<double>(kMinRevenue, kMaxRevenue)(random);
    // For example, a draw of 0.0123456 becomes 1234.56, rounds to 1235 and gives 0.01235. The
    // clamp brings back a value that rounding moved past a limit.
    const double revenue = std::clamp(std::round(drawn * 1e5) / 1e5, kMinRevenue, kMaxRevenue);
    Impression impression;
    impression.revenue = revenue;
    impression.adNetwork = kNetworkName;
    impression.adUnit = AdUnitName(rewarded);
    impression.instanceName = kInstanceName;
    // The counter goes up with each report, so impressions of this object get different auction
    // ids.
    impression.allData = Engine::JsonNode{{"auctionId", "sim-" + std::to_string(++impressions)},
                                          {"adUnit", impression.adUnit},
                                          {"adNetwork", impression.adNetwork},
                                          {"instanceName", impression.instanceName},
                                          {"instanceId", "0"},
                                          {"placement", placement},
                                          {"revenue", revenue},
                                          {"precision", "ESTIMATED"},
                                          {"segmentName", kSegmentName}};
    ImpressionDataReady.Raise(impression);
}

/* TIME */

void DesktopMediationSdk::After(double delaySeconds, std::function<void()> fn)
{
    // The guard drops a callback that falls due after the SDK is destroyed, so the lambdas may
    // capture `this`.
    internal::RunAfterRealtime(delaySeconds, lifetime.Guard(std::move(fn)));
}

bool DesktopMediationSdk::Capped(const std::string& placement) const
{
    return settings.cappedPlacements.count(placement) != 0;
}

IMediationSdk::Error DesktopMediationSdk::NotStarted()
{
    return Error{kNotStartedCode, "The network has not started"};
}

}  // namespace Device
