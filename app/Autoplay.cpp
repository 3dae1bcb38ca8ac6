#include "app/Autoplay.h"

#include <algorithm>
#include <regex>
#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"

namespace App {

namespace {

// The card viewer as the player meets it: the card on top of the stack, swiped away once for each card after the
// first of a pack; the first card is looked at a moment before (a person takes it in while the stack is dealt).
constexpr const char* kViewedCard = "Card";
constexpr int kViewerSwipes = 5;
constexpr double kFirstCardLookSeconds = 0.6;

// Return whether `hit` is `button`'s object or lies below it (its label, its icon).
bool Hits(const Engine::GameObject& hit, const Engine::Button& button)
{
    return hit.transform().IsChildOf(button.transform());
}

// Return whether a user-interface object lies under `point`.
bool Covered(Engine::Vector2 point)
{
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (events == nullptr) return false;
    std::vector<Engine::RaycastResult> hits;
    Engine::PointerEventData probe;
    probe.position = point;
    events->RaycastAll(probe, hits);
    return !hits.empty();
}

// Return the object named `name` that `collider`'s object is or lies below, or null.
Engine::GameObject* Owner(const Engine::Collider& collider, const std::string& name)
{
    for (Engine::Transform* at = &collider.transform(); at != nullptr; at = at->parent()) {
        if (at->gameObject().name == name) return &at->gameObject();
    }
    return nullptr;
}

// Return the object a tap at `point` lands on as the engine's pointer does: the first collider hit through `camera`
// (its rigid body's object when it has one), or null.
Engine::GameObject* UnderTap(const Engine::Camera& camera, Engine::Vector2 point)
{
    const Engine::Ray ray = camera.ScreenPointToRay(Engine::Vector3(point.x, point.y, 0.0f));
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(ray, hit, camera.farClipPlane - camera.nearClipPlane,
                                  camera.cullingMask & Engine::LayerMask::kDefaultRaycastLayers)) {
        return nullptr;
    }
    return hit.rigidbody != nullptr ? &hit.rigidbody->gameObject() : &hit.collider->gameObject();
}

bool Matches(const TapButton& step, const std::string& label)
{
    if (!step.pattern) return label == step.label;
    return std::regex_match(label, std::regex(step.label));
}

}  // namespace

std::vector<VisibleButton> VisibleButtons()
{
    std::vector<VisibleButton> visible;
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (events == nullptr) return visible;
    std::vector<Engine::RaycastResult> hits;
    for (Engine::Button* button : Engine::FindObjectsOfType<Engine::Button>()) {
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        const Engine::Text* label = button->gameObject().GetComponentInChildren<Engine::Text>();
        const auto* rect = dynamic_cast<const Engine::RectTransform*>(&button->transform());
        if (label == nullptr || rect == nullptr) continue;
        Engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const Engine::Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        Engine::PointerEventData probe;
        probe.position = centre;
        events->RaycastAll(probe, hits);
        if (hits.empty() || !hits.front().gameObject || !Hits(*hits.front().gameObject, *button)) continue;
        visible.push_back({label->VisibleText(), centre});
    }
    return visible;
}

std::optional<VisibleButton> FindVisibleButton(const std::string& label)
{
    for (VisibleButton& button : VisibleButtons()) {
        if (button.label == label) return std::move(button);
    }
    return std::nullopt;
}

std::optional<Engine::Vector2> FindVisibleObject(const std::string& name)
{
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return std::nullopt;
    // The colliders of each object of that name, in the order their objects first come.
    std::vector<std::pair<Engine::GameObject*, Engine::Bounds>> candidates;
    for (const Engine::Collider* collider : Engine::FindObjectsOfType<Engine::Collider>()) {
        if (!collider->isActiveAndEnabled()) continue;
        Engine::GameObject* owner = Owner(*collider, name);
        if (owner == nullptr) continue;
        const auto known = std::find_if(candidates.begin(), candidates.end(),
                                        [owner](const auto& candidate) { return candidate.first == owner; });
        if (known == candidates.end()) {
            candidates.emplace_back(owner, collider->bounds());
        } else {
            known->second.Encapsulate(collider->bounds());
        }
    }
    for (const auto& [object, bounds] : candidates) {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(bounds.center);
        const Engine::Vector2 point(screen.x, screen.y);
        if (screen.z <= camera->nearClipPlane || point.x < 0 || point.y < 0 ||
            point.x >= static_cast<float>(Engine::Screen::width()) ||
            point.y >= static_cast<float>(Engine::Screen::height())) {
            continue;
        }
        if (Covered(point)) continue;
        const Engine::GameObject* under = UnderTap(*camera, point);
        if (under == nullptr || !under->transform().IsChildOf(object->transform())) continue;
        return point;
    }
    return std::nullopt;
}

std::string Describe(const PlanStep& step)
{
    if (const auto* button = std::get_if<TapButton>(&step)) return "button \"" + button->label + "\"";
    if (const auto* drag = std::get_if<DragObject>(&step)) return "object \"" + drag->name + "\"";
    return "object \"" + std::get<TapObject>(step).name + "\"";
}

const std::vector<PlanStep>& Autoplay::RoundPlan()
{
    // The shop's four stages: the player taps the cheapest shelf, presses the buy button that then shows its price,
    // selects a booster, tears the pack open by a drag down 0.35 of the screen, swipes away the five cards after the
    // first, up and to the right (the first after a look at it), and goes on from the viewer; then the trade table's
    // collect, which leads back to the shop.
    static const std::vector<PlanStep> plan = [] {
        std::vector<PlanStep> steps{TapObject{"Shelf Starter"}, TapButton{"[0-9]+([.,][0-9]+)?[A-Za-z]*", true},
                                    TapButton{"Select"}, DragObject{"FullCardPack", {0.0f, -0.35f}, 10}};
        for (int swipe = 0; swipe < kViewerSwipes; ++swipe)
            steps.emplace_back(DragObject{kViewedCard, {0.3f, 0.12f}, 8, swipe == 0 ? kFirstCardLookSeconds : 0});
        steps.insert(steps.end(), {TapButton{"Continue"}, TapButton{"Collect"}});
        return steps;
    }();
    return plan;
}

const std::vector<std::string>& Autoplay::Notices()
{
    // The consent popup's accept button (its English label), the decline of the VIP card offer, which covers the
    // shop every few visits, and the daily reward's collect and its won card's dismissal, which cover it once a day.
    static const std::vector<std::string> notices{"Accept & Continue", "No thanks", "COLLECT", "Keep it"};
    return notices;
}

Autoplay::Autoplay(int rounds, Tap tap, Finger finger)
    : Autoplay(rounds, RoundPlan(), std::move(tap), std::move(finger))
{
}

Autoplay::Autoplay(int rounds, std::vector<PlanStep> plan, Tap tap, Finger finger)
    : rounds(rounds), plan(std::move(plan)), tap(std::move(tap)), finger(std::move(finger))
{
}

void Autoplay::Step(double realSeconds)
{
    if (Done() || isStuck || plan.empty()) return;
    if (dragging) {  // a finger on the screen finishes its drag before the player looks for anything else
        if (MoveFinger()) Advance();
        return;
    }
    const PlanStep& wanted = plan[next];
    if (!waitingSince) waitingSince = realSeconds;
    const std::vector<VisibleButton> visible = VisibleButtons();
    for (const std::string& notice : Notices()) {
        for (const VisibleButton& button : visible) {
            if (button.label != notice) continue;
            if (TapWhenSeen(button.centre, realSeconds)) waitingSince = realSeconds;  // the wait starts again behind it
            return;
        }
    }
    std::optional<Engine::Vector2> target;
    if (const auto* button = std::get_if<TapButton>(&wanted)) {
        const auto seen = std::find_if(visible.begin(), visible.end(), [button](const VisibleButton& candidate) {
            return Matches(*button, candidate.label);
        });
        if (seen != visible.end()) target = seen->centre;
    } else if (const auto* drag = std::get_if<DragObject>(&wanted)) {
        target = FindVisibleObject(drag->name);
    } else {
        target = FindVisibleObject(std::get<TapObject>(wanted).name);
    }
    if (!target) {
        seenSince.reset();
        if (realSeconds - *waitingSince > kPatienceSeconds) {
            Engine::Debug::LogError("Autoplay: no " + Describe(wanted) + " came on screen in " +
                                    std::to_string(static_cast<int>(kPatienceSeconds)) + " s; the player gives up");
            isStuck = true;
        }
        return;
    }
    if (next == 0 && tappedThisRound) {
        // The shop is back after the trade: once the player has taken it in, the round is over.
        if (!seenSince) seenSince = realSeconds;
        if (realSeconds - *seenSince < kReactionSeconds) return;
        seenSince.reset();
        ++roundsPlayed;
        tappedThisRound = false;
        Engine::Debug::Log("Autoplay: round " + std::to_string(roundsPlayed) + " played");
        if (Done()) return;
    }
    if (const auto* drag = std::get_if<DragObject>(&wanted)) {
        if (!PressWhenSeen(*drag, *target, realSeconds)) return;
        tappedThisRound = true;
        return;  // the step ends when the finger is lifted
    }
    if (!TapWhenSeen(*target, realSeconds)) return;
    tappedThisRound = true;
    Advance();
}

void Autoplay::Advance()
{
    next = (next + 1) % plan.size();
    waitingSince.reset();
}

bool Autoplay::PressWhenSeen(const DragObject& drag, Engine::Vector2 point, double realSeconds)
{
    if (!finger) {
        Engine::Debug::LogError("Autoplay: no finger to drag " + Describe(drag) + " with; the player gives up");
        isStuck = true;
        return false;
    }
    if (!Reacted(realSeconds, drag.lookSeconds)) return false;
    const Engine::Vector2 travel(drag.travel.x * static_cast<float>(Engine::Screen::width()),
                                 drag.travel.y * static_cast<float>(Engine::Screen::height()));
    dragging = Dragging{point, travel, std::max(drag.frames, 1)};
    finger(FingerPhase::Down, point);
    return true;
}

bool Autoplay::MoveFinger()
{
    Dragging& drag = *dragging;
    if (drag.moved < drag.frames) {
        ++drag.moved;
        finger(FingerPhase::Move, drag.At());
        return false;
    }
    finger(FingerPhase::Up, drag.At());
    dragging.reset();
    return true;
}

bool Autoplay::TapWhenSeen(Engine::Vector2 point, double realSeconds)
{
    if (!Reacted(realSeconds)) return false;
    tap(point);
    return true;
}

bool Autoplay::Reacted(double realSeconds, double lookSeconds)
{
    if (!seenSince) seenSince = realSeconds;
    if (realSeconds - *seenSince < kReactionSeconds + lookSeconds) return false;
    seenSince.reset();
    return true;
}

}  // namespace App
