#include "app/CardViewerStage.h"

#include <string>

#include "app/SceneUi.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/world/LayerMask.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/cards/viewer/CardViewer.h"
#include "game/cards/viewer/UIViewCardsScreen.h"
#include "game/trade/skins/CharacterSkin.h"

namespace App {

namespace {

using Engine::Vector3;
using Engine::UiKit::Anchor;

// The layer the viewer's cards are on.
constexpr int kViewCardsLayer = 11;
// World units from the camera to the top card: a card then fills about half the screen's height.
constexpr float kStackDistance = 1.9f;
constexpr Engine::Color kBackground{0.11f, 0.16f, 0.2f, 1.0f};
constexpr Engine::Color kSkin{0.96f, 0.78f, 0.64f, 1.0f};

// Keeps the stack in front of the camera, whichever pose the viewer gives it. The stack's local +z points at the
// camera, so a card lower in z lies deeper, behind the cards above it.
class StackBeforeCamera final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> eye;
    float distance = kStackDistance;

protected:
    void LateUpdate() override
    {
        const Engine::Transform* camera = eye.Get();
        if (camera == nullptr) return;
        transform().SetPosition(camera->position() + camera->forward() * distance);
        transform().SetRotation(camera->rotation() * Engine::Quaternion::Euler(0, 180, 0));
    }
};

// Brings an object in once a boolean of the screen's animator has been set, and keeps it in: the scene data of
// "Next", "TryAgain" and "Background". Until then a button rests see-through in its canvas group, where rays pass
// it by (so the screen still counts it among its buttons), and any other object rests hidden.
class FlagPresenter final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Animator> animator;
    std::string flag;
    Engine::Ref<Engine::GameObject> target;

protected:
    void Start() override { Present(false); }
    void LateUpdate() override
    {
        const Engine::Animator* flags = animator.Get();
        if (presented || flags == nullptr || !flags->GetBool(flag)) return;
        Present(true);
        presented = true;
    }

private:
    void Present(bool on) const
    {
        Engine::GameObject* shown = target.Get();
        if (shown == nullptr) return;
        if (auto* group = shown->GetComponent<Engine::CanvasGroup>()) {
            group->alpha = on ? 1.0f : 0.0f;
            group->blocksRaycasts = on;
        } else {
            shown->SetActive(on);
        }
    }

    bool presented = false;
};

// Add a presenter of `target` for `flag` to the screen's object, which stays active.
void Present(Game::UIViewCardsScreen& screen, const char* flag, Engine::GameObject& target)
{
    auto& presenter = screen.gameObject().AddComponent<FlagPresenter>();
    presenter.animator = *screen.gameObject().GetComponent<Engine::Animator>();
    presenter.flag = flag;
    presenter.target = target;
}

std::shared_ptr<Engine::Material> Flat(Engine::Color color)
{
    auto material = std::make_shared<Engine::Material>("Unlit/Color");
    material->SetColor(color);
    return material;
}

Engine::GameObject& AddShape(Engine::GameObject& parent, const char* name, std::shared_ptr<Engine::Mesh> mesh,
                             Engine::Color color, Vector3 position)
{
    Engine::GameObject& object = parent.CreateChild(name);
    object.transform().SetLocalPosition(position);
    object.AddComponent<Engine::MeshFilter>().sharedMesh = std::move(mesh);
    object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(Flat(color));
    return object;
}

// The card views of both looks, as templates: the stack spawns one per card of the pack. Each is turned to face
// the camera from inside the stack.
void RegisterCardTemplates()
{
    for (auto [name, layout] :
         {std::pair{"ViewCard", Game::CardLayout::Classic}, std::pair{"ViewCardAlt", Game::CardLayout::Alternative}}) {
        Engine::Template::Register(name, [look = layout](Engine::GameObject& root) {
            Game::CardViewBuilder::Build(&root.transform(), "Card", look, kViewCardsLayer);
            root.transform().SetLocalRotation(Engine::Quaternion::Euler(0, 180, 0));
        });
    }
}

// The hand that holds the stack in the vertical mode: a palm under the cards and a thumb over their lower edge.
Engine::GameObject& AddHand(Engine::GameObject& stack)
{
    Engine::GameObject& hand = stack.CreateChild("Hand");
    const float bottom = -Game::CardViewBuilder::kCardSize.y / 2;
    // Both parts wear the player's hand skin.
    Game::CharacterSkin::AddTo(
        AddShape(hand, "Palm", Engine::Mesh::Box({0.36f, 0.2f, 0.06f}), kSkin, {0.12f, bottom - 0.02f, -0.12f}),
        Game::CharacterSkin::SkinType::HAND);
    Game::CharacterSkin::AddTo(
        AddShape(hand, "Thumb", Engine::Mesh::Box({0.07f, 0.16f, 0.04f}), kSkin, {-0.02f, bottom + 0.04f, 0.05f}),
        Game::CharacterSkin::SkinType::HAND);
    return hand;
}

Engine::Text& AddLine(Engine::GameObject& panel, const char* name, const char* text, int size, Anchor anchor,
                      Engine::Vector2 box, Engine::Vector2 offset)
{
    Engine::Text& line = SceneUi::AddText(panel, name, text, size, SceneUi::kLight, anchor, box, offset);
    line.alignment = Engine::TextAnchor::MiddleCenter;
    line.raycastTarget = false;
    return line;
}

Engine::Slider& AddProgressBar(Engine::GameObject& panel)
{
    Engine::Image& groove = Engine::UiKit::AddImage(panel, "CompletionSlider", SceneUi::kShade);
    Engine::UiKit::Place(groove, Anchor::TopCenter, {800, 28}, {0, -330});
    groove.raycastTarget = false;
    Engine::Image& fill = Engine::UiKit::AddImage(groove.gameObject(), "Fill", SceneUi::kGold);
    Engine::UiKit::Stretch(fill);
    fill.raycastTarget = false;
    auto& slider = groove.gameObject().AddComponent<Engine::Slider>();
    slider.interactable = false;
    slider.fillRect = fill.rectTransform();
    return slider;
}

// The swipe hint: an arrow pointing the way the cards leave, beside a line of text.
Engine::GameObject& AddHint(Engine::GameObject& panel)
{
    Engine::GameObject& hint = panel.CreateChild("Help");
    Engine::UiKit::Place(hint, Anchor::BottomCenter, {900, 140}, {0, 200});
    AddLine(hint, "Label", "Swipe for the next card", 52, Anchor::MiddleLeft, {680, 140}, {0, 0});
    Engine::Image& shaft = Engine::UiKit::AddImage(hint, "Shaft", SceneUi::kGold);
    Engine::UiKit::Place(shaft, Anchor::MiddleRight, {120, 30}, {-80, 0});
    Engine::Image& head = Engine::UiKit::AddImage(hint, "Head", SceneUi::kGold);
    Engine::UiKit::Place(head, Anchor::MiddleRight, {60, 60}, {-40, 0});
    head.transform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 45));
    shaft.raycastTarget = false;
    head.raycastTarget = false;
    return hint;
}

Game::UIViewCardsScreen& AddScreen(Engine::GameObject& stageRoot)
{
    Engine::Canvas& canvas = SceneUi::CreateCanvas("UIViewCardsScreen", 5);
    Engine::GameObject& object = canvas.gameObject();
    object.transform().SetParent(&stageRoot.transform(), false);
    Engine::GameObject& panel = object.CreateChild("Panel");
    Engine::UiKit::Stretch(panel);

    Engine::Text& current = AddLine(panel, "CardNumberCurrent", "1", 110, Anchor::TopCenter, {200, 140}, {-60, -160});
    Engine::Text& perPack = AddLine(panel, "CardNumberTotal", "/6", 64, Anchor::TopCenter, {200, 120}, {80, -180});
    Engine::Slider& bar = AddProgressBar(panel);
    AddLine(panel, "TotalLabel", "Pack value", 44, Anchor::TopRight, {320, 70}, {-40, -60});
    Engine::Text& total = AddLine(panel, "Total", "", 64, Anchor::TopRight, {320, 90}, {-40, -130});
    Engine::Text& value = AddLine(panel, "Value", "", 96, Anchor::BottomCenter, {600, 130}, {0, 330});
    Engine::GameObject& help = AddHint(panel);

    Game::UIViewCardsScreen::AddAnimator(object);
    auto& screen = object.AddComponent<Game::UIViewCardsScreen>();
    screen.panel = panel;
    screen.startHidden = false;
    screen.valueText = value;
    screen.totalText = total;
    screen.cardNumberCurrent = current;
    screen.cardNumberTotal = perPack;
    screen.completionSlider = bar;
    screen.help = help;
    screen.sellButton = SceneUi::AddButton(panel, "Continue", "Continue", Anchor::BottomCenter, {440, 140}, {-250, 260},
                                           screen, [target = &screen] { target->OnClickSellButton(); });
    screen.tryAgainButton = SceneUi::AddButton(panel, "TryAgain", "Try again", Anchor::BottomCenter, {440, 140},
                                               {250, 180}, screen, [target = &screen] { target->onClickTryAgain(); });
    for (auto [flag, button] : {std::pair{Game::UIViewCardsScreen::kNextBool, screen.sellButton.Get()},
                                std::pair{Game::UIViewCardsScreen::kTryAgainBool, screen.tryAgainButton.Get()}}) {
        button->gameObject().AddComponent<Engine::CanvasGroup>();
        Present(screen, flag, button->gameObject());
    }
    return screen;
}

}  // namespace

void AddCardViewerStage(Game::SimpleStageManager& runner, Engine::Transform& camera, Game::SimpleSwipeManager& swipes)
{
    Engine::LayerMask::SetLayerName(kViewCardsLayer, Game::CardViewer::kViewCardsLayer);
    RegisterCardTemplates();

    Engine::GameObject& root = Engine::CreateObject("CardViewer");
    // Active from the load, outside the hidden root, so its creation hook runs before `StartGame`; held inactive
    // until it is wired, since a scene builds inside a frame and a behaviour there wakes as it is added.
    Engine::GameObject& logic = Engine::CreateObject("CardViewerStage", false);
    auto& viewer = logic.AddComponent<Game::CardViewer>();
    viewer.swipeManager = swipes;
    viewer.cam = camera;

    // The animator the viewer plays a state on for each card, and under it the posed stack.
    Engine::GameObject& rig = root.CreateChild("ViewerAnimator");
    auto controller = std::make_shared<Engine::AnimatorController>("CardViewer");
    for (const char* state : {"NormalCard", "Shiny", "FirstEdition", "ShinyFirstEdition"})
        controller->AddState(state, 0.4f);
    auto& animator = rig.AddComponent<Engine::Animator>();
    animator.runtimeAnimatorController = controller;
    viewer.anim = animator;
    Engine::GameObject& cards = rig.CreateChild("Cards");
    viewer.cardsTransform = cards.transform();

    Engine::GameObject& stack = cards.CreateChild("Stack");
    stack.AddComponent<StackBeforeCamera>().eye = camera;
    Engine::GameObject& place = Engine::Instantiate(*Engine::Template::Find("ViewCard"), &stack.transform());
    place.name = "TemplateCardOne";
    viewer.templateCardOne = place;
    viewer.templateCardOneAlt = *Engine::Template::Find("ViewCardAlt")->Prototype();
    viewer.hand = AddHand(stack);
    // A backdrop far behind the stack, in the layer's colour.
    Engine::GameObject& backdrop = AddShape(stack, "Backdrop", Engine::Mesh::Quad({6, 10}), kBackground, {0, 0, -1.2f});
    backdrop.transform().SetLocalRotation(Engine::Quaternion::Euler(0, 180, 0));

    Engine::GameObject& sparkle = stack.CreateChild("StarParticles");
    auto& stars = sparkle.AddComponent<Engine::ParticleSystem>();
    stars.main.playOnAwake = false;
    stars.main.loop = false;
    stars.main.duration = 0.5f;
    stars.emission.rateOverTime = 0;
    stars.emission.bursts = {{0.0f, 24}};
    viewer.starParticles = stars;

    Present(AddScreen(root), Game::UIViewCardsScreen::kBackgroundBool, backdrop);

    root.SetActive(false);  // only the runner shows a stage
    logic.SetActive(true);
    runner.shopStages.push_back({viewer, root});
}

}  // namespace App
