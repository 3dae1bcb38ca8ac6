#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "monetization/publisher_sdk/IAdsProvider.h"
#include "monetization/publisher_sdk/IAttributionProvider.h"
#include "monetization/publisher_sdk/PartType.h"

namespace LxTests {

/// A mediation provider whose readiness the test sets and whose events the test raises; calls are recorded by name
/// ("Initialize(true)", "ShowVideo(RV_X)", ...). Main thread.
class FakeAdsProvider final : public Engine::Behaviour, public Lx::IAdsProvider {
public:
    bool interstitialReady = false;  ///< What `IsInterstitialReady` answers.
    bool videoAvailable = false;     ///< What `IsVideoAvailable` answers.
    bool videoShowed = false;        ///< What `IsVideoShowed` answers.
    std::vector<std::string> calls;  ///< Every call, in order.

    /// Return the part type that puts this fake on the child object.
    [[nodiscard]] static Lx::PartType<Lx::IAdsProvider> Type()
    {
        return {"IronSourceProvider", [](Engine::GameObject& object) -> Lx::IAdsProvider* {
                    return &object.AddComponent<FakeAdsProvider>();
                }};
    }

    void Initialize(bool autoInterstitialCaching) override
    {
        calls.push_back(std::string("Initialize(") + (autoInterstitialCaching ? "true" : "false") + ")");
    }
    void SetConsent(bool hasConsent) override
    {
        calls.push_back(std::string("SetConsent(") + (hasConsent ? "true" : "false") + ")");
    }
    void StartCachingInterstitial() override { calls.emplace_back("StartCachingInterstitial"); }
    [[nodiscard]] bool IsInterstitialReady(const std::string&) override { return interstitialReady; }
    void ShowAdWithLocation(const std::string& placement) override
    {
        calls.push_back("ShowAdWithLocation(" + placement + ")");
    }
    [[nodiscard]] bool IsVideoAvailable(const std::string&) override { return videoAvailable; }
    [[nodiscard]] bool IsVideoShowed() override { return videoShowed; }
    void ShowVideo(const std::string& placement) override { calls.push_back("ShowVideo(" + placement + ")"); }
    void ShowBanner() override { calls.emplace_back("ShowBanner"); }
    void HideBanner() override { calls.emplace_back("HideBanner"); }
};

/// An attribution provider that records its start and answers when the test says so. Main thread.
class FakeAttributionProvider final : public Engine::Behaviour, public Lx::IAttributionProvider {
public:
    std::vector<std::pair<std::string, std::string>> initializations;  ///< (appId, devKey) of every `Initialize`.
    std::optional<bool> consent;                                       ///< The last consent flag set.

    /// Return the part type that puts this fake on the child object.
    [[nodiscard]] static Lx::PartType<Lx::IAttributionProvider> Type()
    {
        return {"AppsFlyerProvider", [](Engine::GameObject& object) -> Lx::IAttributionProvider* {
                    return &object.AddComponent<FakeAttributionProvider>();
                }};
    }

    /// Answer with `data` (none: a failure or time-out) and raise `ReceivedConversionData`.
    void Answer(std::optional<Lx::ConversionDataMap> data)
    {
        answered = true;
        if (data) conversionData = std::move(data);
        ReceivedConversionData.Raise();
    }

    void Initialize(const std::string& appId, const std::string& devKey) override
    {
        initializations.emplace_back(appId, devKey);
    }
    [[nodiscard]] bool HasConversionData() const override { return answered; }
    [[nodiscard]] const std::optional<Lx::ConversionDataMap>& ConversionData() const override { return conversionData; }
    void SetConsent(bool hasConsent) override { consent = hasConsent; }
    void ChangeConsent(bool changeConsent) override { consent = changeConsent; }
    [[nodiscard]] bool HasGdprConsent() const override { return consent.value_or(false); }
    void AttributeAndOpenStore(const std::string&, const std::string&,
                               const std::map<std::string, std::string>&) override
    {
    }
    void SetUninstallToken(const std::string&) override {}

private:
    bool answered = false;
    std::optional<Lx::ConversionDataMap> conversionData;
};

}  // namespace LxTests
