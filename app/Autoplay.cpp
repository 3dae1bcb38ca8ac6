#include "app/Autoplay.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace App {

namespace {

// Return whether `hit` is `button`'s object or lies below it (its label, its icon).
bool Hits(const Engine::GameObject& hit, const Engine::Button& button)
{
    return hit.transform().IsChildOf(button.transform());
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

const std::vector<std::string>& Autoplay::RoundPlan()
{
    // The shop's four stages, then the trade table's collect, which leads back to the shop.
    static const std::vector<std::string> plan{"Buy pack", "Pick booster", "Open pack", "Continue", "Collect"};
    return plan;
}

const std::vector<std::string>& Autoplay::Notices()
{
    // The consent popup's accept button (its English label).
    static const std::vector<std::string> notices{"Accept & Continue"};
    return notices;
}

Autoplay::Autoplay(int rounds, Tap tap) : rounds(rounds), tap(std::move(tap)) {}

void Autoplay::Step(double realSeconds)
{
    if (Done() || isStuck) return;
    const std::string& wanted = RoundPlan()[next];
    if (!waitingSince) waitingSince = realSeconds;
    const std::vector<VisibleButton> visible = VisibleButtons();
    for (const std::string& notice : Notices()) {
        for (const VisibleButton& button : visible) {
            if (button.label != notice) continue;
            if (TapWhenSeen(button, realSeconds)) waitingSince = realSeconds;  // the wait starts again behind it
            return;
        }
    }
    const auto button = std::find_if(visible.begin(), visible.end(),
                                     [&wanted](const VisibleButton& candidate) { return candidate.label == wanted; });
    if (button == visible.end()) {
        seenSince.reset();
        if (realSeconds - *waitingSince > kPatienceSeconds) {
            Engine::Debug::LogError("Autoplay: no button \"" + wanted + "\" came on screen in " +
                                    std::to_string(static_cast<int>(kPatienceSeconds)) + " s; the player gives up");
            isStuck = true;
        }
        return;
    }
    if (next == 0 && tappedThisRound) {
        // The shop is back after the trade: the round is over.
        ++roundsPlayed;
        tappedThisRound = false;
        Engine::Debug::Log("Autoplay: round " + std::to_string(roundsPlayed) + " played");
        if (Done()) return;
    }
    if (!TapWhenSeen(*button, realSeconds)) return;
    tappedThisRound = true;
    next = (next + 1) % RoundPlan().size();
    waitingSince.reset();
}

bool Autoplay::TapWhenSeen(const VisibleButton& button, double realSeconds)
{
    if (!seenSince) seenSince = realSeconds;
    if (realSeconds - *seenSince < kReactionSeconds) return false;
    tap(button.centre);
    seenSince.reset();
    return true;
}

}  // namespace App
