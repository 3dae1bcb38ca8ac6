#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/json/JsonNode.h"

namespace Device {

// The ad-mediation SDK
// ====================
//
// `IMediationSdk` is what the mediation network's engine plug-in offers the game: the network's start with the
// application key and the privacy flags, interstitials that are loaded and then shown, rewarded videos the network
// keeps available by itself, a bottom banner, and the network's callbacks as events. It is reached through
// `MediationSdk::Get` (the plug-in's agent object).
//
// Every call and every event belongs to the main thread. The network never answers inside the call that asked: a
// load, a show or a failure is reported in a later frame. A placement name is the game's own text; a capped
// placement may not be shown for now, whatever the network holds. The calls keep the plug-in's own names, as the
// engine's accessors keep the engine's.

/// The ad-mediation network as its engine plug-in offers it: calls, and callbacks as events. Main thread.
class IMediationSdk {
public:
    /// The network's plug-in version, as `pluginVersion` reports it.
    static constexpr const char* kPluginVersion = "7.2.6-r";

    /// Banner sizes the network offers; the adaptive "smart" banner is the only one asked for.
    enum class BannerSize { Smart };
    /// Where the banner is laid: along the bottom edge of the screen.
    enum class BannerPosition { Bottom };

    /// A user segment sent with `setSegment`: custom name-value pairs, in the order they were set.
    struct Segment {
        std::vector<std::pair<std::string, std::string>> customs;  ///< Names differ; see `SetCustom`.

        /// Set the custom value `name`; a name set before keeps its place and takes the new value.
        void SetCustom(const std::string& name, std::string value)
        {
            for (auto& [customName, customValue] : customs) {
                if (customName == name) {
                    customValue = std::move(value);
                    return;
                }
            }
            customs.emplace_back(name, std::move(value));
        }
    };

    /// One impression the network reports.
    struct Impression {
        std::optional<double> revenue;                          ///< US dollars; none when the network does not know it.
        std::string adNetwork;                                  ///< The network that served the ad.
        std::string adUnit;                                     ///< "interstitial", "rewarded_video" or "banner".
        std::string instanceName;                               ///< The serving network's instance.
        Engine::JsonNode allData = Engine::JsonNode::object();  ///< Every field the network sent, under its keys.
    };

    /// Why a load or a show failed.
    struct Error {
        int code = 0;
        std::string description;
    };

    /// The reward a rewarded placement grants.
    struct Placement {
        std::string placementName;
        std::string rewardName;
        int rewardAmount = 0;
    };

    virtual ~IMediationSdk() = default;

    /* START AND SETTINGS */

    /// Start the network with the application key (never logged); `SdkInitializationCompleted` follows. A second
    /// start does nothing.
    virtual void init(const std::string& appKey) = 0;
    /// Switch the adapters' debug output on or off.
    virtual void setAdaptersDebug(bool enabled) = 0;
    /// Tell the network whether the user gave consent to personalised ads.
    virtual void setConsent(bool consent) = 0;
    /// Set a meta-data value, such as "do_not_sell".
    virtual void setMetaData(const std::string& key, const std::string& value) = 0;
    /// Send the user segment; `SegmentReceived` answers with the segment the network placed the user in.
    virtual void setSegment(const Segment& segment) = 0;
    /// Ask for the impression callbacks on the device (true) instead of only on the network's servers.
    virtual void setClientSideCallbacks(bool enabled) = 0;
    /// Tell the network the application was paused (true) or resumed (false).
    virtual void onApplicationPause(bool paused) = 0;
    /// Log a short report of the integration: the plug-in, the adapters and whether the key is set.
    virtual void validateIntegration() = 0;
    /// Return the plug-in's version, `kPluginVersion`.
    [[nodiscard]] virtual std::string pluginVersion() const = 0;

    /* INTERSTITIALS */

    /// Load an interstitial; `InterstitialReady` or `InterstitialLoadFailed` follows.
    virtual void loadInterstitial() = 0;
    /// Return whether a loaded interstitial waits to be shown.
    [[nodiscard]] virtual bool isInterstitialReady() = 0;
    /// Return whether `placement` may not show an interstitial for now.
    [[nodiscard]] virtual bool isInterstitialPlacementCapped(const std::string& placement) = 0;
    /// Show the loaded interstitial at `placement`; `InterstitialShowFailed` when none is ready or it is capped.
    virtual void showInterstitial(const std::string& placement) = 0;

    /* REWARDED VIDEOS */

    /// Return whether a rewarded video is available (the network loads them by itself).
    [[nodiscard]] virtual bool isRewardedVideoAvailable() = 0;
    /// Return whether `placement` may not show a rewarded video for now.
    [[nodiscard]] virtual bool isRewardedVideoPlacementCapped(const std::string& placement) = 0;
    /// Show a rewarded video at `placement`; `RewardedVideoShowFailed` when none is available or it is capped.
    virtual void showRewardedVideo(const std::string& placement) = 0;

    /* BANNER */

    /// Load a banner of `size` at `position`; `BannerLoaded` (the banner then shows) or `BannerLoadFailed` follows.
    virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
    /// Show the loaded banner again.
    virtual void displayBanner() = 0;
    /// Hide the loaded banner; it stays loaded.
    virtual void hideBanner() = 0;
    /// Drop the banner; a new one needs `loadBanner`.
    virtual void destroyBanner() = 0;

    /* CALLBACKS */

    /// The network's start completed.
    Engine::Event<> SdkInitializationCompleted;
    /// The network placed the user in the segment named by the argument.
    Engine::Event<const std::string&> SegmentReceived;
    /// An ad made an impression.
    Engine::Event<const Impression&> ImpressionDataReady;

    Engine::Event<> InterstitialReady;                      ///< A loaded interstitial waits to be shown.
    Engine::Event<const Error&> InterstitialLoadFailed;     ///< The load found no interstitial.
    Engine::Event<> InterstitialOpened;                     ///< The interstitial covers the screen.
    Engine::Event<> InterstitialShowSucceeded;              ///< The interstitial is on screen.
    Engine::Event<> InterstitialClicked;                    ///< The player tapped the interstitial.
    Engine::Event<const Error&> InterstitialShowFailed;     ///< The interstitial could not be shown.
    Engine::Event<> InterstitialClosed;                     ///< The player closed the interstitial.
    Engine::Event<> RewardedVideoOpened;                    ///< The rewarded video covers the screen.
    Engine::Event<> RewardedVideoStarted;                   ///< The video started to play.
    Engine::Event<> RewardedVideoEnded;                     ///< The video played to its end.
    Engine::Event<const Placement&> RewardedVideoRewarded;  ///< The player earned the placement's reward.
    Engine::Event<> RewardedVideoClosed;                    ///< The player closed the video.
    Engine::Event<const Error&> RewardedVideoShowFailed;    ///< The video could not be shown.
    Engine::Event<bool> RewardedVideoAvailabilityChanged;   ///< A video became available (true) or not (false).
    Engine::Event<> BannerLoaded;                           ///< A banner loaded and shows.
    Engine::Event<const Error&> BannerLoadFailed;           ///< The banner load found none.
    Engine::Event<> BannerClicked;                          ///< The player tapped the banner.
    Engine::Event<> BannerScreenPresented;                  ///< The banner opened a screen over the game.
    Engine::Event<> BannerScreenDismissed;                  ///< That screen closed.
    Engine::Event<> BannerLeftApplication;                  ///< A banner tap left the application.
};

}  // namespace Device
