#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/IAnimationEventReceiver.h"

namespace Engine {
class Animator;
class GameObject;
class Renderer;
class Texture;
class Transform;
}  // namespace Engine

namespace Game {

/// A dressable character, such as the shop queue's customers: one piece shown per body-part slot by its style, a
/// facial expression on its face plate, and happy, sad and crying reactions with an optional completion callback.
///
/// A reaction keeps its callback until the animation's end event (`OnAnimationFinished`) runs it once. A crying
/// reaction also shows the tears, whose material's "_Clip" runs from 0 to 1 over 2 seconds of game time, and stays
/// crying until `Idle`. Its animator takes the int "Animation", the triggers "Happy", "Sad" and "Crying", and the
/// states "Idle" and "Joyful Jump". Animation events on its own object may call "OnAnimationFinished", "Idle",
/// "HappyJump" and "PlayAnimation" (with the state's name). Main thread.
class CasualCharacter final : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    /// One piece of clothing or hair of a slot.
    struct BodyPart {
        std::string name;
        Engine::Ref<Engine::GameObject> part;
    };

    /// The piece chosen for each slot, by name; a slot whose name matches no piece shows none.
    struct Style {
        std::string hair;
        std::string hat;
        std::string shirt;
        std::string pants;
        std::string shoes;
        std::string outfit;
    };

    /// A facial expression: the face texture shown for its name.
    struct Expression {
        std::string name;
        std::shared_ptr<Engine::Texture> texture;
    };

    /// The face plate's texture property.
    static constexpr const char* kFaceTexture = "_MainTex";
    /// The tears material's float that reveals them.
    static constexpr const char* kClipProperty = "_Clip";
    /// Real seconds after which a crying reaction runs its callback a first time.
    static constexpr double kCryingCallbackRealtimeSeconds = 2;

    Engine::Ref<Engine::Animator> anim;  ///< Its animator, found when it is created.
    /// Parents whose direct children are the pieces of each slot, for `AutoFill`.
    Engine::Ref<Engine::Transform> hairAuto;
    Engine::Ref<Engine::Transform> hatsAuto;
    Engine::Ref<Engine::Transform> shirtsAuto;
    Engine::Ref<Engine::Transform> pantsAuto;
    Engine::Ref<Engine::Transform> shoesAuto;
    Engine::Ref<Engine::Transform> outfitsAuto;
    std::vector<BodyPart> hair;
    std::vector<BodyPart> hats;
    std::vector<BodyPart> shirts;
    std::vector<BodyPart> pants;
    std::vector<BodyPart> shoes;
    std::vector<BodyPart> outfits;
    Style style;
    std::vector<Expression> expressions;
    Engine::Ref<Engine::Renderer> expressionPlate;  ///< The face plate; none: expressions change nothing.
    Engine::Ref<Engine::GameObject> tears;          ///< The tears, with a renderer whose material has "_Clip".
    std::function<void()> callback;                 ///< The pending completion action.
    std::vector<std::string> sadExpressions{"angry1", "angry2", "angry3", "shock1", "shock2"};
    std::vector<std::string> cryingExpressions{"cry1", "cry2", "cry3"};
    std::vector<std::string> happyExpressions{"laugh1", "laugh2"};

    /// Return whether it cries (from a crying reaction until `Idle`).
    [[nodiscard]] bool isCrying() const { return crying; }

    /// Show in each slot exactly the pieces named by the style.
    void RefreshStyle();
    /// Refill the six lists from the direct children of the slot parents that are set, named after them.
    void AutoFill();
    /// Put the face texture of the first expression named `id` on the face plate; an unknown id changes nothing.
    void SetExpresion(const std::string& id);
    /// Laugh: a happy expression, one of two animations, trigger "Happy"; `onDone` runs at the end event.
    void DoHappyReaction(std::function<void()> onDone = {});
    /// Be sad, or cry. Sad: an angry or shocked expression, one of 13 animations, trigger "Sad". Crying: a crying
    /// expression, animation 0, trigger "Crying", the tears shown and revealed, crying until `Idle`. `onDone` runs at
    /// the end event; when crying it also runs after 2 s of real time, so it runs twice, as the designers chose:
    /// the end event of a long crying loop may never come.
    void DoSadReaction(bool isCrying, std::function<void()> onDone = {});
    /// Cross-fade to "Idle" over half the state, hide the tears and stop crying.
    void Idle();
    /// Play "Joyful Jump".
    void HappyJump();
    /// Play the state `stateName`.
    void PlayAnimation(const std::string& stateName);
    /// The animation's end event: run the pending callback once and forget it.
    void OnAnimationFinished();

    /// Run the animation event's method (see above); false for another name.
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;

protected:
    /// Find the animator.
    void Awake() override;

private:
    static Engine::Routine AnimCrying(Engine::Ref<Engine::GameObject> tears, float from, float to);
    static Engine::Routine DelayCall(double realtimeSeconds, std::function<void()> action);
    void SetRandomExpression(const std::vector<std::string>& names);

    bool crying = false;
};

}  // namespace Game
