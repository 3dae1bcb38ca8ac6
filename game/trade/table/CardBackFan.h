#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Game {

/// The opponent's hand, face down: `handSize` card backs in the middle slots of an arc between `left` and `right`
/// (b slots, b = handSize for 4 and more, else 4 or 5 by parity, as `CardFan`'s fan), each a hundredth of a unit
/// nearer than the one before. Main thread.
class CardBackFan final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> left;                ///< One end of the arc.
    Engine::Ref<Engine::Transform> right;               ///< The other end.
    float yRotation = 90;                               ///< Local y angle of every back, degrees.
    float maxHeight = 0.1f;                             ///< Height of the arc, local units.
    float cardScale = 0.5f;                             ///< Uniform scale of a back.
    Engine::Ref<Engine::GameObject> cardBackTemplate;   ///< A card back, built from a template.
    int handSize = 0;                                   ///< Backs shown by the last `Fan`.
    std::vector<Engine::Ref<Engine::GameObject>> list;  ///< The spawned backs.

    /// Show `count` backs (0 or less: none), replacing those shown.
    void Fan(int count);
    /// Destroy the backs.
    void Clear();

protected:
    /// Hide the template when it is a scene object.
    void Awake() override;
};

}  // namespace Game
