/*
 * Gathers facts and timings while the engine runs and turns them into the report printed at exit.
 * Between `Attach` and `Detach` it listens to the log, the scene loads and the render phase.
 * Meanwhile the frame loop brackets each engine tick with `BeginFrame` and `EndFrame`, and the
 * render callbacks share `renderSeconds` with that pair so that drawing can be subtracted. `Text`
 * reads only what has been gathered, so it still works after `Detach`, which is how `RunProgram`
 * uses it.
 */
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

// Takes seconds, the unit the timings are kept in: 0.0042 gives "4.200 ms".
std::string Milliseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1000.0);
    return text;
}

// Return "6 cards #0a1b2c3d".
std::string Cards(const RunSummary::Collection& held)
{
    char digest[16];
    // Padding with zeros keeps the digest eight digits wide, so the buffer has room for it and its
    // terminator.
    std::snprintf(digest, sizeof digest, "%08x", static_cast<unsigned>(held.digest));
    return std::to_string(held.cards) + " cards #" + digest;
}

// Return "money 120, 6 cards #0a1b2c3d".
std::string Held(const RunSummary::Holding& held)
{
    // Rounds to the nearest whole amount, halves away from zero: 119.5 shows as 120.
    return "money " + std::to_string(std::llround(held.money)) + ", " + Cards(held.collection);
}

// The default implementations of service slots that this system does not have: the framework's start reports each.
constexpr std::array<std::string_view, 7> kAbsentServiceTypes{
    "Halvern.States.StateService", "Halvern.UI.UIService",
    "Halvern.Audio.AudioService",  "Halvern.Advertisements.AdvertsService",
    "Halvern.Data.DataService",    "Halvern.TestPlugins.TestPluginsService",
    "Halvern.Store.StoreService",
};
// These pieces must match the logged wording to the letter. A message that differs is counted as
// an error, and one error is enough to fail an autoplay run.
constexpr std::string_view kTypeNotFoundStart = "The reflected type ";
constexpr std::string_view kTypeNotFoundEnd =
    " was not found in Assembly. This might have happened because of namespace change. Please verify your 'Services "
    "Facade Config'";
constexpr std::string_view kNoLanguageStart = "There's no language with identifier: '";
constexpr std::string_view kNoLanguageEnd = "' in the Localization Config Node.";

// Return the text between `start` and `end` when `message` is exactly start + text + end.
std::optional<std::string_view> Between(std::string_view message, std::string_view start, std::string_view end)
{
    // The length test keeps the two ends from overlapping: with "ab" and "bc", the message "abc"
    // fits both but is too short. Without it the subtraction below could wrap around. The result
    // points into `message` and lives no longer than it.
    if (message.size() < start.size() + end.size() || !message.starts_with(start) || !message.ends_with(end))
        return std::nullopt;
    return message.substr(start.size(), message.size() - start.size() - end.size());
}

}  // namespace

// Exceptions are never expected. A missing type is excused only when it is in the list above,
// while the language line is excused for any identifier.
bool RunSummary::IsExpectedStartLine(const Engine::LogEntry& entry)
{
    if (entry.type != Engine::LogType::Error) return false;
    if (const auto type = Between(entry.message, kTypeNotFoundStart, kTypeNotFoundEnd))
        return std::find(kAbsentServiceTypes.begin(), kAbsentServiceTypes.end(), *type) != kAbsentServiceTypes.end();
    return Between(entry.message, kNoLanguageStart, kNoLanguageEnd).has_value();
}

RunSummary::~RunSummary()
{
    // The sink captures `this`, so it must not outlive the summary. After `Detach` the id is 0 and
    // nothing is removed twice.
    if (sink != 0) Engine::Debug::RemoveSink(sink);
}

// The callbacks capture `this`, so the summary must stay at the same address until `Detach`.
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
    // The extreme orders put the two timers at the opposite ends of the render phase, so the
    // systems between them are measured.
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
    // Cleared ids make a second call harmless.
    renderStart = renderEnd = 0;
}

void RunSummary::BeginFrame()
{
    // Reset each frame because the render callback adds to it.
    renderSeconds = 0;
    frameStart = Clock::now();
}

void RunSummary::EndFrame()
{
    const double total = std::chrono::duration<double>(Clock::now() - frameStart).count();
    // A tick of 5 ms with 2 ms of rendering is stored as 3 ms. The floor at zero keeps a negative
    // difference out of the statistics.
    frames.push_back(std::max(0.0, total - renderSeconds));
}

// This is 32-bit FNV-1a: xor first, then multiply, with unsigned overflow wrapping as the hash
// needs. The cast keeps bytes above 127 from being sign-extended. Empty text gives the offset
// basis.
std::uint32_t RunSummary::Digest(std::string_view text)
{
    constexpr std::uint32_t kOffsetBasis = 2166136261u;
    constexpr std::uint32_t kPrime = 16777619u;
    std::uint32_t hash = kOffsetBasis;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kPrime;
    }
    return hash;
}

// Writes one line per card and hashes them all, so the digest changes with the order of the cards
// as well as their fields. Two runs can thus be compared by a short number.
RunSummary::Collection RunSummary::CollectionOf(const Game::CardDatabase::SavedCardList& saved)
{
    std::string cards;
    for (const Game::CardDatabase::SavedCard& card : saved.list) {
        const Game::CardInstanceData& instance = *card.instance;
        // A shiny card that is not a first edition contributes "10" as its third field.
        cards += card.cardName + '|' + instance.packetID + '|' + (instance.isShiny ? '1' : '0') +
                 (instance.isFirstEdition ? '1' : '0') + '|' + std::to_string(instance.valueRarity) + '\n';
    }
    return {saved.list.size(), Digest(cards)};
}

// Uses the nearest rank, without interpolation: for five values and 0.5, 2.5 rounds up to 3 and
// the third smallest is returned. The vector is taken by value, so sorting leaves the caller's
// frame order alone.
double RunSummary::Percentile(std::vector<double> seconds, double fraction)
{
    if (seconds.empty()) return 0;
    std::sort(seconds.begin(), seconds.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(seconds.size())));
    // The clamp keeps a fraction of 0 from giving rank 0, and so an index below the start.
    return seconds[std::clamp<std::size_t>(rank, 1, seconds.size()) - 1];
}

std::string RunSummary::Text() const
{
    std::string visited;
    for (const std::string& scene : scenes)
        visited += (visited.empty() ? "" : " -> ") + scene;
    std::string text = "cardhaul: scenes visited: " + (visited.empty() ? "none" : visited) + "\n";
    // Left out when no starting state was noted, as in a run that never reached the shop.
    if (atStart) text += "cardhaul: saved at start: " + Held(*atStart) + "\n";
    text += "cardhaul: rounds played: " + std::to_string(rounds) + "\n";
    if (!money.empty()) {
        std::string amounts;
        for (const double amount : money)
            amounts += (amounts.empty() ? "" : ", ") + std::to_string(std::llround(amount));
        text += "cardhaul: money after each round: " + amounts + "\n";
    }
    if (!collections.empty()) {
        std::string held;
        for (const Collection& collection : collections)
            held += (held.empty() ? "" : ", ") + Cards(collection);
        text += "cardhaul: collection after each round: " + held + "\n";
    }
    if (atExit) text += "cardhaul: at exit: " + Held(*atExit) + "\n";
    text += "cardhaul: errors logged: " + std::to_string(ErrorsLogged());
    if (ExpectedStartLines() > 0)
        text += " (besides " + std::to_string(ExpectedStartLines()) + " expected lines of the framework's start)";
    text += "\n";
    // With no frames recorded, both figures read "0.000 ms".
    text += "cardhaul: frame logic time: median " + Milliseconds(Percentile(frames, 0.5)) + ", p99 " +
            Milliseconds(Percentile(frames, 0.99)) + " over " + std::to_string(frames.size()) + " frames\n";
    return text;
}

}  // namespace App
