#pragma once

#include <concepts>
#include <string>

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectOffset.h"

namespace Engine {

class Button;
class Canvas;
class GameObject;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
class VerticalLayoutGroup;

/// Free functions that build screens in code from the existing widgets, so that one widget is one line.
///
/// Each `Add...` function creates one child object under `parent`, gives it the widget with the defaults below and
/// returns the widget, whose own fields tune it further. A new child sits at its parent's centre, 100 by 100, until
/// `Place` or `Stretch` (or a layout group above it) puts it somewhere; both return what they were given, so they
/// wrap an `Add...` call:
///
///     Canvas& shop = UiKit::CreateOverlayCanvas("Shop");
///     GameObject& root = shop.gameObject();
///     UiKit::Stretch(UiKit::AddImage(root, "Backdrop", {0.0f, 0.0f, 0.0f, 0.6f}));
///     UiKit::Place(UiKit::AddLabel(root, "Title", "Shop", 32), UiKit::Anchor::TopCenter, {600, 60}, {0, -20});
///     GridLayoutGroup& shelf = UiKit::AddGrid(root, "Shelf", {160, 200}, {12, 12});
///     UiKit::Stretch(shelf, {.left = 20, .right = 20, .top = 100, .bottom = 120});
///     for (const std::string& pack : packs) UiKit::AddButton(shelf.gameObject(), pack, pack);
///     Button& close = UiKit::AddButton(root, "Close", "Close");
///     UiKit::Place(close, UiKit::Anchor::BottomCenter, {240, 64}, {0, 24});
///     close.onClick.AddListener([] { /* leave the shop */ });
///
/// Main thread, with a running engine.
namespace UiKit {

/// Font size of labels, in canvas units.
inline constexpr int kLabelFontSize = 18;
/// Colour of label text: near black, readable on the light panels and buttons.
inline constexpr Color kLabelColor{0.1f, 0.1f, 0.1f, 1.0f};
/// Colour of a button's background.
inline constexpr Color kButtonColor{0.85f, 0.88f, 0.95f, 1.0f};

/// Where a rectangle is anchored in its parent's: one of nine points, a row across the parent's width, a column
/// across its height, or all of it. The pivot goes to the same place, so the offset of `Place` moves the named
/// corner, edge or centre.
enum class Anchor {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    TopStretch,     ///< Across the parent's width, at its top.
    MiddleStretch,  ///< Across the parent's width, at its middle.
    BottomStretch,  ///< Across the parent's width, at its bottom.
    StretchLeft,    ///< Across the parent's height, at its left.
    StretchCenter,  ///< Across the parent's height, at its centre.
    StretchRight,   ///< Across the parent's height, at its right.
    StretchAll,     ///< Over the whole parent.
};

/// Anchor `object`'s rectangle (given one if it has a plain transform) at `anchor`, `size` long, `offset` (canvas
/// units, x right and y up) from that place, and return it. On a stretched axis `size` is added to the parent's
/// length: 0 spans it exactly, -40 keeps 20 off each side.
RectTransform& Place(GameObject& object, Anchor anchor, Vector2 size, Vector2 offset = {0.0f, 0.0f});

/// Place the object of `widget` as above and return `widget`.
template <class Widget>
requires std::derived_from<Widget, Component> Widget& Place(Widget& widget, Anchor anchor, Vector2 size,
                                                            Vector2 offset = {0.0f, 0.0f})
{
    Place(widget.gameObject(), anchor, size, offset);
    return widget;
}

/// Stretch `object`'s rectangle over its parent's, `insets` in from each edge, and return it.
RectTransform& Stretch(GameObject& object, const RectOffset& insets = {});

/// Stretch the object of `widget` as above and return `widget`.
template <class Widget>
requires std::derived_from<Widget, Component> Widget& Stretch(Widget& widget, const RectOffset& insets = {})
{
    Stretch(widget.gameObject(), insets);
    return widget;
}

/// Create a root object `name` with a screen-overlay canvas drawn at `sortingOrder` (higher on top) and a
/// `GraphicRaycaster`, and make sure one `EventSystem` with a `StandaloneInputModule` routes pointers to it: an
/// existing one (active or not, in a loaded scene or the one being built) is kept, given the module if it lacks
/// it; else a root object "EventSystem" is made beside the canvas. With `keepAcrossLoads` the canvas and its event
/// system (when that is a root object) survive scene loads (`DontDestroyOnLoad`), for overlays that outlive the scene
/// that opened them. Returns the canvas; it has no `CanvasScaler`, so its units are screen pixels until one is added.
Canvas& CreateOverlayCanvas(std::string name, int sortingOrder = 0, bool keepAcrossLoads = false);

/// Add a label: `text` (UTF-8) at `fontSize`, in `kLabelColor`, centred in its rectangle. Rays pass through it, so
/// a label over a button leaves the press to the button.
Text& AddLabel(GameObject& parent, std::string name, std::string text, int fontSize = kLabelFontSize);

/// Add a plain rectangle of `color` (set a sprite on it to draw one). It takes pointer rays, so it blocks what is
/// behind it.
Image& AddImage(GameObject& parent, std::string name, Color color = Color::white);

/// Add a button without a label: a background image of `kButtonColor`, which rays hit, and the button.
Button& AddButton(GameObject& parent, std::string name);

/// Add a button with a label child "Label" stretched over it, showing `label` (see `AddLabel`).
Button& AddButton(GameObject& parent, std::string name, std::string label);

/// Add a vertical list: its children stacked top to bottom, `spacing` apart, sized by the layout group's defaults.
VerticalLayoutGroup& AddVerticalList(GameObject& parent, std::string name, float spacing = 0.0f);

/// Add a horizontal list: its children in a row left to right, `spacing` apart, sized by the layout group's defaults.
HorizontalLayoutGroup& AddHorizontalList(GameObject& parent, std::string name, float spacing = 0.0f);

/// Add a grid: its children in cells of `cellSize`, `spacing` apart, filled row by row from the top left with as
/// many columns as fit (set `constraint` on the group for a fixed count).
GridLayoutGroup& AddGrid(GameObject& parent, std::string name, Vector2 cellSize, Vector2 spacing = {0.0f, 0.0f});

}  // namespace UiKit

}  // namespace Engine
