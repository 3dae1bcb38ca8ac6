#pragma once

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

/// The booster pick's screen: the select button that picks the booster under the hand, and a help. The animator
/// carries the bool "Select" beside the screen states (`AddControllerParts`). Main thread.
class UISelectCardScreen final : public UIBaseScreen {
public:
    /// The screen's name among the screen animators.
    static constexpr const char* kScreenName = "UISelectCardScreen";

    /// The select screen of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<UISelectCardScreen> instance;

    Engine::Ref<Engine::Button> selectButton;  ///< Picks the booster.
    Engine::Ref<Engine::GameObject> help;      ///< The first help.

    /// Add the bool "Select" to the screen's controller of this run (once).
    static void AddControllerParts();

    using UIBaseScreen::Show;
    /// The select button becomes interactable, then the base show.
    void Show() override;
    /// Click sound; hide the help; the select button stops being interactable; "Select" off; pick the booster;
    /// hide the screen and, once it is hidden, move the stage runner on.
    void OnClickSelect();

protected:
    /// The base creation, then publish the instance.
    void OnCreated() override;
};

}  // namespace Game
