#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "device/IMediationSdk.h"

namespace Device {

/// A timer-less mediation SDK for tests: it records every call and answers the queries from fields the test sets;
/// it raises no callback by itself, the test raises the events (`SdkInitializationCompleted.Raise()` and so on) when
/// it wants the network to answer. Hand it over with `MediationSdk::Set`. Main thread.
class FakeMediationSdk final : public IMediationSdk {
public:
    /* SCRIPT */

    bool interstitialReady = false;              ///< What `isInterstitialReady` answers.
    bool rewardedVideoAvailable = false;         ///< What `isRewardedVideoAvailable` answers.
    std::set<std::string> cappedInterstitials;   ///< Placements `isInterstitialPlacementCapped` calls capped.
    std::set<std::string> cappedRewardedVideos;  ///< Placements `isRewardedVideoPlacementCapped` calls capped.

    /* RECORD */

    std::vector<std::string> initKeys;             ///< The key of every `init`, in order.
    std::vector<bool> adaptersDebug;               ///< Every `setAdaptersDebug` argument.
    std::vector<bool> consents;                    ///< Every `setConsent` argument.
    std::map<std::string, std::string> metaData;   ///< The last value of each `setMetaData` key.
    std::vector<Segment> segments;                 ///< Every segment sent.
    std::vector<bool> clientSideCallbacks;         ///< Every `setClientSideCallbacks` argument.
    std::vector<bool> pauses;                      ///< Every `onApplicationPause` argument.
    int integrationValidations = 0;                ///< `validateIntegration` calls.
    int interstitialLoads = 0;                     ///< `loadInterstitial` calls.
    std::vector<std::string> interstitialsShown;   ///< The placement of every `showInterstitial`.
    std::vector<std::string> rewardedVideosShown;  ///< The placement of every `showRewardedVideo`.
    int bannerLoads = 0;                           ///< `loadBanner` calls.
    int bannerDisplays = 0;                        ///< `displayBanner` calls.
    int bannerHides = 0;                           ///< `hideBanner` calls.
    int bannerDestroys = 0;                        ///< `destroyBanner` calls.

    void init(const std::string& appKey) override { initKeys.push_back(appKey); }
    void setAdaptersDebug(bool enabled) override { adaptersDebug.push_back(enabled); }
    void setConsent(bool consent) override { consents.push_back(consent); }
    void setMetaData(const std::string& key, const std::string& value) override { metaData[key] = value; }
    void setSegment(const Segment& segment) override { segments.push_back(segment); }
    void setClientSideCallbacks(bool enabled) override { clientSideCallbacks.push_back(enabled); }
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
    void validateIntegration() override { ++integrationValidations; }
    [[nodiscard]] std::string pluginVersion() const override { return kPluginVersion; }

    void loadInterstitial() override { ++interstitialLoads; }
    [[nodiscard]] bool isInterstitialReady() override { return interstitialReady; }
    [[nodiscard]] bool isInterstitialPlacementCapped(const std::string& placement) override
    {
        return cappedInterstitials.count(placement) != 0;
    }
    void showInterstitial(const std::string& placement) override { interstitialsShown.push_back(placement); }

    [[nodiscard]] bool isRewardedVideoAvailable() override { return rewardedVideoAvailable; }
    [[nodiscard]] bool isRewardedVideoPlacementCapped(const std::string& placement) override
    {
        return cappedRewardedVideos.count(placement) != 0;
    }
    void showRewardedVideo(const std::string& placement) override { rewardedVideosShown.push_back(placement); }

    void loadBanner(BannerSize, BannerPosition) override { ++bannerLoads; }
    void displayBanner() override { ++bannerDisplays; }
    void hideBanner() override { ++bannerHides; }
    void destroyBanner() override { ++bannerDestroys; }
};

}  // namespace Device
