#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/IMouseHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"

namespace Game {

class CardPacketDisplay;

/// One shelf of the pack shop: a tap released on it selects its pack display (`SetSelected`), lights its outline
/// and inner colour, and turns the shopkeeper's head to it. Sits beside the shelf's `CardPacketDisplay` and its
/// collider. While another screen covers the shop, `isActive` is off and taps do nothing. Main thread.
class ShopShelf : public Engine::Behaviour, public Engine::IMouseHandler {
public:
    /// Outline width of the selected shelf, in canvas units.
    static constexpr float kSelectedOutlineWidth = 10;

    Engine::Ref<Engine::Outline> outline;  ///< The outline effect, found among the children at creation.
    Engine::Ref<Engine::Image> BG;         ///< The shelf's background.
    Engine::Ref<Engine::Image> Inner;      ///< The shelf's inner panel.
    Engine::Color clickedBGColor;          ///< Not used by the game.
    Engine::Color clickedInnerColor;       ///< `Inner` of the selected shelf.
    Engine::Color originalBGCol;           ///< `BG` as authored, recorded at creation.
    Engine::Color originalInnerCol;        ///< `Inner` as authored, recorded at creation.

    /// Return whether shelves react to taps (initially true; kept across scene loads). Screens that cover the
    /// shop clear it and set it again when they close.
    [[nodiscard]] static bool& isActive();

    /// Select this shelf (only while `isActive`): click sound; the previously selected shelf gets outline width 0
    /// and its colours back; this one outline width 10 and `clickedInnerColor`; `CardGameManager.selectedDisplay`
    /// becomes this shelf's display and `onSelecetedPacket` is raised with its first pack; the shopkeeper looks at
    /// it; the shop screen sets up its buy button; light haptic.
    void SetSelected();
    /// Put `Inner` and `BG` back to the recorded colours.
    void ResetColours();
    /// Set the outline's width (0 hides it).
    void SetOutlineWidth(float width);

    /// A tap released on the shelf selects it.
    void OnMouseUpAsButton() override;

    /// Return the shelf of `display`'s object, or null.
    [[nodiscard]] static ShopShelf* Of(const CardPacketDisplay* display);

protected:
    /// Find the outline and record the colours.
    void Awake() override;
};

}  // namespace Game
