#include "engine/ui/UiKit.h"

#include <optional>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine::UiKit {

namespace {

// Where a preset sits on each axis, as a fraction of the parent (x from the left, y from the bottom); none: the
// axis is stretched.
struct PresetAxes {
    std::optional<float> x;
    std::optional<float> y;
};

constexpr PresetAxes AxesOf(Anchor anchor)
{
    constexpr float kLow = 0.0f;
    constexpr float kMid = 0.5f;
    constexpr float kHigh = 1.0f;
    switch (anchor) {
        case Anchor::TopLeft:
            return {kLow, kHigh};
        case Anchor::TopCenter:
            return {kMid, kHigh};
        case Anchor::TopRight:
            return {kHigh, kHigh};
        case Anchor::MiddleLeft:
            return {kLow, kMid};
        case Anchor::MiddleCenter:
            return {kMid, kMid};
        case Anchor::MiddleRight:
            return {kHigh, kMid};
        case Anchor::BottomLeft:
            return {kLow, kLow};
        case Anchor::BottomCenter:
            return {kMid, kLow};
        case Anchor::BottomRight:
            return {kHigh, kLow};
        case Anchor::TopStretch:
            return {std::nullopt, kHigh};
        case Anchor::MiddleStretch:
            return {std::nullopt, kMid};
        case Anchor::BottomStretch:
            return {std::nullopt, kLow};
        case Anchor::StretchLeft:
            return {kLow, std::nullopt};
        case Anchor::StretchCenter:
            return {kMid, std::nullopt};
        case Anchor::StretchRight:
            return {kHigh, std::nullopt};
        case Anchor::StretchAll:
            break;
    }
    return {std::nullopt, std::nullopt};
}

// A stretched axis spans the parent with its pivot in the middle; a pinned one has anchors and pivot on the point.
void AnchorsOnAxis(std::optional<float> at, float& anchorMin, float& anchorMax, float& pivot)
{
    anchorMin = at.value_or(0.0f);
    anchorMax = at.value_or(1.0f);
    pivot = at.value_or(0.5f);
}

// A layout group's object gets its RectTransform now: the group adds none when it wakes, and a group above skips a
// child without one. A graphic gets one when it wakes (or when placed), as when it is added by hand.
GameObject& NewLayoutChild(GameObject& parent, std::string name)
{
    GameObject& child = parent.CreateChild(std::move(name));
    RectTransform::Require(child);
    return child;
}

// An event system made earlier in a scene builder is not in a loaded scene yet, so the scene of `near` is searched
// too while it is being built.
EventSystem* FindEventSystem(const GameObject& near)
{
    if (EventSystem* found = FindObjectOfType<EventSystem>(true)) return found;
    const Scene scene = near.scene();
    if (scene.isLoaded()) return nullptr;
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (EventSystem* found = root->GetComponentInChildren<EventSystem>(true)) return found;
    }
    return nullptr;
}

}  // namespace

RectTransform& Place(GameObject& object, Anchor anchor, Vector2 size, Vector2 offset)
{
    const PresetAxes axes = AxesOf(anchor);
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    AnchorsOnAxis(axes.x, anchorMin.x, anchorMax.x, pivot.x);
    AnchorsOnAxis(axes.y, anchorMin.y, anchorMax.y, pivot.y);
    RectTransform& rect = RectTransform::Require(object);
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

RectTransform& Stretch(GameObject& object, const RectOffset& insets)
{
    // About the middle pivot: the size loses both insets of an axis, the centre moves by half their difference.
    const auto left = static_cast<float>(insets.left);
    const auto right = static_cast<float>(insets.right);
    const auto top = static_cast<float>(insets.top);
    const auto bottom = static_cast<float>(insets.bottom);
    // 0 - x rather than -x: no insets give a size of +0, as set by hand.
    return Place(object, Anchor::StretchAll, {0.0f - (left + right), 0.0f - (top + bottom)},
                 {(left - right) * 0.5f, (bottom - top) * 0.5f});
}

Canvas& CreateOverlayCanvas(std::string name, int sortingOrder, bool keepAcrossLoads)
{
    GameObject& object = CreateObject(std::move(name));
    if (keepAcrossLoads) DontDestroyOnLoad(object);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = sortingOrder;
    object.AddComponent<GraphicRaycaster>();

    EventSystem* events = FindEventSystem(object);
    if (events == nullptr) events = &CreateObject("EventSystem").AddComponent<EventSystem>();
    GameObject& eventsObject = events->gameObject();
    // The overlay needs its event system for as long as it lives; one nested in a scene's objects stays put.
    if (keepAcrossLoads && eventsObject.transform().parent() == nullptr) DontDestroyOnLoad(eventsObject);
    if (eventsObject.GetComponent<StandaloneInputModule>() == nullptr)
        eventsObject.AddComponent<StandaloneInputModule>();
    return canvas;
}

Text& AddLabel(GameObject& parent, std::string name, std::string text, int fontSize)
{
    Text& label = parent.CreateChild(std::move(name)).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = kLabelColor;
    label.raycastTarget = false;
    return label;
}

Image& AddImage(GameObject& parent, std::string name, Color color)
{
    Image& image = parent.CreateChild(std::move(name)).AddComponent<Image>();
    image.color = color;
    return image;
}

Button& AddButton(GameObject& parent, std::string name)
{
    GameObject& object = AddImage(parent, std::move(name), kButtonColor).gameObject();
    return object.AddComponent<Button>();
}

Button& AddButton(GameObject& parent, std::string name, std::string label)
{
    Button& button = AddButton(parent, std::move(name));
    Stretch(AddLabel(button.gameObject(), "Label", std::move(label)));
    return button;
}

VerticalLayoutGroup& AddVerticalList(GameObject& parent, std::string name, float spacing)
{
    VerticalLayoutGroup& list = NewLayoutChild(parent, std::move(name)).AddComponent<VerticalLayoutGroup>();
    list.spacing = spacing;
    return list;
}

HorizontalLayoutGroup& AddHorizontalList(GameObject& parent, std::string name, float spacing)
{
    HorizontalLayoutGroup& list = NewLayoutChild(parent, std::move(name)).AddComponent<HorizontalLayoutGroup>();
    list.spacing = spacing;
    return list;
}

GridLayoutGroup& AddGrid(GameObject& parent, std::string name, Vector2 cellSize, Vector2 spacing)
{
    GridLayoutGroup& grid = NewLayoutChild(parent, std::move(name)).AddComponent<GridLayoutGroup>();
    grid.cellSize = cellSize;
    grid.spacing = spacing;
    return grid;
}

}  // namespace Engine::UiKit
