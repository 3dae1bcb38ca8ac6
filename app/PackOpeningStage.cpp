#include "app/PackOpeningStage.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneUi.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorTransformWriter.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem.h"
#include "game/cards/opening/CardPacketOpener.h"
#include "game/cards/opening/UIOpenPacketScreen.h"
#include "game/cards/shop/CardPacket.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/foundation/screens/ScreenAnimators.h"

namespace App {

namespace {

using Engine::AnimationCurve;
using Engine::Vector3;
using Engine::UiKit::Anchor;

// The pack model, in its own units: it faces the camera along -z, its top edge is where it tears.
constexpr float kPackWidth = 0.78f;
constexpr float kPackHeight = 1.12f;
constexpr float kPackDepth = 0.05f;
constexpr float kTopStrip = 0.14f;  // the strip the tear takes off
// How far in front of the camera each pack stands, in world units, on the camera's line of sight: the camera poses
// of the opener (vertical: pitched down 32.491 degrees from (4.448, 13.307, 0.305); alternative: level from
// (4.42, 11.48, 1.62)), so the pack fills about half of the screen's height.
constexpr float kPackDistance = 2.2f;
constexpr Vector3 kVerticalEye{4.448f, 13.307f, 0.305f};
constexpr float kVerticalPitch = 32.491f;
constexpr Vector3 kAlternativeEye{4.42f, 11.48f, 1.62f};
// The opening glows and the progress from which each shows.
struct Glow {
    const char* name;
    float threshHold;
    Engine::Vector2 size;
    Engine::Color color;
};
constexpr Glow kGlows[] = {
    {"GlowFaint", 0.2f, {0.6f, 0.1f}, {1.0f, 0.93f, 0.6f, 0.35f}},
    {"GlowRays", 0.5f, {0.74f, 0.2f}, {1.0f, 0.85f, 0.35f, 0.4f}},
    {"GlowBright", 0.8f, {0.9f, 0.32f}, {1.0f, 1.0f, 0.85f, 0.5f}},
};
constexpr Engine::Color kSkin{0.96f, 0.78f, 0.64f, 1.0f};
constexpr Engine::Color kSpark{1.0f, 0.95f, 0.55f, 0.9f};
constexpr Engine::Color kTear{1.0f, 0.98f, 0.8f, 1.0f};

// Calls the opener's `EnableHand` from the overlay's show animation, as the scene's animation event does.
class OpenerCues final : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    static constexpr const char* kEnableHand = "EnableHand";

    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override
    {
        if (animationEvent.functionName != kEnableHand) return false;
        if (Game::CardPacketOpener* opener = Game::CardPacketOpener::instance.Get()) opener->EnableHand();
        return true;
    }
};

// Draws a particle system as the player sees it: a spark at the system's place, as large as its live particles make
// it (the engine's particles are counts, not drawn).
class ParticleSparks final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::ParticleSystem> system;
    Engine::Ref<Engine::GameObject> spark;
    float sizePerParticle = 0.02f;  ///< World units of spark per live particle.
    float maxSize = 0.6f;           ///< World units.

protected:
    void LateUpdate() override
    {
        const Engine::ParticleSystem* particles = system.Get();
        Engine::GameObject* shown = spark.Get();
        if (particles == nullptr || shown == nullptr) return;
        const int count = particles->particleCount();
        shown->SetActive(count > 0);
        const float size = std::min(maxSize, sizePerParticle * static_cast<float>(count));
        shown->transform().SetLocalScale(Vector3(size, size, size));
    }
};

// Keeps its object on the tear of whichever pack model shows, so the glows and sparks serve both presentations.
class FollowShownPack final : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Transform>> anchors;  ///< One per pack model, on its tear.

protected:
    void Start() override { LateUpdate(); }
    void LateUpdate() override
    {
        for (const Engine::Ref<Engine::Transform>& anchor : anchors) {
            const Engine::Transform* shown = anchor.Get();
            if (shown == nullptr || !shown->gameObject().activeInHierarchy()) continue;
            transform().SetPosition(shown->position());
            transform().SetRotation(shown->rotation());
            return;
        }
    }
};

std::shared_ptr<Engine::Material> Flat(Engine::Color color, bool transparent = false)
{
    auto material = std::make_shared<Engine::Material>("Unlit/Color");
    material->SetColor(color);
    if (transparent) material->renderQueue = 3000;
    return material;
}

Engine::GameObject& AddShape(Engine::GameObject& parent, std::string name, std::shared_ptr<Engine::Mesh> mesh,
                             std::shared_ptr<Engine::Material> material, Vector3 position)
{
    Engine::GameObject& shape = parent.CreateChild(std::move(name));
    shape.transform().SetLocalPosition(position);
    shape.AddComponent<Engine::MeshFilter>().sharedMesh = std::move(mesh);
    shape.AddComponent<Engine::MeshRenderer>().SetSharedMaterials({std::move(material)});
    return shape;
}

// A world-space canvas `size` metres wide and high at `position` under `parent`, a thousand canvas units a metre.
Engine::Canvas& AddWorldCanvas(Engine::GameObject& parent, std::string name, Engine::Vector2 size, Vector3 position)
{
    Engine::GameObject& object = parent.CreateChild(std::move(name));
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::WorldSpace;
    Engine::RectTransform& rect = canvas.rectTransform();
    rect.SetSizeDelta({size.x * 1000.0f, size.y * 1000.0f});
    rect.SetLocalScale(Vector3::one * 0.001f);
    rect.SetLocalPosition(position);
    return canvas;
}

Engine::Image& AddFilled(Engine::GameObject& canvas, std::string name, int fillOrigin, float fill)
{
    Engine::Image& image = Engine::UiKit::Stretch(Engine::UiKit::AddImage(canvas, std::move(name), kTear));
    image.raycastTarget = false;
    image.type = Engine::ImageType::Filled;
    image.fillMethod = Engine::FillMethod::Horizontal;
    image.fillOrigin = fillOrigin;
    image.SetFillAmount(fill);
    return image;
}

// A controller of "Opening" (scrubbed: its length only scales the curves' times) and "Opened" (played once).
struct PoseClips {
    std::shared_ptr<Engine::AnimatorController> controller;
    Engine::AnimationClip& opening;
    Engine::AnimationClip& opened;
};

PoseClips MakePoseController(std::string name, float openedSeconds)
{
    auto controller = std::make_shared<Engine::AnimatorController>(std::move(name));
    Engine::AnimationClip& opening =
        *controller->AddState(std::string(Game::CardPacketOpener::kOpeningState), 1.0f).motion;
    Engine::AnimationClip& opened =
        *controller->AddState(std::string(Game::CardPacketOpener::kOpenedState), openedSeconds).motion;
    return {controller, opening, opened};
}

void Animate(Engine::GameObject& object, std::shared_ptr<Engine::AnimatorController> controller)
{
    object.AddComponent<Engine::Animator>().runtimeAnimatorController = std::move(controller);
    object.AddComponent<Engine::AnimatorTransformWriter>();
}

// The pieces of one pack model.
struct PackModel {
    Game::CardPacket* packet;
    Engine::Animator* animator;
    Game::Card* firstCard;
    Game::Card* lastCard;  // none in the alternative model
    Engine::GameObject* tearCanvas;
    Engine::Transform* tearAnchor;  // the middle of the tear, just in front of the pack
};

// The pack "FullCardPack" of one presentation, with the first card (and, vertical, a second view of it behind) inside.
// "Opening" peels the top strip, "Opened" throws it off, drops the wrapper and lifts the card out.
PackModel AddPackModel(Engine::GameObject& parent, bool alternative)
{
    Engine::GameObject& pack = parent.CreateChild(alternative ? "FullCardPackAlt" : "FullCardPack");
    // The autoplay and a player find the pack by where it shows: one collider over the whole pack.
    pack.AddComponent<Engine::BoxCollider>().size = Vector3(kPackWidth, kPackHeight, kPackDepth);
    const auto wrapper = Flat({0.85f, 0.2f, 0.24f, 1.0f});  // until the pack's own material is set
    const float frontZ = -kPackDepth / 2;
    const float bodyHeight = kPackHeight - kTopStrip;
    const float bodyY = -kTopStrip / 2;
    const float topY = kPackHeight / 2 - kTopStrip / 2;
    AddShape(pack, "Base", Engine::Mesh::Box({kPackWidth, kPackHeight, kPackDepth / 4}), wrapper,
             {0, 0, kPackDepth * 3 / 8});
    AddShape(pack, "Front", Engine::Mesh::Quad({kPackWidth, bodyHeight}), wrapper, {0, bodyY, frontZ});
    AddShape(pack, "Top", Engine::Mesh::Quad({kPackWidth, kTopStrip}), wrapper, {0, topY, frontZ - 0.001f});
    AddShape(pack, "Left", Engine::Mesh::Box({0.01f, bodyHeight, kPackDepth}), wrapper, {-kPackWidth / 2, bodyY, 0});
    AddShape(pack, "Right", Engine::Mesh::Box({0.01f, bodyHeight, kPackDepth}), wrapper, {kPackWidth / 2, bodyY, 0});

    Game::Card& first = Game::CardViewBuilder::Build(
        &pack.transform(), "FirstCard", alternative ? Game::CardLayout::Alternative : Game::CardLayout::Classic);
    first.transform().SetLocalPosition({0, -0.08f, 0});
    Game::Card* last = nullptr;
    if (!alternative) {
        last = &Game::CardViewBuilder::Build(&pack.transform(), "LastCard", Game::CardLayout::Classic);
        last->transform().SetLocalPosition({0, -0.08f, kPackDepth / 4});
    }

    auto& packet = pack.AddComponent<Game::CardPacket>();
    if (alternative) {
        Engine::Canvas& label = AddWorldCanvas(pack, "NameCanvas", {kPackWidth, 0.3f}, {0, -0.25f, frontZ - 0.002f});
        Engine::Text& name = SceneUi::AddText(label.gameObject(), "PackName", "", 90, SceneUi::kLight,
                                              Anchor::MiddleCenter, {kPackWidth * 1000, 300});
        name.alignment = Engine::TextAnchor::MiddleCenter;
        packet.packNameLabel = name;
    }
    const float tearY = kPackHeight / 2 - kTopStrip;
    Engine::Canvas& tear = AddWorldCanvas(pack, "Tear", {kPackWidth, 0.03f}, {0, tearY, frontZ - 0.003f});
    Engine::GameObject& anchor = pack.CreateChild("TearAnchor");
    anchor.transform().SetLocalPosition({0, tearY, frontZ - 0.01f});

    PoseClips clips = MakePoseController(alternative ? "PackAlt" : "Pack", 0.6f);
    // The top strip lifts and turns as the tear runs along it.
    clips.opening.SetCurve("Top", "localPosition.y", AnimationCurve::Linear(0, topY, 1, topY + 0.05f));
    clips.opening.SetCurve("Top", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, alternative ? -12 : 12));
    clips.opened.SetCurve("Top", "localPosition.y", AnimationCurve::Linear(0, topY + 0.05f, 0.6f, topY + 1.4f));
    clips.opened.SetCurve("Top", "localEulerAngles.z", AnimationCurve::Linear(0, 12, 0.6f, 75));
    for (const char* piece : {"Base", "Front", "Left", "Right"}) {
        const float y = std::string(piece) == "Base" ? 0.0f : bodyY;
        clips.opened.SetCurve(piece, "localPosition.y", AnimationCurve::Linear(0, y, 0.6f, y - 1.6f));
    }
    clips.opened.SetCurve("FirstCard", "localPosition.y", AnimationCurve::Linear(0, -0.08f, 0.6f, 0.05f));
    clips.opened.SetCurve("FirstCard", "localPosition.z", AnimationCurve::Linear(0, 0, 0.6f, -0.15f));
    Animate(pack, clips.controller);
    return {&packet, pack.GetComponent<Engine::Animator>(), &first, last, &tear.gameObject(), &anchor.transform()};
}

// A hand of boxes: a palm with four fingers and a thumb, the fingers pointing down the pack's face.
Engine::GameObject& AddHand(Engine::GameObject& parent, std::string name, Vector3 position)
{
    Engine::GameObject& hand = parent.CreateChild(std::move(name));
    hand.transform().SetLocalPosition(position);
    const auto skin = Flat(kSkin);
    AddShape(hand, "Palm", Engine::Mesh::Box({0.22f, 0.2f, 0.06f}), skin, {0, 0.1f, -0.06f});
    for (int finger = 0; finger < 4; ++finger) {
        const float x = -0.08f + 0.054f * static_cast<float>(finger);
        AddShape(hand, "Finger" + std::to_string(finger), Engine::Mesh::Box({0.045f, 0.16f, 0.045f}), skin,
                 {x, -0.05f, -0.06f});
    }
    AddShape(hand, "Thumb", Engine::Mesh::Box({0.05f, 0.12f, 0.05f}), skin, {0.14f, 0.06f, -0.07f});
    return hand;
}

// The hand that tears the pack: "Opening" runs it along the top edge, "Opened" takes it away.
Engine::Animator& AddTearingHand(Engine::GameObject& pack, const char* name)
{
    const float y = kPackHeight / 2 + 0.02f;
    Engine::GameObject& hand = AddHand(pack, name, {-kPackWidth / 2, y, 0});
    PoseClips clips = MakePoseController(std::string(name), 0.5f);
    clips.opening.SetCurve("", "localPosition.x", AnimationCurve::Linear(0, -kPackWidth / 2, 1, kPackWidth / 2));
    clips.opened.SetCurve("", "localPosition.x", AnimationCurve::Linear(0, kPackWidth / 2, 0.5f, kPackWidth + 0.4f));
    clips.opened.SetCurve("", "localPosition.y", AnimationCurve::Linear(0, y, 0.5f, y + 0.6f));
    Animate(hand, clips.controller);
    return *hand.GetComponent<Engine::Animator>();
}

Engine::ParticleSystem& AddSparks(Engine::GameObject& parent, std::string name, Vector3 position, float sparkSize)
{
    Engine::GameObject& object = parent.CreateChild(std::move(name));
    object.transform().SetLocalPosition(position);
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    particles.main.playOnAwake = false;
    Engine::GameObject& spark =
        AddShape(object, "Spark", Engine::Mesh::Quad({1, 1}), Flat(kSpark, true), {0, 0, -0.01f});
    spark.transform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 45));
    spark.SetActive(false);
    auto& look = object.AddComponent<ParticleSparks>();
    look.system = particles;
    look.spark = spark;
    look.maxSize = sparkSize;
    return particles;
}

// The overlay's hints: an arrow (a shaft and a head) beside a line of text, all clear of the pointer's rays.
Engine::GameObject& AddHint(Engine::GameObject& panel, const char* name, const char* text, float arrowDegrees,
                            Engine::Vector2 offset)
{
    Engine::GameObject& hint = panel.CreateChild(name);
    Engine::UiKit::Place(hint, Anchor::MiddleCenter, {860, 260}, offset);
    Engine::GameObject& arrow = hint.CreateChild("Arrow");
    Engine::UiKit::Place(arrow, Anchor::MiddleLeft, {180, 180}, {110, 0});
    arrow.transform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, arrowDegrees));
    Engine::Image& shaft = Engine::UiKit::AddImage(arrow, "Shaft", SceneUi::kGold);
    Engine::UiKit::Place(shaft, Anchor::MiddleCenter, {36, 130}, {0, 20});
    Engine::Image& head = Engine::UiKit::AddImage(arrow, "Head", SceneUi::kGold);
    Engine::UiKit::Place(head, Anchor::MiddleCenter, {80, 80}, {0, -45});
    head.transform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 45));
    Engine::Text& label =
        SceneUi::AddText(hint, "Label", text, 56, SceneUi::kLight, Anchor::MiddleRight, {620, 200}, {-10, 0});
    label.alignment = Engine::TextAnchor::MiddleLeft;
    for (Engine::Image* image : hint.GetComponentsInChildren<Engine::Image>())
        image->raycastTarget = false;
    for (Engine::Text* line : hint.GetComponentsInChildren<Engine::Text>())
        line->raycastTarget = false;
    return hint;
}

// The overlay: it shows itself once the stage shows, with the hint of the mode's direction; its show animation
// ends by readying the first-time hint and bringing the tearing hand in.
Game::UIOpenPacketScreen& AddScreen(Engine::GameObject& stageRoot)
{
    Engine::Canvas& canvas = SceneUi::CreateCanvas("UIOpenPacketScreen", 5);
    Engine::GameObject& object = canvas.gameObject();
    object.transform().SetParent(&stageRoot.transform(), false);
    Engine::GameObject& panel = object.CreateChild("Panel");
    Engine::UiKit::Stretch(panel);
    Engine::GameObject& down = AddHint(panel, "HelpSwipeDown", "Swipe down to open", 0, {0, -640});
    Engine::GameObject& right = AddHint(panel, "HelpSwipeRight", "Swipe right to open", 90, {0, -640});
    Engine::Text& up = SceneUi::AddText(panel, "HelpSwipeUp", "Tear your pack open!", 72, SceneUi::kLight,
                                        Anchor::TopCenter, {1000, 160}, {0, -220});
    up.alignment = Engine::TextAnchor::MiddleCenter;
    up.raycastTarget = false;

    auto& screen = Game::ScreenAnimators::AddScreen<Game::UIOpenPacketScreen>(object, "UIOpenPacketScreen", panel);
    screen.startHidden = false;
    screen.helpSwipeDown = down;
    screen.helpSwipeRight = right;
    screen.helpSwipeUp = up.gameObject();
    // The screen's booleans and cues, added once to the controller that its screens share; the hand comes in with
    // the first-time hint.
    Engine::AnimatorController& controller = *object.GetComponent<Engine::Animator>()->runtimeAnimatorController;
    if (Game::UIOpenPacketScreen::PrepareController(controller))
        controller.AddEventAtNormalizedTime("Show", 1.0f, {.functionName = OpenerCues::kEnableHand});
    object.AddComponent<OpenerCues>();
    return screen;
}

// Place `object` `distance` in front of an eye at `eye` pitched down by `pitchDegrees`, facing it.
void FaceEye(Engine::GameObject& object, Vector3 eye, float pitchDegrees)
{
    const Engine::Quaternion facing = Engine::Quaternion::Euler(pitchDegrees, 0, 0);
    object.transform().SetLocalPosition(eye + facing * Vector3(0, 0, kPackDistance));
    object.transform().SetLocalRotation(facing);
}

}  // namespace

Game::SimpleSwipeManager& AddSwipeManager()
{
    return Engine::CreateObject("SimpleSwipeManager").AddComponent<Game::SimpleSwipeManager>();
}

void AddPackOpeningStage(Game::SimpleStageManager& runner, Engine::Transform& camera, Game::SimpleSwipeManager& swipes)
{
    Engine::GameObject& root = Engine::CreateObject("PackOpening");
    // Active from the load, outside the hidden root, so its creation hook runs before `StartGame`; held inactive
    // until it is wired, since a scene builds inside a frame and a behaviour there wakes as it is added.
    Engine::GameObject& logic = Engine::CreateObject("CardPacketOpener", false);
    auto& opener = logic.AddComponent<Game::CardPacketOpener>();
    opener.cam = camera;
    opener.upSwipe = swipes;

    // Each presentation's pack stands where its camera pose looks.
    Engine::GameObject& vertical = root.CreateChild("Vertical");
    FaceEye(vertical, kVerticalEye, kVerticalPitch);
    Engine::GameObject& alternative = root.CreateChild("Alternative");
    FaceEye(alternative, kAlternativeEye, 0);

    const PackModel pack = AddPackModel(vertical, false);
    opener.cardPacket = *pack.packet;
    opener.cardAnimator = *pack.animator;
    opener.firstCard = *pack.firstCard;
    opener.lastCard = *pack.lastCard;
    opener.leftOpeningMask = AddFilled(*pack.tearCanvas, "LeftOpeningMask", 0, 0);
    opener.rightOpeningMask = AddFilled(*pack.tearCanvas, "RightOpeningMask", 1, 0);
    opener.handAnimator = AddTearingHand(pack.packet->gameObject(), "Hand");
    opener.rightHand = AddHand(vertical, "RightHand", {kPackWidth / 2 - 0.02f, -kPackHeight / 2 + 0.15f, -0.02f});

    const PackModel packAlt = AddPackModel(alternative, true);
    opener.cardPacketAlt = *packAlt.packet;
    opener.cardAnimatorAlt = *packAlt.animator;
    opener.firstCardAlt = *packAlt.firstCard;
    opener.openMask = AddFilled(*packAlt.tearCanvas, "OpenMask", 0, 0);
    opener.handAnimatorAlt = AddTearingHand(packAlt.packet->gameObject(), "HandAlt");

    // The glows, the burst and the travelling spark sit on the tear of the pack that shows, in both modes.
    Engine::GameObject& effects = root.CreateChild("TearEffects");
    auto& follow = effects.AddComponent<FollowShownPack>();
    follow.anchors = {*pack.tearAnchor, *packAlt.tearAnchor};
    for (const Glow& glow : kGlows) {
        Engine::GameObject& object = AddShape(effects, glow.name, Engine::Mesh::Quad(glow.size), Flat(glow.color, true),
                                              {0, 0.05f, kPackDepth * 1.5f});
        opener.openingEffects.push_back({object, glow.threshHold});
    }
    Engine::ParticleSystem& burst = AddSparks(effects, "StarParticles", {0, 0, 0}, 0.5f);
    burst.main.loop = false;
    burst.main.duration = 0.4f;
    burst.main.startLifetime = 0.6f;
    burst.emission.rateOverTime = 0;
    burst.emission.bursts = {{0.0f, 30}};
    opener.starParticles = burst;
    Engine::ParticleSystem& moving = AddSparks(effects, "MovingStarParticles", {0, 0, 0}, 0.12f);
    moving.emission.enabled = false;  // it emits one spark a frame of the drag
    moving.main.startLifetime = 0.25f;
    opener.movingStarParticles = moving;
    Engine::GameObject& start = effects.CreateChild("MovingStarParticlesStart");
    start.transform().SetLocalPosition({-kPackWidth / 2, 0, 0});
    Engine::GameObject& end = effects.CreateChild("MovingStarParticlesEnd");
    end.transform().SetLocalPosition({kPackWidth / 2, 0, 0});
    opener.movingStarParticlesStart = start.transform();
    opener.movingStarParticlesEnd = end.transform();

    AddScreen(root);
    root.SetActive(false);  // only the runner shows a stage
    logic.SetActive(true);
    runner.shopStages.push_back({opener, root});
}

}  // namespace App
