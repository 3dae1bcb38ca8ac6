#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Game {

/// Decoration of the shop that card-set mode hides: every listed object shows exactly while the remote switch
/// "uselevelProgressionMode" is off. Checked when it starts, and again once remote configuration is fetched when it
/// was not ready then. Main thread.
class ShopInterior final : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> objectsToDeactiveInLevelmode;  ///< Set by the scene builder.

protected:
    /// Check now, and once more when remote configuration is fetched later.
    void Start() override;

private:
    void Apply() const;
};

}  // namespace Game
