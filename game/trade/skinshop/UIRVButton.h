#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "game/foundation/ads/AdVariantReference.h"

namespace Game {

/// A button bound to a rewarded-video placement: while no video is ready it stays not pressable and checks again,
/// first after 0.01 s and then every 1 s of real time, until one is. The poll belongs to the button and stops when
/// its object is disabled. Main thread.
class UIRVButton : public Engine::Behaviour {
public:
    /// The seconds of real time before the first check of a poll, and between the later ones.
    static constexpr double kFirstPollSeconds = 0.01;
    static constexpr double kPollSeconds = 1;

    Drosk::Ads::AdVariantReference rewardedVariant;  ///< The placement; scene data.
    Engine::Ref<Engine::Button> button;              ///< The first button of the object or its children.

    /// Set the button's pressable state; when both flags hold, `CheckRV`, else stop any running poll.
    void SetStateButton(bool interactable, bool checkRV);
    /// Log the check; when the button is pressable and no video is available, make it not pressable and start a
    /// poll (replacing a running one).
    void CheckRV();
    /// Log the check; when a video is available, make the button pressable and stop the poll.
    void LoopRefresh();
    /// Return whether a rewarded video may be shown at `rewardedVariant` (`AdManager::IsRewardedAvailable`).
    [[nodiscard]] virtual bool RVIsAvailable();
    /// Return whether a poll is running.
    [[nodiscard]] bool IsPolling() const;

protected:
    /// Find the button.
    void Awake() override;
    /// Stop the poll.
    void OnDisable() override;

private:
    static Engine::Routine Poll(Engine::Ref<UIRVButton> self);
    void StopPoll();
    [[nodiscard]] std::string LogTail() const;

    Engine::RoutineHandle polling;
};

}  // namespace Game
