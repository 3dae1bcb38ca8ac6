/*
 * Finds where a carried object belongs in a new scene and flies it there. The lookup takes a plain
 * name before a path; the flight then blends from a pose saved at its start to the target's pose,
 * read afresh at each step. References are resolved again after every wait, and each way out of
 * the loop leads to the same closing steps.
 */
#include "game/foundation/minigames/TransitionFlight.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game {

namespace {

// A lookup by path matches no empty segment.
bool HasEmptySegment(std::string_view path)
{
    return path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos;
}

}  // namespace

Engine::GameObject* FindTransitionTarget(std::string_view targetObject, const Engine::GameObject& carried,
                                         const std::vector<Engine::GameObject*>& sceneObjects)
{
    std::string_view target = targetObject;
    const std::size_t slash = target.find('/');
    // "Hall/Table/Cup" becomes "Table/Cup", while "/Cup" has its slash at 0 and stays whole.
    if (slash != std::string_view::npos && slash > 0) target = target.substr(slash + 1);
    for (Engine::GameObject* object : sceneObjects) {
        if (object != nullptr && object != &carried && object->name == target) return object;
    }
    // Checked after the name pass, so an object whose whole name equals such a text can still
    // match.
    if (HasEmptySegment(target)) return nullptr;
    for (Engine::GameObject* object : sceneObjects) {
        if (object == nullptr) continue;
        Engine::Transform* found = object->transform().Find(target);
        if (found != nullptr && &found->gameObject() != &carried) return &found->gameObject();
    }
    return nullptr;
}

Engine::Routine FlyToTarget(Engine::Ref<Engine::GameObject> carried, Engine::Ref<Engine::GameObject> target,
                            float timeSeconds, float delaySeconds, std::function<void()> landed)
{
    Engine::GameObject* object = carried.Get();
    Engine::GameObject* counterpart = target.Get();
    bool arrived = false;
    if (object != nullptr && counterpart != nullptr) {
        object->SetActive(true);
        counterpart->SetActive(false);
        // The pose is copied before the delay, so moving the carried object during the wait does
        // not change where the blend starts.
        const Engine::Transform& start = object->transform();
        const Engine::Vector3 startPosition = start.position();
        const Engine::Quaternion startRotation = start.rotation();
        const Engine::Vector3 startScale = start.localScale();
        if (delaySeconds > 0) co_await Engine::WaitForSecondsRealtime{delaySeconds};
        float progress = 0;
        std::int64_t steppedFrame = -1;
        while (true) {
            // Either object may have been destroyed during a wait; leaving here keeps `arrived`
            // false.
            object = carried.Get();
            counterpart = target.Get();
            if (object == nullptr || counterpart == nullptr) break;
            // One step per frame: started inside a frame, the first frame end is still that frame's.
            if (Engine::Time::frameCount() != steppedFrame) {
                steppedFrame = Engine::Time::frameCount();
                // With 0.5 seconds of flight and frames of 0.125, each step adds 0.25 and the
                // fourth reaches 1; the clamp stops a long frame from overshooting the target.
                progress = timeSeconds > 0 ? std::clamp(progress + Engine::Time::deltaTimeF() / timeSeconds, 0.0f, 1.0f)
                                           : 1.0f;
                Engine::Transform& moving = object->transform();
                const Engine::Transform& goal = counterpart->transform();
                moving.SetPosition(Engine::Vector3::Lerp(startPosition, goal.position(), progress));
                moving.SetRotation(Engine::Quaternion::Slerp(startRotation, goal.rotation(), progress));
                moving.SetLocalScale(Engine::Vector3::Lerp(startScale, goal.lossyScale(), progress));
            }
            // Waiting before the test leaves the final pose in place until the frame's end, and
            // only then are the objects swapped.
            co_await Engine::EndOfFrame{};
            if (progress >= 1.0f) {
                arrived = true;
                break;
            }
        }
    }
    object = carried.Get();
    counterpart = target.Get();
    // Needs `arrived`, so a flight cut short does not destroy a surviving carried object.
    if (arrived && object != nullptr && counterpart != nullptr) Engine::Destroy(*object);
    if (counterpart != nullptr) counterpart->SetActive(true);
    if (landed) landed();
}

}  // namespace Game
