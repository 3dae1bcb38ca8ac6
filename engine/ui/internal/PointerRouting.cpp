/*
 * Turns each frame's mouse and touch input into user-interface events and one world phase per
 * pointer. RoutePointers reads the inputs, raycasts for each pointer, then runs press, release,
 * enter and exit, and drag in that order before the world handler is told the phase. What a
 * pointer pressed, entered or drags lives in its PointerState, keyed by pointer id, and links one
 * frame's events to the next. Objects are kept there as Ref handles because handlers may destroy
 * them.
 */
#include "engine/ui/internal/PointerRouting.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/world/internal/RunState.h"

namespace Engine::internal {

namespace {

constexpr int kMousePointerId = -1;
// In pixels, and used only when routing runs without an event system; otherwise the system's
// pixelDragThreshold decides.
constexpr int kDefaultDragThreshold = 10;
constexpr float kDoubleClickSeconds = 0.3f;  // presses on the same object within this count as one series

// One pointer as the input shows it this frame.
struct PointerInput {
    int id = kMousePointerId;
    Vector2 position;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up (or was cancelled) this frame
    bool held = false;      // down after this frame's changes
    bool touch = false;
};

RunState<PointerRouting>& Routing()
{
    static RunState<PointerRouting> state;
    return state;
}

// Run the current event system's input module; without one, the world still gets the pointers.
void RouteFrame()
{
    EventSystem* system = EventSystem::current();
    StandaloneInputModule* module = system != nullptr ? system->GetComponent<StandaloneInputModule>() : nullptr;
    if (module != nullptr && module->isActiveAndEnabled()) {
        module->Process();
    } else {
        // Also taken when the module is there but disabled. With a null system no raycast is made,
        // so each pointer counts as over nothing.
        RoutePointers(nullptr);
    }
}

std::vector<PointerInput> ReadInputs()
{
    std::vector<PointerInput> inputs;
    const std::vector<Touch>& touches = Input::touches();
    // The first finger also drives the mouse: routing both would send its press twice.
    if (!(Input::simulateMouseWithTouches && !touches.empty())) {
        const Vector3 mouse = Input::mousePosition();
        inputs.push_back({kMousePointerId, Vector2(mouse.x, mouse.y), Input::GetMouseButtonDown(0),
                          Input::GetMouseButtonUp(0), Input::GetMouseButton(0), false});
    }
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        // Began gives pressed and held together, Ended or Canceled gives released without held,
        // and the other phases give held alone.
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        inputs.push_back({touch.fingerId, touch.position, touch.phase == TouchPhase::Began, ended, !ended, true});
    }
    return inputs;
}

GameObject* ParentOf(GameObject* object)
{
    Transform* parent = object->transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

std::vector<GameObject*> Chain(GameObject* object)
{
    // Runs from the object up to its root. A null object gives an empty chain, which shares no
    // ancestor with any other.
    std::vector<GameObject*> chain;
    for (GameObject* at = object; at != nullptr; at = ParentOf(at))
        chain.push_back(at);
    return chain;
}

// Exit the objects the pointer left and enter the ones it reached, below their common ancestor.
void UpdateEnterExit(PointerEventData& data, GameObject* target)
{
    GameObject* previous = data.pointerEnter.Get();
    if (previous == target) return;
    const std::vector<GameObject*> left = Chain(previous);
    const std::vector<GameObject*> reached = Chain(target);
    GameObject* common = nullptr;
    // The search climbs from the target, so the first match is the deepest shared ancestor. Moving
    // from a label in button A to button B of the same panel exits the label and A, enters B and
    // leaves the panel alone.
    for (GameObject* candidate : reached) {
        if (std::find(left.begin(), left.end(), candidate) != left.end()) {
            common = candidate;
            break;
        }
    }
    // Handlers may destroy objects: hold handles across the calls.
    std::vector<Ref<GameObject>> exits;
    for (GameObject* at : left) {
        if (at == common) break;
        exits.emplace_back(at);
    }
    std::vector<Ref<GameObject>> enters;
    for (GameObject* at : reached) {
        if (at == common) break;
        enters.emplace_back(at);
    }
    for (const Ref<GameObject>& at : exits)
        ExecuteEvents::Execute<IPointerExitHandler>(at.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Changed between the two loops, so exit handlers still find the old object in pointerEnter
    // and enter handlers find the new one.
    data.pointerEnter = target;
    for (const Ref<GameObject>& at : enters) {
        ExecuteEvents::Execute<IPointerEnterHandler>(at.Get(),
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void Press(EventSystem* system, PointerState& state, GameObject* over)
{
    PointerEventData& data = state.data;
    data.eligibleForClick = true;
    data.delta = Vector2(0.0f, 0.0f);
    data.dragging = false;
    data.used = false;
    // The drag threshold is measured from this point for the whole press.
    data.pressPosition = data.position;

    // A press elsewhere than on the selected object's selectable clears the selection.
    if (system != nullptr &&
        ExecuteEvents::GetEventHandler<ISelectHandler>(over) != system->currentSelectedGameObject()) {
        // Done before the down handlers run, so an object that selects itself in OnPointerDown is
        // not deselected again.
        system->SetSelectedGameObject(nullptr);
    }

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Nobody handled the press, so the object that would take the click stands in. Without this,
    // Release could not match an object that handles clicks only.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    // Unscaled time keeps the double-click window the same when the game is slowed or paused.
    const auto now = static_cast<float>(Time::unscaledTime());
    // The window runs from the preceding press, not from the first of the series: presses on one
    // button at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1, as the last gap of 0.4 is not below
    // 0.3.
    if (pressed != nullptr && pressed == state.lastPress.Get() && now - data.clickTime < kDoubleClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;

    // Chosen once at the press and kept until release, so a drag goes on after the pointer has
    // left the object.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void Release(PointerState& state, GameObject* over)
{
    PointerEventData& data = state.data;
    GameObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click goes to the press receiver only when the pointer is let go over that same click target.
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A drag handled by the press receiver itself leaves eligibleForClick set, so letting go over
    // that object still clicks it.
    if (pressed != nullptr && pressed == clickTarget && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Saved before pointerPress is cleared, since the next Press compares against it to count
    // clicks.
    if (pressed != nullptr) state.lastPress = pressed;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // The press fields are already cleared when OnEndDrag runs, while dragging and pointerDrag
    // still describe the drag that ends.
    if (data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void Drag(PointerState& state, int threshold)
{
    PointerEventData& data = state.data;
    if (!data.pointerDrag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        const float limit = static_cast<float>(threshold);
        // Compares squares to avoid a root. With a threshold of 10, a pointer 6 pixels across and
        // 8 down from the press gives 100, which is not below 100, so the drag begins. The
        // distance is taken from the press, so slow movement adds up over frames.
        if ((data.position - data.pressPosition).sqrMagnitude() < limit * limit) return;
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(),
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after the call, so OnBeginDrag still reads dragging as false. Release sends
        // OnEndDrag only when this is set.
        data.dragging = true;
    }
    // Another object's drag takes the press: a scroll view dragged over a button must not click it.
    if (data.pointerPress.Get() != nullptr && data.pointerPress.Get() != data.pointerDrag.Get()) {
        // The receiver gets its OnPointerUp now, because Release will find pointerPress empty.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

WorldPointerPhase WorldPhase(PointerState& state, const PointerInput& input, bool overInterface)
{
    // The press frame settles who owns the pointer, and worldPress keeps that until release. A
    // finger that goes down over the world and slides onto a button still gives Held and then Up;
    // one that goes down on a button gives Blocked until lifted, wherever it moves.
    if (input.pressed) {
        state.worldPress = !overInterface;
        return state.worldPress ? WorldPointerPhase::Down : WorldPointerPhase::Blocked;
    }
    if (input.released) {
        const bool wasWorld = state.worldPress;
        state.worldPress = false;
        return wasWorld ? WorldPointerPhase::Up : WorldPointerPhase::Blocked;
    }
    if (input.held) return state.worldPress ? WorldPointerPhase::Held : WorldPointerPhase::Blocked;
    return overInterface ? WorldPointerPhase::Blocked : WorldPointerPhase::Hover;
}

}  // namespace

PointerRouting::PointerRouting()
{
    AddSystem(FramePhase::Input, &RouteFrame, EventSystem::kPointerOrder);
}

PointerRouting& Pointers()
{
    return Routing().Get();
}

PointerRouting* FindPointers()
{
    return Routing().Find();
}

void RoutePointers(EventSystem* system)
{
    PointerRouting& routing = Pointers();
    const int threshold = system != nullptr ? system->pixelDragThreshold : kDefaultDragThreshold;
    std::vector<RaycastResult> hits;
    const std::vector<PointerInput> inputs = ReadInputs();
    for (const PointerInput& input : inputs) {
        // Makes a state only for an id not yet known. A fresh one has no earlier position, so its
        // delta is zero rather than a jump from the default position.
        auto [entry, fresh] = routing.pointers.try_emplace(input.id);
        PointerState& state = entry->second;
        PointerEventData& data = state.data;
        data.pointerId = input.id;
        data.button = PointerButton::Left;
        data.delta = fresh ? Vector2(0.0f, 0.0f) : input.position - data.position;
        data.position = input.position;
        data.used = false;

        hits.clear();
        if (system != nullptr) system->RaycastAll(data, hits);
        GameObject* over = hits.empty() ? nullptr : hits.front().gameObject.Get();
        data.pointerCurrentRaycast = over;

        // Press fills the fields that Release and Drag read, so it goes first. Drag needs held, so
        // a finger's last frame sends no OnDrag.
        if (input.pressed) Press(system, state, over);
        if (input.released) Release(state, over);
        // A lifted finger leaves everything; the mouse stays where it is.
        UpdateEnterExit(data, input.released && input.touch ? nullptr : over);
        if (input.held) Drag(state, threshold);

        const WorldPointerPhase phase = WorldPhase(state, input, over != nullptr);
        if (routing.worldHandler) {
            const EventSystem::WorldPointerHandler handler = routing.worldHandler;  // it may replace itself
            const PointerEventData snapshot = data;
            handler(snapshot, phase);
        }
    }
    // Fingers not down any more are forgotten (a lifted finger's state dies after its last frame).
    std::erase_if(routing.pointers, [&](const auto& entry) {
        // The mouse state stays even in frames where touches replace the mouse input, which
        // preserves its position and last press receiver.
        if (entry.first == kMousePointerId) return false;
        // Asking for an unreleased entry also drops a finger that vanished from the input without
        // an Ended phase.
        return std::none_of(inputs.begin(), inputs.end(),
                            [&](const PointerInput& input) { return input.id == entry.first && !input.released; });
    });
}

}  // namespace Engine::internal
