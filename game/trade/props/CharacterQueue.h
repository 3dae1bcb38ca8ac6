#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/trade/characters/CasualCharacter.h"
#include "game/trade/props/VectorPath.h"

namespace Game {

// The character queue
// ===================
//
// Characters stand along the queue's path, `queueSpacing` apart: the first spawned at distance 0, each later one
// further along, and the last entry of `queue` is the front (`nextCharacter`). The front character walks on to the
// end of the queue path, or out along an exit path and leaves the queue at once. A walk moves `moveSpeed` path
// units per second of game time, turning the character to face the path, and runs its callback once the end of the
// path is reached; `isMoving` holds meanwhile. Main thread.

/// A queue of walking characters along a path, with named exits.
class CharacterQueue final : public Engine::Behaviour {
public:
    /// A way out of the queue.
    struct Exit {
        std::string id;                ///< Compared ordinally with the exit id asked for.
        Engine::Ref<VectorPath> path;  ///< Walked from its start.
    };
    /// Makes one character in place of a copy from the `CharacterDatabase`; may return null (nothing joins).
    using SpawnOperation = std::function<CasualCharacter*()>;

    float queueSpacing = 1;                           ///< Path units between neighbours.
    float moveSpeed = 2;                              ///< Path units per second of game time.
    Engine::Ref<VectorPath> path;                     ///< The queue's line.
    std::vector<Exit> exits;                          ///< Set by the scene builder.
    std::vector<Engine::Ref<CasualCharacter>> queue;  ///< Back first, front last.
    bool isMoving = false;                            ///< A walk is running.

    /// Add `number` characters at the back: copies of random templates of the `CharacterDatabase` under this
    /// object, or what `spawn` makes. Without templates (or database) nothing joins, with a warning.
    void SpawnCharacters(int number, const SpawnOperation& spawn = {});
    /// Walk the front character from its place to the end of the queue path, then run `callback` (may be empty).
    void MoveFrontCharacterToEnd(std::function<void()> callback);
    /// Walk the front character out along the exit `exitID` and remove it from the queue at once; `callback` (may
    /// be empty) runs at the end of the exit. An unknown id, or an empty queue, is logged and changes nothing.
    void MoveFrontCharacterToExit(const std::string& exitID, std::function<void()> callback);

    /// Return the front character, or null when the queue is empty (or it is gone).
    [[nodiscard]] CasualCharacter* nextCharacter() const;
    /// Return the queue's length.
    [[nodiscard]] int numInQueue() const;

private:
    static Engine::Routine Walk(Engine::Ref<CharacterQueue> owner, Engine::Ref<CasualCharacter> character,
                                Engine::Ref<VectorPath> along, float distance, std::function<void()> callback);
    void Place(CasualCharacter& character, float distance) const;
};

}  // namespace Game
