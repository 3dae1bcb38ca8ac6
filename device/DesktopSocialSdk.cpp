/*
 * Stands in for a social SDK by writing its settings to the debug log and its events and purchases
 * as analytics lines. Both kinds of event pass through `Accepts`, which lets them by only once the
 * SDK is initialized. One `Init` does that at once, the other a frame later, so an event logged
 * right after the second is still dropped on a first start.
 */
#include "device/DesktopSocialSdk.h"

#include <utility>

#include "device/DesktopAnalytics.h"
#include "device/internal/AnalyticsLog.h"
#include "device/internal/MainThreadDelay.h"
#include "engine/Debug.h"
#include "engine/runtime/NumberText.h"
#include "framework/core/json/Json.h"

namespace Device {

void DesktopSocialSdk::Init()
{
    initialized = true;
}

void DesktopSocialSdk::Init(SocialInitSettings settings)
{
    Engine::Debug::Log("Social SDK: Init, locale " + settings.locale);
    internal::RunAfterFrames(1, lifetime.Guard([this, done = std::move(settings.onInitComplete)] {
        // Set before the callback runs, so events logged inside the callback are accepted.
        initialized = true;
        if (done) done();
    }));
}

void DesktopSocialSdk::SetDataProcessingOptions(const std::vector<std::string>& options)
{
    using Halvern::Serialization::Json::Json;
    std::string list;
    for (const std::string& option : options) {
        if (!list.empty()) list += ",";
        // Escaped before quoting, so a quote inside an option cannot end its string early. Options
        // A and B give "A","B".
        list += Json::Enquote(Json::Escape(option));
    }
    Engine::Debug::Log("Social SDK: SetDataProcessingOptions [" + list + "]");
    dataProcessingOptions = options;
}

void DesktopSocialSdk::SetAdvertiserTrackingEnabled(bool enabled)
{
    Engine::Debug::Log(std::string("Social SDK: SetAdvertiserTrackingEnabled ") + (enabled ? "True" : "False"));
    advertiserTrackingEnabled = enabled;
}

void DesktopSocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const Halvern::Firebase::AnalyticsParameters& parameters)
{
    if (!Accepts("App event", name)) return;
    std::string line = kLinePrefix + name;
    // Tests whether a sum was given, not its value, so a sum of 0 is still written.
    if (valueToSum) line += " " + Engine::NumberText::FormatRoundTrip(*valueToSum);
    if (!parameters.empty()) line += " " + DesktopAnalytics::ParametersJson(parameters);
    internal::AppendAnalyticsLine(line);
}

void DesktopSocialSdk::LogPurchase(double amount, const std::string& currency,
                                   const Halvern::Firebase::AnalyticsParameters& parameters)
{
    // Built before the check because the warning names the purchase too.
    const std::string purchase = Engine::NumberText::FormatRoundTrip(amount) + " " + currency;
    if (!Accepts("Purchase", purchase)) return;
    std::string line = kPurchaseLinePrefix + purchase;
    if (!parameters.empty()) line += " " + DesktopAnalytics::ParametersJson(parameters);
    internal::AppendAnalyticsLine(line);
}

bool DesktopSocialSdk::Accepts(const std::string& kind, const std::string& what) const
{
    if (initialized) return true;
    // Dropped events are not kept, so a later `Init` does not bring them back.
    Engine::Debug::LogWarning(kind + " dropped before the social SDK was initialized: " + what);
    return false;
}

}  // namespace Device
