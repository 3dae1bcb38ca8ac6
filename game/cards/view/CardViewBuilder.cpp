/*
 * Builds card objects in code: a root with the card component, a slab mesh with a collider, and a
 * world-space canvas of images and labels whose references are stored in the component. `Build`
 * makes the full card in one of two layouts, `BuildUnowned` a reduced one with a silhouette; both
 * take their assets from `CardLook::Shipped` and share the small helpers for roots, meshes,
 * canvases, labels and pictures. The order of steps matters in `Build`: the assets go to the card
 * before `BuildFace` reads them back, and the layer is set last, when the whole hierarchy exists.
 */
#include "game/cards/view/CardViewBuilder.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/Sprite.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardLook.h"
#include "game/cards/view/UnownedCard.h"

namespace Game {

namespace {

using Engine::UiKit::Anchor;

// The face's colours that no asset gives: ink, the light panels and the badges.
constexpr Engine::Color kInk{0.08f, 0.09f, 0.12f, 1.0f};
constexpr Engine::Color kSoftInk{0.25f, 0.27f, 0.33f, 1.0f};
constexpr Engine::Color kPanel{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Engine::Color kBadgeRed{0.86f, 0.16f, 0.2f, 1.0f};
constexpr Engine::Color kBadgeSilver{0.78f, 0.8f, 0.86f, 1.0f};
constexpr Engine::Color kBannerDark{0.1f, 0.1f, 0.14f, 0.88f};
// The low alpha matters because the glow is stretched over the whole face and must let the card
// show through.
constexpr Engine::Color kGlow{1.0f, 0.9f, 0.35f, 0.35f};
constexpr Engine::Color kOutlineInk{0.0f, 0.0f, 0.0f, 0.85f};
constexpr const char* kStarSprite = "Game/Cards/Art/star";
// The face canvas floats this far in front of the card's face, so it is not hidden in the mesh.
constexpr float kFaceLift = 0.0015f;

// The text starts empty, so a label shows no words until something sets `text`; here only the stat
// captions and the two tags of the unowned card get theirs.
Engine::Text& Label(Engine::GameObject& parent, const char* name, int size, Engine::Color colour, Anchor anchor,
                    Engine::Vector2 rect, Engine::Vector2 offset, Engine::FontStyle style = Engine::FontStyle::Normal)
{
    Engine::Text& label = Engine::UiKit::AddLabel(parent, name, "", size);
    label.color = colour;
    label.fontStyle = style;
    Engine::UiKit::Place(label, anchor, rect, offset);
    return label;
}

// Every image on both faces is made through here, so the raycast setting below holds for all of
// them. A caller that needs a sprite, such as `AddStars`, sets it on the returned image.
Engine::Image& Picture(Engine::GameObject& parent, const char* name, Engine::Color colour, Anchor anchor,
                       Engine::Vector2 rect, Engine::Vector2 offset)
{
    Engine::Image& image = Engine::UiKit::AddImage(parent, name, colour);
    image.raycastTarget = false;  // taps reach the card's collider
    Engine::UiKit::Place(image, anchor, rect, offset);
    return image;
}

// A badge or banner: a coloured plate with a word on it, hidden until the game shows it.
Engine::GameObject& Plate(Engine::GameObject& parent, const char* name, const char* word, Engine::Color colour,
                          Anchor anchor, Engine::Vector2 rect, Engine::Vector2 offset, int size)
{
    Engine::Image& plate = Picture(parent, name, colour, anchor, rect, offset);
    // `BuildFace` finds the rarity text by the child name "Label", so a rename has to be made in
    // both places.
    Engine::Text& text = Engine::UiKit::Stretch(Engine::UiKit::AddLabel(plate.gameObject(), "Label", word, size));
    text.color = Engine::Color::white;
    text.fontStyle = Engine::FontStyle::Bold;
    // The word is a child of the plate, so switching the plate's object off or on hides or shows
    // both together.
    plate.gameObject().SetActive(false);
    return plate.gameObject();
}

// The card's mesh and its collider; returns the renderer, with the slots of a plain card.
Engine::MeshRenderer& AddMesh(Engine::GameObject& root, const CardLook& look)
{
    Engine::GameObject& mesh = root.CreateChild(CardViewBuilder::kMeshName);
    mesh.AddComponent<Engine::MeshFilter>().sharedMesh = Engine::Mesh::Slab(CardViewBuilder::kCardSize);
    auto& renderer = mesh.AddComponent<Engine::MeshRenderer>();
    // The slot order is border, back, face. Code that swaps a material on this renderer later must
    // keep to the same order.
    renderer.SetSharedMaterials({look.normalBorderMaterial, look.cardBackMaterial, look.normalCardMaterial});
    // The collider sits on the root, beside the card component, and not on the mesh child. It uses
    // the same size constant as the slab, so the two stay in step.
    root.AddComponent<Engine::BoxCollider>().size = CardViewBuilder::kCardSize;
    return renderer;
}

// The canvas is sized in canvas units and then scaled down to world size, so the layout code can
// work in large round numbers: a 520-unit picture is 520 times `kUnitsPerCanvasUnit` wide in the
// root's space.
Engine::Canvas& AddFace(Engine::GameObject& root)
{
    Engine::GameObject& face = root.CreateChild(CardViewBuilder::kFaceName);
    auto& canvas = face.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::WorldSpace;
    Engine::RectTransform& rect = canvas.rectTransform();
    rect.SetSizeDelta(CardViewBuilder::kFaceSize);
    rect.SetLocalScale(Engine::Vector3::one * CardViewBuilder::kUnitsPerCanvasUnit);
    // The face looks towards negative z, so the canvas moves by half the card's thickness plus the
    // lift. A thickness of 0.02, for example, would give -(0.01 + 0.0015) = -0.0115.
    rect.SetLocalPosition({0.0f, 0.0f, -(CardViewBuilder::kCardSize.z / 2 + kFaceLift)});
    return canvas;
}

Engine::Ref<Engine::ParticleSystem> AddEffect(Engine::GameObject& root, const char* name)
{
    auto& effect = root.CreateChild(name).AddComponent<Engine::ParticleSystem>();
    // Keeps the effect from starting by itself when the object wakes; it waits until something
    // plays it.
    effect.main.playOnAwake = false;
    return effect;
}

// The generation stars of the alternative look: star object k holds k + 1 stars.
std::vector<Engine::Ref<Engine::GameObject>> AddStars(Engine::GameObject& face)
{
    std::vector<Engine::Ref<Engine::GameObject>> stars;
    // Loaded once and shared by all six star images (1 + 2 + 3).
    const std::shared_ptr<Engine::Sprite> sprite = Engine::Resources::Load<Engine::Sprite>(kStarSprite);
    for (int count = 1; count <= 3; ++count) {
        Engine::GameObject& group = face.CreateChild("GenStars" + std::to_string(count));
        // Each star takes 46 units: 42 for the image and 2 on either side. With three stars the
        // group is 138 wide and the stars start at 2, 48 and 94; the last ends at 136, which
        // leaves the same margin of 2 on the right.
        Engine::UiKit::Place(group, Anchor::TopCenter, {46.0f * static_cast<float>(count), 44}, {0, -18});
        for (int star = 0; star < count; ++star) {
            Engine::Image& image = Picture(group, "Star", Engine::Color::white, Anchor::MiddleLeft, {42, 42},
                                           {2.0f + 46.0f * static_cast<float>(star), 0});
            image.sprite = sprite;
        }
        // All groups start hidden, so showing a count of n means activating entry n - 1 of the
        // returned list.
        group.SetActive(false);
        stars.emplace_back(group);
    }
    return stars;
}

// Needs `GiveAssets` to have run, because it reads `rareColor` and `nonShinyValueFont` from the
// card. Creation order is layering order: background panels come first, and the overlays that
// cover the face come last. Offsets are in canvas units from the anchor, with negative y pointing
// down.
void BuildFace(Card& card, Engine::GameObject& face, CardLayout layout)
{
    const bool alternative = layout == CardLayout::Alternative;
    // `cardColourImage`, `BGImage`, `genOuter`, `genInner`, `altGenStars`, `shinyValueBG` and
    // `outline` are set only for this layout, so code that uses them must allow for a classic card
    // without them.
    if (alternative) {
        // The colour frame and the light panel behind the picture and the texts.
        card.cardColourImage =
            Engine::UiKit::Stretch(Picture(face, "CardColour", Engine::Color::white, Anchor::StretchAll, {}, {}),
                                   {.left = 10, .right = 10, .top = 10, .bottom = 10});
        // The larger insets leave part of the colour image uncovered as a frame: 34 - 10 = 24
        // units at each side, 140 at the top and 90 at the bottom.
        card.BGImage = Engine::UiKit::Stretch(Picture(face, "Background", kPanel, Anchor::StretchAll, {}, {}),
                                              {.left = 34, .right = 34, .top = 150, .bottom = 100});
    }
    // From the top: (stars,) name, subtitle, the picture with the rarity tag on its lower edge, two skills, the
    // stats and the value.
    const float top = alternative ? -36.0f : 0.0f;
    // `top` moves the whole upper column down by 36 in the alternative layout to clear the stars:
    // they begin 18 below the edge and are 44 high, so they end at 62, just where the name begins
    // (36 + 26). The background is 10 units wider than the icon on each side and 8 higher above
    // and below.
    card.iconBG = Picture(face, "IconBackground", Engine::Color::white, Anchor::TopCenter, {540, 370}, {0, top - 124});
    Engine::Image& icon = Picture(face, "Icon", Engine::Color::white, Anchor::TopCenter, {520, 354}, {0, top - 132});
    icon.preserveAspect = true;
    auto& iconOutline = icon.gameObject().AddComponent<Engine::Outline>();
    iconOutline.effectColor = kOutlineInk;
    iconOutline.effectDistance = {4, -4};
    // Attached but switched off, so that showing the outline later only takes setting `enabled`.
    iconOutline.enabled = false;
    card.icon = icon;
    card.elementIcon = Picture(face, "ElementIcon", Engine::Color::white, Anchor::TopRight, {72, 72}, {-26, -26});

    Engine::Text& name = Label(face, "Name", alternative ? 40 : 46, kInk, Anchor::TopCenter, {400, 60}, {0, top - 26},
                               Engine::FontStyle::Bold);
    card.name = name;
    card.subtitle = Label(face, "Subtitle", 22, kSoftInk, Anchor::TopCenter, {520, 30}, {0, top - 88});

    // The plate starts with the rare colour and no word, as placeholders for the card's real
    // rarity. In the classic layout it spans 468 to 524 below the top edge, so it overlaps the end
    // of the icon at 486 and stops short of the first skill at 532.
    Engine::GameObject& tag =
        Plate(face, "RarityTag", "", card.rareColor, Anchor::TopCenter, {250, 56}, {0, top - 468}, 28);
    card.rarityTag = tag;
    card.rarityTagImage = *tag.GetComponent<Engine::Image>();
    // The result of `Find` is dereferenced directly, which relies on `Plate` having created a
    // child of exactly this name.
    card.rarityLabel = *tag.transform().Find("Label")->gameObject().GetComponent<Engine::Text>();

    card.skill1 =
        Label(face, "Skill1", 28, kInk, Anchor::TopCenter, {540, 34}, {0, top - 532}, Engine::FontStyle::Bold);
    card.skill1Subtitle = Label(face, "Skill1Subtitle", 20, kSoftInk, Anchor::TopCenter, {540, 26}, {0, top - 566});
    card.skill2 =
        Label(face, "Skill2", 28, kInk, Anchor::TopCenter, {540, 34}, {0, top - 594}, Engine::FontStyle::Bold);
    card.skill2Subtitle = Label(face, "Skill2Subtitle", 20, kSoftInk, Anchor::TopCenter, {540, 26}, {0, top - 628});

    // The two arrays run in parallel: caption i names the value stored through `stats[i]`, so a
    // change of order must be made in both.
    const char* captions[] = {"HP", "DEF", "ATK"};
    Engine::Ref<Engine::Text>* stats[] = {&card.health, &card.defense, &card.attack};
    for (int i = 0; i < 3; ++i) {
        // Gives the columns x = -170, 0 and 170. In each, the value occupies 108 to 144 above the
        // bottom edge and its caption starts at 146.
        const float x = -170.0f + 170.0f * static_cast<float>(i);
        Label(face, captions[i], 18, kSoftInk, Anchor::BottomCenter, {150, 24}, {x, 146}).text = captions[i];
        *stats[i] =
            Label(face, captions[i], 30, kInk, Anchor::BottomCenter, {150, 36}, {x, 108}, Engine::FontStyle::Bold);
        // Caption and value are both created under the caption's name; renaming the second, to
        // "HPValue" for instance, lets the siblings be told apart.
        stats[i]->Get()->gameObject().name = std::string(captions[i]) + "Value";
    }

    if (alternative) {
        Engine::Image& outer = Picture(face, "GenOuter", Engine::Color::white, Anchor::TopLeft, {92, 92}, {18, -18});
        card.genOuter = outer;
        // A child of the outer image, so it moves and hides with it. Centred at 66 within 92, it
        // leaves a ring 13 units wide.
        card.genInner =
            Picture(outer.gameObject(), "GenInner", Engine::Color::white, Anchor::MiddleCenter, {66, 66}, {});
        card.altGenStars = AddStars(face);
        // Created before the value label so that it lies behind it, and slightly larger: 330 by 76
        // around 320 by 70.
        Engine::Image& valueBack =
            Picture(face, "ShinyValueBackground", kBannerDark, Anchor::BottomCenter, {330, 76}, {0, 22});
        valueBack.gameObject().SetActive(false);
        card.shinyValueBG = valueBack.gameObject();
        // This outline goes on the name label's object, and like the icon's it starts disabled.
        auto& frameOutline = name.gameObject().AddComponent<Engine::Outline>();
        frameOutline.effectColor = kOutlineInk;
        frameOutline.effectDistance = {3, -3};
        frameOutline.enabled = false;
        card.outline = frameOutline;
    }
    // The value's weight is its font's: the shiny value font is a bold face.
    Engine::Text& cost = Label(face, "Value", 50, kInk, Anchor::BottomCenter, {320, 70}, {0, 26});
    // The card starts with the plain value font, which is null if that face could not be read.
    cost.font = card.nonShinyValueFont;
    card.cost = cost;
    Engine::Text& rarity = Label(face, "Rarity", 20, kSoftInk, Anchor::BottomLeft, {160, 28}, {24, 24});
    card.rarity = rarity;

    // The alternative layout has the generation image in the top left corner, so there the badge
    // moves to the bottom left, above the rarity text.
    card.firstEdition =
        Plate(face, "FirstEdition", "1st", kBadgeSilver, alternative ? Anchor::BottomLeft : Anchor::TopLeft, {84, 84},
              alternative ? Engine::Vector2{22, 112} : Engine::Vector2{22, -22}, 30);
    card.newCard = Plate(face, "NewCard", "NEW", kBadgeRed, Anchor::TopRight, {130, 56}, {-22, -108}, 30);
    card.shinyCard = Plate(face, "ShinyCard", "SHINY", kBadgeSilver, Anchor::TopLeft, {140, 56}, {22, -108}, 28);
    // The first edition and top trump banners can show together: centred at 60 and -40 with a
    // height of 80, they cover 20 to 100 and -80 to 0.
    card.firstEditionCard =
        Plate(face, "FirstEditionCard", "FIRST EDITION", kBannerDark, Anchor::MiddleCenter, {560, 80}, {0, 60}, 36);
    card.topTrumpCard =
        Plate(face, "TopTrumpCard", "TOP TRUMP", kBannerDark, Anchor::MiddleCenter, {560, 80}, {0, -40}, 36);
    // Overlaps both banners above, but not the "added to set" one: this covers -45 to 45, that one
    // 55 to 145.
    card.duplicateBanner =
        Plate(face, "DuplicateBanner", "DUPLICATE", kBannerDark, Anchor::MiddleCenter, {600, 90}, {0, 0}, 44);
    card.cardAddedSetBanner =
        Plate(face, "CardAddedSetBanner", "ADDED TO SET", kBadgeRed, Anchor::MiddleCenter, {600, 90}, {0, 100}, 40);
    // Made after the banners, so this quarter-opaque white layer and the glow that follows lie
    // over everything else on the face.
    Engine::Image& overlay =
        Engine::UiKit::Stretch(Picture(face, "NewCardOverlay", {1, 1, 1, 0.25f}, Anchor::StretchAll, {}, {}));
    overlay.gameObject().SetActive(false);
    card.newCardOverlay = overlay.gameObject();
    Engine::Image& glow = Engine::UiKit::Stretch(Picture(face, "NeedItGlow", kGlow, Anchor::StretchAll, {}, {}));
    glow.gameObject().SetActive(false);
    card.needItGlow = glow.gameObject();
}

// Hands the card the assets it may switch between later. The back material and the silhouette
// colour are not among them: `AddMesh` puts the first straight on the renderer, and `BuildUnowned`
// uses the second for its icon.
void GiveAssets(Card& card, const CardLook& look)
{
    card.nonShinyValueFont = look.nonShinyValueFont;
    card.shinyValueFont = look.shinyValueFont;
    card.commonBackTexture = look.commonBackTexture;
    card.rareBackTexture = look.rareBackTexture;
    card.epicBackTexture = look.epicBackTexture;
    card.legendaryBackTexture = look.legendaryBackTexture;
    card.commonColor = look.commonColor;
    card.rareColor = look.rareColor;
    card.epicColor = look.epicColor;
    card.legendaryColor = look.legendaryColor;
    card.commonBorderColor = look.commonBorderColor;
    card.rareBorderColor = look.rareBorderColor;
    card.epicBorderColor = look.epicBorderColor;
    card.legendaryBorderColor = look.legendaryBorderColor;
    card.normalCardMaterial = look.normalCardMaterial;
    card.shinyCardMaterial = look.shinyCardMaterial;
    card.goldCardMaterial = look.goldCardMaterial;
    card.goldborderMaterial = look.goldborderMaterial;
    card.normalBorderMaterial = look.normalBorderMaterial;
    card.firstEditionBorderMaterial = look.firstEditionBorderMaterial;
}

Engine::GameObject& Root(Engine::Transform* parent, std::string name)
{
    Engine::GameObject& root = Engine::CreateObject(std::move(name));
    // A null parent is allowed and leaves the new object without one.
    if (parent != nullptr) root.transform().SetParent(parent, false);
    return root;
}

}  // namespace

Card& CardViewBuilder::Build(Engine::Transform* parent, std::string name, CardLayout layout, int layer)
{
    const CardLook& look = CardLook::Shipped();
    Engine::GameObject& root = Root(parent, std::move(name));
    Card& card = root.AddComponent<Card>();
    // Must come before `BuildFace`, which takes the rarity tag's first colour and the value's font
    // from the card.
    GiveAssets(card, look);
    card.cardFront = AddMesh(root, look);
    Engine::Canvas& face = AddFace(root);
    card.canvas = face;
    BuildFace(card, face.gameObject(), layout);
    card.needCardBorder = AddEffect(root, "NeedCardBorder");
    card.firstEditionEffect = AddEffect(root, "FirstEditionEffect");
    // Has to follow the last `CreateChild`, since a child added afterwards would not receive the
    // layer.
    SetLayer(root.transform(), layer);
    return card;
}

// Uses the same mesh and canvas as a full card, but copies only the two value fonts and two face
// materials, and has no layout choice, badges or effects.
UnownedCard& CardViewBuilder::BuildUnowned(Engine::Transform* parent, std::string name, int layer)
{
    const CardLook& look = CardLook::Shipped();
    Engine::GameObject& root = Root(parent, std::move(name));
    UnownedCard& card = root.AddComponent<UnownedCard>();
    card.nonShinyValueFont = look.nonShinyValueFont;
    card.shinyValueFont = look.shinyValueFont;
    card.normalCardMaterial = look.normalCardMaterial;
    card.shinyCardMaterial = look.shinyCardMaterial;
    card.cardFront = AddMesh(root, look);
    Engine::GameObject& face = AddFace(root).gameObject();
    // The silhouette effect comes from the tint alone: the image colour is the look's silhouette
    // colour, black unless the content gives another.
    Engine::Image& icon = Picture(face, "Icon", look.silhouetteColor, Anchor::MiddleCenter, {520, 420}, {0, 60});
    icon.preserveAspect = true;
    card.icon = icon;
    card.nameLabel = Label(face, "Name", 44, kSoftInk, Anchor::TopCenter, {560, 64}, {0, -36}, Engine::FontStyle::Bold);
    card.shinyLabel = Label(face, "ShinyLabel", 36, kSoftInk, Anchor::BottomCenter, {560, 50}, {0, 150});
    // The wording of both tags is fixed here. Unlike the plates of a full card, these labels are
    // left active.
    card.shinyLabel->text = "SHINY";
    card.firstEditionLabel = Label(face, "FirstEditionLabel", 36, kSoftInk, Anchor::BottomCenter, {560, 50}, {0, 90});
    card.firstEditionLabel->text = "1ST EDITION";
    SetLayer(root.transform(), layer);
    return card;
}

// Walks the hierarchy depth first and does not ask whether an object is active, so the hidden
// plates and overlays are already on the right layer when they are shown. Call it again after
// adding children to a finished card.
void CardViewBuilder::SetLayer(Engine::Transform& object, int layer)
{
    object.gameObject().layer = layer;
    for (int i = 0; i < object.childCount(); ++i)
        SetLayer(*object.GetChild(i), layer);
}

}  // namespace Game
