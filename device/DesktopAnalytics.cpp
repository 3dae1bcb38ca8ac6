/*
 * Turns analytics calls into text lines and hands them to the shared log writer while consent is
 * given. Events and user properties share one formatter, which appends the parameters as JSON
 * built by hand.
 */
#include "device/DesktopAnalytics.h"

#include "device/internal/AnalyticsLog.h"
#include "engine/runtime/NumberText.h"
#include "framework/core/json/Json.h"

namespace Device {

void DesktopAnalytics::LogEvent(const std::string& name)
{
    LogEvent(name, {});
}

void DesktopAnalytics::LogEvent(const std::string& name, const Halvern::Firebase::AnalyticsParameters& parameters)
{
    if (!consent) return;
    internal::AppendAnalyticsLine(FormatLine(name, parameters));
}

void DesktopAnalytics::SetUserPropertyString(const std::string& name, const std::string& value)
{
    // The property is written like an event with one parameter: name "level" and value "3" give
    // `user_property level {"value":"3"}`.
    if (consent) internal::AppendAnalyticsLine("user_property " + FormatLine(name, {{"value", value}}));
}

std::string DesktopAnalytics::FormatLine(const std::string& name,
                                         const Halvern::Firebase::AnalyticsParameters& parameters)
{
    if (parameters.empty()) return name;
    return name + " " + ParametersJson(parameters);
}

std::string DesktopAnalytics::ParametersJson(const Halvern::Firebase::AnalyticsParameters& parameters)
{
    using Halvern::Serialization::Json::Json;
    std::string json = "{";
    for (const auto& [key, value] : parameters) {
        // The opening brace alone has size 1, so a longer text means a member is already written
        // and needs a comma after it.
        if (json.size() > 1) json += ",";
        json += Json::Enquote(Json::Escape(key)) + ":";
        if (const auto* text = std::get_if<std::string>(&value)) {
            json += Json::Enquote(Json::Escape(*text));
        } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
            json += std::to_string(*number);
        } else {
            json += Engine::NumberText::FormatRoundTrip(std::get<double>(value));
        }
    }
    return json + "}";
}

}  // namespace Device
