#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "device/IMediationSdk.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace Device {

/// The desktop stand-in of the ad-mediation network: one simulated network, "SimNetwork", on real time.
///
/// The start completes `kStartSeconds` after `init`. An interstitial load fills `kInterstitialFillSeconds` after it was
/// asked for, as often as the fill rate says (else it fails then). A rewarded video is available
/// `kRewardedVideoSeconds` after the start and again that long after each closed video. A show opens a full-screen
/// simulated ad in the next frame: a canvas of the engine's UI over every screen, which the window draws and which
/// exists as scene objects headless too, with a `kCountdownSeconds` countdown and a close button that the player can
/// press at any time ("Skip ad" during the countdown, "Close ad" after it). A rewarded video watched to the end of
/// its countdown grants its reward; an interstitial's creative takes taps as clicks. Every opened ad reports an
/// impression of "SimNetwork" worth `kMinRevenue` to `kMaxRevenue` US dollars. A banner loads `kBannerLoadSeconds`
/// after `loadBanner` and shows as a strip along the bottom edge; the strip takes no presses, so the screens it lies
/// over stay usable on the desktop. Nothing is capped unless the settings say so. While the application is paused
/// the countdown stands still, as the video does.
///
/// Answers and failures come in a later frame, never inside the call. The application key is never logged. Main
/// thread, with a running engine.
class DesktopMediationSdk final : public IMediationSdk {
public:
    static constexpr double kStartSeconds = 1.0;                 ///< Real seconds from `init` to the start's end.
    static constexpr double kInterstitialFillSeconds = 2.0;      ///< Real seconds an interstitial load takes.
    static constexpr double kRewardedVideoSeconds = 2.0;         ///< Real seconds until a rewarded video is available.
    static constexpr double kBannerLoadSeconds = 1.0;            ///< Real seconds a banner load takes.
    static constexpr double kCountdownSeconds = 5.0;             ///< Real seconds a simulated ad counts down.
    static constexpr double kMinRevenue = 0.001;                 ///< Least revenue of one impression, US dollars.
    static constexpr double kMaxRevenue = 0.01;                  ///< Most revenue of one impression, US dollars.
    static constexpr const char* kNetworkName = "SimNetwork";    ///< The network that serves every ad.
    static constexpr const char* kSegmentName = "SimSegment";    ///< The segment every user is placed in.
    static constexpr const char* kAdObjectName = "SimulatedAd";  ///< The full-screen ad's canvas object.
    static constexpr const char* kBannerObjectName = "SimulatedBanner";  ///< The banner strip's canvas object.
    static constexpr const char* kSkipLabel = "Skip ad";                 ///< The close button during the countdown.
    static constexpr const char* kCloseLabel = "Close ad";               ///< The close button after the countdown.
    static constexpr Engine::Color kCreativeColor{0.16f, 0.32f, 0.55f, 1.0f};  ///< The simulated ad's picture.

    /// How the simulated network behaves.
    struct Settings {
        int interstitialFillPercent = 100;       ///< Share of interstitial loads that fill, 0 to 100.
        std::set<std::string> cappedPlacements;  ///< Placements capped for interstitials and rewarded videos.
        std::uint32_t randomSeed = 1;            ///< Seed of the fill and revenue draws (its own, not the game's).
    };

    /// Make a network with the default settings: every load fills, nothing is capped.
    DesktopMediationSdk();
    /// Make a network that behaves as `settings` say.
    explicit DesktopMediationSdk(Settings settings);
    DesktopMediationSdk(const DesktopMediationSdk&) = delete;
    DesktopMediationSdk& operator=(const DesktopMediationSdk&) = delete;
    ~DesktopMediationSdk() override;

    void init(const std::string& appKey) override;
    void setAdaptersDebug(bool enabled) override { adaptersDebug = enabled; }
    void setConsent(bool value) override { consent = value; }
    void setMetaData(const std::string& key, const std::string& value) override;
    void setSegment(const Segment& segment) override;
    void setClientSideCallbacks(bool enabled) override { clientSideCallbacks = enabled; }
    void onApplicationPause(bool value) override { paused = value; }
    void validateIntegration() override;
    [[nodiscard]] std::string pluginVersion() const override { return kPluginVersion; }

    void loadInterstitial() override;
    [[nodiscard]] bool isInterstitialReady() override { return interstitialReady; }
    [[nodiscard]] bool isInterstitialPlacementCapped(const std::string& placement) override;
    void showInterstitial(const std::string& placement) override;

    [[nodiscard]] bool isRewardedVideoAvailable() override { return rewardedVideoAvailable; }
    [[nodiscard]] bool isRewardedVideoPlacementCapped(const std::string& placement) override;
    void showRewardedVideo(const std::string& placement) override;

    void loadBanner(BannerSize size, BannerPosition position) override;
    void displayBanner() override;
    void hideBanner() override;
    void destroyBanner() override;

    /// The player presses the close button of the simulated ad: it closes, and its close callback is raised.
    /// Nothing when no ad is on screen.
    void CloseAd();
    /// The player taps the creative of the simulated interstitial: `InterstitialClicked`. Nothing otherwise.
    void ClickAd();

    /// Return whether a simulated ad is on screen.
    [[nodiscard]] bool IsAdShowing() const { return ad.has_value(); }
    /// Return the full-screen ad's canvas object while one is up, or null.
    [[nodiscard]] Engine::GameObject* AdObject() const { return ad ? ad->canvas.Get() : nullptr; }
    /// Return the banner strip's canvas object while a banner is loaded, or null.
    [[nodiscard]] Engine::GameObject* BannerObject() const { return banner.Get(); }
    /// Return whether the network's start has completed.
    [[nodiscard]] bool IsStarted() const { return started; }
    /// Return the value of the meta-data `key`, or none when it was never set.
    [[nodiscard]] std::optional<std::string> MetaData(const std::string& key) const;
    /// Return the last consent given, the adapters' debug switch and the client-side callbacks switch.
    [[nodiscard]] bool Consent() const { return consent; }
    [[nodiscard]] bool AdaptersDebug() const { return adaptersDebug; }
    [[nodiscard]] bool ClientSideCallbacks() const { return clientSideCallbacks; }

private:
    enum class AdKind { Interstitial, RewardedVideo };

    // The simulated ad on screen.
    struct ShownAd {
        AdKind kind = AdKind::Interstitial;
        std::string placement;
        std::int64_t openedFrame = 0;
        double watchedSeconds = 0;  // real seconds on screen while not paused, from the frame after it opened
        bool countdownOver = false;
        Engine::Ref<Engine::GameObject> canvas;
        Engine::Ref<Engine::Text> countdown;
        Engine::Ref<Engine::Text> closeLabel;
    };

    // Run `fn` `delaySeconds` of real time from now, and in a later frame whatever the delay, while this network lives.
    void After(double delaySeconds, std::function<void()> fn);
    void Open(AdKind kind, const std::string& placement);
    // Count the frame's real time as watched, and grant the reward at the countdown's end.
    void Watch(ShownAd& shown);
    void ShowCountdown(ShownAd& shown);
    void ReportImpression(AdKind kind, const std::string& placement);
    void BuildBanner();
    [[nodiscard]] bool Capped(const std::string& placement) const;
    // Return why a show at `placement` is refused (`loaded`: the network holds an ad of the kind), or none.
    [[nodiscard]] std::optional<Error> ShowRefusal(const std::string& placement, bool loaded,
                                                   const char* nothingLoaded) const;
    [[nodiscard]] static Error NotStarted();

    Settings settings;
    std::mt19937 random;
    Engine::SystemId pump = 0;  // moves the countdown on, once a frame
    bool initCalled = false;
    bool started = false;
    bool keySet = false;  // whether `init` was given a key: the only thing about the key we keep
    bool adaptersDebug = false;
    bool consent = false;
    bool clientSideCallbacks = false;
    bool paused = false;
    std::vector<std::pair<std::string, std::string>> metaData;
    bool interstitialLoading = false;
    bool interstitialReady = false;
    bool rewardedVideoAvailable = false;
    int impressions = 0;
    bool showPending = false;  // a show was accepted and opens in the next frame
    std::optional<ShownAd> ad;
    int bannerLoad = 0;  // counts loads, so a load dropped by `destroyBanner` does not land
    Engine::Ref<Engine::GameObject> banner;
    Engine::Lifetime lifetime;
};

}  // namespace Device
