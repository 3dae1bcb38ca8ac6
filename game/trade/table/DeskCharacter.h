#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/world/CharacterCustomization.h"

namespace Game {

/// The opponent's figure at the desk, in a random look rolled when it starts: accessory, beard, hair, hat and shoes
/// each a preset or none, a shirt and trousers, body fat and muscles in 0..99, and eye, hair and skin colours from
/// the lists. The look comes from the figure's own random stream, seeded with `seed` when it is 0 or more (the same
/// seed, the same look), else with one draw of the shared random source; the shared source is never re-seeded, so
/// every later draw of the game is as random as without the figure. Main thread.
class DeskCharacter final : public Engine::Behaviour {
public:
    int seed = -1;                                          ///< Seed of the look; negative: unseeded.
    Engine::Ref<Engine::CharacterCustomization> character;  ///< The figure the look is applied to.
    Engine::CharacterCustomization::Look characterSetup;    ///< The rolled look.
    std::vector<Engine::Color> skinColors{{0.74f, 0.49f, 0.41f, 1}, {0.51f, 0.31f, 0.24f, 1}};
    std::vector<Engine::Color> hairColors{{0.63f, 0.27f, 0.15f, 1}, {0.63f, 0.47f, 0.15f, 1}, {0.25f, 0.15f, 0.06f, 1}};
    std::vector<Engine::Color> eyeColors{{0.12f, 0.38f, 0.59f, 1}, {0.25f, 0.15f, 0.06f, 1}};

    /// Exclusive upper end of the body fat and muscle rolls.
    static constexpr int kBodyRange = 100;

protected:
    /// Roll the look and apply it.
    void Start() override;
};

}  // namespace Game
