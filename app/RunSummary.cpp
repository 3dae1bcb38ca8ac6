#include "app/RunSummary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/FramePhase.h"
#include "engine/LogType.h"
#include "engine/SceneManager.h"

namespace App {

namespace {

std::string Milliseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1000.0);
    return text;
}

// The default implementations of service slots that this system does not have: the framework's start reports each.
constexpr std::array<std::string_view, 7> kAbsentServiceTypes{
    "Halvern.States.StateService", "Halvern.UI.UIService",
    "Halvern.Audio.AudioService",  "Halvern.Advertisements.AdvertsService",
    "Halvern.Data.DataService",    "Halvern.TestPlugins.TestPluginsService",
    "Halvern.Store.StoreService",
};
constexpr std::string_view kTypeNotFoundStart = "The reflected type ";
constexpr std::string_view kTypeNotFoundEnd =
    " was not found in Assembly. This might have happened because of namespace change. Please verify your 'Services "
    "Facade Config'";
constexpr std::string_view kNoLanguageStart = "There's no language with identifier: '";
constexpr std::string_view kNoLanguageEnd = "' in the Localization Config Node.";

// Return the text between `start` and `end` when `message` is exactly start + text + end.
std::optional<std::string_view> Between(std::string_view message, std::string_view start, std::string_view end)
{
    if (message.size() < start.size() + end.size() || !message.starts_with(start) || !message.ends_with(end))
        return std::nullopt;
    return message.substr(start.size(), message.size() - start.size() - end.size());
}

}  // namespace

bool RunSummary::IsExpectedStartLine(const Engine::LogEntry& entry)
{
    if (entry.type != Engine::LogType::Error) return false;
    if (const auto type = Between(entry.message, kTypeNotFoundStart, kTypeNotFoundEnd))
        return std::find(kAbsentServiceTypes.begin(), kAbsentServiceTypes.end(), *type) != kAbsentServiceTypes.end();
    return Between(entry.message, kNoLanguageStart, kNoLanguageEnd).has_value();
}

RunSummary::~RunSummary()
{
    if (sink != 0) Engine::Debug::RemoveSink(sink);
}

void RunSummary::Attach()
{
    sink = Engine::Debug::AddSink([this](const Engine::LogEntry& entry) {
        if (entry.type != Engine::LogType::Error && entry.type != Engine::LogType::Exception) return;
        if (IsExpectedStartLine(entry)) {
            ++expected;
        } else {
            ++errors;
        }
    });
    sceneLoaded = Engine::SceneManager::sceneLoaded.Connect(
        [this](Engine::Scene scene, Engine::LoadSceneMode) { scenes.push_back(scene.name()); });
    renderStart = Engine::AddSystem(
        Engine::FramePhase::Render, [this] { renderStarted = Clock::now(); }, std::numeric_limits<int>::min());
    renderEnd = Engine::AddSystem(
        Engine::FramePhase::Render,
        [this] { renderSeconds += std::chrono::duration<double>(Clock::now() - renderStarted).count(); },
        std::numeric_limits<int>::max());
}

void RunSummary::Detach()
{
    if (sink != 0) Engine::Debug::RemoveSink(sink);
    sink = 0;
    sceneLoaded.Disconnect();
    if (renderStart != 0) Engine::RemoveSystem(renderStart);
    if (renderEnd != 0) Engine::RemoveSystem(renderEnd);
    renderStart = renderEnd = 0;
}

void RunSummary::BeginFrame()
{
    renderSeconds = 0;
    frameStart = Clock::now();
}

void RunSummary::EndFrame()
{
    const double total = std::chrono::duration<double>(Clock::now() - frameStart).count();
    frames.push_back(std::max(0.0, total - renderSeconds));
}

double RunSummary::Percentile(std::vector<double> seconds, double fraction)
{
    if (seconds.empty()) return 0;
    std::sort(seconds.begin(), seconds.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(seconds.size())));
    return seconds[std::clamp<std::size_t>(rank, 1, seconds.size()) - 1];
}

std::string RunSummary::Text() const
{
    std::string visited;
    for (const std::string& scene : scenes)
        visited += (visited.empty() ? "" : " -> ") + scene;
    std::string text = "cardhaul: scenes visited: " + (visited.empty() ? "none" : visited) + "\n";
    text += "cardhaul: rounds played: " + std::to_string(rounds) + "\n";
    if (!money.empty()) {
        std::string amounts;
        for (const double amount : money)
            amounts += (amounts.empty() ? "" : ", ") + std::to_string(std::llround(amount));
        text += "cardhaul: money after each round: " + amounts + "\n";
    }
    text += "cardhaul: errors logged: " + std::to_string(ErrorsLogged());
    if (ExpectedStartLines() > 0)
        text += " (besides " + std::to_string(ExpectedStartLines()) + " expected lines of the framework's start)";
    text += "\n";
    text += "cardhaul: frame logic time: median " + Milliseconds(Percentile(frames, 0.5)) + ", p99 " +
            Milliseconds(Percentile(frames, 0.99)) + " over " + std::to_string(frames.size()) + " frames\n";
    return text;
}

}  // namespace App
