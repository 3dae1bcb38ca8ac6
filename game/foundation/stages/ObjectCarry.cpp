/*
 * Moves marked objects under a new root and flies each onto its counterpart there. `Carry` works
 * in two passes: it moves every object first, then looks up each counterpart and starts a `Fly`
 * routine on the runner. The caller's list is the shared state: markers without a counterpart
 * leave it during the second pass, the others when the `landed` callback leads to `RemoveLanded`.
 */
#include "game/foundation/stages/ObjectCarry.h"

#include <algorithm>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game {

namespace {

// Return the target path of a marker: the text after the first "/" when that is not the first character.
std::string_view TargetPath(const MiniGameObjectTransition& marker)
{
    std::string_view target = marker.targetObject;
    const std::size_t slash = target.find('/');
    // "OldRoot/Panel/Card" becomes "Panel/Card", and "Card" stays whole. "/Card" keeps its slash,
    // and its empty first segment then makes `FindPath` fail.
    if (slash != std::string_view::npos && slash > 0) target.remove_prefix(slash + 1);
    return target;
}

void SetShown(const Engine::Ref<Engine::Transform>& transform, bool shown)
{
    if (Engine::Transform* at = transform.Get()) at->gameObject().SetActive(shown);
}

}  // namespace

Engine::Transform* ObjectCarry::FindPath(const Engine::Transform& from, std::string_view path)
{
    const Engine::Transform* at = &from;
    for (;;) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (name.empty()) return nullptr;
        // The first child with the name is taken and the search never goes back: with two siblings
        // "A" of which only the second holds "B", "A/B" gives null.
        Engine::Transform* found = nullptr;
        for (int i = 0; i < at->childCount() && found == nullptr; ++i) {
            Engine::Transform* child = at->GetChild(i);
            if (child->gameObject().name == name) found = child;
        }
        if (found == nullptr || slash == std::string_view::npos) return found;
        at = found;
        path.remove_prefix(slash + 1);
    }
}

Engine::Transform* ObjectCarry::FindCounterpart(const MiniGameObjectTransition& marker,
                                                const std::vector<Engine::Transform*>& children)
{
    const Engine::Transform& carried = marker.transform();
    const std::string_view target = TargetPath(marker);
    for (Engine::Transform* child : children) {
        if (child != nullptr && child != &carried && child->gameObject().name == target) return child;
    }
    // The path starts below each child and leaves out that child's own name: "Panel/Card" finds
    // the card at "Board/Panel/Card" under the new root.
    for (Engine::Transform* child : children) {
        if (child == nullptr || child->IsChildOf(carried)) continue;
        Engine::Transform* found = FindPath(*child, target);
        if (found != nullptr && !found->IsChildOf(carried)) return found;
    }
    return nullptr;
}

void ObjectCarry::Carry(Engine::Behaviour& runner, std::vector<Engine::Ref<MiniGameObjectTransition>>& carried,
                        Engine::Transform& newRoot, std::function<void(const MiniGameObjectTransition*)> landed,
                        const Report& report)
{
    for (const Engine::Ref<MiniGameObjectTransition>& entry : carried) {
        MiniGameObjectTransition* marker = entry.Get();
        if (marker == nullptr) continue;
        marker->transform().SetParent(&newRoot, true);
        if (report.moved) report.moved(*marker);
    }
    // Gathered only after every object has been moved, so one carried object can be the
    // counterpart of another.
    std::vector<Engine::Transform*> children;
    for (int i = 0; i < newRoot.childCount(); ++i)
        children.push_back(newRoot.GetChild(i));

    // A copy: markers without a counterpart leave the list during the pass, which still visits every one.
    const std::vector<Engine::Ref<MiniGameObjectTransition>> pass = carried;
    for (const Engine::Ref<MiniGameObjectTransition>& entry : pass) {
        MiniGameObjectTransition* marker = entry.Get();
        if (marker == nullptr) continue;
        Engine::Transform* counterpart = FindCounterpart(*marker, children);
        marker->gameObject().SetActive(true);
        if (counterpart == nullptr) {
            if (report.notFound) report.notFound(*marker);
            RemoveLanded(carried, marker);
            continue;
        }
        counterpart->gameObject().SetActive(false);
        if (report.flying) report.flying(*marker, *counterpart);
        runner.StartRoutine(Fly(Engine::Ref<Engine::Transform>(marker->transform()),
                                Engine::Ref<Engine::Transform>(*counterpart), marker->transitionDelay,
                                marker->transitionTime, [landed, marker] {
                                    // After a flight cut short the marker may no longer exist, so
                                    // this pointer serves only to identify the entry: compare it,
                                    // as `RemoveLanded` does, and do not dereference it.
                                    if (landed) landed(marker);
                                }));
    }
}

void ObjectCarry::RemoveLanded(std::vector<Engine::Ref<MiniGameObjectTransition>>& carried,
                               const MiniGameObjectTransition* marker)
{
    std::erase_if(carried, [marker](const Engine::Ref<MiniGameObjectTransition>& entry) {
        return entry.Get() == nullptr || entry.Get() == marker;
    });
}

// The references and the callback are taken by value because the routine outlives the call that
// starts it. Every way out of the loop leads to `landed`, also when one of the two objects was
// missing from the start.
Engine::Routine ObjectCarry::Fly(Engine::Ref<Engine::Transform> carried, Engine::Ref<Engine::Transform> counterpart,
                                 float delaySeconds, float timeSeconds, std::function<void()> landed)
{
    if (carried && counterpart) {
        SetShown(carried, true);
        SetShown(counterpart, false);
        // The starting pose is noted before the delay, so a move of the carried object during the
        // wait does not change where the flight begins.
        const Engine::Vector3 startPosition = carried->position();
        const Engine::Quaternion startRotation = carried->rotation();
        const Engine::Vector3 startScale = carried->localScale();
        if (delaySeconds > 0) co_await Engine::WaitForSecondsRealtime{delaySeconds};

        float p = 0;
        while (carried && counterpart) {
            // A time of 0 or less would divide by zero (NaN at time scale 0): it lands at the first step.
            p = timeSeconds > 0 ? std::clamp(p + Engine::Time::deltaTimeF() / timeSeconds, 0.0f, 1.0f) : 1.0f;
            // Each step blends from the fixed start, not from the last pose, so errors do not add
            // up. With a time of 0.5 and frames of 0.1 s, p goes 0.2, 0.4 and so on: from x 0
            // toward 10 the first step gives 2, and if the counterpart then moves to 20 the next
            // gives 8.
            carried->SetPosition(Engine::Vector3::Lerp(startPosition, counterpart->position(), p));
            carried->SetRotation(Engine::Quaternion::Slerp(startRotation, counterpart->rotation(), p));
            carried->SetLocalScale(Engine::Vector3::Lerp(startScale, counterpart->lossyScale(), p));
            co_await Engine::EndOfFrame{};
            // Either object may have gone during the wait, so both are checked again. Destroying
            // one and showing the other in the same step leaves no frame boundary between the two.
            if (p >= 1 && carried && counterpart) {
                Engine::Destroy(carried->gameObject());
                SetShown(counterpart, true);
                break;
            }
        }
    }
    // The marker's entry goes after the destroy: the object itself leaves at the end of this frame.
    if (landed) landed();
}

}  // namespace Game
