#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/Template.h"

namespace Game {

/// The templates of the characters that queue in the shop (scene data). A scene singleton. Main thread.
class CharacterDatabase final : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<Engine::Template>> characters;  ///< Character templates, each with a `CasualCharacter`.

    /// The database while its object lives.
    static inline Engine::InstanceSlot<CharacterDatabase> instance;

protected:
    /// Publish `instance`.
    void Awake() override;
};

}  // namespace Game
