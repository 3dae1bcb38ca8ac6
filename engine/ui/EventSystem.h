#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/WorldPointerPhase.h"

namespace Engine {

/// The user-interface event system of a scene: pointer events of the UI are routed from here.
///
/// One is current at a time (the last one enabled). Each frame, right after `Input` is updated (in
/// `FramePhase::Input`, at `kPointerOrder`), the `StandaloneInputModule` on the current event system's object turns
/// the mouse (pointer id -1, left button) and the touches (their finger ids) into events on the topmost object hit
/// by the canvases' `GraphicRaycaster`s: press, release, click, enter, exit and drag, through the handler
/// interfaces (`IPointerDownHandler`, ...). With `Input::simulateMouseWithTouches` the mouse is ignored while
/// fingers are down, since the first finger already drives it.
///
/// UI first, then the world: pointer input that hits no user-interface object goes to the world pointer handler
/// (see `SetWorldPointerHandler`), also when there is no event system at all.
class EventSystem final : public Behaviour {
public:
    /// Order of the pointer routing among the `FramePhase::Input` systems. A system that reads
    /// `IsPointerOverGameObject` for this frame attaches at a higher order.
    static constexpr int kPointerOrder = 100;

    int pixelDragThreshold = 10;        ///< Screen pixels a pointer moves after its press before a drag starts.
    bool sendNavigationEvents = false;  ///< Key navigation between selectables (not routed: always off here).

    /// Return the current event system, or null when none is enabled.
    [[nodiscard]] static EventSystem* current() { return currentSystem.Get(); }

    /// Return whether the mouse (pointer -1) is over a user-interface object: its last raycast hit something.
    [[nodiscard]] bool IsPointerOverGameObject() const { return IsPointerOverGameObject(-1); }
    /// Return whether pointer `pointerId` (a finger id, or -1 for the mouse) is over a user-interface object as of
    /// its last routing; false for a pointer not seen (a finger lifted before this frame).
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId) const;

    /// Return the selected object (an input field being edited, a pressed selectable), or null.
    [[nodiscard]] GameObject* currentSelectedGameObject() const { return selected.Get(); }
    /// Select `object` (null: clear the selection): `IDeselectHandler` on the old object, then `ISelectHandler` on
    /// the new one. Nothing when it is already selected; a call from inside those handlers is refused (logged).
    void SetSelectedGameObject(GameObject* object);

    /// Fill `results` (cleared first) with every user-interface object under `eventData.position`, topmost first
    /// (see `RaycastResult`), from the enabled `GraphicRaycaster`s of the loaded scenes.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    /// Receives the pointer input the user interface left to the world, once per tracked pointer per frame.
    /// `pointer` holds its id, position, delta and press position; `pointerCurrentRaycast` is the user-interface
    /// object under it, if any (always none for `Down` and `Hover`).
    using WorldPointerHandler = std::function<void(const PointerEventData& pointer, WorldPointerPhase phase)>;

    /// Set the one receiver of the world's pointer input (null: none): the physics layer sends presses on its
    /// colliders from here, so a press on a button over a box reaches the button only.
    ///
    /// Called during `FramePhase::Input` at `kPointerOrder`, after the UI events of the same pointer, with one
    /// phase per pointer per frame (see `WorldPointerPhase`). It is kept for one engine run (cleared at shutdown),
    /// so set it where the per-run systems are attached. Needs a running engine.
    static void SetWorldPointerHandler(WorldPointerHandler handler);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline InstanceSlot<EventSystem> currentSystem;

    Ref<GameObject> selected;
    bool selecting = false;  // inside SetSelectedGameObject's handlers
};

}  // namespace Engine
