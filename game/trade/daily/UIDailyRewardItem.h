#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/trade/daily/DailyReward.h"

namespace Game {

/// One day's tile on the daily-reward screen, in one of four looks: past, current, future, and the final day's
/// future look. The current day's tile takes a click until the day is collected.
class UIDailyRewardItem final : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    /// One look of the tile.
    struct StateData {
        Engine::Ref<Engine::GameObject> baseObject;
        Engine::Ref<Engine::Image> icon;
        Engine::Ref<Engine::Text> day;
    };

    StateData pastDay;
    StateData currentDay;
    StateData futureDay;
    StateData finalFutureDay;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> rewardDesc;
    Engine::Ref<Engine::Animator> anim;  ///< Found at creation; not driven by the game.
    DailyReward item;                    ///< The day shown.

    /// Show `reward` in its look; the click (a heavy impact, then `CollectReward`) only on the uncollected current
    /// day.
    void Populate(const DailyReward& reward);
    /// Animation events: impacts through the haptics package.
    void LightHaptic();
    void MediumHaptic();
    void HeavyHaptic();
    /// Animation event: `CollectReward`, then a medium impact.
    void OnAnimationComplete();

    /// Take the animation events named after the four methods above.
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;

protected:
    void Awake() override;
};

/// A tile of a completed day (nothing in the game uses it): "Day " + day and the reward's icon, except for a skin
/// claimed once.
class UIDailyRewardCompleteItem final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> baseObject;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> day;

    void Populate(const DailyReward& reward);
};

}  // namespace Game
