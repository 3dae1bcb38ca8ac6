/*
 * Builds the skin shop: a full-screen panel with a picture of a hand holding a card, a counter,
 * action buttons, two tabs and a row of tiles for each tab. The model and the tile are registered
 * as templates. The shop manager gets the model's template and the place where it stands, and a
 * studio camera draws that place into the texture a raw image on the panel shows. The widgets
 * report to one `UIShop`, which must exist before the helpers that fill its fields run.
 */
#include "app/SkinShopUi.h"

#include <memory>
#include <string>
#include <vector>

#include "app/SceneUi.h"
#include "app/SceneWorld.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/LayerMask.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/RenderTexture.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "game/cards/view/CardLook.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/trade/daily/UIDailyReward.h"
#include "game/trade/skins/CharacterSkin.h"
#include "game/trade/skinshop/DisplayModel.h"
#include "game/trade/skinshop/ShopManager.h"
#include "game/trade/skinshop/UIShop.h"

namespace App {

namespace {

using Engine::Vector3;
using Engine::UiKit::Anchor;
using SkinType = Game::SkinManager::Skin::SkinType;

constexpr int kSkinShopSortingOrder = 16;  // over the overlay and the VIP offer, under the settings screen
// The display model stands in a studio of its own, far off the shop's world, on a layer only its camera draws.
constexpr int kDisplayLayer = 13;
constexpr const char* kDisplayLayerName = "SkinDisplay";
constexpr Vector3 kStudioPosition{-200, 0, 0};
constexpr Engine::Vector2 kDisplayPixels{512, 512};
constexpr const char* kTileTemplate = "SkinShopTile";
constexpr const char* kDisplayModelTemplate = "SkinShopDisplayModel";
constexpr Engine::Vector2 kTileSize{180, 180};
constexpr Engine::Vector2 kActionSize{560, 150};
// Offsets run down from the panel's top. The buttons take 1070 to 1220, between the description
// box (950 to 1040) and the tab bar (1250 to 1360), so a change in height here has to be matched
// by its neighbours.
constexpr Engine::Vector2 kActionOffset{0, -1070};
constexpr Engine::Color kBare{0.93f, 0.76f, 0.62f, 1.0f};  // the hand before a skin dresses it
constexpr Engine::Color kTile{0.14f, 0.16f, 0.26f, 1.0f};
constexpr Engine::Color kActiveTab{0.95f, 0.75f, 0.2f, 1.0f};
constexpr Engine::Color kInactiveTab{0.32f, 0.35f, 0.48f, 1.0f};
constexpr Engine::Color kWatch{0.55f, 0.3f, 0.75f, 1.0f};
constexpr Engine::Color kDaily{0.2f, 0.5f, 0.8f, 1.0f};

// One mesh of boxes (a glove: palm, four fingers and a thumb), so a skin dresses the whole hand.
std::shared_ptr<Engine::Mesh> GloveMesh()
{
    struct Part {
        Vector3 size;
        Vector3 centre;
    };
    // The palm comes first, centred on the origin with its top edge at 0.14. Each finger's centre
    // is 0.14 plus half its height, so all four stand on that edge whatever their length: the
    // second is 0.24 high and centred at 0.14 + 0.12 = 0.26. Fingers are 0.07 apart and 0.06 wide,
    // which leaves a gap of 0.01. The thumb stands beside the palm's left edge at -0.15.
    const std::vector<Part> parts{{{0.3f, 0.28f, 0.1f}, {0, 0, 0}},
                                  {{0.06f, 0.2f, 0.08f}, {-0.105f, 0.24f, 0}},
                                  {{0.06f, 0.24f, 0.08f}, {-0.035f, 0.26f, 0}},
                                  {{0.06f, 0.23f, 0.08f}, {0.035f, 0.255f, 0}},
                                  {{0.06f, 0.18f, 0.08f}, {0.105f, 0.23f, 0}},
                                  {{0.07f, 0.16f, 0.08f}, {-0.19f, 0.02f, 0}}};
    auto glove = std::make_shared<Engine::Mesh>();
    glove->name = "Glove";
    // The single submesh has to exist before the loop calls `front()` on the list. Keeping all
    // boxes in it lets one material cover the whole glove.
    glove->subMeshes.emplace_back();
    for (const Part& part : parts) {
        const std::shared_ptr<Engine::Mesh> box = Engine::Mesh::Box(part.size);
        // Taken before this box's vertices are added, so it is the index its first vertex will
        // get.
        const int first = static_cast<int>(glove->vertices.size());
        for (const Vector3& vertex : box->vertices)
            glove->vertices.push_back(vertex + part.centre);
        // Moving a box does not turn its faces, so the normals are copied unchanged. Normals and
        // texture coordinates are added box by box to stay in step with the vertices.
        glove->normals.insert(glove->normals.end(), box->normals.begin(), box->normals.end());
        glove->uv.insert(glove->uv.end(), box->uv.begin(), box->uv.end());
        // A box counts its indices from 0, so they are shifted to where its vertices landed. If
        // the first box has 24 vertices, index 0 of the second becomes 24; without the shift every
        // box would draw the palm again.
        for (int index : box->subMeshes.front())
            glove->subMeshes.front().push_back(first + index);
    }
    // The vertices were written straight into the mesh, so its bounds are worked out once all of
    // them are in.
    glove->RecalculateBounds();
    return glove;
}

// The display model: a hand holding up a card, its back to the camera once the shop turns the model around.
void BuildDisplayModel(Engine::GameObject& root)
{
    root.AddComponent<Game::DisplayModel>();
    Engine::GameObject& hand = root.CreateChild("Hand");
    // The camera looks along +z, so at z 0.1 the hand starts behind the card at z 0. A half turn
    // about the vertical axis puts it at -0.1, nearer the camera.
    hand.transform().SetLocalPosition({0, -0.45f, 0.1f});  // in front of the card once turned
    hand.transform().SetLocalScale(Engine::Vector3::one * 1.6f);
    auto& glove = hand.AddComponent<Engine::SkinnedMeshRenderer>();
    glove.sharedMesh = GloveMesh();
    glove.SetSharedMaterial(SceneWorld::Flat(kBare));
    // The hand and the card each carry a `CharacterSkin` of their own type, which lets this one
    // model serve both sets in `AddSkinShop`.
    hand.AddComponent<Game::CharacterSkin>(SkinType::HAND, true, false);

    Engine::GameObject& card = root.CreateChild("Card");
    card.transform().SetLocalPosition({0, 0.22f, 0});
    card.AddComponent<Engine::MeshFilter>().sharedMesh = Engine::Mesh::Slab(Game::CardViewBuilder::kCardSize);
    const Game::CardLook& look = Game::CardLook::Shipped();
    // Materials are matched to the slab's submeshes by position, so their order decides which part
    // gets the border, the back and the front.
    card.AddComponent<Engine::MeshRenderer>().SetSharedMaterials(
        {look.normalBorderMaterial, look.cardBackMaterial, look.normalCardMaterial});
    card.AddComponent<Game::CharacterSkin>(SkinType::CARD, true, false);
    // Done last, when the hand and the card exist. The model needs its own call because it is not
    // yet in the studio when `AddStudio` sets the layer there.
    Game::CardViewBuilder::SetLayer(root.transform(), kDisplayLayer);
}

// The studio: the place of the display model on its platform, and the camera that draws it into a texture.
std::shared_ptr<Engine::RenderTexture> AddStudio(Game::ShopManager& manager, Game::UIShop& screen)
{
    Engine::LayerMask::SetLayerName(kDisplayLayer, kDisplayLayerName);
    Engine::GameObject& studio = Engine::CreateObject("SkinShopDisplay");
    studio.transform().SetPosition(kStudioPosition);
    Engine::GameObject& place = studio.CreateChild("DisplayModelPos");
    manager.DisplayModelPos = place.transform();
    // The platform spans heights -0.75 to -0.69. The camera below sees 0.75 up and down from its
    // centre, so the platform lies exactly along the bottom of the picture.
    Engine::GameObject& platform = SceneWorld::AddShape(studio, "Platform", Engine::Mesh::Box({1.1f, 0.06f, 0.6f}),
                                                        SceneWorld::Flat(SceneUi::kGold), {0, -0.72f, 0});
    screen.shopPlatform = platform;
    // From z -2 with a far plane of 4 the camera sees as far as z 2, with the model's place at z 0
    // in the middle of that depth.
    std::shared_ptr<Engine::RenderTexture> texture =
        SceneWorld::AddStudioCamera(studio, "SkinShopCamera", {0, 0, -2}, kDisplayLayer, 0.75f, 4, kDisplayPixels);
    // Comes after the platform and the camera are added, so the objects the studio holds by then
    // are on the layer its camera draws.
    Game::CardViewBuilder::SetLayer(studio.transform(), kDisplayLayer);
    screen.shopDisplay = studio;
    return texture;
}

// A tile: its background takes the click, its icon shows the skin; the markers are carried for later looks.
void BuildTile(Engine::GameObject& root)
{
    Engine::UiKit::Place(root, Anchor::TopLeft, kTileSize);
    auto& background = root.AddComponent<Engine::Image>();
    background.color = kTile;
    auto& button = root.AddComponent<Engine::Button>();
    auto& tile = root.AddComponent<Game::UIShopItem>();
    button.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(tile), [target = &tile] { target->SelectHero(); });
    Engine::Image& icon = Engine::UiKit::AddImage(root, "Icon");
    icon.raycastTarget = false;
    // An inset of 18 on each side leaves an icon of 144 x 144 in the 180 tile, with the background
    // showing as a frame.
    Engine::UiKit::Stretch(icon, {.left = 18, .right = 18, .top = 18, .bottom = 18});
    // Fully clear, so it can stay active without being seen; the two markers below have a colour
    // and are switched off instead.
    Engine::Image& locked = Engine::UiKit::AddImage(root, "LockedBorder", {0, 0, 0, 0});
    locked.raycastTarget = false;
    Engine::UiKit::Stretch(locked);
    Engine::Image& fresh = Engine::UiKit::AddImage(root, "NewMarker", SceneUi::kGold);
    fresh.raycastTarget = false;
    Engine::UiKit::Place(fresh, Anchor::TopRight, {36, 36}, {-8, -8});
    fresh.gameObject().SetActive(false);
    Engine::Image& helper = Engine::UiKit::AddImage(root, "HelperIcon", SceneUi::kAction);
    helper.raycastTarget = false;
    Engine::UiKit::Place(helper, Anchor::TopLeft, {36, 36}, {8, -8});
    helper.gameObject().SetActive(false);
    // The component was added early so that the click could be bound to it; its picture fields are
    // filled here, once the pictures exist.
    tile.background = background;
    tile.icon = icon;
    tile.lockedBorder = locked.gameObject();
    tile.newMarker = fresh.gameObject();
    tile.HelperIcon = helper.gameObject();
}

std::shared_ptr<Engine::Template> Registered(const char* name, void (*build)(Engine::GameObject&))
{
    // Building the shop scene a second time finds the templates already registered and reuses
    // them. The `build` function passed in is then ignored, so it must not depend on anything
    // particular to one call.
    if (std::shared_ptr<Engine::Template> known = Engine::Template::Find(name)) return known;
    return Engine::Template::Register(name, build);
}

// One tab's row of tiles: a masked viewport that scrolls sideways over its grid; return the grid, where the tiles go
// (the template first, hidden by the screen).
Engine::Transform& AddTileRow(Engine::GameObject& panel, const char* name, Engine::GameObject*& view)
{
    Engine::Image& viewport = Engine::UiKit::AddImage(panel, name, SceneUi::kNight);
    // At the reference size the viewport is 1000 wide and 310 high, enough for one row of 180
    // tiles with a padding of 20 above and below. A row of n tiles is 200n + 20 wide, so five take
    // 1020 and are the first to need scrolling. The top inset of 1380 starts it 20 under the tab
    // bar.
    Engine::UiKit::Stretch(viewport, {.left = 40, .right = 40, .top = 1380, .bottom = 230});
    viewport.gameObject().AddComponent<Engine::RectMask2D>();
    Engine::GridLayoutGroup& grid = Engine::UiKit::AddGrid(viewport.gameObject(), "Content", kTileSize, {20, 20});
    grid.constraint = Engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    grid.padding = {.left = 20, .right = 20, .top = 20, .bottom = 20};
    // The grid takes its height from the viewport and starts with no width of its own; the fitter
    // below widens it to suit its tiles.
    Engine::UiKit::Place(grid, Anchor::StretchLeft, {0, 0});
    grid.gameObject().AddComponent<Engine::ContentSizeFitter>().horizontalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = viewport.gameObject().AddComponent<Engine::ScrollRect>();
    scroll.content = Engine::RectTransform::Require(grid.gameObject());
    scroll.vertical = false;
    // The caller needs both objects: the grid as the parent of the tiles, and the viewport to show
    // or hide the whole row.
    view = &viewport.gameObject();
    return grid.transform();
}

Engine::Image& AddTab(Engine::GameObject& bar, const char* name, const char* label, float x, Game::UIShop& screen)
{
    // Both tabs call the same toggle, which is not told which one was tapped. The tab in front
    // therefore has to be not interactable, or tapping it would switch to the other.
    Engine::Button& tab = SceneUi::AddButton(bar, name, label, Anchor::MiddleCenter, {420, 100}, {x, 0}, screen,
                                             [target = &screen] { target->ToggleSkinType(); });
    // Relies on the button's object carrying an image; `AddTabs` colours the tab through it.
    return *tab.gameObject().GetComponent<Engine::Image>();
}

void AddActionButtons(Engine::GameObject& panel, Game::UIShop& screen)
{
    // The click action is empty here, as it is for the ad and owned buttons; what this builder
    // hands on is the button itself, through the screen's field.
    screen.buyButton = SceneUi::AddActionButton(panel, "BuyButton", "", Anchor::TopCenter, kActionSize, kActionOffset,
                                                SceneUi::kAction, screen, [] {});
    Engine::Button& watch = SceneUi::AddActionButton(panel, "AdButton", "", Anchor::TopCenter, kActionSize,
                                                     kActionOffset, kWatch, screen, [] {});
    // Brings the label down from the 64 that `AddActionButton` gives it.
    if (Engine::Text* label = watch.gameObject().GetComponentInChildren<Engine::Text>()) label->fontSize = 44;
    auto& rewarded = watch.gameObject().AddComponent<Game::UIRVButton>();
    // The placement name comes from `UIShop`, so the button and the shop cannot come to name
    // different ones.
    rewarded.rewardedVariant = Drosk::Ads::AdVariantReference(Game::UIShop::kUnlockPlacement);
    screen.adButton = rewarded;
    screen.ownedButton = SceneUi::AddActionButton(panel, "OwnedButton", Game::UIShop::kSelectLabel, Anchor::TopCenter,
                                                  kActionSize, kActionOffset, SceneUi::kAction, screen, [] {});
    // The daily rewards give this skin: the button leaves the skin shop for the daily screen.
    screen.dailyRewardButton =
        SceneUi::AddActionButton(panel, "DailyRewardButton", "DAILY REWARD", Anchor::TopCenter, kActionSize,
                                 kActionOffset, kDaily, screen, [target = &screen] {
                                     target->Hide();
                                     // Looked up at the click and not while building, because
                                     // `BuildShopScene` adds the daily screen after this one. If
                                     // there is none, the skin shop still closes.
                                     if (Game::UIDailyReward* daily = Game::UIDailyReward::instance.Get())
                                         daily->Show();
                                 });
    // The four buttons have the same place and size and would cover one another, so all start off.
    // `watch` is listed directly because `adButton` refers to the `UIRVButton` on it and not to
    // the button.
    for (Engine::Button* button :
         {screen.buyButton.Get(), &watch, screen.ownedButton.Get(), screen.dailyRewardButton.Get()})
        button->gameObject().SetActive(false);
}

void AddCounter(Engine::GameObject& panel, Game::UIShop& screen)
{
    // The argument is a step: -1 goes back one skin and 1 goes forward one.
    SceneUi::AddButton(panel, "Previous", "<", Anchor::TopCenter, {140, 140}, {-400, -480}, screen,
                       [target = &screen] { target->SetCharacter(-1); });
    SceneUi::AddButton(panel, "Next", ">", Anchor::TopCenter, {140, 140}, {400, -480}, screen,
                       [target = &screen] { target->SetCharacter(1); });
    // The three labels are centred at -60, 0 and 60 with widths 80, 40 and 80, so they meet at -20
    // and 20 without overlapping. The slash stays put however many digits the numbers have.
    Engine::Text& index =
        SceneUi::AddText(panel, "Counter", "1", 48, SceneUi::kLight, Anchor::TopCenter, {80, 70}, {-60, -870});
    Engine::Text& slash =
        SceneUi::AddText(panel, "CounterSlash", "/", 48, SceneUi::kLight, Anchor::TopCenter, {40, 70}, {0, -870});
    Engine::Text& count =
        SceneUi::AddText(panel, "CounterMax", "1", 48, SceneUi::kLight, Anchor::TopCenter, {80, 70}, {60, -870});
    for (Engine::Text* text : {&index, &slash, &count})
        text->alignment = Engine::TextAnchor::MiddleCenter;
    screen.counterLabel = index;
    screen.counterLabelMax = count;
}

void AddDescription(Engine::GameObject& panel, Game::UIShop& screen)
{
    Engine::Image& box = Engine::UiKit::AddImage(panel, "DescriptionBox", SceneUi::kNight);
    Engine::UiKit::Place(box, Anchor::TopCenter, {820, 90}, {0, -950});
    box.raycastTarget = false;
    Engine::Text& text = SceneUi::AddText(box.gameObject(), "SpecialAbilityDescription", "", 40, SceneUi::kGold,
                                          Anchor::MiddleCenter, {800, 80});
    text.alignment = Engine::TextAnchor::MiddleCenter;
    // The text is a child of the box, so switching the box off hides both; they start hidden with
    // an empty text.
    box.gameObject().SetActive(false);
    screen.descriptionBox = box.gameObject();
    screen.specialAbilityDescription = text;
}

void AddTabs(Engine::GameObject& panel, Game::UIShop& screen)
{
    Engine::GameObject& bar = panel.CreateChild("HandAndCardsTabs");
    Engine::UiKit::Place(bar, Anchor::TopCenter, {900, 110}, {0, -1250});
    // Tabs 420 wide, centred 220 to either side, leave a gap of 20 and fit the bar of 900.
    Engine::Image& hands = AddTab(bar, "HandTab", "Hands", -220, screen);
    Engine::Image& backs = AddTab(bar, "CardTab", "Card backs", 220, screen);
    // The starting state is set by hand in three places that must agree: these colours, the hand
    // tab not being interactable, and the card row switched off in `AddSkinShop`.
    hands.color = kActiveTab;
    backs.color = kInactiveTab;
    hands.gameObject().GetComponent<Engine::Button>()->interactable = false;  // the hand tab starts in front
    screen.handAndCardsTabs = bar;
    screen.handTabButton = hands;
    screen.cardTabButton = backs;
    // The screen gets the same two colours as used above, so a tab it recolours matches the
    // starting look.
    screen.activeTabColour = kActiveTab;
    screen.inactiveTabColour = kInactiveTab;
}

}  // namespace

void AddSkinShop()
{
    auto& manager = Engine::CreateObject("ShopManager").AddComponent<Game::ShopManager>();
    const std::shared_ptr<Engine::Template> model = Registered(kDisplayModelTemplate, BuildDisplayModel);
    // Both sets share one template, since the model has a hand and a card to dress.
    manager.shopSets = {{.skinType = SkinType::HAND, .displayModel = model},
                        {.skinType = SkinType::CARD, .displayModel = model}};

    Engine::GameObject& object = SceneUi::CreateCanvas("UIShop", kSkinShopSortingOrder).gameObject();
    // Built active, so the labels below take their styles; the screen wakes when the scene's builder is done.
    Engine::GameObject& panel = SceneUi::AddBackdrop(object, SceneUi::kShade).gameObject();
    panel.name = "Panel";
    SceneUi::AddText(panel, "Title", "Skins", 80, SceneUi::kLight, Anchor::TopCenter, {800, 120}, {0, -60}).alignment =
        Engine::TextAnchor::MiddleCenter;
    Engine::RawImage& display = panel.CreateChild("Display").AddComponent<Engine::RawImage>();
    Engine::UiKit::Place(display.gameObject(), Anchor::TopCenter, {640, 640}, {0, -190});
    display.raycastTarget = false;

    auto& screen = Game::ScreenAnimators::AddScreen<Game::UIShop>(object, "UIShop", panel);
    // `AddStudio` fills fields of both the manager and the screen, so it has to wait until both
    // exist. The texture of 512 x 512 is shown at 640 x 640 canvas units.
    display.texture = AddStudio(manager, screen);
    AddCounter(panel, screen);
    AddDescription(panel, screen);
    AddActionButtons(panel, screen);
    AddTabs(panel, screen);
    const std::shared_ptr<Engine::Template> tile = Registered(kTileTemplate, BuildTile);
    // `AddTileRow` points these at its viewports, so they are set by the time they are
    // dereferenced below.
    Engine::GameObject* handView = nullptr;
    Engine::GameObject* cardView = nullptr;
    Engine::Transform& handContent = AddTileRow(panel, "HandScrollView", handView);
    Engine::Transform& cardContent = AddTileRow(panel, "CardScrollView", cardView);
    cardView->SetActive(false);  // the hand tab starts in front
    screen.handScrollView = *handView;
    screen.cardScrollView = *cardView;
    screen.handContent = handContent;
    screen.cardContent = cardContent;
    // Each row gets a tile of its own for the screen to use as its template. The dereference
    // relies on `BuildTile` having put a `UIShopItem` on the tile's root.
    screen.handShopItemTemplate = *Engine::Instantiate(*tile, &handContent).GetComponent<Game::UIShopItem>();
    screen.cardShopItemTemplate = *Engine::Instantiate(*tile, &cardContent).GetComponent<Game::UIShopItem>();
    // The button reaches from 70 to 190 above the bottom edge, which keeps it 40 clear of the tile
    // rows that end at 230.
    SceneUi::AddButton(panel, "Close", "Close", Anchor::BottomCenter, {400, 120}, {0, 70}, screen,
                       [target = &screen] { target->Hide(); });
}

void OpenSkinShop()
{
    // Does nothing when no skin shop exists, so a caller need not check first.
    if (Game::UIShop* shop = Game::UIShop::instance.Get()) shop->Show();
}

}  // namespace App
