#include "monetization/publisher_sdk/AdImpressionTracker.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "device/AttributionSdk.h"
#include "device/SocialSdk.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/runtime/NumberText.h"
#include "engine/runtime/TextCase.h"
#include "framework/core/firebase/IFirebaseRemoteConfigService.h"
#include "framework/core/firebase/IFirebaseService.h"
#include "monetization/publisher_sdk/ConversionReporter.h"
#include "monetization/publisher_sdk/IFrameworkAccess.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/TrackingSettings.h"
#include "monetization/publisher_sdk/internal/HttpWait.h"

namespace Lx {

namespace {

constexpr std::string_view kLogPrefix = "AdImpressionTracker :: ";
constexpr std::string_view kMoPubMediation = "MoPub";
constexpr std::string_view kFbTrackingKey = "FB_TRACKING_IMPRESSION";
constexpr double kFbPurchaseAmount = 0.1;  // US dollars

std::string UnixSecondsText()
{
    return std::to_string(Engine::Clock::NowUtc().ToUnixTimeSeconds());
}

// "0.1" gives "0_1", "1" gives "1": the floor as invariant text with its point replaced.
std::string FloorName(double floor)
{
    std::string name = Engine::NumberText::Format(floor);
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

// The upload address: the configured base, then "send-data/", then "ironsource/" unless the record is MoPub's.
std::string UploadUrl(const TrackingSettings& settings, const Engine::JsonNode& record)
{
    std::string url = settings.impressionServerUrl;
    if (url.empty()) return url;  // not configured: refused without a word on the network, and tried again later
    if (url.back() != '/') url += '/';
    url += "send-data/";
    const auto mediation = record.find("ad_mediation");
    if (mediation == record.end() || !mediation->is_string() || mediation->get<std::string>() != kMoPubMediation)
        url += "ironsource/";
    return url + std::string(AdImpressionTracker::kServerVersion);
}

// How one upload attempt ended.
enum class UploadOutcome {
    Delivered,  // any 2xx: the record is the server's now
    Refused,    // a 4xx other than 408 and 429: it can never succeed, and must not block the records behind it
    Retry,      // anything else, transport failures included
};

UploadOutcome OutcomeOf(const Engine::HttpResponse& answer)
{
    if (answer.error != Engine::HttpError::None) return UploadOutcome::Retry;
    const int status = answer.status;
    if (status >= 200 && status <= 299) return UploadOutcome::Delivered;
    if (status >= 400 && status <= 499 && status != 408 && status != 429) return UploadOutcome::Refused;
    return UploadOutcome::Retry;
}

Engine::HttpRequest UploadRequest(const TrackingSettings& settings, const Engine::JsonNode& record)
{
    Engine::HttpRequest request;
    request.method = "POST";
    request.url = UploadUrl(settings, record);
    request.headers.Set("Content-Type", "application/json");
    request.body = Engine::JsonText(record);
    return request;
}

// Parse `text` as JSON; none with `error` set to what went wrong, never quoting the text (it may hold records).
std::optional<Engine::JsonNode> ParseJson(const std::string& text, std::string& error)
{
    try {
        return Engine::JsonNode::parse(text);
    } catch (const Engine::JsonNode::parse_error& failure) {
        error = "syntax error at byte " + std::to_string(failure.byte);
    }
    return std::nullopt;
}

void LogServerReply(const Engine::HttpResponse& answer)
{
    constexpr int kNoContent = 204;  // accepted, and by definition without a reply to read
    if (answer.status == kNoContent) {
        Engine::Debug::Log(std::string(kLogPrefix) + "SendingImpressionData :: OK");
        return;
    }
    const std::string& body = answer.body;
    std::string error;
    const std::optional<Engine::JsonNode> reply = ParseJson(body, error);
    if (reply && !reply->is_object()) error = "the reply is not a JSON object";
    if (!error.empty()) {
        Engine::Debug::LogError(std::string(kLogPrefix) +
                                "SendingImpressionData :: Can't Deserialize server response :: " + error);
        return;
    }
    const auto status = reply->find("status");
    if (status != reply->end() && status->is_string() && status->get<std::string>() == "ok") {
        Engine::Debug::Log(std::string(kLogPrefix) + "SendingImpressionData :: OK");
        return;
    }
    const auto message = reply->find("message");
    std::string text;
    if (message != reply->end()) text = message->is_string() ? message->get<std::string>() : Engine::JsonText(*message);
    Engine::Debug::LogError(std::string(kLogPrefix) + "SendingImpressionData :: Server Error :: " + text);
}

}  // namespace

void AdImpressionTracker::Initialize()
{
    lifetimeRevenue = GetLifetimeRevenue();
    actualFbFloor = CalculateActualFbFloor();
    actualFloor = 0;
    impressionList = DeserializeImpressions();
    StartSending();
}

void AdImpressionTracker::TrackImpression(const Engine::JsonNode& impression, const std::string& mediation,
                                          double revenue)
{
    if (!impression.is_object()) return;

    // A revenue that is no amount (not a number, infinite or negative) would spoil the stored sum for good: the
    // record still goes up, the sum stays as it is.
    if (std::isfinite(revenue) && revenue >= 0.0) {
        lifetimeRevenue += revenue;
    } else {
        Engine::Debug::LogWarning(std::string(kLogPrefix) +
                                  "TrackImpression :: The revenue is not an amount; "
                                  "the lifetime revenue stays as it is");
    }
    if (ConversionReporter* reporter = ConversionReporter::Instance())
        reporter->UpdateConversionValue(static_cast<float>(lifetimeRevenue));
    const auto analytics = LxSDK::Framework().Analytics();
    while (actualFloor < kRevenueFloors.size() && lifetimeRevenue > kRevenueFloors[actualFloor]) {
        const double floor = kRevenueFloors[actualFloor++];
        // A new launch walks the floors again from the first: the once-per-device bookkeeping keeps one event.
        if (analytics) analytics->LogEventOnce("ad_revenue_over_" + FloorName(floor));
    }
    SaveLifetimeRevenue();

    const auto remoteConfig = LxSDK::Framework().RemoteConfig();
    if (remoteConfig && remoteConfig->IsRemoteConfigLoaded()) {
        for (std::size_t floor = actualFbFloor + 1;
             floor < kFbImpressionFloors.size() && lifetimeRevenue >= kFbImpressionFloors[floor]; ++floor) {
            actualFbFloor = floor;
            SentImpressionToFacebook(*remoteConfig);
        }
    }

    Engine::JsonNode record = impression;
    record["ad_mediation"] = mediation;
    record["app_id"] = LxSDK::GetAppId();
    record["appsflyer_id"] = Device::AttributionSdk::Get()->getAppsFlyerId();
    record["server_version"] = std::string(kServerVersion);
    record["event_timestamp"] = UnixSecondsText();
    impressionList.push_back(std::move(record));
    SerializeImpressions(impressionList, true);
    StartSending();
}

double AdImpressionTracker::GetLifetimeRevenue()
{
    if (!Engine::PlayerPrefs::HasKey(kLifetimeRevenueKey)) return 0.0;
    const std::optional<double> stored =
        Engine::NumberText::TryParseDouble(Engine::PlayerPrefs::GetString(kLifetimeRevenueKey));
    // A stored "NaN" or "Infinity" would poison every later sum.
    return stored && std::isfinite(*stored) ? *stored : 0.0;
}

void AdImpressionTracker::OnEnable()
{
    StartSending();
}

void AdImpressionTracker::OnDisable()
{
    // A deactivation stops the loop by itself, a disabled component does not: stop it here too, or the enabling
    // would start a second loop beside it that sends the same head and removes the record behind it unsent.
    StopRoutine(sending);
    impressionSending = false;
}

void AdImpressionTracker::SaveLifetimeRevenue() const
{
    // The shortest text that reads back as the same double, so the stored sum never drifts over launches.
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), lifetimeRevenue);
    Engine::PlayerPrefs::SetString(kLifetimeRevenueKey, std::string_view(text, written.ptr - text));
}

std::size_t AdImpressionTracker::CalculateActualFbFloor() const
{
    std::size_t floor = 0;
    for (std::size_t index = 0; index < kFbImpressionFloors.size() && kFbImpressionFloors[index] <= lifetimeRevenue;
         ++index)
        floor = index;
    return floor;
}

void AdImpressionTracker::SentImpressionToFacebook(
    const Halvern::Firebase::IFirebaseRemoteConfigService& remoteConfig) const
{
    const auto social = Device::SocialSdk::Get();
    if (actualFbFloor < kMaxFbEventFloor)
        social->LogAppEvent("ad_revenue_0_" + std::to_string(actualFbFloor) + "0_usd");
    const auto& remote = remoteConfig.RemoteConfig();
    const auto tracking = remote.find(std::string(kFbTrackingKey));
    if (tracking != remote.end() && Engine::TextCase::ToUpperInvariant(tracking->second) == "TRUE" &&
        social->IsInitialized())
        social->LogPurchase(kFbPurchaseAmount, "USD");
}

std::vector<Engine::JsonNode> AdImpressionTracker::DeserializeImpressions()
{
    if (!Engine::PlayerPrefs::HasKey(kImpressionListKey)) return {};
    const std::string prefix =
        std::string(kLogPrefix) + "DeserializeImpressions :: Can't Deserialize impression list :: ";
    std::string error;
    const std::optional<Engine::JsonNode> stored = ParseJson(Engine::PlayerPrefs::GetString(kImpressionListKey), error);
    if (stored && !stored->is_array()) error = "the stored list is not a JSON array";
    if (!error.empty()) {
        Engine::Debug::LogError(prefix + error);
        return {};
    }
    std::vector<Engine::JsonNode> list;
    std::size_t skipped = 0;
    for (const Engine::JsonNode& record : *stored) {
        if (record.is_object()) {
            list.push_back(record);
        } else {
            ++skipped;
        }
    }
    // The records among them are still worth sending.
    if (skipped > 0) Engine::Debug::LogError(prefix + std::to_string(skipped) + " entries are not records");
    return list;
}

void AdImpressionTracker::SerializeImpressions(const std::vector<Engine::JsonNode>& list, bool forceSave)
{
    if (list.empty()) {
        Engine::PlayerPrefs::DeleteKey(kImpressionListKey);
    } else {
        Engine::JsonNode array = Engine::JsonNode::array();
        for (const Engine::JsonNode& record : list)
            array.push_back(record);
        Engine::PlayerPrefs::SetString(kImpressionListKey, Engine::JsonText(array));
    }
    if (forceSave) Engine::PlayerPrefs::Save();
}

double AdImpressionTracker::TimeForNextRetry()
{
    failCount += 1.0f;
    return std::min(static_cast<double>(failCount) * failCount * failCount, kMaxRetryWaitSeconds);
}

void AdImpressionTracker::StartSending()
{
    // While inactive the records wait: the activation starts the loop again.
    if (impressionSending || impressionList.empty() || !isActiveAndEnabled()) return;
    impressionSending = true;
    sending = StartRoutine(SendImpressions(Engine::Ref<AdImpressionTracker>(this)));
}

Engine::Routine AdImpressionTracker::SendImpressions(Engine::Ref<AdImpressionTracker> self)
{
    const TrackingSettings settings = TrackingSettings::Read();
    for (;;) {
        AdImpressionTracker* tracker = self.Get();
        if (tracker == nullptr) co_return;
        if (tracker->impressionList.empty()) break;

        // The head stays queued until its answer decides; it learns when this attempt was made.
        Engine::JsonNode& head = tracker->impressionList.front();
        head["request_timestamp"] = UnixSecondsText();
        internal::HttpWait upload(UploadRequest(settings, head));
        co_await upload;

        tracker = self.Get();
        if (tracker == nullptr) co_return;
        const Engine::HttpResponse& answer = upload.Response();
        const UploadOutcome outcome = OutcomeOf(answer);
        if (outcome == UploadOutcome::Retry) {
            const double wait = tracker->TimeForNextRetry();
            Engine::Debug::LogWarning(std::string(kLogPrefix) + "SendingImpressionData :: Upload failed (" +
                                      (answer.error == Engine::HttpError::None
                                           ? "status " + std::to_string(answer.status)
                                           : std::string(Engine::HttpErrorName(answer.error))) +
                                      "); next attempt in " + Engine::NumberText::Format(wait) + " s");
            co_await Engine::WaitForSecondsRealtime{wait};
            continue;
        }
        tracker->failCount = 0.0f;
        if (outcome == UploadOutcome::Delivered) {
            LogServerReply(answer);
        } else {
            Engine::Debug::LogError(std::string(kLogPrefix) + "SendingImpressionData :: Refused with status " +
                                    std::to_string(answer.status) + "; the record is dropped");
        }
        tracker->impressionList.erase(tracker->impressionList.begin());
        SerializeImpressions(tracker->impressionList);
    }
    if (AdImpressionTracker* tracker = self.Get()) tracker->impressionSending = false;
}

}  // namespace Lx
