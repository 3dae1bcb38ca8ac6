/*
 * Turns injected input events into per-frame state that game code polls. `InputInjector` queues
 * events on the running engine's input state; `BeginFrame` clears the last frame's edges, applies
 * the queue in order and leaves what must wait for a later frame; the `Input` getters only read
 * the result. Typed text takes a separate path through a static buffer. Touches can also be
 * derived from the mouse, and the mouse from touches, once the queue is applied. Without a running
 * engine, injections are dropped and getters return neutral values.
 */
#include "engine/Input.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/internal/Runtime.h"

namespace Engine {

namespace {

internal::InputState* State()
{
    internal::Runtime* runtime = internal::Runtime::Current();
    return runtime != nullptr ? &runtime->Input() : nullptr;
}

bool ValidButton(int button)
{
    return button >= 0 && button < internal::InputState::kMouseButtons;
}

std::size_t KeyIndex(KeyCode key)
{
    return static_cast<std::size_t>(key);
}

// Both bounds are exclusive: `None` and `Count` are not keys. Check this before using `KeyIndex`
// on the key sets, because the index itself is not checked.
bool ValidKey(KeyCode key)
{
    return key > KeyCode::None && key < KeyCode::Count;
}

void Queue(internal::InputEvent::Kind kind, int code, Vector2 position)
{
    if (internal::InputState* state = State()) state->queue.push_back({kind, code, position});
}

// Typed text lives beside the input state of the running engine and starts empty with every engine run.
struct TypedText {
    std::string pending;    // injected since the last frame began
    std::string thisFrame;  // what `Input::inputString` reports
    bool resetRegistered = false;
};

// The shutdown callback is registered once per engine run. While it runs, the flag is still true,
// so its own call to `Typed` registers nothing; the assignment then clears the flag along with the
// text, and the next run registers again.
TypedText& Typed()
{
    static TypedText typed;
    if (!typed.resetRegistered && IsRunning()) {
        typed.resetRegistered = true;
        OnShutdown([] { Typed() = TypedText{}; });
    }
    return typed;
}

}  // namespace

// Down and up flags last one frame and are cleared first, while held flags carry over until an up
// event.
void internal::InputState::BeginFrame()
{
    mouseDown.fill(false);
    mouseUp.fill(false);
    keysDown.reset();
    keysUp.reset();
    // Ended and cancelled touches stay readable for the frame in which they finished and are
    // dropped at the start of the next. This happens before the queue is read, so a finger that
    // lifted can begin again with the same id.
    std::erase_if(touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches) {
        // The baseline for a finger without events this frame; a move below turns it into `Moved`.
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2(0, 0);
    }

    // Each button, key and finger changes state at most once per frame; anything after waits a frame.
    std::set<std::pair<int, int>> changed;  // (family, code)
    std::vector<InputEvent> later;
    bool blocked = false;
    for (const InputEvent& event : queue) {
        using Kind = InputEvent::Kind;
        // The family keeps equal codes apart: mouse button 0 and finger 0 are both code 0 but must
        // not block each other. Moves stay in family 0, which is never recorded, so many of them
        // can apply in one frame.
        int family = 0;
        switch (event.kind) {
            case Kind::MouseDown:
            case Kind::MouseUp:
                family = 1;
                break;
            case Kind::TouchBegin:
            case Kind::TouchEnd:
            case Kind::TouchCancel:
                family = 2;
                break;
            case Kind::KeyDown:
            case Kind::KeyUp:
                family = 3;
                break;
            case Kind::MouseMove:
            case Kind::TouchMove:
                family = 0;
                break;
        }
        // Keep the order of events: once one waits, everything after it waits too.
        if (blocked || (family != 0 && changed.contains({family, event.code}))) {
            // With down 0, up 0 and a key down queued, this frame applies only the first: the up
            // repeats button 0 and waits, and the key waits behind it. The next frame applies
            // both.
            blocked = true;
            later.push_back(event);
            continue;
        }
        if (family != 0) changed.insert({family, event.code});

        auto touchOf = [this](int fingerId) {
            return std::find_if(touches.begin(), touches.end(),
                                [fingerId](const Touch& touch) { return touch.fingerId == fingerId; });
        };
        switch (event.kind) {
            case Kind::MouseDown:
                if (!ValidButton(event.code)) break;
                mouseHeld[event.code] = true;
                mouseDown[event.code] = true;
                mousePosition = event.position;
                break;
            case Kind::MouseUp:
                if (!ValidButton(event.code)) break;
                // An up edge needs a button that was held, so a stray release only moves the
                // pointer.
                if (mouseHeld[event.code]) mouseUp[event.code] = true;
                mouseHeld[event.code] = false;
                mousePosition = event.position;
                break;
            case Kind::MouseMove:
                mousePosition = event.position;
                break;
            case Kind::TouchBegin: {
                auto found = touchOf(event.code);
                // A second begin for a finger that is already down is ignored, so ids stay unique
                // in the list.
                if (found == touches.end()) {
                    Touch touch;
                    touch.fingerId = event.code;
                    touch.position = event.position;
                    touch.phase = TouchPhase::Began;
                    touches.push_back(touch);
                }
                break;
            }
            case Kind::TouchMove: {
                auto found = touchOf(event.code);
                if (found == touches.end()) break;
                // Deltas add up over the frame: from x = 10, moves to 14 and then 20 give 4 + 6 =
                // 10.
                found->deltaPosition = found->deltaPosition + (event.position - found->position);
                found->position = event.position;
                // A finger that began this frame keeps `Began` even if it also moved, so readers
                // do not miss the start of the touch.
                if (found->phase == TouchPhase::Stationary) found->phase = TouchPhase::Moved;
                break;
            }
            case Kind::TouchEnd:
            case Kind::TouchCancel: {
                auto found = touchOf(event.code);
                if (found == touches.end()) break;
                // Only a real end carries a position. `TouchCancel` queues (0, 0) as a filler, and
                // applying it would make the finger jump to the origin.
                if (event.kind == Kind::TouchEnd) {
                    found->deltaPosition = found->deltaPosition + (event.position - found->position);
                    found->position = event.position;
                }
                found->phase = event.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
            }
            case Kind::KeyDown: {
                KeyCode key = static_cast<KeyCode>(event.code);
                if (!ValidKey(key)) break;
                // Repeated key downs while the key is held give no new down edge.
                if (!keysHeld[KeyIndex(key)]) keysDown[KeyIndex(key)] = true;
                keysHeld[KeyIndex(key)] = true;
                break;
            }
            case Kind::KeyUp: {
                KeyCode key = static_cast<KeyCode>(event.code);
                if (!ValidKey(key)) break;
                if (keysHeld[KeyIndex(key)]) keysUp[KeyIndex(key)] = true;
                keysHeld[KeyIndex(key)] = false;
                break;
            }
        }
    }
    // Replaced only after the loop, which iterates over the queue by reference.
    queue = std::move(later);

    // As the original reports it: the characters typed this frame, then a backspace and a return as control
    // characters for those keys going down.
    TypedText& typed = Typed();
    typed.thisFrame = std::move(typed.pending);
    // A moved-from string has unspecified content, so it is cleared explicitly before new text is
    // appended.
    typed.pending.clear();
    // Control characters come last whatever the order of injection: text "ab" with Backspace going
    // down reads as "ab\b".
    if (keysDown[KeyIndex(KeyCode::Backspace)]) typed.thisFrame += '\b';
    if (keysDown[KeyIndex(KeyCode::Return)]) typed.thisFrame += '\n';

    // Must follow the queue, since it reads this frame's button edges and pointer position.
    if (Input::simulateTouchWithMouse) TouchFromMouse();

    if (Input::simulateMouseWithTouches && !touches.empty()) {
        // Only the first touch in the list drives button 0. Phases between begin and end update
        // the position alone, so the held flag set at the beginning lasts until the touch ends or
        // is cancelled.
        const Touch& first = touches.front();
        mousePosition = first.position;
        if (first.phase == TouchPhase::Began) {
            mouseDown[0] = true;
            mouseHeld[0] = true;
        } else if (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled) {
            mouseUp[0] = true;
            mouseHeld[0] = false;
        }
    }
}

// Keeps one simulated touch in step with button 0. A press at (5, 5) begins it; moving to (8, 5)
// in the next frame gives delta (3, 0) and `Moved`; the release sets `Ended`, and the following
// `BeginFrame` removes it.
void internal::InputState::TouchFromMouse()
{
    constexpr int kMouseFinger = 0;
    const auto mouse =
        std::find_if(touches.begin(), touches.end(), [](const Touch& touch) { return touch.fingerId == kMouseFinger; });
    if (mouseTouch && mouse == touches.end()) mouseTouch = false;  // it ended last frame
    if (!mouseTouch) {
        // Only while no finger is down: a real touch keeps the screen to itself.
        if (!mouseDown[0] || !touches.empty()) return;
        Touch touch;
        touch.fingerId = kMouseFinger;
        touch.position = mousePosition;
        touch.phase = TouchPhase::Began;
        touches.push_back(touch);
        mouseTouch = true;
        return;
    }
    // The iterator is valid here: `mouseTouch` would have been reset above if the touch were gone.
    mouse->deltaPosition = mousePosition - mouse->position;
    mouse->position = mousePosition;
    // Release is tested before movement, so a release that also moves reports `Ended` with its
    // last delta. Held without movement, the touch keeps the `Stationary` set at the start of the
    // frame.
    if (!mouseHeld[0]) {
        mouse->phase = TouchPhase::Ended;
    } else if (mouse->deltaPosition.x != 0.0f || mouse->deltaPosition.y != 0.0f) {
        mouse->phase = TouchPhase::Moved;
    }
}

bool Input::GetMouseButtonDown(int button)
{
    auto* state = State();
    return state != nullptr && ValidButton(button) && state->mouseDown[button];
}

bool Input::GetMouseButton(int button)
{
    auto* state = State();
    return state != nullptr && ValidButton(button) && state->mouseHeld[button];
}

bool Input::GetMouseButtonUp(int button)
{
    auto* state = State();
    return state != nullptr && ValidButton(button) && state->mouseUp[button];
}

Vector3 Input::mousePosition()
{
    auto* state = State();
    if (state == nullptr) return Vector3(0, 0, 0);
    return Vector3(state->mousePosition.x, state->mousePosition.y, 0);
}

// With multi-touch off, at most one touch is reported, though the state still tracks every finger.
int Input::touchCount()
{
    auto* state = State();
    if (state == nullptr) return 0;
    int count = static_cast<int>(state->touches.size());
    return multiTouchEnabled ? count : std::min(count, 1);
}

// The bound is `touchCount`, so with multi-touch off index 1 gives a default touch even while two
// fingers are down.
Touch Input::GetTouch(int index)
{
    auto* state = State();
    if (state == nullptr || index < 0 || index >= touchCount()) return Touch();
    return state->touches[static_cast<std::size_t>(index)];
}

// The reference is to the live list, which the next `BeginFrame` changes; copy it to keep it
// longer.
const std::vector<Touch>& Input::touches()
{
    static const std::vector<Touch> none;
    auto* state = State();
    return state != nullptr ? state->touches : none;
}

bool Input::GetKeyDown(KeyCode key)
{
    auto* state = State();
    return state != nullptr && ValidKey(key) && state->keysDown[KeyIndex(key)];
}

bool Input::GetKey(KeyCode key)
{
    auto* state = State();
    return state != nullptr && ValidKey(key) && state->keysHeld[KeyIndex(key)];
}

bool Input::GetKeyUp(KeyCode key)
{
    auto* state = State();
    return state != nullptr && ValidKey(key) && state->keysUp[KeyIndex(key)];
}

// Counts held mouse buttons as well as keys.
bool Input::anyKey()
{
    auto* state = State();
    if (state == nullptr) return false;
    return state->keysHeld.any() ||
           std::find(state->mouseHeld.begin(), state->mouseHeld.end(), true) != state->mouseHeld.end();
}

bool Input::anyKeyDown()
{
    auto* state = State();
    if (state == nullptr) return false;
    return state->keysDown.any() ||
           std::find(state->mouseDown.begin(), state->mouseDown.end(), true) != state->mouseDown.end();
}

const std::string& Input::inputString()
{
    return Typed().thisFrame;
}

// Text bypasses the event queue, so all of it appears in the next frame even when key events have
// to wait. Several calls before that frame are joined in order.
void InputInjector::Text(std::string utf8)
{
    if (State() == nullptr) return;  // like every injection: nothing queues without a running engine
    Typed().pending += utf8;
}

void InputInjector::MouseDown(int button, Vector2 position)
{
    Queue(internal::InputEvent::Kind::MouseDown, button, position);
}

void InputInjector::MouseUp(int button, Vector2 position)
{
    Queue(internal::InputEvent::Kind::MouseUp, button, position);
}

void InputInjector::MouseMove(Vector2 position)
{
    Queue(internal::InputEvent::Kind::MouseMove, 0, position);
}

// Takes two frames to play out: the move and the press apply together, and the release waits for
// the next frame because button 0 has already changed. Game code therefore sees the down and up
// edges in separate frames.
void InputInjector::Click(Vector2 position)
{
    MouseMove(position);
    MouseDown(0, position);
    MouseUp(0, position);
}

void InputInjector::TouchBegin(int fingerId, Vector2 position)
{
    Queue(internal::InputEvent::Kind::TouchBegin, fingerId, position);
}

void InputInjector::TouchMove(int fingerId, Vector2 position)
{
    Queue(internal::InputEvent::Kind::TouchMove, fingerId, position);
}

void InputInjector::TouchEnd(int fingerId, Vector2 position)
{
    Queue(internal::InputEvent::Kind::TouchEnd, fingerId, position);
}

void InputInjector::TouchCancel(int fingerId)
{
    Queue(internal::InputEvent::Kind::TouchCancel, fingerId, Vector2(0, 0));
}

void InputInjector::KeyDown(KeyCode key)
{
    Queue(internal::InputEvent::Kind::KeyDown, static_cast<int>(key), Vector2(0, 0));
}

void InputInjector::KeyUp(KeyCode key)
{
    Queue(internal::InputEvent::Kind::KeyUp, static_cast<int>(key), Vector2(0, 0));
}

// Spreads over two frames in the same way as `Click`, so the key reads as held in the frame of its
// down edge.
void InputInjector::KeyPress(KeyCode key)
{
    KeyDown(key);
    KeyUp(key);
}

}  // namespace Engine
