#pragma once

#include "engine/InstanceSlot.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

/// The offline earnings screen: a shell on the screen base, whose content is scene data. It publishes itself in
/// `instance` when created and shows as every screen does.
class UIOfflineEarningsScreen final : public UIBaseScreen {
public:
    /// The screen of the loaded scene, or none.
    static inline Engine::InstanceSlot<UIOfflineEarningsScreen> instance;

protected:
    /// The base creation, then publish the instance.
    void OnCreated() override;
};

}  // namespace Game
