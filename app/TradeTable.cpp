#include "app/TradeTable.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "app/DeskFigure.h"
#include "app/SceneUi.h"
#include "app/SceneWorld.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorConditionMode.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerParameterType.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/LayerMask.h"
#include "engine/world/Mesh.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/foundation/motion/ZoomPose.h"
#include "game/trade/props/FXContent.h"
#include "game/trade/table/CardBackFan.h"
#include "game/trade/table/DeskCharacter.h"
#include "game/trade/table/DraggableCard.h"
#include "game/trade/table/TradeButton.h"
#include "game/trade/table/TradeInputManager.h"

namespace App {

namespace {

using Engine::Color;
using Engine::Quaternion;
using Engine::Vector3;
using Side = Game::ITradeTableView::Side;

// ---- Layout -----------------------------------------------------------------------------------------------------
// World units; the cloth's surface is y = 0, the player sits at -z, the dealer at +z.

constexpr Vector3 kCameraPosition{0, 3.9f, -3.2f};
constexpr Vector3 kCameraTarget{0, 0, 0.3f};
constexpr float kTableWidth = 3.4f;
constexpr float kTableDepth = 4.8f;
constexpr float kTableCentreZ = 0.15f;
// The player's hand hovers over the near edge, facing the camera; a dragged card stays at its height.
constexpr Vector3 kHandCentre{0, 0.7f, -1.95f};
constexpr float kHandHalfWidth = 0.85f;
constexpr float kHandScale = 0.5f;
constexpr float kHandGap = 0.4f;
// The dealer's face-down hand, over the far edge.
constexpr Vector3 kBacksCentre{0, 0.5f, 1.8f};
constexpr float kBacksHalfWidth = 0.75f;
constexpr float kBacksScale = 0.42f;
// The dealer's cards fall from two rows of three, the first offered onto the middle of the far row.
constexpr float kDropHeight = 0.45f;
constexpr std::array<Vector3, 6> kDropPoints{{{-0.72f, kDropHeight, 1.0f},
                                              {0, kDropHeight, 1.0f},
                                              {0.72f, kDropHeight, 1.0f},
                                              {-0.72f, kDropHeight, 0.38f},
                                              {0, kDropHeight, 0.38f},
                                              {0.72f, kDropHeight, 0.38f}}};
// The buttons: the player's three between its hand and the play area, the dealer's three smaller ones beyond its
// drop points.
constexpr float kPlayerButtonsZ = -1.05f;
constexpr float kEnemyButtonsZ = 1.45f;
constexpr float kButtonSpacing = 0.66f;
constexpr Vector3 kPlayerButtonSize{0.56f, 0.08f, 0.3f};
constexpr Vector3 kEnemyButtonSize{0.4f, 0.06f, 0.2f};
// A hand model rests beside its buttons and glides over one to press it.
constexpr Vector3 kPlayerHandRest{1.12f, 0.3f, -1.45f};
constexpr Vector3 kEnemyHandRest{-1.1f, 0.3f, 1.7f};
constexpr float kHandOverButton = 0.22f;
constexpr float kSlamDepth = 0.16f;
constexpr float kSlamSeconds = 0.35f;
constexpr float kButtonPressDepth = 0.035f;
// The dealer stands behind the far edge.
constexpr Vector3 kDealerPosition{0, -0.82f, 2.75f};
// The win screen's fan, in front of the card camera (the screen puts it at depth 1.48).
constexpr float kWinHalfWidth = 0.38f;
constexpr float kWinScale = 0.3f;
constexpr float kWinGap = 0.22f;
constexpr float kWinRowDistance = 0.3f;
// A zoomed card comes this close to the camera, over a dark underlay.
constexpr float kZoomDistance = 1.35f;
constexpr float kUnderlayDistance = 1.6f;

constexpr int kClickerLayer = 13;
constexpr int kFxSortingOrder = 15;  // floating messages over the table, under the battle's screens

constexpr Color kBackground{0.1f, 0.08f, 0.07f, 1};
constexpr Color kWood{0.42f, 0.26f, 0.14f, 1};
constexpr Color kCloth{0.11f, 0.4f, 0.24f, 1};
constexpr Color kCardBack{0.55f, 0.12f, 0.14f, 1};
constexpr Color kCardBackPattern{0.85f, 0.7f, 0.3f, 1};
constexpr Color kSkin{0.93f, 0.75f, 0.6f, 1};
constexpr Color kSleeve{0.25f, 0.3f, 0.45f, 1};
constexpr Color kUnderlay{0.02f, 0.02f, 0.05f, 0.75f};

constexpr const char* kHandCardTemplate = "HandCard";
constexpr const char* kTableCardTemplate = "TableCard";
constexpr const char* kAltSuffix = "Alt";
constexpr const char* kBackTemplate = "CardBack";
constexpr const char* kDummyTemplate = "DummyCard";

// ---- Small behaviours of the scene's data -----------------------------------------------------------------------

// Dips a hand model's mesh toward the table while its animator plays "Slam": the press of a button.
class SlamMotion final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Transform> mesh;

protected:
    void LateUpdate() override
    {
        const Engine::Animator* states = animator.Get();
        Engine::Transform* moved = mesh.Get();
        if (states == nullptr || moved == nullptr) return;
        const Engine::AnimatorStateInfo state = states->GetCurrentAnimatorStateInfo(0);
        const float t = state.IsName(Game::TradeTable::kSlamState) ? std::min(state.normalizedTime, 1.0f) : 1.0f;
        moved->SetLocalPosition({0, -std::sin(t * 3.14159265f) * kSlamDepth, 0});
    }
};

// Sinks the button of a set that the set's animator plays ("Request", "Accept", "Clear"): the side's last move.
class PressedButton final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Animator> animator;
    std::string state;
    float restY = 0;

protected:
    void LateUpdate() override
    {
        const Engine::Animator* states = animator.Get();
        if (states == nullptr) return;
        const bool pressed = states->GetCurrentAnimatorStateInfo(0).IsName(state);
        Vector3 at = transform().localPosition();
        at.y = restY - (pressed ? kButtonPressDepth : 0.0f);
        transform().SetLocalPosition(at);
    }
};

// ---- Templates --------------------------------------------------------------------------------------------------

// Return the template `name`, registering it with `builder` at the scene's first load in the engine run: later loads
// reuse it, so no prototype is built again for each trade.
std::shared_ptr<Engine::Template> Once(const std::string& name, Engine::TemplateBuilder builder)
{
    if (std::shared_ptr<Engine::Template> known = Engine::Template::Find(name)) return known;
    return Engine::Template::Register(name, std::move(builder));
}

// Register a card view template of `layout` on the card layer, with a kinematic body; return the card inside it,
// which a copy is made of (a copy is then the card itself).
Engine::Ref<Engine::GameObject> CardTemplate(const std::string& name, Game::CardLayout layout)
{
    const auto registered = Once(name, [name, layout](Engine::GameObject& root) {
        Game::Card& card = Game::CardViewBuilder::Build(&root.transform(), name, layout, Game::ZoomPose::kCardLayer);
        auto& body = card.gameObject().AddComponent<Engine::Rigidbody>();
        body.useGravity = false;
        body.isKinematic = true;
    });
    return registered->Prototype()->transform().GetChild(0)->gameObject();
}

// A card back: a slab of the card's size whose +z side shows the back's pattern.
Engine::Ref<Engine::GameObject> BackTemplate()
{
    const auto registered = Once(kBackTemplate, [](Engine::GameObject& root) {
        const Vector3 size = Game::CardViewBuilder::kCardSize;
        SceneWorld::AddShape(root, "Slab", Engine::Mesh::Box(size), SceneWorld::Flat(kCardBack), {});
        Engine::GameObject& pattern =
            SceneWorld::AddShape(root, "Pattern", Engine::Mesh::Quad({size.x * 0.7f, size.y * 0.75f}),
                                 SceneWorld::Flat(kCardBackPattern), {0, 0, size.z / 2 + 0.002f});
        pattern.transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));  // a quad faces -z
        Engine::GameObject& inner =
            SceneWorld::AddShape(root, "Inner", Engine::Mesh::Quad({size.x * 0.5f, size.y * 0.55f}),
                                 SceneWorld::Flat(kCardBack), {0, 0, size.z / 2 + 0.004f});
        inner.transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
    });
    return *registered->Prototype();
}

Engine::Ref<Engine::GameObject> DummyTemplate()
{
    return *Once(kDummyTemplate, [](Engine::GameObject&) {})->Prototype();
}

// ---- Parts ------------------------------------------------------------------------------------------------------

Engine::GameObject& AddPoint(Engine::GameObject& parent, std::string name, Vector3 position,
                             Quaternion rotation = Quaternion::identity)
{
    Engine::GameObject& point = parent.CreateChild(std::move(name));
    point.transform().SetPosition(position);
    point.transform().SetRotation(rotation);
    return point;
}

Engine::Camera& AddCameras(Engine::Camera*& cardCamera)
{
    Engine::GameObject& eye = Engine::CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition(kCameraPosition);
    eye.transform().LookAt(kCameraTarget);
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = kBackground;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 50;
    // The clicker surface is felt, not seen: neither drawn nor under a tap.
    camera.cullingMask = ~(1 << kClickerLayer);

    Engine::GameObject& cards = eye.CreateChild("CardCamera");
    auto& over = cards.AddComponent<Engine::Camera>();
    over.clearFlags = Engine::CameraClearFlags::Depth;
    over.cullingMask = 1 << Game::ZoomPose::kCardLayer;
    over.nearClipPlane = camera.nearClipPlane;
    over.farClipPlane = camera.farClipPlane;
    over.depth = Game::TradingGame::kBattleCameraDepth;
    cardCamera = &over;
    return camera;
}

void AddTableTop(Engine::GameObject& root)
{
    Engine::GameObject& table = root.CreateChild("Table");
    table.transform().SetPosition({0, 0, kTableCentreZ});
    auto& top = table.AddComponent<Engine::BoxCollider>();
    top.size = {kTableWidth, 0.2f, kTableDepth};
    top.center = {0, -0.1f, 0};
    SceneWorld::AddShape(table, "Wood", Engine::Mesh::Box({kTableWidth, 0.2f, kTableDepth}), SceneWorld::Flat(kWood),
                         {0, -0.12f, 0});
    SceneWorld::AddShape(table, "Cloth", Engine::Mesh::Box({kTableWidth - 0.3f, 0.02f, kTableDepth - 0.3f}),
                         SceneWorld::Flat(kCloth), {0, -0.01f, 0});
}

void AddClicker(Engine::GameObject& root)
{
    Engine::GameObject& clicker = root.CreateChild("CardClicker");
    clicker.layer = kClickerLayer;
    clicker.transform().SetPosition({0, kHandCentre.y, 0});
    // A trigger: rays find it, while a dropped card falls through it onto the cloth.
    auto& surface = clicker.AddComponent<Engine::BoxCollider>();
    surface.size = {12, 0.002f, 14};
    surface.isTrigger = true;
}

// A world-space label lying on `parent`'s top, readable from the player's chair.
void AddLabel(Engine::GameObject& parent, const char* text, Vector3 size, int fontSize)
{
    Engine::Canvas& canvas =
        SceneWorld::AddWorldCanvas(parent, "Label", {size.x, size.z}, {0, size.y / 2 + 0.003f, 0}, 400);
    canvas.transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    Engine::Text& label = SceneUi::AddText(canvas.gameObject(), "Text", text, fontSize, SceneUi::kLight,
                                           Engine::UiKit::Anchor::StretchAll, {0, 0});
    label.alignment = Engine::TextAnchor::MiddleCenter;
    label.fontStyle = Engine::FontStyle::Bold;
    label.raycastTarget = false;
}

std::shared_ptr<Engine::AnimatorController> ButtonController()
{
    auto controller = std::make_shared<Engine::AnimatorController>("TradeButtons");
    controller->AddState("Idle", 0.0f);
    for (const char* trigger : {"Reset", "Request", "Accept", "Clear"}) {
        controller->AddParameter(trigger, Engine::AnimatorControllerParameterType::Trigger);
        if (std::string(trigger) != "Reset") controller->AddState(trigger, 0.4f, true);
    }
    controller->AddAnyStateTransition("Idle").AddCondition(Engine::AnimatorConditionMode::If, 0, "Reset");
    for (const char* move : {"Request", "Accept", "Clear"})
        controller->AddAnyStateTransition(move).AddCondition(Engine::AnimatorConditionMode::If, 0, move);
    return controller;
}

std::shared_ptr<Engine::AnimatorController> HandController()
{
    auto controller = std::make_shared<Engine::AnimatorController>("TradeHand");
    controller->AddState("Idle", 0.0f);
    controller->AddState(Game::TradeTable::kSlamState, kSlamSeconds);
    controller->AddTransition(Game::TradeTable::kSlamState, "Idle").WithExitTime(1.0f);
    return controller;
}

struct ButtonLook {
    const char* name;
    const char* label;
    Color color;
};
constexpr std::array<ButtonLook, 3> kButtons{{{"Accept", "ACCEPT", {0.2f, 0.6f, 0.28f, 1}},
                                              {"Request", "REQUEST", {0.85f, 0.6f, 0.15f, 1}},
                                              {"Clear", "CLEAR", {0.72f, 0.2f, 0.18f, 1}}}};

// A side's button set: its animator and three buttons in a row at depth `z`; return the buttons' objects.
std::array<Engine::GameObject*, 3> AddButtonSet(Engine::GameObject& root, const char* name, float z, Vector3 size,
                                                int fontSize, Engine::Animator*& animator)
{
    Engine::GameObject& set = root.CreateChild(name);
    set.transform().SetPosition({0, 0, z});
    animator = &set.AddComponent<Engine::Animator>();
    animator->runtimeAnimatorController = ButtonController();
    std::array<Engine::GameObject*, 3> buttons{};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const float x = (static_cast<float>(i) - 1) * kButtonSpacing * (size.x / kPlayerButtonSize.x);
        Engine::GameObject& button = SceneWorld::AddShape(set, kButtons[i].name, Engine::Mesh::Box(size),
                                                          SceneWorld::Flat(kButtons[i].color), {x, size.y / 2, 0});
        AddLabel(button, kButtons[i].label, size, fontSize);
        auto& pressed = button.AddComponent<PressedButton>();
        pressed.animator = *animator;
        pressed.state = kButtons[i].name;
        pressed.restY = size.y / 2;
        buttons[i] = &button;
    }
    return buttons;
}

// A hand model: a sleeve, a palm and four fingers pointing along +z, under a mesh that dips on "Slam".
Engine::GameObject& AddHandModel(Engine::GameObject& root, const char* name, Vector3 rest, bool facingAway,
                                 Engine::Animator*& animator)
{
    Engine::GameObject& hand = root.CreateChild(name);
    hand.transform().SetPosition(rest);
    hand.transform().SetRotation(Quaternion::Euler(0, facingAway ? 0.0f : 180.0f, 0));
    Engine::GameObject& mesh = hand.CreateChild("Mesh");
    SceneWorld::AddShape(mesh, "Sleeve", Engine::Mesh::Box({0.26f, 0.16f, 0.5f}), SceneWorld::Flat(kSleeve),
                         {0, 0.02f, -0.38f});
    SceneWorld::AddShape(mesh, "Palm", Engine::Mesh::Box({0.26f, 0.08f, 0.24f}), SceneWorld::Flat(kSkin), {});
    for (int finger = 0; finger < 4; ++finger) {
        SceneWorld::AddShape(mesh, "Finger", Engine::Mesh::Box({0.05f, 0.05f, 0.16f}), SceneWorld::Flat(kSkin),
                             {-0.09f + 0.06f * static_cast<float>(finger), -0.01f, 0.19f});
    }
    SceneWorld::AddShape(mesh, "Thumb", Engine::Mesh::Box({0.05f, 0.05f, 0.12f}), SceneWorld::Flat(kSkin),
                         {0.16f, -0.01f, 0.04f});
    animator = &hand.AddComponent<Engine::Animator>();
    animator->runtimeAnimatorController = HandController();
    auto& slam = hand.AddComponent<SlamMotion>();
    slam.animator = *animator;
    slam.mesh = mesh.transform();
    return hand;
}

// The poses of a hand: its rest and one over each of its side's buttons.
void AddHandPoses(Game::TradeTable& table, Engine::GameObject& root, Side side, const Engine::GameObject& hand,
                  const std::array<Engine::GameObject*, 3>& buttons)
{
    const bool player = side == Side::PLAYER;
    const Quaternion turn = hand.transform().rotation();
    auto over = [&](const Engine::GameObject& button, const char* name) {
        return Engine::Ref<Engine::Transform>(
            AddPoint(root, name, button.transform().position() + Vector3(0, kHandOverButton, 0), turn).transform());
    };
    if (player) {
        table.playerHandPos = AddPoint(root, "PlayerHandPos", hand.transform().position(), turn).transform();
        table.playerAcceptHandPos = over(*buttons[0], "PlayerAcceptHandPos");
        table.playerRequestHandPos = over(*buttons[1], "PlayerRequestHandPos");
        table.playerClearHandPos = over(*buttons[2], "PlayerClearHandPos");
    } else {
        table.enemyHandPos = AddPoint(root, "EnemyHandPos", hand.transform().position(), turn).transform();
        table.enemyAcceptHandPos = over(*buttons[0], "EnemyAcceptHandPos");
        table.enemyRequestHandPos = over(*buttons[1], "EnemyRequestHandPos");
        table.enemyClearHandPos = over(*buttons[2], "EnemyClearHandPos");
    }
}

// A fan's end `name` at world x `x` of the fan's centre.
Engine::Ref<Engine::Transform> AddEnd(Engine::GameObject& fan, const char* name, float x)
{
    Engine::GameObject& end = fan.CreateChild(name);
    end.transform().SetPosition(fan.transform().position() + Vector3(x, 0, 0));
    return end.transform();
}

// The player's hand: a row facing the camera, its local y up the screen (the play line is 0.25 along it).
Game::CardFan& AddHand(Engine::GameObject& root, const Engine::Camera& camera, Engine::GameObject& dummy)
{
    Engine::GameObject& object = root.CreateChild("CardFan");
    object.transform().SetPosition(kHandCentre);
    object.transform().SetRotation(Quaternion::LookRotation({1, 0, 0}, camera.transform().up()));
    auto& fan = object.AddComponent<Game::CardFan>();
    fan.left = AddEnd(object, "Left", -kHandHalfWidth);
    fan.right = AddEnd(object, "Right", kHandHalfWidth);
    fan.yRotation = -90;  // a card's face (its -z side) toward the camera
    fan.cardScale = kHandScale;
    fan.listGapDistance = kHandGap;
    fan.cardTemplate = CardTemplate(kHandCardTemplate, Game::CardLayout::Classic);
    fan.cardTemplateAlt = CardTemplate(std::string(kHandCardTemplate) + kAltSuffix, Game::CardLayout::Alternative);
    dummy.transform().SetParent(&object.transform(), false);
    fan.dummyCard = dummy;
    return fan;
}

Game::CardBackFan& AddBacks(Engine::GameObject& root, const Engine::Camera& camera)
{
    Engine::GameObject& object = root.CreateChild("CardBackFan");
    object.transform().SetPosition(kBacksCentre);
    object.transform().SetRotation(Quaternion::LookRotation(-camera.transform().forward(), camera.transform().up()));
    auto& backs = object.AddComponent<Game::CardBackFan>();
    backs.left = AddEnd(object, "Left", -kBacksHalfWidth);
    backs.right = AddEnd(object, "Right", kBacksHalfWidth);
    backs.yRotation = 0;  // a back's +z side toward the camera
    backs.cardScale = kBacksScale;
    backs.cardBackTemplate = BackTemplate();
    return backs;
}

Game::CardFan& AddWinFan(Engine::Camera& cardCamera)
{
    Engine::GameObject& object = cardCamera.gameObject().CreateChild("WinCardFan");
    object.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));  // local x toward the camera
    auto& fan = object.AddComponent<Game::CardFan>();
    for (auto [name, z] : {std::pair{"Left", -kWinHalfWidth}, std::pair{"Right", kWinHalfWidth}}) {
        Engine::GameObject& end = object.CreateChild(name);
        end.transform().SetLocalPosition({0, 0, z});
        (z < 0 ? fan.left : fan.right) = end.transform();
    }
    fan.yRotation = -90;
    fan.cardScale = kWinScale;
    fan.listGapDistance = kWinGap;
    fan.listGapRowDistance = kWinRowDistance;
    fan.cardTemplate = CardTemplate("WinCard", Game::CardLayout::Classic);
    fan.cardTemplateAlt = CardTemplate(std::string("WinCard") + kAltSuffix, Game::CardLayout::Alternative);
    return fan;
}

void AddZoom(Game::TradeTable& table, Engine::Camera& cardCamera)
{
    Engine::Transform& pose = Game::ZoomPose::Create(cardCamera);
    pose.SetLocalPosition({0, 0, kZoomDistance});
    table.zoomPosition = pose;
    Engine::GameObject& underlay =
        SceneWorld::AddShape(cardCamera.gameObject(), "ZoomUnderlay", Engine::Mesh::Quad({6, 8}),
                             SceneWorld::Flat(kUnderlay, true), {0, 0, kUnderlayDistance});
    underlay.transform().SetLocalRotation(Quaternion::identity);  // a quad faces -z: the camera
    Game::CardViewBuilder::SetLayer(underlay.transform(), Game::ZoomPose::kCardLayer);
    underlay.SetActive(false);
    table.zoomUnderlay = underlay;
}

void AddDealer(Engine::GameObject& root)
{
    Engine::GameObject& desk = root.CreateChild("DeskCharacter");
    desk.transform().SetPosition(kDealerPosition);
    desk.transform().SetRotation(Quaternion::Euler(0, 180, 0));  // facing the player
    auto& character = desk.AddComponent<Game::DeskCharacter>();
    character.seed = -1;
    character.character = AddDeskFigure(desk);
}

void BindButtons(Game::TradingGame& battle, const std::array<Engine::GameObject*, 3>& buttons)
{
    const Engine::Ref<Engine::Object> target(battle);
    std::array<std::function<void()>, 3> presses{[game = &battle] { game->PlayerAcceptTrade(); },
                                                 [game = &battle] { game->PlayerRequestMore(); },
                                                 [game = &battle] { game->PlayerClearCards(); }};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->tag = Game::TradeButton::kTag;
        buttons[i]->AddComponent<Engine::BoxCollider>().size = kPlayerButtonSize;
        buttons[i]->AddComponent<Game::TradeButton>().onClick.AddPersistentListener(target, presses[i]);
    }
}

}  // namespace

TradeTableParts AddTradeTable(Game::TradingGame& battle)
{
    Game::ZoomPose::NameLayers();
    Engine::LayerMask::SetLayerName(kClickerLayer, Game::DraggableCard::kClickerLayerName);
    Engine::Camera* cardCamera = nullptr;
    Engine::Camera& camera = AddCameras(cardCamera);

    Engine::GameObject& root = Engine::CreateObject("TradeTable");
    auto& table = root.AddComponent<Game::TradeTable>();
    table.cardCamera = *cardCamera;
    AddTableTop(root);
    AddClicker(root);

    Engine::GameObject& dummy = *Engine::Instantiate(*DummyTemplate().Get());
    dummy.name = "DummyCard";
    Game::CardFan& hand = AddHand(root, camera, dummy);
    table.fan = hand;
    table.enemyCardFan = AddBacks(root, camera);
    table.cardTemplate = CardTemplate(kTableCardTemplate, Game::CardLayout::Classic);
    table.cardTemplateAlt = CardTemplate(std::string(kTableCardTemplate) + kAltSuffix, Game::CardLayout::Alternative);
    Engine::GameObject& offered = root.CreateChild("EnemyCardParent");
    table.enemyCardParent = offered.transform();
    for (std::size_t i = 0; i < kDropPoints.size(); ++i) {
        // Flat and face up, its top toward the dealer: the player reads it.
        table.enemyCardDropPoints.emplace_back(
            AddPoint(offered, "DropPoint" + std::to_string(i), kDropPoints[i], Quaternion::Euler(90, 0, 0))
                .transform());
    }

    Engine::Animator* playerButtons = nullptr;
    Engine::Animator* enemyButtons = nullptr;
    const auto mine = AddButtonSet(root, "PlayerButtons", kPlayerButtonsZ, kPlayerButtonSize, 36, playerButtons);
    const auto theirs = AddButtonSet(root, "EnemyButtons", kEnemyButtonsZ, kEnemyButtonSize, 26, enemyButtons);
    BindButtons(battle, mine);
    table.playerButtonAnim = *playerButtons;
    table.enemyButtonAnim = *enemyButtons;

    Engine::Animator* playerHandAnim = nullptr;
    Engine::Animator* enemyHandAnim = nullptr;
    Engine::GameObject& playerHand = AddHandModel(root, "PlayerHand", kPlayerHandRest, true, playerHandAnim);
    Engine::GameObject& enemyHand = AddHandModel(root, "EnemyHand", kEnemyHandRest, false, enemyHandAnim);
    table.playerHand = playerHand.transform();
    table.enemyHand = enemyHand.transform();
    table.playerHandAnim = *playerHandAnim;
    table.enemyHandAnim = *enemyHandAnim;
    AddHandPoses(table, root, Side::PLAYER, playerHand, mine);
    AddHandPoses(table, root, Side::ENEMY, enemyHand, theirs);

    AddDealer(root);
    AddZoom(table, *cardCamera);
    Game::CardFan& winFan = AddWinFan(*cardCamera);
    root.AddComponent<Game::TradeInputManager>();

    // "NEED!" floats over the dealer's cards as the main camera sees them.
    Engine::Canvas& effects = SceneUi::CreateCanvas("FXCanvas", kFxSortingOrder);
    Game::FXContent::AddFXManager(Engine::CreateObject("FXManager"), &camera,
                                  Engine::RectTransform::Require(effects.gameObject()));
    battle.table = table;
    return {table, hand, winFan, camera, *cardCamera};
}

}  // namespace App
