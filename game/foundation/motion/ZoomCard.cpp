/*
 * Brings a tapped card to a close-up pose and back. `Update` takes the frame's press and starts
 * either the `ZoomOut` coroutine or, through the ray test in `HandleTap`, `ZoomIn`; both use `Fly`
 * for the blend, and `Restore` ends the way back. The flags `isClicked` and `zooming` tell a
 * card's phases apart, while the block, the events and the reader live in one state shared by all
 * cards. `ZoomIn` must note pose, parent and body settings before it changes them, as `Restore`
 * relies on them. `OnDisable` handles a card stopped midway.
 */
#include "game/foundation/motion/ZoomCard.h"

#include <optional>
#include <utility>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/world/LayerMask.h"
#include "game/foundation/internal/EngineReset.h"
#include "game/foundation/parameters/RemoteParameterManager.h"

namespace Game {

namespace {

constexpr const char* kAllowZoomingParameter = "allowCardZooming";

struct ZoomState {
    MulticastEvent<const std::shared_ptr<CardMetaData>&, const std::shared_ptr<CardInstanceData>&> onZoomCard;
    MulticastEvent<> onUnzoomCard;
    bool blockZooming = false;
    ZoomCard::CardReader cardReader;
    bool warnedNoReader = false;
};

// One state per engine run: a block or a handler left by one run never reaches the next.
ZoomState& State()
{
    static std::optional<ZoomState> state;
    if (!state) state.emplace();
    internal::ResetWithEngine(&state, [] { state.reset(); });
    return *state;
}

// The point of a press of the first mouse button or of a touch begun this frame, if any.
std::optional<Engine::Vector3> PressBegan()
{
    if (Engine::Input::GetMouseButtonDown(0)) return Engine::Input::mousePosition();
    if (Engine::Input::touchCount() > 0) {
        // Only the first touch is looked at, so another finger does not count as a press.
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        if (touch.phase == Engine::TouchPhase::Began) return Engine::Vector3(touch.position.x, touch.position.y, 0);
    }
    return std::nullopt;
}

}  // namespace

MulticastEvent<const std::shared_ptr<CardMetaData>&, const std::shared_ptr<CardInstanceData>&>& ZoomCard::onZoomCard()
{
    return State().onZoomCard;
}

MulticastEvent<>& ZoomCard::onUnzoomCard()
{
    return State().onUnzoomCard;
}

bool ZoomCard::blockZooming()
{
    return State().blockZooming;
}

void ZoomCard::SetBlockZooming(bool value)
{
    State().blockZooming = value;
}

void ZoomCard::SetCardReader(CardReader reader)
{
    State().cardReader = std::move(reader);
}

void ZoomCard::Awake()
{
    cardCollider = GetComponentInChildren<Engine::BoxCollider>(true);
    rb = GetComponent<Engine::Rigidbody>();
    const Engine::Transform* pose = zoomPosition.Get();
    if (!cardCollider || pose == nullptr || pose->childCount() == 0) {
        Engine::Debug::LogError(
            "ZoomCard on '" + gameObject().name + "' needs a box collider and a zoomPosition with a child; disabled.",
            this);
        enabled = false;
    }
}

void ZoomCard::Update()
{
    const std::optional<Engine::Vector3> press = PressBegan();
    if (!press || zooming) return;
    if (!RemoteParameterManager::GetConfig(kAllowZoomingParameter).boolValue) return;
    // Comes before the block test: the zoomed card holds the block itself, so the other order
    // would leave it stuck up close.
    if (isClicked) {
        isClicked = false;  // a press anywhere puts a zoomed card back
        flying = StartRoutine(ZoomOut());
        return;
    }
    if (!blockZooming()) HandleTap(*press);
}

void ZoomCard::HandleTap(const Engine::Vector3& pressPoint)
{
    Engine::Camera* camera = TapCamera();
    if (camera == nullptr) return;
    Engine::RaycastHit hit;
    const int layers = Engine::LayerMask::GetMask({kCardLayerName, kBinderLayerName});
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(pressPoint), hit, kTapRayLength, layers)) return;
    // Cards each cast their own ray for a press, and the one whose collider is hit goes on.
    if (hit.collider == nullptr || hit.collider != cardCollider.Get()) return;

    isClicked = true;
    flying = StartRoutine(ZoomIn());
    ZoomState& state = State();
    CardData data;
    if (state.cardReader) {
        data = state.cardReader(gameObject());
    } else if (!state.warnedNoReader) {
        // This flag is shared, so the warning comes once for all cards, unlike `warnedNoCamera`,
        // which each card keeps for itself.
        state.warnedNoReader = true;
        Engine::Debug::LogWarning("ZoomCard: no card reader is set; a zoomed card is announced without its card.");
    }
    state.onZoomCard.Raise(data.metaData, data.instance);
}

Engine::Camera* ZoomCard::TapCamera()
{
    Engine::Camera* camera = cam.Get();
    if (camera == nullptr) camera = Engine::Camera::main();
    if (camera == nullptr && !warnedNoCamera) {
        warnedNoCamera = true;
        Engine::Debug::LogWarning("ZoomCard on '" + gameObject().name + "' has no camera for its taps.", this);
    }
    return camera;
}

Engine::Routine ZoomCard::ZoomIn()
{
    zooming = true;
    SetBlockZooming(true);
    if (Engine::BoxCollider* collider = cardCollider.Get()) collider->enabled = false;
    if (Engine::Rigidbody* body = rb.Get()) {
        initialGravityState = body->useGravity;
        initialKinematicState = body->isKinematic;
        body->useGravity = false;
        body->isKinematic = true;
    }
    Engine::Transform& card = transform();
    // World pose and parent are read before `SetParent` below, since afterwards the old parent is
    // lost.
    cardStartPosition = card.position();
    cardStartRotation = card.rotation();
    cardStartParent = card.parent();
    if (Engine::Transform* pose = zoomPosition.Get()) {
        if (Engine::Transform* holder = pose->GetChild(0)) card.SetParent(holder, true);
    }
    co_await Fly(true);

    Engine::Vector3 position = card.position();
    Engine::Quaternion rotation = card.rotation();
    // `Fly` ends short of the pose, so the card is now set on it exactly. Both variables start
    // from the card's own pose, so the card stays where it is if the zoom pose is gone.
    ReadPose(position, rotation);
    card.SetPosition(position);
    card.SetRotation(rotation);
    // Looked up again, since the pose may have been destroyed during the flight; without an
    // animator, taps count again at once.
    const Engine::Transform* pose = zoomPosition.Get();
    if (Engine::Animator* animator = pose != nullptr ? pose->GetComponent<Engine::Animator>() : nullptr) {
        animator->SetTrigger(kZoomTrigger);
        co_await Engine::WaitForSeconds{kZoomAnimationSeconds};
    }
    // `isClicked` and the block stay set: that is the resting zoomed state, ended by a later
    // press.
    zooming = false;
}

Engine::Routine ZoomCard::ZoomOut()
{
    zooming = true;
    // The block stays set during the flight back; `Restore` releases it and sets the exact start
    // pose that `Fly` stops short of.
    co_await Fly(false);
    Restore();
}

Engine::Routine ZoomCard::Fly(bool toPose)
{
    Engine::Transform& card = transform();
    // The zoom pose as last read: it may move during the flight, or go, and then the flight keeps its last place.
    Engine::Vector3 posePosition = card.position();
    Engine::Quaternion poseRotation = card.rotation();
    // With `zoomDuration` 0.5 and frames of 0.125 s, t takes 0, 0.25, 0.5 and 0.75, then the loop
    // ends, so callers must set the end pose themselves. A duration of 0 skips the loop, and with
    // it the division.
    for (float timer = 0; timer < zoomDuration; timer += Engine::Time::deltaTimeF()) {
        ReadPose(posePosition, poseRotation);
        const float t = timer / zoomDuration;
        if (toPose) {
            card.SetPosition(Engine::Vector3::Lerp(cardStartPosition, posePosition, Engine::Mathf::Clamp01(t)));
            card.SetRotation(Engine::Quaternion::Slerp(cardStartRotation, poseRotation, t));
        } else {
            card.SetPosition(Engine::Vector3::Lerp(posePosition, cardStartPosition, Engine::Mathf::Clamp01(t)));
            card.SetRotation(Engine::Quaternion::Slerp(poseRotation, cardStartRotation, t));
        }
        co_await Engine::EndOfFrame{};
    }
}

void ZoomCard::ReadPose(Engine::Vector3& position, Engine::Quaternion& rotation) const
{
    if (const Engine::Transform* pose = zoomPosition.Get()) {
        position = pose->position();
        rotation = pose->rotation();
    }
}

void ZoomCard::Restore()
{
    Engine::Transform& card = transform();
    card.SetPosition(cardStartPosition);
    card.SetRotation(cardStartRotation);
    if (Engine::BoxCollider* collider = cardCollider.Get()) collider->enabled = true;
    transform().SetParent(cardStartParent.Get(), true);  // a parent gone since: a root
    if (Engine::Rigidbody* body = rb.Get()) {
        body->useGravity = initialGravityState;
        body->isKinematic = initialKinematicState;
    }
    // Flags and block are cleared before the event, so a handler of `onUnzoomCard` already finds
    // the card idle and zooming allowed.
    isClicked = false;
    zooming = false;
    SetBlockZooming(false);
    onUnzoomCard().Raise();
}

void ZoomCard::OnDisable()
{
    // Both flags count, as `isClicked` is already false during the flight back. An idle card must
    // leave here: the block may belong to another card.
    if (!isClicked && !zooming) return;
    // Stopped first, or the coroutine could go on moving a card that has been put back.
    StopRoutine(flying);
    if (enabled && gameObject().activeInHierarchy()) {
        // Neither deactivated nor disabled: the card is being destroyed, so only the block is handed back.
        isClicked = false;
        zooming = false;
        SetBlockZooming(false);
        return;
    }
    Restore();
}

}  // namespace Game
