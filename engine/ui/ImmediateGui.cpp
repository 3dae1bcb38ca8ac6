#include "engine/ui/ImmediateGui.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/FramePhase.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"

namespace Engine {

namespace {

// Before anything else of the render step: the frame's model is complete once the late updates have run.
constexpr int kEndOfDrawingOrder = -1000000;
constexpr const char* kCanvasName = "ImmediateGui";
constexpr int kButtonFontSize = 24;

struct GuiState {
    std::vector<ImmediateGui::Item> drawing;                    // this frame so far
    std::vector<ImmediateGui::Item> shown;                      // the last finished frame
    std::vector<std::pair<std::string, std::int64_t>> presses;  // by label, with the frame they were made in
    std::string armed;                                          // the button the pointer went down on
    bool systemAdded = false;
    std::vector<ImmediateGui::Item> mirrored;  // what the canvas shows
    Ref<GameObject> canvas;
};

void EndDrawing();

GuiState& State()
{
    static GuiState state;
    if (!state.systemAdded && IsRunning()) {
        state.systemAdded = true;
        AddSystem(
            FramePhase::Render, [] { EndDrawing(); }, kEndOfDrawingOrder);
        OnShutdown([] { State() = GuiState{}; });
    }
    return state;
}

Vector2 MousePoint()
{
    const Vector3 mouse = Input::mousePosition();
    return {mouse.x, mouse.y};
}

bool Inside(const Rect& rect, Vector2 point)
{
    return point.x >= rect.xMin() && point.x <= rect.xMax() && point.y >= rect.yMin() && point.y <= rect.yMax();
}

// The desktop's drawing of the model: rebuilt only when the model changed, and never a target of pointer rays.
void Mirror(GuiState& state)
{
    if (state.shown == state.mirrored && (state.shown.empty() || state.canvas)) return;
    state.mirrored = state.shown;
    if (GameObject* old = state.canvas.Get()) Destroy(*old);
    state.canvas = nullptr;
    if (state.shown.empty()) return;
    Canvas& canvas = UiKit::CreateOverlayCanvas(kCanvasName, ImmediateGui::kSortingOrder, true);
    for (const ImmediateGui::Item& item : state.shown) {
        Image& image = UiKit::AddImage(canvas.gameObject(), item.button ? item.label : "Box",
                                       item.button ? UiKit::kButtonColor : item.color);
        image.raycastTarget = false;
        UiKit::Place(image.gameObject(), UiKit::Anchor::BottomLeft, item.rect.size(), item.rect.position());
        if (item.button) UiKit::Stretch(UiKit::AddLabel(image.gameObject(), "Label", item.label, kButtonFontSize));
    }
    state.canvas = canvas.gameObject();
}

void EndDrawing()
{
    GuiState& state = State();
    state.shown = std::move(state.drawing);
    state.drawing.clear();
    // A press waits for the next frame's buttons; one that none of them took lapses.
    const std::int64_t frame = Time::frameCount();
    std::erase_if(state.presses, [frame](const auto& press) { return press.second < frame; });
    if (Input::GetMouseButtonUp(0)) state.armed.clear();
    if (FrameRenderer::enabled()) Mirror(state);
}

}  // namespace

void ImmediateGui::Box(const Rect& rect, Color color)
{
    State().drawing.push_back({false, rect, {}, color});
}

bool ImmediateGui::Button(const Rect& rect, const std::string& label)
{
    GuiState& state = State();
    state.drawing.push_back({true, rect, label, {}});
    const auto press = std::find_if(state.presses.begin(), state.presses.end(),
                                    [&label](const auto& queued) { return queued.first == label; });
    if (press != state.presses.end()) {
        state.presses.erase(press);
        return true;
    }
    const Vector2 pointer = MousePoint();
    if (Input::GetMouseButtonDown(0) && Inside(rect, pointer)) state.armed = label;
    // Down and up on the same button: a release over it after a press elsewhere is no press.
    return Input::GetMouseButtonUp(0) && Inside(rect, pointer) && state.armed == label;
}

std::vector<ImmediateGui::Item> ImmediateGui::Items()
{
    return State().shown;
}

std::vector<std::string> ImmediateGui::Labels()
{
    std::vector<std::string> labels;
    for (const Item& item : State().shown)
        if (item.button) labels.push_back(item.label);
    return labels;
}

bool ImmediateGui::Press(const std::string& label)
{
    const std::vector<std::string> labels = Labels();
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) return false;
    State().presses.emplace_back(label, Time::frameCount());
    return true;
}

}  // namespace Engine
