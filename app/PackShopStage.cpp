/*
 * Builds the shop scene in code: a wall of pack shelves with a shopkeeper above them, a screen
 * laid over it, and the entry that hands both to the stage runner. `AddPackShopStage` drives the
 * order: the wall first, then the screen, then the stage object, and last it hides the root that
 * holds the scenery. The shelf table feeds both halves, since the wall makes one shelf per row
 * while the odds panel borrows the frame colours of the first six rows. Builders pass the objects
 * they make to the display, shelf and screen components through public fields, so those components
 * find their parts by reference.
 */
#include "app/PackShopStage.h"

#include <array>
#include <memory>
#include <string>

#include "app/PackModels.h"
#include "app/SceneUi.h"
#include "app/SceneWorld.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/TextCase.h"
#include "engine/ui/Outline.h"
#include "engine/world/Mesh.h"
#include "engine/world/Sprite.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/shop/CardPacketDisplay.h"
#include "game/cards/shop/ShopGame.h"
#include "game/cards/shop/ShopKeeperIK.h"
#include "game/cards/shop/ShopShelf.h"
#include "game/cards/shop/UIShopScreen.h"
#include "game/foundation/screens/ScreenAnimators.h"

namespace App {

namespace {

using Engine::Color;
using Engine::Vector3;
using Engine::UiKit::Anchor;
namespace World = SceneWorld;

// The shop's wall stands this far in front of the main camera's first pose, which looks along +z.
constexpr float kWallZ = 10.0f;
// Rows stand 1.9 apart, so this height leaves a 0.2 gap between one shelf and the next.
constexpr float kShelfHeight = 1.7f;
// Columns stand 2.1 apart, so this width leaves 0.15 between neighbours.
constexpr float kShelfWidth = 1.95f;
// Centred on x 0, this spans -2.05 to 2.05, inside the -3.075 to 3.075 that a row of three
// ordinary shelves covers.
constexpr float kPremiumShelfWidth = 4.1f;
constexpr float kFrameUnitsPerMetre = 100;  // so the selected outline's width of 10 shows as a tenth of a metre
constexpr Color kWall{0.36f, 0.24f, 0.18f, 1.0f};
constexpr Color kWood{0.55f, 0.36f, 0.2f, 1.0f};
constexpr Color kCounter{0.3f, 0.19f, 0.12f, 1.0f};
constexpr Color kSelectedInner{1.0f, 0.93f, 0.55f, 1.0f};
constexpr Color kOutline{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Color kInk{0.1f, 0.08f, 0.1f, 1.0f};
constexpr Color kSkin{0.96f, 0.78f, 0.64f, 1.0f};

// One shelf: its pack, where it stands on the wall, and its frame's colours (the pack's wrapper, dark and light).
struct ShelfLook {
    // The pack's id, given to the display; it also ends the shelf object's name and, upper-cased,
    // fills the plate of an ordinary pack.
    const char* pack;
    // The shelf's centre, in the wall's local space.
    float x;
    float y;
    Color frame;
    Color inner;
};

// Order matters: `AddOdds` takes rows 0 to 5 by index as its title colours, so moving a row or
// inserting one before the end recolours the odds panel. The wide layout does not depend on
// position; it goes to the row whose id equals `kPremiumId`.
constexpr std::array<ShelfLook, 7> kShelves{{
    {"Starter", -2.1f, 1.9f, {0.18f, 0.42f, 0.24f, 1.0f}, {0.62f, 0.82f, 0.64f, 1.0f}},
    {"Bronze", 0.0f, 1.9f, {0.46f, 0.27f, 0.12f, 1.0f}, {0.88f, 0.7f, 0.52f, 1.0f}},
    {"Silver", 2.1f, 1.9f, {0.38f, 0.4f, 0.46f, 1.0f}, {0.82f, 0.84f, 0.88f, 1.0f}},
    {"Ruby", -2.1f, 0.0f, {0.5f, 0.08f, 0.16f, 1.0f}, {0.92f, 0.62f, 0.68f, 1.0f}},
    {"Sapphire", 0.0f, 0.0f, {0.12f, 0.22f, 0.52f, 1.0f}, {0.62f, 0.72f, 0.94f, 1.0f}},
    {"Diamond", 2.1f, 0.0f, {0.16f, 0.46f, 0.52f, 1.0f}, {0.72f, 0.92f, 0.95f, 1.0f}},
    {"IAP", 0.0f, -1.9f, {0.32f, 0.1f, 0.44f, 1.0f}, {0.95f, 0.8f, 0.36f, 1.0f}},  // the premium pack, across
}};

// What a shelf's name plate reads.
std::string PlateText(const char* pack)
{
    // The `std::string` makes this compare characters; two plain C strings would compare by
    // address.
    return pack == std::string(Game::CardPackMetaData::kPremiumId) ? "VIP PACK"
                                                                   : Engine::TextCase::ToUpperInvariant(pack);
}

// Both looks are built on every shelf and take up the same space; they are told apart only by the
// list of the display they go into, `cards` or `cardsAlt`.
void AddPackModels(Engine::GameObject& shelf, Game::CardPacketDisplay& display, float width)
{
    // The classic look stands tall packs on the plank, the alternative look leans wide ones against the frame.
    const int tall = width > kShelfWidth ? 5 : 3;
    // The alternative packs are 0.66 wide against 0.46 for the tall ones, so fewer fit on the same
    // plank.
    const int wide = width > kShelfWidth ? 3 : 2;
    for (int i = 0; i < tall; ++i) {
        Game::CardPacket& pack = AddPackModel(shelf, "Pack" + std::to_string(i), {0.46f, 0.66f}, false);
        // Offset from the middle of the row, in packs. Three packs give -1, 0, 1; five give -2 to
        // 2. The division is in floats, so an even count gives halves and stays centred.
        const float spread = static_cast<float>(i) - static_cast<float>(tall - 1) / 2;
        // With 0.46 wide packs a step of 0.56 leaves 0.1 between them; five packs sit at x -1.12
        // to 1.12. Half the height of 0.66 below -0.1 is -0.43, which is also the plank's top
        // (-0.48 + 0.05), so a new pack size needs a new y.
        pack.transform().SetLocalPosition({spread * 0.56f, -0.1f, -0.15f});
        // Fans the row out: the middle pack stays straight and the outer ones of five turn by 16
        // degrees.
        pack.transform().SetLocalEulerAngles({0, spread * 8.0f, 0});
        display.cards.emplace_back(pack);
    }
    for (int i = 0; i < wide; ++i) {
        Game::CardPacket& pack = AddPackModel(shelf, "PackAlt" + std::to_string(i), {0.66f, 0.46f}, false);
        const float spread = static_cast<float>(i) - static_cast<float>(wide - 1) / 2;
        // Two packs sit at x -0.4 and 0.4, three at -0.8, 0 and 0.8. Before the tilt the lower
        // edge is again at -0.43 (-0.2 - 0.23), the plank's top.
        pack.transform().SetLocalPosition({spread * 0.8f, -0.2f, -0.12f});
        pack.transform().SetLocalEulerAngles({-12.0f, 0, 0});
        display.cardsAlt.emplace_back(pack);
    }
}

// The price under the plank: the coin and the amount, which the display writes when it starts.
Engine::Text& AddPriceTag(Engine::GameObject& shelf)
{
    // At 100 units per metre the tag is 110 by 30 units, which the coin and text sizes below are
    // measured in.
    Engine::Canvas& tag = World::AddWorldCanvas(shelf, "PriceTag", {1.1f, 0.3f}, {0, -0.7f, -0.36f}, 100);
    Engine::Image& plate = Engine::UiKit::Stretch(Engine::UiKit::AddImage(tag.gameObject(), "Plate", kInk));
    // The tag's graphics ignore pointer rays, leaving taps to the collider of the shelf.
    plate.raycastTarget = false;
    Engine::Image& coin = Engine::UiKit::AddImage(plate.gameObject(), "Coin");
    coin.sprite = Engine::Resources::Load<Engine::Sprite>("Game/Shop/coin");
    coin.raycastTarget = false;
    Engine::UiKit::Place(coin, Anchor::MiddleLeft, {24, 24}, {14, 0});
    Engine::Text& price =
        SceneUi::AddText(plate.gameObject(), "Price", "", 22, SceneUi::kGold, Anchor::MiddleLeft, {66, 30}, {42, 0});
    price.alignment = Engine::TextAnchor::MiddleLeft;
    price.fontStyle = Engine::FontStyle::Bold;
    price.raycastTarget = false;
    return price;
}

Game::ShopShelf& AddShelf(Engine::GameObject& wall, const ShelfLook& look)
{
    const bool premium = look.pack == std::string(Game::CardPackMetaData::kPremiumId);
    const float width = premium ? kPremiumShelfWidth : kShelfWidth;
    Engine::GameObject& object = wall.CreateChild(std::string("Shelf ") + look.pack);
    object.transform().SetLocalPosition({look.x, look.y, 0});
    // A tap anywhere on the shelf selects it.
    auto& collider = object.AddComponent<Engine::BoxCollider>();
    // The box reaches from z 0.25, where the frame hangs, to -0.35, just short of the plank's
    // front edge at -0.375, so it encloses nearly the whole depth of the shelf.
    collider.size = {width, kShelfHeight, 0.6f};
    collider.center = {0, 0, -0.05f};
    auto& display = object.AddComponent<Game::CardPacketDisplay>();
    display.availableCardPacks = {{look.pack}};

    // An ordinary frame is 195 by 170 units and the premium one 410 by 170.
    Engine::Canvas& frame =
        World::AddWorldCanvas(object, "Frame", {width, kShelfHeight}, {0, 0, 0.25f}, kFrameUnitsPerMetre);
    Engine::Image& bg = Engine::UiKit::Stretch(Engine::UiKit::AddImage(frame.gameObject(), "BG", look.frame));
    bg.raycastTarget = false;
    auto& outline = bg.gameObject().AddComponent<Engine::Outline>();
    outline.effectColor = kOutline;
    // Zero distance and the disabled component both keep the outline out of sight on a new shelf.
    outline.effectDistance = {0, 0};
    outline.useGraphicAlpha = false;
    outline.enabled = false;
    // Inset by 8 units, or 0.08 metres, on each side, so the darker background shows around it as
    // a border.
    Engine::Image& inner = Engine::UiKit::Stretch(Engine::UiKit::AddImage(bg.gameObject(), "Inner", look.inner),
                                                  {.left = 8, .right = 8, .top = 8, .bottom = 8});
    inner.raycastTarget = false;
    Engine::Text& plate = SceneUi::AddText(inner.gameObject(), "Name", PlateText(look.pack), 16, kInk,
                                           Anchor::TopCenter, {width * kFrameUnitsPerMetre, 24}, {0, -4});
    plate.alignment = Engine::TextAnchor::MiddleCenter;
    plate.fontStyle = Engine::FontStyle::Bold;
    plate.raycastTarget = false;

    World::AddShape(object, "Plank", Engine::Mesh::Box({width, 0.1f, 0.55f}), World::Flat(kWood), {0, -0.48f, -0.1f});
    AddPackModels(object, display, width);
    display.uiPrice = AddPriceTag(object);

    auto& shelf = object.AddComponent<Game::ShopShelf>();
    shelf.BG = bg;
    shelf.Inner = inner;
    // The same colour the background has at rest, so of the two colours given here only the inner
    // one differs when the shelf is selected.
    shelf.clickedBGColor = look.frame;
    shelf.clickedInnerColor = kSelectedInner;
    return shelf;
}

// The shopkeeper above the shelves: a body and a head that its animator's look-at turns to the selected shelf.
void AddShopKeeper(Engine::GameObject& wall)
{
    // The keeper must fit between the frames at z 0.25 and the front of the boards at 1.2. At rest
    // the nose comes forward to 0.4 and the hair goes back to 1.14, so there is little room to
    // move or enlarge it.
    Engine::GameObject& keeper = wall.CreateChild("ShopKeeper");
    keeper.transform().SetLocalPosition({0, 3.55f, 0.8f});  // behind the shelves' frames
    World::AddShape(keeper, "Body", Engine::Mesh::Box({1.4f, 0.9f, 0.5f}), World::Flat({0.24f, 0.42f, 0.6f, 1.0f}),
                    {0, -0.78f, 0});
    // The body is not turned like the head, so its front is towards -z: the apron reaches -0.295,
    // just past the body's face at -0.25.
    World::AddShape(keeper, "Apron", Engine::Mesh::Box({0.9f, 0.7f, 0.05f}), World::Flat({0.9f, 0.86f, 0.78f, 1.0f}),
                    {0, -0.82f, -0.27f});
    // The head faces the camera at rest; its +z is where it looks.
    Engine::GameObject& head = keeper.CreateChild("Head");
    // Features of the face therefore sit at positive z in the head's space, though that points
    // towards the camera.
    head.transform().SetLocalEulerAngles({0, 180, 0});
    const auto skin = World::Flat(kSkin);
    const auto ink = World::Flat(kInk);
    World::AddShape(head, "Face", Engine::Mesh::Box({0.7f, 0.72f, 0.62f}), skin, {0, 0, 0});
    World::AddShape(head, "Hair", Engine::Mesh::Box({0.76f, 0.2f, 0.68f}), World::Flat({0.3f, 0.18f, 0.1f, 1.0f}),
                    {0, 0.42f, 0});
    // The face ends at z 0.31 and this box spans 0.31 to 0.33, so the eye lies on the surface
    // instead of inside it. The mouth uses the same depth.
    World::AddShape(head, "EyeLeft", Engine::Mesh::Box({0.1f, 0.12f, 0.02f}), ink, {-0.15f, 0.06f, 0.32f});
    World::AddShape(head, "EyeRight", Engine::Mesh::Box({0.1f, 0.12f, 0.02f}), ink, {0.15f, 0.06f, 0.32f});
    World::AddShape(head, "Nose", Engine::Mesh::Box({0.1f, 0.14f, 0.1f}), World::Flat({0.9f, 0.66f, 0.54f, 1.0f}),
                    {0, -0.06f, 0.35f});
    World::AddShape(head, "Mouth", Engine::Mesh::Box({0.22f, 0.04f, 0.02f}), ink, {0, -0.2f, 0.32f});

    auto controller = std::make_shared<Engine::AnimatorController>("ShopKeeper");
    controller->AddState("Idle", 2.0f, true);
    controller->GetLayer(0).iKPass = true;  // where the head's aim comes from
    auto avatar = std::make_shared<Engine::Avatar>("ShopKeeper");
    // The bone is named by string and must match the name of the child created above; rename both
    // together.
    avatar->SetBone(Engine::HumanBodyBones::Head, "Head");
    auto& animator = keeper.AddComponent<Engine::Animator>();
    animator.runtimeAnimatorController = controller;
    animator.avatar = avatar;
    keeper.AddComponent<Game::ShopKeeperIK>();
}

// A plank of the wall with one word on it, beside the shopkeeper.
void AddSign(Engine::GameObject& wall, const char* word, float x)
{
    // 160 by 60 units, the same size as the text box below.
    Engine::Canvas& sign = World::AddWorldCanvas(wall, std::string("Sign") + word, {1.6f, 0.6f}, {x, 3.55f, 0.3f}, 100);
    Engine::Image& board = Engine::UiKit::Stretch(Engine::UiKit::AddImage(sign.gameObject(), "Board", kWood));
    board.raycastTarget = false;
    Engine::Text& text =
        SceneUi::AddText(board.gameObject(), "Word", word, 40, SceneUi::kLight, Anchor::MiddleCenter, {160, 60});
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.fontStyle = Engine::FontStyle::Bold;
    text.raycastTarget = false;
}

void AddWall(Engine::GameObject& root)
{
    // Everything on the wall is placed in its local space, where a smaller z is nearer the camera.
    Engine::GameObject& wall = root.CreateChild("Wall");
    wall.transform().SetLocalPosition({0, 0, kWallZ});
    World::AddShape(wall, "Boards", Engine::Mesh::Box({8, 14, 0.2f}), World::Flat(kWall), {0, 0, 1.3f});
    World::AddShape(wall, "Counter", Engine::Mesh::Box({8, 1.4f, 1}), World::Flat(kCounter), {0, -3.7f, -0.5f});
    // Its upper face is at y -2.95, which leaves 0.2 below the bottom of the lowest shelf (-1.9 -
    // 0.85 = -2.75).
    World::AddShape(wall, "CounterTop", Engine::Mesh::Box({8, 0.1f, 1.1f}), World::Flat(kWood), {0, -3.0f, -0.5f});
    for (const ShelfLook& look : kShelves)
        AddShelf(wall, look);
    AddShopKeeper(wall);
    AddSign(wall, "CARD", -2.1f);
    AddSign(wall, "SHOP", 2.1f);
}

// A label with a dark backing over the shop, for the helps.
Engine::GameObject& AddHint(Engine::GameObject& parent, const char* name, const char* text, Engine::Vector2 offset)
{
    // The text is a child of the backing, and the backing's object is what is returned, so
    // switching that one object shows or hides both.
    Engine::Image& backing = Engine::UiKit::AddImage(parent, name, {0, 0, 0, 0.55f});
    backing.raycastTarget = false;
    Engine::UiKit::Place(backing, Anchor::BottomCenter, {760, 90}, offset);
    Engine::Text& label =
        SceneUi::AddText(backing.gameObject(), "Text", text, 40, SceneUi::kLight, Anchor::MiddleCenter, {740, 80});
    label.alignment = Engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return backing.gameObject();
}

// The odds panel of level-card progression, at the top.
void AddOdds(Engine::GameObject& panel, Game::UIShopScreen& screen)
{
    // The texts inside start empty, and the references stored in `screen` are how they get filled.
    Engine::Image& stats = Engine::UiKit::AddImage(panel, "CardStats", {0.08f, 0.08f, 0.12f, 0.85f});
    stats.raycastTarget = false;
    Engine::UiKit::Place(stats, Anchor::TopCenter, {760, 300}, {0, -200});
    Engine::Image& title = Engine::UiKit::AddImage(stats.gameObject(), "TitleBg", kShelves[0].frame);
    title.raycastTarget = false;
    Engine::UiKit::Place(title, Anchor::TopCenter, {760, 80});
    screen.TitleBg = title;
    screen.PackTitle =
        SceneUi::AddText(title.gameObject(), "PackTitle", "", 44, SceneUi::kLight, Anchor::MiddleCenter, {740, 70});
    const char* lines[] = {"ShinyChance", "RareChance", "FirstEdChance"};
    for (int i = 0; i < 3; ++i) {
        // Rows start at -100, -164 and -228. At 60 tall they are 4 apart, and the last ends at 288
        // of the panel's 300.
        Engine::Text& text = SceneUi::AddText(stats.gameObject(), lines[i], "", 36, SceneUi::kLight, Anchor::TopCenter,
                                              {720, 60}, {0, -100.0f - 64.0f * static_cast<float>(i)});
        text.alignment = Engine::TextAnchor::MiddleCenter;
        // The order of these tests has to follow the names in `lines`, as the index is the only
        // link between a text and its field.
        if (i == 0) screen.ShinyChance = text;
        if (i == 1) screen.RareChance = text;
        if (i == 2) screen.FirstEdChance = text;
    }
    screen.uiCardStats = stats.gameObject();
    // Six colours for the six ordinary packs, in table order; the premium row has none here.
    screen.TitleBGCol1 = kShelves[0].frame;
    screen.TitleBGCol2 = kShelves[1].frame;
    screen.TitleBGCol3 = kShelves[2].frame;
    screen.TitleBGCol4 = kShelves[3].frame;
    screen.TitleBGCol5 = kShelves[4].frame;
    screen.TitleBGCol6 = kShelves[5].frame;
}

// Returns the object that carries the screen component, which the stage builder passes on to its
// caller.
Engine::GameObject& AddShopScreen(Engine::GameObject& root)
{
    Game::UIShopScreen::AddControllerParts();
    // The panel lets taps through to the shelves; only its buttons take them.
    auto& screen = SceneUi::AddStageScreen<Game::UIShopScreen>(root, Game::UIShopScreen::kScreenName);
    Engine::GameObject& content = *screen.panel;

    // Until a shelf is chosen the buy button reads "Buy" and cannot be pressed; then it shows the price.
    Engine::Button& buy =
        SceneUi::AddActionButton(content, "BuyButton", "Buy", Anchor::BottomCenter, {440, 150}, {0, 40},
                                 SceneUi::kAction, screen, [target = &screen] { target->OnClickBuyButton(); });
    // Set before any shelf can be chosen, so the first press cannot buy nothing.
    buy.interactable = false;
    Engine::Image& coin = Engine::UiKit::AddImage(buy.gameObject(), "Coin");
    coin.sprite = Engine::Resources::Load<Engine::Sprite>("Game/Shop/coin");
    coin.raycastTarget = false;
    Engine::UiKit::Place(coin, Anchor::MiddleLeft, {80, 80}, {70, 0});
    // Hidden while the label has no amount to go with; the screen holds the object so that it can
    // be shown with the price.
    coin.gameObject().SetActive(false);
    screen.buyButton = buy;
    screen.buttonCoinIcon = coin.gameObject();

    // The handler keeps the address of the screen component, as the buy button's does, so that
    // component has to live as long as the button can be pressed.
    Engine::Button& rv = SceneUi::AddButton(content, "TimesTwoButton", "2x Shiny", Anchor::BottomRight, {240, 150},
                                            {-40, 40}, screen, [target = &screen] { target->OnClickTimesTwoChance(); });
    // This line and the next rely on `AddButton` putting an `Image` on the button's own object and
    // a `Text` on it or below it; both results are used without a null test.
    rv.gameObject().GetComponent<Engine::Image>()->color = {0.56f, 0.36f, 0.86f, 1.0f};
    rv.gameObject().GetComponentInChildren<Engine::Text>()->color = SceneUi::kLight;
    screen.rvButton = rv;
    Engine::Button& battle = SceneUi::AddButton(content, "BattleButton", "Battle", Anchor::BottomCenter, {300, 120},
                                                {0, 220}, screen, [] {});
    battle.gameObject().SetActive(false);  // no battle from the shop in this game
    // The screen still gets its reference, though the button is inactive and its handler is empty.
    screen.battleButton = battle;

    screen.firstTimeHelp = AddHint(content, "FirstTimeHelp", "Tap a shelf to choose a pack", {0, 230});
    // Placed 100 above the other help; each is 90 tall, so both can show at once without
    // overlapping. Unlike that one, it starts hidden.
    Engine::GameObject& vip = AddHint(content, "FirstTimeVIPHelp", "Your VIP pack is waiting!", {0, 330});
    vip.SetActive(false);
    screen.firstTimeVIPHelp = vip;
    AddOdds(content, screen);
    return screen.gameObject();
}

}  // namespace

// Returns the screen's object and not the root, which the caller can reach through the runner's
// entry.
Engine::GameObject& AddPackShopStage(Game::SimpleStageManager& runner)
{
    Engine::GameObject& root = Engine::CreateObject("Shop");
    root.AddComponent<World::CameraPose>();  // the camera's first pose: at the origin, looking along +z
    AddWall(root);
    Engine::GameObject& overlay = AddShopScreen(root);
    // Active from the load, outside the hidden root: its creation hook runs before `StartGame`.
    auto& stage = Engine::CreateObject("ShopStage").AddComponent<Game::ShopGame>();
    root.SetActive(false);  // only the runner shows a stage
    // Stages are appended, so the order in which the stage builders are called sets their order in
    // the runner.
    runner.shopStages.push_back({stage, root});
    return overlay;
}

}  // namespace App
