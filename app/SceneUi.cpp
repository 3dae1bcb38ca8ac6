/*
 * Builds the canvases, backdrops, labels and buttons that screens are made of, by calling the
 * engine's UI kit and then setting place, colour, font size and click listener on what it returns.
 * The functions stack: an action button is a plain button restyled, and a stage canvas is an
 * ordinary canvas moved under a stage's root. They return references to what they made, so a
 * caller can go on adjusting it, and keep no state between calls.
 */
#include "app/SceneUi.h"

#include <utility>

#include "engine/Ref.h"
#include "engine/ui/CanvasScaler.h"

namespace App::SceneUi {

namespace {

constexpr int kButtonFontSize = 44;
constexpr int kActionFontSize = 64;
constexpr int kStageScreenSortingOrder = 1;  // over the stage's world, under the shop's overlay

}  // namespace

Engine::Canvas& CreateCanvas(std::string name, int sortingOrder)
{
    Engine::Canvas& canvas = Engine::UiKit::CreateOverlayCanvas(std::move(name), sortingOrder);
    auto& scaler = canvas.gameObject().AddComponent<Engine::CanvasScaler>();
    scaler.uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kReferenceSize;
    scaler.matchWidthOrHeight = 0.5f;
    return canvas;
}

Engine::Image& AddBackdrop(Engine::GameObject& parent, Engine::Color color)
{
    return Engine::UiKit::Stretch(Engine::UiKit::AddImage(parent, "Backdrop", color));
}

Engine::Text& AddText(Engine::GameObject& parent, std::string name, std::string text, int fontSize, Engine::Color color,
                      Engine::UiKit::Anchor anchor, Engine::Vector2 size, Engine::Vector2 offset)
{
    Engine::Text& label = Engine::UiKit::AddLabel(parent, std::move(name), std::move(text), fontSize);
    label.color = color;
    Engine::UiKit::Place(label, anchor, size, offset);
    return label;
}

Engine::Button& AddButton(Engine::GameObject& parent, std::string name, std::string label, Engine::UiKit::Anchor anchor,
                          Engine::Vector2 size, Engine::Vector2 offset, Engine::Object& target,
                          std::function<void()> onClick)
{
    Engine::Button& button = Engine::UiKit::AddButton(parent, std::move(name), std::move(label));
    Engine::UiKit::Place(button, anchor, size, offset);
    // The label sits on a child of the button, so it has to be searched for; a button without one
    // keeps its look.
    if (Engine::Text* text = button.gameObject().GetComponentInChildren<Engine::Text>())
        text->fontSize = kButtonFontSize;
    button.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(target), std::move(onClick));
    return button;
}

Engine::GameObject& AddStageCanvas(Engine::GameObject& root, std::string name)
{
    Engine::GameObject& object = CreateCanvas(std::move(name), kStageScreenSortingOrder).gameObject();
    // `CreateCanvas` makes a root object, so the canvas is moved under the stage's root
    // afterwards; that is what ties its showing to the stage.
    object.transform().SetParent(&root.transform(), false);
    Engine::Image& panel = Engine::UiKit::Stretch(Engine::UiKit::AddImage(object, "Panel", {0, 0, 0, 0}));
    // The panel covers the whole screen though it is invisible, so it must not be a raycast
    // target.
    panel.raycastTarget = false;
    // `AddStageScreen` finds the canvas again as this panel's parent, so the panel has to stay its
    // direct child.
    return panel.gameObject();
}

Engine::Button& AddActionButton(Engine::GameObject& parent, std::string name, std::string label,
                                Engine::UiKit::Anchor anchor, Engine::Vector2 size, Engine::Vector2 offset,
                                Engine::Color color, Engine::Object& target, std::function<void()> onClick)
{
    // `AddButton` sets the label to 44, so the restyling to 64 has to come after it.
    Engine::Button& button =
        AddButton(parent, std::move(name), std::move(label), anchor, size, offset, target, std::move(onClick));
    if (Engine::Image* face = button.gameObject().GetComponent<Engine::Image>()) face->color = color;
    if (Engine::Text* text = button.gameObject().GetComponentInChildren<Engine::Text>()) {
        text->fontSize = kActionFontSize;
        text->fontStyle = Engine::FontStyle::Bold;
        text->color = kLight;
    }
    return button;
}

}  // namespace App::SceneUi
