#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/math/Color.h"

namespace Game {

/// The colour schemes of the shop scene: applying one paints the main camera's background with its sky colour; the
/// other colours are carried for the scene. A scene singleton. Main thread.
class ColorManager final : public Engine::Behaviour {
public:
    /// One colour scheme; every colour starts white.
    struct Scheme {
        Engine::Color trackColor1 = Engine::Color::white;
        Engine::Color trackColor2 = Engine::Color::white;
        Engine::Color groundColor = Engine::Color::white;
        Engine::Color skyColor = Engine::Color::white;  ///< The main camera's background.
    };

    std::vector<Scheme> colorSchemes;  ///< Set by the scene builder.

    /// The manager while its object lives.
    static inline Engine::InstanceSlot<ColorManager> instance;

    /// Apply a random scheme of `colorSchemes`; without schemes nothing changes, with a warning.
    void ApplyRandomScheme() const;
    /// Set the main camera's background colour to the scheme's sky colour (nothing without a main camera).
    void ApplyScheme(const Scheme& scheme) const;

protected:
    /// Publish `instance`.
    void Awake() override;
};

}  // namespace Game
