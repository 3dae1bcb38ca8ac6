/*
 * Blends a card from the pose it had at the call toward a landing pose that is read anew from the
 * target each frame, so a target that moves is followed. `Animate` only records the move, and the
 * later `Update` calls carry it out. Reaching progress 1 and settling happen in two separate
 * frames.
 */
#include "game/trade/table/AnimateCard.h"

#include <algorithm>
#include <utility>

#include "engine/Time.h"

namespace Game {

void AnimateCard::Animate(Engine::Transform& toPosition, float time, std::function<void()> callback)
{
    target = toPosition;
    startPosition = transform().position();
    startRotation = transform().rotation();
    seconds = time;
    progress = 0;
    moving = true;
    done = std::move(callback);
}

void AnimateCard::Update()
{
    if (!moving) return;
    Engine::Transform* to = target.Get();
    if (to == nullptr) {
        moving = false;
        done = nullptr;
        return;
    }
    const Engine::Vector3 landing = to->position() + to->forward() * kLift;
    if (progress >= 1) {
        // The step after the last blend settles the card and hands it to the target.
        moving = false;
        transform().SetPosition(landing);
        transform().SetRotation(to->rotation());
        transform().SetParent(to, true);
        // `done` is emptied and `moving` cleared before the call, so a callback may start another
        // `Animate` whose own callback then survives.
        if (std::function<void()> callback = std::exchange(done, nullptr)) callback();
        return;
    }
    progress = seconds > 0 ? std::min(1.0f, progress + Engine::Time::deltaTimeF() / seconds) : 1.0f;
    transform().SetPosition(Engine::Vector3::Lerp(startPosition, landing, progress));
    transform().SetRotation(Engine::Quaternion::Slerp(startRotation, to->rotation(), progress));
}

}  // namespace Game
