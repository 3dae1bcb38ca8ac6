/*
 * Builds complete screens in a running test engine and returns pointers to the parts a check looks
 * at. The shop and the table with a display both start from the card table, which brings the
 * camera; the list and the text page add their own, so each builder called adds one camera. World
 * objects come from `engine`, while the 2D parts hang under overlay canvases. The engine destroys
 * the objects at shutdown, so a returned struct must not be used after it.
 */
#include "tests/support/TestScreens.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Camera.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Sprite.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestSprites.h"

namespace Engine::TestScreens {

namespace {

// Slicing uses the sprite's border, so rounded corners keep their size while the middle stretches
// to the rectangle. Callers still have to place the image themselves.
Image& AddSliced(GameObject& parent, const std::string& name, const std::shared_ptr<Sprite>& sprite)
{
    Image& image = UiKit::AddImage(parent, name);
    image.sprite = sprite;
    image.type = ImageType::Sliced;
    return image;
}

}  // namespace

Table AddTableOfCards(TestEngine& engine)
{
    Table made;
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.transform().SetPosition(Vector3(0, 6, -8));
    cameraObject.transform().SetEulerAngles(Vector3(40, 0, 0));
    made.camera = &cameraObject.AddComponent<Camera>();
    made.camera->clearFlags = CameraClearFlags::SolidColor;
    auto cloth = std::make_shared<Material>();
    // Only the sprite's texture is needed here. With radius 1 it is almost a plain square: just
    // the four corner texels fall below full alpha, to about 0.79.
    cloth->SetMainTexture(RoundedSprite(128, 1, kCloth)->texture);
    made.table = &engine.CreateObject("Table");
    made.table->transform().SetEulerAngles(Vector3(90, 0, 0));
    made.table->AddComponent<MeshFilter>().sharedMesh = Mesh::Quad(Vector2(12, 12));
    made.table->AddComponent<MeshRenderer>().SetSharedMaterial(cloth);
    auto face = std::make_shared<Material>();
    face->SetMainTexture(RoundedSprite(64, 1, kCardFace)->texture);
    for (int i = 0; i < 20; ++i) {
        GameObject& card = engine.CreateObject("Card");
        // Columns run from x = -4 to 4 and rows from z = -3 to 4.5, away from the camera at z =
        // -8, which puts the nearest row first in `cards`. Card 7 lands at x = 0, z = -0.5. The
        // 0.01 lift keeps the cards from sharing the cloth's plane and fighting it for depth.
        card.transform().SetPosition(
            Vector3(static_cast<float>(i % 5) * 2.0f - 4.0f, 0.01f, static_cast<float>(i / 5) * 2.5f - 3.0f));
        // The yaw varies from card to card within -15 to 14 degrees but is the same on each run:
        // card 5 gives 35 % 30 - 15 = -10.
        card.transform().SetEulerAngles(Vector3(90, static_cast<float>(i * 7 % 30) - 15.0f, 0));
        card.AddComponent<MeshFilter>().sharedMesh = Mesh::Quad(Vector2(1.6f, 2.2f));
        card.AddComponent<MeshRenderer>().SetSharedMaterial(face);
        made.cards.push_back(&card);
    }
    return made;
}

Shop AddShop(TestEngine& engine)
{
    Shop made;
    made.table = AddTableOfCards(engine);
    const std::shared_ptr<Sprite> panel = RoundedSprite(48, 12, kPanel);
    GameObject& root = UiKit::CreateOverlayCanvas("Shop").gameObject();
    for (int i = 0; i < 300; ++i) {
        // Six columns at a pitch of 170 and 30 rows at a pitch of 62. The 300 widgets would need
        // 50 rows, so from i = 180 they wrap and cover the first ones: widget 180 sits exactly on
        // widget 0, at (-425, -900). As 180 is a multiple of 3, labels land on labels and panels
        // on panels.
        const Vector2 at(static_cast<float>(i % 6) * 170 - 425, static_cast<float>(i / 6 % 30) * 62 - 900);
        if (i % 3 == 0) {
            Text& label = UiKit::AddLabel(root, "Label", "Item " + std::to_string(i), 28);
            UiKit::Place(label, UiKit::Anchor::MiddleCenter, Vector2(160, 60), at);
        } else {
            Image& image = AddSliced(root, "Panel", panel);
            UiKit::Place(image, UiKit::Anchor::MiddleCenter, Vector2(160, 60), at);
            made.panels.push_back(&image);
        }
    }
    GameObject& popupRoot = UiKit::CreateOverlayCanvas("Popup", 1).gameObject();
    // The backdrop is added before the window, which has to appear over the dimming.
    made.backdrop = &UiKit::Stretch(UiKit::AddImage(popupRoot, "Backdrop", Color(0, 0, 0, 0.6f)));
    made.popup = &AddSliced(popupRoot, "Window", panel);
    UiKit::Place(*made.popup, UiKit::Anchor::MiddleCenter, Vector2(900, 700));
    UiKit::Place(UiKit::AddLabel(made.popup->gameObject(), "Title", "Buy 5 packs?", 56), UiKit::Anchor::TopCenter,
                 Vector2(800, 100), Vector2(0, -40));
    UiKit::Place(UiKit::AddButton(made.popup->gameObject(), "Buy", "Buy for 500"), UiKit::Anchor::BottomCenter,
                 Vector2(400, 120), Vector2(0, 60));
    return made;
}

MaskedList AddMaskedList(TestEngine& engine)
{
    MaskedList made;
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.AddComponent<Camera>().clearFlags = CameraClearFlags::SolidColor;
    const std::shared_ptr<Sprite> rounded = RoundedSprite(48, 16, kViewport);
    GameObject& root = UiKit::CreateOverlayCanvas("List").gameObject();
    UiKit::Stretch(UiKit::AddImage(root, "Backdrop", kListBackdrop));
    made.viewport = &AddSliced(root, "Viewport", rounded);
    // The mask sits on the viewport's own object, so its rounded image is the clipping shape; the
    // rows must stay below it in the hierarchy to be clipped.
    made.viewport->gameObject().AddComponent<Mask>();
    UiKit::Stretch(*made.viewport, {.left = 40, .right = 40, .top = 200, .bottom = 200});
    GameObject& content = made.viewport->gameObject().CreateChild("Content");
    // The height is 30 rows of 150 pixels, 4500 in all, and has to change together with the loop's
    // row count and pitch.
    made.content = &UiKit::Place(content, UiKit::Anchor::TopStretch, Vector2(0, 30 * 150));
    for (int row = 0; row < 30; ++row) {
        Image& background = AddSliced(content, "Row " + std::to_string(row), rounded);
        background.color = kRowTint;
        // Under a stretching anchor the width is relative to the parent, so -20 leaves 10 pixels
        // on each side. Rows are 140 high, 5 pixels into their 150 slot: row 2 starts at -305, 10
        // below the end of row 1.
        UiKit::Place(background, UiKit::Anchor::TopStretch, Vector2(-20, 140),
                     Vector2(0, static_cast<float>(-row * 150 - 5)));
        GameObject& item = background.gameObject();
        Image& icon = UiKit::AddImage(item, "Icon", Color(0.9f, 0.5f, 0.2f));
        // Shares the rows' sprite but, unlike them, is not switched to slicing.
        icon.sprite = rounded;
        UiKit::Place(icon, UiKit::Anchor::MiddleLeft, Vector2(110, 110), Vector2(15, 0));
        UiKit::Place(UiKit::AddLabel(item, "Name", "Booster pack " + std::to_string(row + 1), 40),
                     UiKit::Anchor::MiddleLeft, Vector2(500, 60), Vector2(140, 0));
        UiKit::Place(UiKit::AddLabel(item, "Price", std::to_string(100 + row * 25) + " coins", 36),
                     UiKit::Anchor::MiddleRight, Vector2(260, 60), Vector2(-20, 0));
        made.rows.push_back(&background);
        made.icons.push_back(&icon);
    }
    return made;
}

TableWithHud AddTableWithHud(TestEngine& engine)
{
    TableWithHud made;
    made.table = AddTableOfCards(engine);
    const std::shared_ptr<Sprite> rounded = RoundedSprite(48, 16, Color::white);
    GameObject& root = UiKit::CreateOverlayCanvas("Hud").gameObject();
    made.topBar = &UiKit::AddImage(root, "Top bar", Color(0.15f, 0.15f, 0.2f));
    UiKit::Place(*made.topBar, UiKit::Anchor::TopStretch, Vector2(0, 100));
    Text& coins = UiKit::AddLabel(made.topBar->gameObject(), "Coins", "1250 coins", 48);
    coins.color = Color::white;
    UiKit::Place(coins, UiKit::Anchor::MiddleRight, Vector2(400, 80), Vector2(-30, 0));
    made.bottomBar = &UiKit::AddImage(root, "Bottom bar", Color(0.15f, 0.15f, 0.2f));
    UiKit::Place(*made.bottomBar, UiKit::Anchor::BottomStretch, Vector2(0, 140));
    for (int i = 0; i < 2; ++i) {
        Button& button =
            UiKit::AddButton(made.bottomBar->gameObject(), i == 0 ? "Trade" : "Leave", i == 0 ? "Trade" : "Leave");
        // Relies on `AddButton` putting the background image on the button's own object; the
        // result is dereferenced unchecked.
        auto& background = *button.gameObject().GetComponent<Image>();
        background.sprite = rounded;
        background.type = ImageType::Sliced;
        // The horizontal offset changes sign with the anchor, so both buttons sit 30 pixels inside
        // their edge.
        UiKit::Place(button, i == 0 ? UiKit::Anchor::MiddleLeft : UiKit::Anchor::MiddleRight, Vector2(300, 100),
                     Vector2(i == 0 ? 30.0f : -30.0f, 0));
    }
    return made;
}

TextPage AddTextPage(TestEngine& engine)
{
    TextPage made;
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.AddComponent<Camera>().clearFlags = CameraClearFlags::SolidColor;
    GameObject& root = UiKit::CreateOverlayCanvas("Page").gameObject();
    UiKit::Stretch(UiKit::AddImage(root, "Page", kPage));
    Text& title = UiKit::AddLabel(root, "Title", "Trading rules", 72);
    UiKit::Place(title, UiKit::Anchor::TopStretch, Vector2(-80, 110), Vector2(0, -60));
    made.labels.push_back(&title);
    const char* const paragraphs[3] = {
        ("Every card you own can be offered on the trade table. Both players see the offer, and the trade goes "
         "through only when both accept it before the timer runs out."),
        "Rare cards glow in the binder. Their value follows what other players paid for them this week.",
        "A pack holds five cards, at least one of them rare or better. Duplicates turn into coins."};
    // Paragraph `i` ends up at `labels[i + 1]`, after the title. The middle one is the centred
    // one.
    for (int i = 0; i < 3; ++i) {
        Text& paragraph = UiKit::AddLabel(root, "Paragraph " + std::to_string(i), paragraphs[i], 40);
        paragraph.alignment = i == 1 ? TextAnchor::UpperCenter : TextAnchor::UpperLeft;
        // Paragraph tops are at -220, -510 and -800; with a height of 260 that leaves 30 pixels
        // between boxes. The title's box ends at -170, clear of the first.
        UiKit::Place(paragraph, UiKit::Anchor::TopStretch, Vector2(-80, 260),
                     Vector2(0, -220 - static_cast<float>(i) * 290));
        made.labels.push_back(&paragraph);
    }
    return made;
}

}  // namespace Engine::TestScreens
