#include "game/foundation/animation/GenericAnimation.h"

#include <cmath>
#include <utility>

#include "engine/Debug.h"
#include "engine/anim/AnimationEventTable.h"

namespace Game {

void GenericAnimation::CancelCurrentAnimation()
{
    ForgetScheduledFinish();
    onAnimationHit = nullptr;  // a cancelled clip never runs its caller's actions
    onAnimationFinished = nullptr;
    if (current != nullptr) current->OnCancel();
    current = nullptr;
    currentPreset.reset();
    playing = false;
    ++clipGeneration;
    if (Engine::Animator* character = animator.Get()) character->speed = 1;
}

void GenericAnimation::CancelAnimation()
{
    CancelCurrentAnimation();
}

bool GenericAnimation::IsPlayingAnimation(const std::string& type) const
{
    if (type.empty()) return playing;
    return current != nullptr && current->type == type;
}

void GenericAnimation::PlayAnimation(const std::string& type, float speed, bool overrideCurrentForce,
                                     std::function<void()> completion, std::function<void()> hit)
{
    if (playing && !overrideCurrentForce) return;
    const std::shared_ptr<AnimationPreset> source = preset;  // an action below may replace `preset`
    AnimationPreset::AnimationData* data = FindOrReport(source, type);
    if (data == nullptr) return;
    if (current != nullptr) OnAnimationFinished();
    // An action of the finished clip may have started another one: this call wins, so that one is cancelled.
    if (current != nullptr || playing) CancelCurrentAnimation();

    onAnimationHit = hit;
    onAnimationFinished = completion;
    MakeCurrent(*data, source);
    if (Engine::Animator* character = animator.Get()) {
        character->speed = speed;
        character->Play(data->sequenceName, -1, 0.0f);
    }
    // The finish belongs to this very clip: a stale call (scheduled in this frame and not cancellable yet, or for a
    // clip replaced since) finds another generation and does nothing.
    const double delaySeconds = std::isfinite(data->clipLength) && data->clipLength > 0 ? data->clipLength : 0.0;
    scheduledFinish = CInvoker::InvokeDelayedCancelable(
        [self = Engine::Ref<GenericAnimation>(*this), generation = clipGeneration] {
            GenericAnimation* alive = self.Get();
            if (alive != nullptr && alive->clipGeneration == generation) alive->OnAnimationFinished();
        },
        delaySeconds, 1);
    playing = true;
    onAnimationPlay.Raise(type, speed, overrideCurrentForce, std::move(completion), std::move(hit));
}

void GenericAnimation::PlayAnimation(const std::string& type, std::function<void()> completion,
                                     std::function<void()> hit)
{
    PlayAnimation(type, 1.0f, true, std::move(completion), std::move(hit));
}

void GenericAnimation::SetAnimationTime(const std::string& type, float time)
{
    const std::shared_ptr<AnimationPreset> source = preset;
    AnimationPreset::AnimationData* data = FindOrReport(source, type);
    if (data == nullptr) return;
    // A pose replaces what plays: its props go and its scheduled finish would later end the pose.
    CancelCurrentAnimation();
    MakeCurrent(*data, source);
    if (Engine::Animator* character = animator.Get()) {
        character->speed = 0;
        character->Play(data->sequenceName, -1, time);
    }
    onAnimationSetTime.Raise(type, time);
}

void GenericAnimation::OnAnimationHit()
{
    if (std::function<void()> hit = std::exchange(onAnimationHit, nullptr)) hit();
    if (std::function<void()> hit = std::exchange(onAnimationEventHit, nullptr)) hit();
}

void GenericAnimation::OnAnimationFinished()
{
    const std::uint64_t generation = clipGeneration;
    ForgetScheduledFinish();
    OnAnimationHit();
    // A hit action that played, posed or cancelled a clip has ended this one already, with or without its actions.
    if (clipGeneration != generation) return;
    std::function<void()> completion = std::exchange(onAnimationFinished, nullptr);
    CancelAnimation();
    if (completion) completion();
    if (std::function<void()> finished = std::exchange(onAnimationEventFinished, nullptr)) finished();
}

bool GenericAnimation::OnAnimationEvent(const Engine::AnimationEvent& animationEvent)
{
    static const Engine::AnimationEventTable<GenericAnimation> table{
        {"OnAnimationHit", &GenericAnimation::OnAnimationHit},
        {"OnAnimationFinished", &GenericAnimation::OnAnimationFinished},
    };
    return table.Dispatch(*this, animationEvent);
}

void GenericAnimation::OnDestroy()
{
    ForgetScheduledFinish();
}

AnimationPreset::AnimationData* GenericAnimation::FindOrReport(const std::shared_ptr<AnimationPreset>& source,
                                                               const std::string& type)
{
    AnimationPreset::AnimationData* data = source ? source->Find(type) : nullptr;
    if (data == nullptr) {
        Engine::Debug::LogError(std::string(kUnknownType) + type + "' on '" + gameObject().name + "'.", this);
    }
    return data;
}

void GenericAnimation::MakeCurrent(AnimationPreset::AnimationData& data, std::shared_ptr<AnimationPreset> source)
{
    current = &data;
    currentPreset = std::move(source);
    ++clipGeneration;
    data.OnPlay();
}

void GenericAnimation::ForgetScheduledFinish()
{
    if (scheduledFinish) scheduledFinish->Cancel();
    scheduledFinish.reset();
}

}  // namespace Game
