#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Connection.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "game/cards/database/CardDatabase.h"

namespace App {

/// What one run of the program did, for the summary it prints at exit: the scenes loaded in order, what the player held
/// at the start (as saved by an earlier run), the rounds the scripted player played with the money and the collection
/// after each and what it held at exit, the errors logged, and each frame's logic time (the frame without its
/// drawing). Two runs that played the same show the same lines but the frame times.
///
/// `Attach` hooks it into a running engine: a log sink counts the errors (any thread; the framework's expected
/// start-up lines apart), the scene-loaded event names
/// the scenes, and two systems around the render step time the drawing, which `EndFrame` takes off the frame.
/// `Detach` before the engine shuts down. Main thread, except the error count.
class RunSummary {
public:
    /// The player's saved cards as the summary tells two of them apart: how many, and a digest of which cards they
    /// are, in order (see `CollectionOf`).
    struct Collection {
        std::size_t cards = 0;
        std::uint32_t digest = 0;
    };
    /// What the player holds at a moment.
    struct Holding {
        double money = 0;  ///< The soft currency.
        Collection collection;
    };

    RunSummary() = default;
    RunSummary(const RunSummary&) = delete;
    RunSummary& operator=(const RunSummary&) = delete;
    ~RunSummary();

    /// Start following the running engine.
    void Attach();
    /// Stop following it.
    void Detach();

    /// Note the start of a frame (just before `Engine::Tick`).
    void BeginFrame();
    /// Note the end of that frame; its logic time is kept.
    void EndFrame();
    /// Note the rounds played.
    void SetRounds(int played) { rounds = played; }
    /// Note the soft currency the player holds at the end of the next round.
    void NoteMoney(double amount) { money.push_back(amount); }
    /// Note the collection the player holds at the end of the next round.
    void NoteCollection(const Collection& held) { collections.push_back(held); }
    /// Note what the player holds once the game has loaded what was saved (before it plays).
    void NoteStart(const Holding& held) { atStart = held; }
    /// Note what the player holds as the run ends.
    void NoteExit(const Holding& held) { atExit = held; }

    /// Return the scenes loaded so far, in order.
    [[nodiscard]] const std::vector<std::string>& ScenesVisited() const { return scenes; }
    /// Return the errors and exceptions logged since `Attach`, without the framework's expected start-up lines.
    [[nodiscard]] int ErrorsLogged() const { return errors.load(); }
    /// Return the framework's expected start-up error lines logged since `Attach` (see `IsExpectedStartLine`).
    [[nodiscard]] int ExpectedStartLines() const { return expected.load(); }
    /// Return whether `entry` is one of the error lines the framework's start logs by design in this system: the
    /// type-not-found line of each service slot whose default implementation the system does not have (states, UI,
    /// audio, adverts, data, plugins, store), and the language fallback when the device's language is not
    /// configured. Every other error counts.
    [[nodiscard]] static bool IsExpectedStartLine(const Engine::LogEntry& entry);
    /// Return the soft currency noted at the end of each round, in order.
    [[nodiscard]] const std::vector<double>& MoneyAfterRounds() const { return money; }
    /// Return the logic time of each frame so far, in seconds.
    [[nodiscard]] const std::vector<double>& FrameLogicSeconds() const { return frames; }
    /// Return whether `NoteStart` was called.
    [[nodiscard]] bool StartNoted() const { return atStart.has_value(); }
    /// Return the 32-bit FNV-1a hash of `text`: the same text gives the same digest on every run and machine.
    [[nodiscard]] static std::uint32_t Digest(std::string_view text);
    /// Return how many cards `saved` holds and the `Digest` of what tells them apart, card by card: the name, the
    /// pack, shiny, first edition and the value rarity. A card's power and saved value are left out: a card view
    /// works them out anew whenever it shows the card.
    [[nodiscard]] static Collection CollectionOf(const Game::CardDatabase::SavedCardList& saved);
    /// Return the median and the 99th percentile of `seconds` (nearest rank), or 0 for none.
    [[nodiscard]] static double Percentile(std::vector<double> seconds, double fraction);

    /// Return the summary lines, each starting with "cardhaul: ".
    [[nodiscard]] std::string Text() const;

private:
    using Clock = std::chrono::steady_clock;

    std::vector<std::string> scenes;
    std::vector<double> frames;
    std::vector<double> money;
    std::vector<Collection> collections;
    std::optional<Holding> atStart;
    std::optional<Holding> atExit;
    std::atomic<int> errors{0};
    std::atomic<int> expected{0};
    int rounds = 0;
    Engine::Debug::SinkId sink = 0;
    Engine::Connection sceneLoaded;
    Engine::SystemId renderStart = 0;
    Engine::SystemId renderEnd = 0;
    Clock::time_point frameStart;
    Clock::time_point renderStarted;
    double renderSeconds = 0;  // drawing time of the current frame
};

}  // namespace App
