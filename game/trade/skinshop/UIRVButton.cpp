/*
 * Keeps a button unpressable while no rewarded video is available. CheckRV disables it and starts
 * Poll, which calls LoopRefresh until a video is ready. The polling handle is shared by all of
 * them: it both tells whether a poll runs and stops it.
 */
#include "game/trade/skinshop/UIRVButton.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/foundation/ads/AdManager.h"

namespace Game {

void UIRVButton::SetStateButton(bool interactable, bool checkRV)
{
    if (Engine::Button* target = button.Get()) target->interactable = interactable;
    if (interactable && checkRV) {
        CheckRV();
        return;
    }
    StopPoll();
}

void UIRVButton::CheckRV()
{
    Engine::Debug::Log("SetStateButton " + LogTail());
    Engine::Button* target = button.Get();
    if (target == nullptr || !target->interactable || RVIsAvailable()) return;
    // Stopping first keeps at most one poll running per button.
    StopPoll();
    target->interactable = false;
    if (!isActiveAndEnabled()) return;  // a disabled button polls nothing; the next state set checks again
    polling = StartRoutine(Poll(Engine::Ref<UIRVButton>(*this)));
}

void UIRVButton::LoopRefresh()
{
    Engine::Debug::Log("Looping Refresh RV Button " + LogTail());
    if (!RVIsAvailable()) return;
    if (Engine::Button* target = button.Get()) target->interactable = true;
    StopPoll();
}

bool UIRVButton::RVIsAvailable()
{
    return Drosk::Ads::AdManager::IsRewardedAvailable(rewardedVariant, "");
}

bool UIRVButton::IsPolling() const
{
    return polling.IsRunning();
}

void UIRVButton::Awake()
{
    button = gameObject().GetComponentInChildren<Engine::Button>(true);
}

void UIRVButton::OnDisable()
{
    StopPoll();
}

Engine::Routine UIRVButton::Poll(Engine::Ref<UIRVButton> self)
{
    co_await Engine::WaitForSecondsRealtime{kFirstPollSeconds};
    // The reference is resolved again after every wait, so the loop ends if the button was
    // destroyed meanwhile.
    while (UIRVButton* owner = self.Get()) {
        owner->LoopRefresh();
        // LoopRefresh may just have stopped this poll; leaving here avoids another wait.
        if (!owner->IsPolling()) co_return;
        co_await Engine::WaitForSecondsRealtime{kPollSeconds};
    }
}

void UIRVButton::StopPoll()
{
    StopRoutine(polling);
    // Clears the handle so that it no longer refers to the stopped routine.
    polling = {};
}

std::string UIRVButton::LogTail() const
{
    return "\"" + gameObject().name + "\" For Type: " + rewardedVariant.type;
}

}  // namespace Game
