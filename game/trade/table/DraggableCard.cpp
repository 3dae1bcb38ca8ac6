/*
 * Lets the player pick up a card, drag it over an input surface and either play it or have it
 * glide back. A press in `OnMouseDown` records the home pose and the grab point, `Update` moves
 * the card until the button goes up, and `Release` compares its local y with `kPlayLine`. One
 * card's press switches off the colliders of unplayed cards through the shared `onSetDraggable`,
 * and a release short of the line switches them on again. A played card ignores presses and
 * updates until `Reset`.
 */
#include "game/trade/table/DraggableCard.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/world/Camera.h"
#include "engine/world/LayerMask.h"
#include "game/cards/view/Card.h"
#include "game/trade/battle/IBattleOverlay.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/internal/RunScoped.h"

namespace Game {

namespace {

struct DragRun {
    bool canDrag = true;
    Engine::Event<bool> onSetDraggable;
};

// Below this distance the card and the camera count as one point, and the lift has no direction.
constexpr float kSamePoint = 0.00001f;

}  // namespace

bool& DraggableCard::canDrag()
{
    return internal::RunScoped<DragRun>().canDrag;
}

Engine::Event<bool>& DraggableCard::onSetDraggable()
{
    return internal::RunScoped<DragRun>().onSetDraggable;
}

void DraggableCard::Awake()
{
    Engine::GameObject& card = gameObject();
    Engine::Rigidbody* body = card.GetComponent<Engine::Rigidbody>();
    // A body added here starts kinematic and without gravity, so the card stays put until
    // `Release` lets it fall; a body already present keeps its settings.
    if (body == nullptr) {
        body = &card.AddComponent<Engine::Rigidbody>();
        body->useGravity = false;
        body->isKinematic = true;
    }
    rb = *body;
    cardCollider = Engine::Ref<Engine::BoxCollider>(card.GetComponentInChildren<Engine::BoxCollider>(true));
    onSetDraggable().Connect(*this, [this](bool on) { SetDraggable(on); });
    originalPos = transform().position();
}

void DraggableCard::SetDraggable(bool on)
{
    if (played) return;
    if (Engine::BoxCollider* collider = cardCollider.Get()) collider->enabled = on;
}

void DraggableCard::Reset()
{
    if (Engine::Rigidbody* body = rb.Get()) {
        body->useGravity = false;
        body->isKinematic = true;
    }
    played = false;
}

std::optional<Engine::Vector3> DraggableCard::ClickerHit()
{
    const Engine::Camera* camera = Engine::Camera::main();
    const int layer = Engine::LayerMask::NameToLayer(kClickerLayerName);
    // A negative layer has to end here, as it cannot be shifted into the mask below; layer 6, say,
    // gives 1 << 6 = 64.
    if (camera == nullptr || layer < 0) return std::nullopt;
    const Engine::Ray ray = camera->ScreenPointToRay(Engine::Input::mousePosition());
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(ray, hit, kRayLength, 1 << layer)) return std::nullopt;
    return hit.point;
}

void DraggableCard::OnMouseDown()
{
    if (!canDrag() || played) return;
    Engine::Transform& card = transform();
    // Home is recorded at the first press only; a press while the card glides back would otherwise
    // take a point on the way as its home.
    if (!clicked) {
        originalPos = card.position();
        originalRot = card.rotation();
        startScale = card.localScale();
    }
    clicked = true;
    dragging = true;
    onSetDraggable().Raise(false);
    // A press off the surface takes the card's own position as its first point.
    lastHit = ClickerHit().value_or(card.position());
    Engine::Vector3 towardCamera;
    if (const Engine::Camera* camera = Engine::Camera::main()) {
        const Engine::Vector3 offset = camera->transform().position() - card.position();
        if (offset.magnitude() >= kSamePoint) towardCamera = offset.normalized();
    }
    // Shifted so that the formula in `Update` lifts the card by `cameraDistance` toward the
    // camera: with home at the origin, a grab at (2, 0, 0), the direction (0, 1, 0) and a distance
    // of 0.5, `downPos` is (2, -0.5, 0) and the card goes to (0, 0.5, 0) before the pointer moves.
    downPos = lastHit - towardCamera * cameraDistance;
}

void DraggableCard::Update()
{
    if (played) return;
    Engine::Transform& card = transform();
    const float dt = Engine::Time::deltaTimeF();
    if (dragging && canDrag()) {
        if (Engine::Input::GetMouseButtonUp(0)) {
            Release();
            return;
        }
        const bool past = card.localPosition().y >= kPlayLine;
        if (past != playable) {
            playable = past;
            ShowPlayHint(past);
        }
        card.SetLocalScale(Engine::Vector3::Lerp(card.localScale(), Engine::Vector3::one * kDraggedScale,
                                                 std::min(1.0f, kGrowRate * dt)));
        // Off the surface the card stays where the pointer last was on it.
        if (const std::optional<Engine::Vector3> hit = ClickerHit()) lastHit = *hit;
        card.SetPosition(originalPos - downPos + lastHit);
        return;
    }
    if (dragging && Engine::Input::GetMouseButtonUp(0)) {
        // Let go while dragging was switched off: the card goes back, as a release before the line does.
        dragging = false;
        if (playable) ShowPlayHint(playable = false);
    }
    // A card not yet pressed is left where a layout put it; after its first press it is pulled
    // home in each frame it is not dragged.
    if (!clicked) return;
    const float step = std::min(1.0f, kReturnRate * dt);
    card.SetPosition(Engine::Vector3::Lerp(card.position(), originalPos, step));
    card.SetLocalScale(Engine::Vector3::Lerp(card.localScale(), startScale, step));
}

void DraggableCard::Release()
{
    dragging = false;
    const bool pastLine = transform().localPosition().y >= kPlayLine;
    // The hint goes with the card it was shown for.
    if (playable) ShowPlayHint(false);
    playable = false;
    if (!pastLine) {
        onSetDraggable().Raise(true);
        return;
    }
    // From here on `Update` returns early, so the pull toward home does not work against the fall.
    played = true;
    if (Engine::Rigidbody* body = rb.Get()) {
        body->useGravity = true;
        body->isKinematic = false;
    }
    // Switched on directly: the press turned it off, and `SetDraggable` ignores a played card.
    if (Engine::BoxCollider* collider = cardCollider.Get()) collider->enabled = true;
    TradingGame* battle = TradingGame::instance.Get();
    if (battle == nullptr) return;
    const Card* view = gameObject().GetComponent<Card>();
    battle->PlayCard(gameObject(), view != nullptr ? view->metaData : nullptr);
}

void DraggableCard::ShowPlayHint(bool on)
{
    TradingGame* battle = TradingGame::instance.Get();
    if (battle == nullptr) return;
    if (IBattleOverlay* overlay = battle->overlay.Get()) overlay->ShowPlayCard(on);
}

}  // namespace Game
