#pragma once

#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Game {

/// What a mini-game's send carries (`MiniGameOld::EventContext`). Made from one value, it sets only that value's field;
/// a float, int, text or bool converts to it, so every send takes any of them.
struct MiniGameEventContext {
    float floatValue = 0;     ///< A fraction of progress, say.
    int intValue = 0;         ///< A count.
    std::string stringValue;  ///< A message.
    bool boolValue = false;   ///< A stage won or lost.

    MiniGameEventContext() = default;
    MiniGameEventContext(float value) : floatValue(value) {}                    // NOLINT: a payload converts
    MiniGameEventContext(int value) : intValue(value) {}                        // NOLINT
    MiniGameEventContext(std::string value) : stringValue(std::move(value)) {}  // NOLINT
    MiniGameEventContext(const char* value) : stringValue(value) {}             // NOLINT: else text converts to bool
    MiniGameEventContext(bool value) : boolValue(value) {}                      // NOLINT
};

/// Base of a game in a mini-game scene: it tells the sequencer (`MiniGameManager`) of its progress, completion and
/// failure through its events, which run at once, inside the sending call. A delayed send waits on real time in a
/// routine of the game's object and dies with it. Main thread.
class MiniGameOld : public Engine::Behaviour {
public:
    /// How the progress widgets show this game.
    enum class ProgressUIType {
        NONE = 0,           ///< No progress widget.
        PERCENT_BASED = 1,  ///< A bar at the progress's `floatValue`.
        STAGE_BASED = 2,    ///< One dot per stage, marked by each progress's `boolValue`.
    };
    /// Carried scene data; the sequencer reads `MiniGameGlobal::MetaData::endGameBehaviour` instead.
    enum class EndGameBehaviour {
        INSTANT_PROGRESS = 0,
        SHOW_LEVEL_COMPLETE = 1,
        WAIT = 2,
    };

    /// What a send carries (see `MiniGameEventContext`).
    using EventContext = MiniGameEventContext;

    Engine::Event<> onBegin;                                                    ///< The game's holder is shown.
    Engine::Event<> onTransitionComplete;                                       ///< The carried objects have landed.
    Engine::Event<const EventContext&> onProgress;                              ///< `SendProgress`.
    Engine::Event<const EventContext&> onComplete;                              ///< `SendComplete`.
    Engine::Event<const EventContext&> onFail;                                  ///< `SendFail`.
    ProgressUIType progressType = ProgressUIType::NONE;                         ///< How the widgets show progress.
    int progressionStages = 0;                                                  ///< Dots for `STAGE_BASED`.
    EndGameBehaviour endGameBehaviour = EndGameBehaviour::SHOW_LEVEL_COMPLETE;  ///< Carried, not read.

    /// Return whether the game has completed or failed.
    [[nodiscard]] bool isGameFinished() const { return finished; }

    /// Raise `onProgress` with `context`.
    void SendProgress(const EventContext& context);
    /// Mark the game finished, then raise `onComplete` with `context`.
    void SendComplete(const EventContext& context = {});
    /// Mark the game finished, then raise `onFail` with `context`.
    void SendFail(const EventContext& context = {});
    /// `SendComplete` with `context` after `delaySeconds` of real time.
    void SendCompleteDelayed(double delaySeconds, EventContext context = {});
    /// `SendFail` with `context` after `delaySeconds` of real time.
    void SendFailDelayed(double delaySeconds, EventContext context = {});

private:
    static Engine::Routine SendDelayed(Engine::Ref<MiniGameOld> game, double delaySeconds, EventContext context,
                                       bool complete);

    bool finished = false;
};

}  // namespace Game
