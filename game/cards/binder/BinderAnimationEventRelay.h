#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/anim/IAnimationEventReceiver.h"

namespace Game {

/// Passes the animation events "OnEvent1" to "OnEvent6" of the animator on its object to scene-bound handlers: the
/// page turns' ends reach the binder this way. Main thread.
class BinderAnimationEventRelay final : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    Engine::Event<> relayEvent1;
    Engine::Event<> relayEvent2;
    Engine::Event<> relayEvent3;
    Engine::Event<> relayEvent4;
    Engine::Event<> relayEvent5;
    Engine::Event<> relayEvent6;

    /// Raise the matching event.
    void OnEvent1() { relayEvent1.Raise(); }
    void OnEvent2() { relayEvent2.Raise(); }
    void OnEvent3() { relayEvent3.Raise(); }
    void OnEvent4() { relayEvent4.Raise(); }
    void OnEvent5() { relayEvent5.Raise(); }
    void OnEvent6() { relayEvent6.Raise(); }

    /// Take "OnEvent1" to "OnEvent6".
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;
};

}  // namespace Game
