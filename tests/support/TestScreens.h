#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace Engine {

class Camera;
class GameObject;
class Image;
class RectTransform;
class TestEngine;
class Text;

/// The phone screens the renderer is checked and measured with, built on `engine` at whatever size the screen
/// has: the game's shop, a scrolling list, its card table and a page of text. What each returns is what a check
/// looks at; everything is laid out from the screen's centre or edges, so both orientations show it.
namespace TestScreens {

/// Colour of the card faces on the table.
inline constexpr Color kCardFace{0.9f, 0.8f, 0.6f, 1.0f};
/// Colour of the table's cloth.
inline constexpr Color kCloth{0.1f, 0.4f, 0.2f, 1.0f};
/// Colour of the shop's panels and popup window.
inline constexpr Color kPanel{0.85f, 0.88f, 0.95f, 1.0f};
/// Colour of the list's backdrop, around its masked viewport.
inline constexpr Color kListBackdrop{0.2f, 0.25f, 0.35f, 1.0f};
/// Colour of the list's viewport (its mask graphic, shown), of its rounded rows' sprite, and the rows' tint.
inline constexpr Color kViewport{0.95f, 0.95f, 0.9f, 1.0f};
inline constexpr Color kRowTint{0.8f, 0.85f, 1.0f, 1.0f};
/// Colour of the page behind the text.
inline constexpr Color kPage{0.96f, 0.94f, 0.88f, 1.0f};

/// A perspective camera looking down at a table from its near edge; 20 opaque cards lie on it in 4 rows of 5.
struct Table {
    Camera* camera = nullptr;
    GameObject* table = nullptr;
    std::vector<GameObject*> cards;  ///< Nearest row first.
};
Table AddTableOfCards(TestEngine& engine);

/// The shop: the table behind a canvas of 300 widgets (two thirds sliced panels with rounded corners and an opaque
/// middle, one third labels that stay the same) and a popup window over a dimmed backdrop.
struct Shop {
    Table table;
    std::vector<Image*> panels;  ///< The shop's panels, under the popup.
    Image* backdrop = nullptr;   ///< Black at 0.6 over the whole screen.
    Image* popup = nullptr;      ///< 900 x 700 at the centre, sliced like the panels.
};
Shop AddShop(TestEngine& engine);

/// A list of 30 rows (a sliced background, an icon, a name and a price each) in a viewport masked by a rounded
/// image, inset 40 pixels from the sides and 200 from the top and bottom, over a backdrop.
struct MaskedList {
    Image* viewport = nullptr;
    RectTransform* content = nullptr;  ///< Scrolls the rows: its anchored position's y, in pixels.
    std::vector<Image*> rows;
    std::vector<Image*> icons;
};
MaskedList AddMaskedList(TestEngine& engine);

/// The table with a heads-up display: a bar across the top (a coin count) and one across the bottom (two buttons).
struct TableWithHud {
    Table table;
    Image* topBar = nullptr;
    Image* bottomBar = nullptr;
};
TableWithHud AddTableWithHud(TestEngine& engine);

/// A page of text: a title and three wrapped paragraphs, one of them centred, on a plain page.
struct TextPage {
    std::vector<Text*> labels;  ///< Title first.
};
TextPage AddTextPage(TestEngine& engine);

}  // namespace TestScreens

}  // namespace Engine
