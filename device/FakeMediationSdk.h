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

    bool interstitialReady = false;              ///< What `IsInterstitialReady` answers.
    bool rewardedVideoAvailable = false;         ///< What `IsRewardedVideoAvailable` answers.
    std::set<std::string> cappedInterstitials;   ///< Placements `IsInterstitialPlacementCapped` calls capped.
    std::set<std::string> cappedRewardedVideos;  ///< Placements `IsRewardedVideoPlacementCapped` calls capped.

    /* RECORD */

    std::vector<std::string> initKeys;             ///< The key of every `Init`, in order.
    std::vector<bool> adaptersDebug;               ///< Every `SetAdaptersDebug` argument.
    std::vector<bool> consents;                    ///< Every `SetConsent` argument.
    std::map<std::string, std::string> metaData;   ///< The last value of each `SetMetaData` key.
    std::vector<Segment> segments;                 ///< Every segment sent.
    std::vector<bool> clientSideCallbacks;         ///< Every `SetClientSideCallbacks` argument.
    std::vector<bool> pauses;                      ///< Every `OnApplicationPause` argument.
    int integrationValidations = 0;                ///< `ValidateIntegration` calls.
    int interstitialLoads = 0;                     ///< `LoadInterstitial` calls.
    std::vector<std::string> interstitialsShown;   ///< The placement of every `ShowInterstitial`.
    std::vector<std::string> rewardedVideosShown;  ///< The placement of every `ShowRewardedVideo`.
    int bannerLoads = 0;                           ///< `LoadBanner` calls.
    int bannerDisplays = 0;                        ///< `DisplayBanner` calls.
    int bannerHides = 0;                           ///< `HideBanner` calls.
    int bannerDestroys = 0;                        ///< `DestroyBanner` calls.

    void Init(const std::string& appKey) override { initKeys.push_back(appKey); }
    void SetAdaptersDebug(bool enabled) override { adaptersDebug.push_back(enabled); }
    void SetConsent(bool consent) override { consents.push_back(consent); }
    void SetMetaData(const std::string& key, const std::string& value) override { metaData[key] = value; }
    void SetSegment(const Segment& segment) override { segments.push_back(segment); }
    void SetClientSideCallbacks(bool enabled) override { clientSideCallbacks.push_back(enabled); }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void ValidateIntegration() override { ++integrationValidations; }
    [[nodiscard]] std::string PluginVersion() const override { return kPluginVersion; }

    void LoadInterstitial() override { ++interstitialLoads; }
    [[nodiscard]] bool IsInterstitialReady() override { return interstitialReady; }
    [[nodiscard]] bool IsInterstitialPlacementCapped(const std::string& placement) override
    {
        return cappedInterstitials.count(placement) != 0;
    }
    void ShowInterstitial(const std::string& placement) override { interstitialsShown.push_back(placement); }

    [[nodiscard]] bool IsRewardedVideoAvailable() override { return rewardedVideoAvailable; }
    [[nodiscard]] bool IsRewardedVideoPlacementCapped(const std::string& placement) override
    {
        return cappedRewardedVideos.count(placement) != 0;
    }
    void ShowRewardedVideo(const std::string& placement) override { rewardedVideosShown.push_back(placement); }

    void LoadBanner(BannerSize, BannerPosition) override { ++bannerLoads; }
    void DisplayBanner() override { ++bannerDisplays; }
    void HideBanner() override { ++bannerHides; }
    void DestroyBanner() override { ++bannerDestroys; }
};

}  // namespace Device
