#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/json/JsonNode.h"
#include "monetization/publisher_sdk/IImpressionTracker.h"

namespace Halvern::Firebase {
class IFirebaseRemoteConfigService;
}

namespace Lx {

// Impression tracking
// ===================
//
// Every paid impression the mediation provider reports lands here. Its revenue joins the device's lifetime ad
// revenue ("Lx_LIFETIME_REVENUE"), whose milestones become analytics events (once per device) and, while the remote
// configuration is loaded, social-network events. The impression itself becomes a record that is queued in the
// preference "MP_IMP_LIST" (so it survives a restart) and uploaded to the publisher's impression server, oldest
// first, one at a time.
//
// An upload ends in one of three ways: any 2xx answer delivers the record (it leaves the queue); a 4xx other than
// 408 and 429 refuses it for good (it leaves the queue, with an error naming the status, so the records behind it
// are not blocked for ever); anything else (5xx, 408, 429, other statuses, transport failures) is retried after
// min(failCount³, 300) seconds of real time, so a long outage or a paused game never stalls the queue for hours.
//
// Records carry the device's attribution identifier: they are never written to any log.

/// Tracks the lifetime ad revenue and uploads impression records to the impression server. Lives on the child
/// object "AdImpressionTracker" of the mediation provider, which calls `Initialize` once after creating it. Main
/// thread.
class AdImpressionTracker final : public Engine::Behaviour, public IImpressionTracker {
public:
    static constexpr std::string_view kServerVersion = "v1";  ///< The upload protocol's version, in every record.
    /// The preference holding the lifetime revenue in US dollars, as shortest round-trip decimal text.
    static constexpr std::string_view kLifetimeRevenueKey = "Lx_LIFETIME_REVENUE";
    /// The preference holding the upload queue: one JSON array of records, oldest first; absent when empty.
    static constexpr std::string_view kImpressionListKey = "MP_IMP_LIST";
    /// Social-network floors from this index on log no named event.
    static constexpr std::size_t kMaxFbEventFloor = 6;
    /// The longest pause between two attempts, in seconds of real time.
    static constexpr double kMaxRetryWaitSeconds = 300.0;
    /// Revenue milestones, in US dollars: each logs "ad_revenue_over_<floor>" once per device when passed.
    static constexpr std::array<double, 7> kRevenueFloors = {0.1, 0.2, 0.3, 0.4, 0.5, 1.0, 2.0};
    /// Social-network milestones, in US dollars, reached at or above.
    static constexpr std::array<double, 11> kFbImpressionFloors = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5,
                                                                   0.6, 0.7, 0.8, 0.9, 1.0};

    /// Read the lifetime revenue and the stored queue, and start uploading what is queued.
    void Initialize() override;
    /// Count the revenue and queue the impression record for upload; nothing for a record that is not a JSON
    /// object. A revenue that is not a finite amount of zero or more is not counted (a warning says so), and the
    /// record is queued all the same.
    void TrackImpression(const Engine::JsonNode& impression, const std::string& mediation, double revenue) override;

    /// Return the lifetime revenue stored on the device, in US dollars: 0 when absent or unreadable.
    [[nodiscard]] static double GetLifetimeRevenue();
    /// Return the lifetime revenue counted so far, in US dollars.
    [[nodiscard]] double LifetimeRevenue() const { return lifetimeRevenue; }
    /// Return the number of records waiting for upload.
    [[nodiscard]] std::size_t QueuedCount() const { return impressionList.size(); }
    /// Return the uploads that failed in a row (0 after a delivery or a refusal).
    [[nodiscard]] float FailCount() const { return failCount; }

protected:
    /// Go on uploading after a deactivation.
    void OnEnable() override;
    /// Stop the upload loop (a deactivation or a disabled component); the records wait for the next activation.
    void OnDisable() override;

private:
    void SaveLifetimeRevenue() const;
    [[nodiscard]] std::size_t CalculateActualFbFloor() const;
    void SentImpressionToFacebook(const Halvern::Firebase::IFirebaseRemoteConfigService& remoteConfig) const;
    [[nodiscard]] static std::vector<Engine::JsonNode> DeserializeImpressions();
    static void SerializeImpressions(const std::vector<Engine::JsonNode>& list, bool forceSave = false);
    /// Count one more failure and return the pause before the next attempt, in seconds of real time.
    [[nodiscard]] double TimeForNextRetry();
    void StartSending();
    static Engine::Routine SendImpressions(Engine::Ref<AdImpressionTracker> self);

    float failCount = 0.0f;
    bool impressionSending = false;
    std::vector<Engine::JsonNode> impressionList;  // each a JSON object, oldest first
    std::size_t actualFloor = 0;                   // revenue floors passed in this run
    std::size_t actualFbFloor = 0;                 // index of the highest social-network floor reached
    double lifetimeRevenue = 0.0;
    Engine::RoutineHandle sending;
};

}  // namespace Lx
