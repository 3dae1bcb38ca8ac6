/*
 * Simulates the attribution SDK from device preferences: starting it sends one delayed conversion
 * message to a named game object, while the other calls log or answer directly. `initSDK` has to
 * come before `startSDK`, because the receiver name it stores is checked at the start.
 */
#include "device/DesktopAttributionSdk.h"

#include "device/DesktopAnalytics.h"
#include "device/internal/MainThreadDelay.h"
#include "engine/Debug.h"
#include "engine/MessageDelivery.h"
#include "engine/PlayerPrefs.h"
#include "engine/runtime/NumberText.h"

namespace Device {

namespace {

// Rebuilds the texts as analytics parameters, so one JSON writer and its escaping serve both
// classes.
std::string TextsJson(const AttributionTexts& texts)
{
    return DesktopAnalytics::ParametersJson(Halvern::Firebase::AnalyticsParameters(texts.begin(), texts.end()));
}

}  // namespace

void DesktopAttributionSdk::SetConversionData(const std::string& json)
{
    Engine::PlayerPrefs::SetString(kConversionPreference, json);
}

void DesktopAttributionSdk::initSDK(const std::string& /*devKey*/, const std::string& /*appId*/,
                                    const std::string& receiverObjectName)
{
    receiver = receiverObjectName;
}

void DesktopAttributionSdk::startSDK()
{
    if (started) return;
    // Set before the checks below, so a start without a receiver or with the "none" setting also
    // counts as the one start.
    started = true;
    std::string conversion = Engine::PlayerPrefs::GetString(kConversionPreference);
    if (conversion.empty()) conversion = kDefaultConversion;
    if (conversion == kNoConversion || receiver.empty()) return;
    // The conversion text is copied now, so changing the preference during the wait has no effect.
    // The receiver is read when the message goes out, so a later `initSDK` redirects it.
    internal::RunAfterRealtime(kConversionDelaySeconds, lifetime.Guard([this, conversion] {
        Engine::SendMessageToObject(receiver, std::string(kOnConversionDataSuccess), conversion);
    }));
}

void DesktopAttributionSdk::logAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                                         double revenue, const std::string& currency,
                                         const AttributionTexts& parameters)
{
    Engine::Debug::Log("Attribution ad revenue: " + Engine::NumberText::FormatRoundTrip(revenue) + " " + currency +
                       " from " + monetizationNetwork + " through " + mediationNetwork + " " + TextsJson(parameters));
}

void DesktopAttributionSdk::setAdditionalData(const AttributionTexts& data)
{
    Engine::Debug::Log("Attribution additional data: " + TextsJson(data));
}

std::string DesktopAttributionSdk::getAppsFlyerId()
{
    const std::string id = Engine::PlayerPrefs::GetString(kIdPreference);
    return id.empty() ? std::string(kDefaultId) : id;
}

void DesktopAttributionSdk::attributeAndOpenStore(const std::string& appId, const std::string& /*campaign*/,
                                                  const AttributionTexts& /*parameters*/,
                                                  const std::string& receiverObjectName)
{
    // Answers the receiver named in this call, not the one stored by `initSDK`.
    Engine::SendMessageToObject(receiverObjectName, std::string(kOnOpenStoreLinkGenerated),
                                "https://play.google.com/store/apps/details?id=" + appId);
}

}  // namespace Device
