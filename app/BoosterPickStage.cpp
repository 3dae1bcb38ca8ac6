#include "app/BoosterPickStage.h"

#include <memory>
#include <string>

#include "app/PackModels.h"
#include "app/SceneUi.h"
#include "app/SceneWorld.h"
#include "engine/Engine.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorTransformWriter.h"
#include "engine/math/Quaternion.h"
#include "engine/world/Mesh.h"
#include "game/cards/booster/BoxCard.h"
#include "game/cards/booster/SelectCardsGame.h"
#include "game/cards/booster/SelectableCardPacketDisplay.h"
#include "game/cards/booster/UISelectCardScreen.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/trade/skins/CharacterSkin.h"

namespace App {

namespace {

using Engine::Color;
using Engine::Vector3;
using Engine::UiKit::Anchor;
namespace World = SceneWorld;

// The box stands on the counter this far in front of the main camera's first pose, a little below its line of sight.
constexpr Vector3 kBoxPosition{0, -0.6f, 7};
constexpr Vector3 kCameraPosition{0, 1.0f, 2};
constexpr float kCameraPitch = 16;  // degrees down
constexpr int kBoosters = 6;
constexpr float kBoosterSpacing = 0.5f;
constexpr float kBoosterTop = 0.35f;  // a booster's rest: its top edge above the box's origin
// The hand's fingertip sweeps just above the boosters' tops: a booster right under it is 0.01 away in squared
// distance, within the selection radius of 0.2 up to about 0.44 to either side.
constexpr float kHandHeight = 0.1f;
constexpr Color kCarton{0.72f, 0.55f, 0.35f, 1.0f};
constexpr Color kGolden{0.86f, 0.68f, 0.2f, 1.0f};
constexpr Color kVelvet{0.32f, 0.1f, 0.44f, 1.0f};
constexpr Color kSkin{0.96f, 0.78f, 0.64f, 1.0f};

// An open box: its floor, front, back and sides, low in front so the boosters' tops show.
Engine::GameObject& AddCarton(Engine::GameObject& box, const char* name, Color walls, Color lining)
{
    Engine::GameObject& carton = box.CreateChild(name);
    const float width = kBoosters * kBoosterSpacing + 0.3f;
    World::AddShape(carton, "Floor", Engine::Mesh::Box({width, 0.06f, 0.9f}), World::Flat(lining), {0, -0.42f, 0});
    World::AddShape(carton, "Back", Engine::Mesh::Box({width, 0.75f, 0.06f}), World::Flat(lining), {0, -0.05f, 0.45f});
    World::AddShape(carton, "Front", Engine::Mesh::Box({width, 0.32f, 0.06f}), World::Flat(walls), {0, -0.26f, -0.45f});
    for (const float side : {-1.0f, 1.0f}) {
        World::AddShape(carton, side < 0 ? "Left" : "Right", Engine::Mesh::Box({0.06f, 0.6f, 0.9f}), World::Flat(walls),
                        {side * width / 2, -0.12f, 0});
    }
    return carton;
}

// The boosters of one look in a row along the box, each a box card resting with its top at `kBoosterTop`.
void AddBoosters(Engine::GameObject& box, Game::SelectableCardPacketDisplay& display, bool alternative)
{
    Engine::GameObject& row = box.CreateChild(alternative ? "BoostersAlt" : "Boosters");
    for (int i = 0; i < kBoosters; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(kBoosters - 1) / 2) * kBoosterSpacing;
        // The classic look stands tall boosters upright; the alternative look tilts wide ones back.
        Game::CardPacket& pack =
            AddPackModel(row, "Booster" + std::to_string(i),
                         alternative ? Engine::Vector2{0.46f, 0.34f} : Engine::Vector2{0.42f, 0.6f}, true);
        const Vector3 rest{x, kBoosterTop, 0};
        pack.transform().SetLocalPosition(rest);
        if (alternative) pack.transform().SetLocalEulerAngles({-15.0f, 0, 0});
        auto& card = pack.gameObject().AddComponent<Game::BoxCard>();
        card.originalPosition = rest;
        (alternative ? display.boxCardsAlt : display.boxCards).emplace_back(card);
        (alternative ? display.cardsAlt : display.cards).emplace_back(pack);
    }
}

// The pointing hand: its origin is the fingertip; "Point" bobs it as it taps the air.
Engine::GameObject& AddHand(Engine::GameObject& root)
{
    Engine::GameObject& hand = root.CreateChild("Hand");
    Engine::GameObject& model = hand.CreateChild("Model");
    const auto skin = World::Flat(kSkin);
    // The finger and the palm wear the player's hand skin; the sleeve keeps its colour.
    Game::CharacterSkin::AddTo(
        World::AddShape(model, "Finger", Engine::Mesh::Box({0.07f, 0.3f, 0.07f}), skin, {0, 0.15f, -0.12f}),
        Game::CharacterSkin::SkinType::HAND);
    Game::CharacterSkin::AddTo(
        World::AddShape(model, "Palm", Engine::Mesh::Box({0.26f, 0.26f, 0.1f}), skin, {0.04f, 0.42f, -0.12f}),
        Game::CharacterSkin::SkinType::HAND);
    World::AddShape(model, "Sleeve", Engine::Mesh::Box({0.3f, 0.3f, 0.14f}), World::Flat({0.24f, 0.42f, 0.6f, 1.0f}),
                    {0.06f, 0.7f, -0.12f});
    auto controller = std::make_shared<Engine::AnimatorController>("Hand");
    controller->AddState("Idle", 1.0f, true);
    Engine::AnimationClip& point = *controller->AddState("Point", 0.8f, true).motion;
    point.SetCurve("Model", "localPosition.y", Engine::AnimationCurve({{0, 0.08f}, {0.4f, 0}, {0.8f, 0.08f}}));
    hand.AddComponent<Engine::Animator>().runtimeAnimatorController = controller;
    hand.AddComponent<Engine::AnimatorTransformWriter>();
    return hand;
}

Game::UISelectCardScreen& AddSelectScreen(Engine::GameObject& root)
{
    Game::UISelectCardScreen::AddControllerParts();
    auto& screen = SceneUi::AddStageScreen<Game::UISelectCardScreen>(root, Game::UISelectCardScreen::kScreenName);
    Engine::GameObject& content = *screen.panel;
    SceneUi::AddText(content, "Title", "Pick a booster", 72, SceneUi::kLight, Anchor::TopCenter, {1000, 140}, {0, -260})
        .alignment = Engine::TextAnchor::MiddleCenter;
    Engine::Text& help = SceneUi::AddText(content, "Help", "Press Select when the hand is over the one you want", 40,
                                          SceneUi::kLight, Anchor::BottomCenter, {1000, 120}, {0, 260});
    help.alignment = Engine::TextAnchor::MiddleCenter;
    screen.help = help.gameObject();
    Engine::Button& select =
        SceneUi::AddActionButton(content, "SelectButton", "Select", Anchor::BottomCenter, {440, 150}, {0, 60},
                                 SceneUi::kAction, screen, [target = &screen] { target->OnClickSelect(); });
    screen.selectButton = select;
    return screen;
}

}  // namespace

void AddBoosterPickStage(Game::SimpleStageManager& runner)
{
    Engine::GameObject& root = Engine::CreateObject("BoosterPick");
    // The camera looks down at the counter from above and in front.
    auto& pose = root.AddComponent<World::CameraPose>();
    pose.position = kCameraPosition;
    pose.rotation = Engine::Quaternion::Euler(kCameraPitch, 0, 0);
    World::AddShape(root, "Wall", Engine::Mesh::Box({8, 14, 0.2f}), World::Flat({0.3f, 0.2f, 0.16f, 1.0f}),
                    {0, 0, 10.9f});
    World::AddShape(root, "Counter", Engine::Mesh::Box({8, 0.5f, 3}), World::Flat({0.55f, 0.36f, 0.2f, 1.0f}),
                    {kBoxPosition.x, kBoxPosition.y - 0.7f, kBoxPosition.z});

    Engine::GameObject& boxObject = root.CreateChild("BoosterBox");
    boxObject.transform().SetLocalPosition(kBoxPosition);
    auto& display = boxObject.AddComponent<Game::SelectableCardPacketDisplay>();
    display.box = AddCarton(boxObject, "Carton", kCarton, {0.5f, 0.36f, 0.22f, 1.0f});
    Engine::GameObject& golden = AddCarton(boxObject, "GoldenCarton", kGolden, kVelvet);
    golden.SetActive(false);
    display.IAPbox = golden;
    AddBoosters(boxObject, display, false);
    AddBoosters(boxObject, display, true);
    const float reach = (kBoosters - 1) * kBoosterSpacing / 2 + 0.1f;
    display.startPoint = kBoxPosition + Vector3(-reach, kBoosterTop + kHandHeight, 0);
    display.endPoint = kBoxPosition + Vector3(reach, kBoosterTop + kHandHeight, 0);
    Engine::GameObject& hand = AddHand(root);
    hand.transform().SetPosition(display.startPoint);
    display.selectionHand = hand;

    AddSelectScreen(root);
    // Active from the load, outside the hidden root: its creation hook runs before `StartGame`.
    auto& stage = Engine::CreateObject("BoosterPickStage").AddComponent<Game::SelectCardsGame>();
    stage.box = display;
    stage.handAnim = *hand.GetComponent<Engine::Animator>();
    root.SetActive(false);  // only the runner shows a stage
    runner.shopStages.push_back({stage, root});
}

}  // namespace App
