#include "app/Autoplay.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <utility>

#include "device/DesktopMediationSdk.h"
#include "device/android/DesktopWebViewAds.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderMode.h"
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

// The trade table as the player reads it: the first trade's prompts, and the words on the player's buttons.
constexpr const char* kIntroPrompt = "Your first trade! Swap cards with the dealer.";
constexpr const char* kAddCardPrompt = "Drag a card onto the table";
constexpr const char* kRequestPrompt = "Tap REQUEST to ask for more";
constexpr const char* kAcceptPrompt = "Good deal! Tap ACCEPT";
constexpr const char* kRequestLabel = "REQUEST";
constexpr const char* kAcceptLabel = "ACCEPT";
constexpr int kTradeDragFrames = 12;

// Return whether `hit` is `button`'s object or lies below it (its label, its icon).
bool Hits(const Engine::GameObject& hit, const Engine::Button& button)
{
    return hit.transform().IsChildOf(button.transform());
}

// Return the screen point of the middle of `rect`, a widget of a canvas drawn as an overlay (its world space is
// screen pixels) or by a camera (seen through it).
Engine::Vector2 ScreenCentre(const Engine::RectTransform& rect)
{
    Engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const Engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    const Engine::Canvas* canvas = rect.gameObject().GetComponentInParent<Engine::Canvas>();
    const Engine::Camera* camera = canvas != nullptr ? canvas->eventCamera() : nullptr;
    if (camera == nullptr) return {middle.x, middle.y};
    const Engine::Vector3 screen = camera->WorldToScreenPoint(middle);
    return {screen.x, screen.y};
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

// Where a tap on a world point lands: the screen point, and the object the tap's ray hits first.
struct TapTarget {
    Engine::Vector2 point;
    const Engine::GameObject* under = nullptr;
};

// Return where `camera` shows the world point `at` and what a tap there hits, when the point is on the screen, no
// user-interface object covers it and the tap hits a collider; none otherwise.
std::optional<TapTarget> SeenThrough(const Engine::Camera& camera, const Engine::Vector3& at)
{
    const Engine::Vector3 screen = camera.WorldToScreenPoint(at);
    const Engine::Vector2 point(screen.x, screen.y);
    if (screen.z <= camera.nearClipPlane || point.x < 0 || point.y < 0 ||
        point.x >= static_cast<float>(Engine::Screen::width()) ||
        point.y >= static_cast<float>(Engine::Screen::height()) || Covered(point)) {
        return std::nullopt;
    }
    const Engine::GameObject* under = UnderTap(camera, point);
    if (under == nullptr) return std::nullopt;
    return TapTarget{point, under};
}

bool Matches(const TapButton& step, const std::string& label)
{
    if (!step.pattern) return label == step.label;
    return std::regex_match(label, std::regex(step.label));
}

// Return where the player sees the card of the hand it would give next: the lowest on the screen.
std::optional<Engine::Vector2> HandCard(const PlayTrade& trade)
{
    // The hand is the row at the bottom of the screen; cards played before lie higher, on the table.
    const std::vector<Engine::Vector2> cards = FindVisibleObjects(trade.handCard);
    const auto lowest =
        std::min_element(cards.begin(), cards.end(), [](Engine::Vector2 a, Engine::Vector2 b) { return a.y < b.y; });
    if (lowest == cards.end()) return std::nullopt;
    return *lowest;
}

// A button a player could press now: its label ("" without one) and its centre; a button with no text below it
// shows a picture.
struct SeenButton {
    VisibleButton button;
    bool labelled = true;
};

// Return the buttons a player could press now: active and interactable, whose centre is the topmost user-interface
// object hit there.
std::vector<SeenButton> SeenButtons()
{
    std::vector<SeenButton> seen;
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (events == nullptr) return seen;
    std::vector<Engine::RaycastResult> hits;
    for (Engine::Button* button : Engine::FindObjectsOfType<Engine::Button>()) {
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        const auto* rect = dynamic_cast<const Engine::RectTransform*>(&button->transform());
        if (rect == nullptr) continue;
        const Engine::Vector2 centre = ScreenCentre(*rect);
        Engine::PointerEventData probe;
        probe.position = centre;
        events->RaycastAll(probe, hits);
        if (hits.empty() || !hits.front().gameObject || !Hits(*hits.front().gameObject, *button)) continue;
        const Engine::Text* label = button->gameObject().GetComponentInChildren<Engine::Text>();
        seen.push_back({{label != nullptr ? label->VisibleText() : std::string(), centre}, label != nullptr});
    }
    return seen;
}

}  // namespace

std::vector<VisibleButton> VisibleButtons()
{
    std::vector<VisibleButton> visible;
    for (SeenButton& seen : SeenButtons()) {
        if (seen.labelled) visible.push_back(std::move(seen.button));
    }
    return visible;
}

std::vector<Engine::Vector2> VisiblePictureButtons()
{
    std::vector<Engine::Vector2> pictures;
    for (const SeenButton& seen : SeenButtons()) {
        if (!seen.labelled) pictures.push_back(seen.button.centre);
    }
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](Engine::Vector2 a, Engine::Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return pictures;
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
    const std::vector<Engine::Vector2> seen = FindVisibleObjects(name);
    if (seen.empty()) return std::nullopt;
    return seen.front();
}

std::vector<Engine::Vector2> FindVisibleObjects(const std::string& name)
{
    std::vector<Engine::Vector2> seen;
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return seen;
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
        const std::optional<TapTarget> target = SeenThrough(*camera, bounds.center);
        if (target && target->under->transform().IsChildOf(object->transform())) seen.push_back(target->point);
    }
    return seen;
}

std::optional<Engine::Vector2> FindVisibleLabel(const std::string& text)
{
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return std::nullopt;
    for (const Engine::Text* label : Engine::FindObjectsOfType<Engine::Text>()) {
        if (!label->isActiveAndEnabled() || label->VisibleText() != text) continue;
        const Engine::Canvas* canvas = label->gameObject().GetComponentInParent<Engine::Canvas>();
        if (canvas == nullptr || canvas->renderMode != Engine::RenderMode::WorldSpace) continue;
        const auto* rect = dynamic_cast<const Engine::RectTransform*>(&label->transform());
        if (rect == nullptr) continue;
        Engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const std::optional<TapTarget> seen = SeenThrough(*camera, (corners[0] + corners[2]) * 0.5f);
        if (seen && label->transform().IsChildOf(seen->under->transform())) return seen->point;
    }
    return std::nullopt;
}

bool TextShown(const std::string& text)
{
    for (const Engine::Text* shown : Engine::FindObjectsOfType<Engine::Text>()) {
        if (!shown->isActiveAndEnabled() || shown->VisibleText() != text) continue;
        const Engine::Canvas* canvas = shown->gameObject().GetComponentInParent<Engine::Canvas>();
        if (canvas != nullptr && canvas->isActiveAndEnabled()) return true;
    }
    return false;
}

std::string Describe(const PlanStep& step)
{
    if (std::holds_alternative<PlayTrade>(step)) return "target at the trade table";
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
        std::vector<PlanStep> steps{TapObject{"Shelf Starter"}, TapButton{kPriceLabel, true}, TapButton{"Select"},
                                    DragObject{"FullCardPack", {0.0f, -0.35f}, 10}};
        for (int swipe = 0; swipe < kViewerSwipes; ++swipe)
            steps.emplace_back(DragObject{kViewedCard, {0.3f, 0.12f}, 8, swipe == 0 ? kFirstCardLookSeconds : 0});
        steps.insert(steps.end(), {TapButton{"Continue"}, PlayTrade{}, TapButton{"Collect"}});
        return steps;
    }();
    return plan;
}

const std::vector<std::string>& Autoplay::Notices()
{
    // The consent popup's accept button (its English label), the decline of the VIP card offer, which covers the
    // shop every few visits, the daily reward's collect and its won card's dismissal, which cover it once a day, the
    // fortune wheel: the overlay's button that opens it once a free spin is due, the wheel's free spin, the claim of
    // what it landed on, and the video for an extra spin that the wheel offers after the free one when a video is
    // ready (its claim closes the wheel); and the close of a full-screen ad, which shows only once its countdown is
    // over: the player watches every mediated ad to the end (so a rewarded video pays) and never presses its skip, and
    // closes a house ad's page (a rewarded page offers it once its countdown has run). Both closes read the same.
    static const std::vector<std::string> notices{"Accept & Continue",
                                                  "No thanks",
                                                  "COLLECT",
                                                  "Keep it",
                                                  "SPIN!",
                                                  "CLAIM",
                                                  "WATCH & SPIN",
                                                  Device::DesktopMediationSdk::kCloseLabel,
                                                  std::string(Device::Android::DesktopWebViewAds::kCloseLabel)};
    return notices;
}

Autoplay::Autoplay(int rounds, Tap tap, Finger finger)
    : Autoplay(rounds, RoundPlan(), std::move(tap), std::move(finger), ShoppingTrip{})
{
}

Autoplay::Autoplay(int rounds, std::vector<PlanStep> plan, Tap tap, Finger finger, std::optional<ShoppingTrip> trip)
    : rounds(rounds), plan(std::move(plan)), tap(std::move(tap)), finger(std::move(finger))
{
    if (trip) this->trip = Trip{std::move(*trip), TripPhase::Open, 0, std::nullopt};
}

void Autoplay::Step(double realSeconds)
{
    if (isStuck || plan.empty()) return;
    if (dragging) {  // a finger on the screen finishes its drag before the player looks for anything else
        const bool endsStep = dragging->endsStep;
        if (MoveFinger() && endsStep) Advance();
        return;
    }
    if (!waitingSince) waitingSince = realSeconds;
    const std::vector<VisibleButton> visible = VisibleButtons();
    // Also after the last round: a notice that comes up late (a house ad's page) is still closed.
    for (const std::string& notice : Notices()) {
        for (const VisibleButton& button : visible) {
            if (button.label != notice) continue;
            if (TapWhenSeen(button.centre, realSeconds)) waitingSince = realSeconds;  // the wait starts again behind it
            return;
        }
    }
    if (Done()) return;
    if (roundsPlayed >= rounds) {
        Shop(visible, realSeconds);
        return;
    }
    const PlanStep& wanted = plan[next];
    if (const auto* trade = std::get_if<PlayTrade>(&wanted)) {
        Trade(*trade, realSeconds);
        return;
    }
    const std::optional<Engine::Vector2> target = Find(wanted, visible);
    if (!target) {
        NotInSight(wanted, realSeconds);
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
        if (roundsPlayed >= rounds) {  // the closing visit, if any, comes next
            waitingSince = realSeconds;
            return;
        }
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

std::optional<Engine::Vector2> Autoplay::Find(const PlanStep& step, const std::vector<VisibleButton>& visible)
{
    if (const auto* button = std::get_if<TapButton>(&step)) {
        const auto seen = std::find_if(visible.begin(), visible.end(), [button](const VisibleButton& candidate) {
            return Matches(*button, candidate.label);
        });
        if (seen == visible.end()) return std::nullopt;
        return seen->centre;
    }
    if (const auto* drag = std::get_if<DragObject>(&step)) return FindVisibleObject(drag->name);
    if (const auto* object = std::get_if<TapObject>(&step)) return FindVisibleObject(object->name);
    return std::nullopt;
}

void Autoplay::Shop(const std::vector<VisibleButton>& visible, double realSeconds)
{
    Trip& visit = *trip;
    switch (visit.phase) {
        case TripPhase::Open:
            if (TapWhenShown(TapButton{visit.shop.open}, visible, realSeconds)) TripTo(TripPhase::Look);
            return;
        case TripPhase::Look: {
            const std::vector<Engine::Vector2> pictures = VisiblePictureButtons();
            if (pictures.empty()) {  // the shop is still on its way in
                NotInSight("picture button", realSeconds);
                return;
            }
            if (visit.picture >= pictures.size()) {  // nothing it can pay for
                TripTo(TripPhase::Close);
                return;
            }
            if (!TapWhenSeen(pictures[visit.picture], realSeconds)) return;
            ++visit.picture;
            visit.lookedAt = realSeconds;
            TripTo(TripPhase::Offer);
            return;
        }
        case TripPhase::Offer: {
            const TapButton price{visit.shop.buy, true};
            const std::optional<Engine::Vector2> offer = Find(price, visible);
            if (!offer) {
                // The choice shows its buttons at the click; a price it cannot pay is not pressable.
                seenSince.reset();
                if (realSeconds - *visit.lookedAt >= 2 * kReactionSeconds) TripTo(TripPhase::Look);
                return;
            }
            if (!TapWhenSeen(*offer, realSeconds)) return;
            const auto label = std::find_if(visible.begin(), visible.end(),
                                            [&price](const VisibleButton& seen) { return Matches(price, seen.label); });
            Engine::Debug::Log("Autoplay: bought for " + label->label);
            TripTo(TripPhase::Confirm);
            return;
        }
        case TripPhase::Confirm:
            if (TapWhenShown(TapButton{visit.shop.confirm}, visible, realSeconds)) TripTo(TripPhase::Close);
            return;
        case TripPhase::Close:
            if (TapWhenShown(TapButton{visit.shop.close}, visible, realSeconds)) TripTo(TripPhase::Back);
            return;
        case TripPhase::Back:
            // Done once the player has taken in the first step's target again, as after a round.
            if (!Find(plan.front(), visible)) {
                NotInSight(plan.front(), realSeconds);
                return;
            }
            if (Reacted(realSeconds)) visit.phase = TripPhase::Over;
            return;
        case TripPhase::Over:
            return;
    }
}

bool Autoplay::TapWhenShown(const TapButton& step, const std::vector<VisibleButton>& visible, double realSeconds)
{
    const std::optional<Engine::Vector2> target = Find(step, visible);
    if (!target) {
        NotInSight(step, realSeconds);
        return false;
    }
    return TapWhenSeen(*target, realSeconds);
}

void Autoplay::TripTo(TripPhase phase)
{
    trip->phase = phase;
    waitingSince.reset();
    seenSince.reset();
}

void Autoplay::Trade(const PlayTrade& trade, double realSeconds)
{
    if (FindVisibleButton(trade.done)) {
        tradeMoves = 0;
        tradePrompted = false;
        movedAt.reset();
        Advance();
        return;
    }
    if (movedAt && realSeconds - *movedAt < trade.thinkSeconds) return;  // the dealer reacts
    enum class Move { Wait, Drag, Request, Accept, Skip };
    Move move = Move::Wait;
    const bool prompted =
        TextShown(kAddCardPrompt) || TextShown(kRequestPrompt) || TextShown(kAcceptPrompt) || TextShown(kIntroPrompt);
    tradePrompted = tradePrompted || prompted;
    if (TextShown(kAddCardPrompt)) {
        move = Move::Drag;
    } else if (TextShown(kRequestPrompt)) {
        move = Move::Request;
    } else if (TextShown(kAcceptPrompt)) {
        move = Move::Accept;
    } else if (!tradePrompted && tradeMoves >= trade.patienceMoves) {
        move = Move::Skip;
    } else if (!tradePrompted) {
        // Give a card, then accept; the dealer that did not take the offer gets the next card.
        move = tradeMoves % 2 == 0 && HandCard(trade) ? Move::Drag : Move::Accept;
    }
    std::optional<Engine::Vector2> target;
    if (move == Move::Drag) {
        target = HandCard(trade);
    } else if (move == Move::Skip) {
        if (const std::optional<VisibleButton> skip = FindVisibleButton(trade.skip)) target = skip->centre;
    } else if (move != Move::Wait) {
        target = FindVisibleLabel(move == Move::Request ? kRequestLabel : kAcceptLabel);
    }
    if (!target) {
        NotInSight(trade, realSeconds);
        return;
    }
    if (move == Move::Drag) {
        if (!PressWhenSeen(DragObject{trade.handCard, {0, trade.dragUp}, kTradeDragFrames}, *target, realSeconds))
            return;
        if (dragging) dragging->endsStep = false;
    } else if (!TapWhenSeen(*target, realSeconds)) {
        return;
    }
    tappedThisRound = true;
    movedAt = realSeconds;
    waitingSince = realSeconds;
    if (!tradePrompted) ++tradeMoves;
}

void Autoplay::NotInSight(const PlanStep& step, double realSeconds)
{
    NotInSight(Describe(step), realSeconds);
}

void Autoplay::NotInSight(const std::string& what, double realSeconds)
{
    seenSince.reset();
    if (!waitingSince) waitingSince = realSeconds;
    if (realSeconds - *waitingSince <= kPatienceSeconds) return;
    Engine::Debug::LogError("Autoplay: no " + what + " came on screen in " +
                            std::to_string(static_cast<int>(kPatienceSeconds)) + " s; the player gives up");
    isStuck = true;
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
