/*
 * Dresses a character by switching named child objects on and off, changes its face by swapping a
 * texture, and plays its emotional reactions through an animator. The part lists can be rebuilt
 * from parent transforms, but the result shows only once the style is refreshed. Each reaction
 * picks a random face, sets off an animation and stores one completion callback, which an
 * animation event later runs; crying also reveals tears over time and starts a timer for the
 * callback.
 */
#include "game/trade/characters/CasualCharacter.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationEventTable.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Random.h"
#include "engine/world/Material.h"
#include "engine/world/Renderer.h"
#include "game/foundation/utility/IListExtensions.h"

namespace Game {

namespace {

constexpr const char* kAnimationInt = "Animation";
constexpr const char* kHappyTrigger = "Happy";
constexpr const char* kSadTrigger = "Sad";
constexpr const char* kCryingTrigger = "Crying";
constexpr const char* kIdleState = "Idle";
constexpr const char* kJumpState = "Joyful Jump";
constexpr int kHappyAnimations = 2;      // "Animation" 0..1
constexpr int kSadAnimations = 13;       // "Animation" 0..12
constexpr float kIdleFade = 0.5f;        // of the current state's length
constexpr float kTearsPerSecond = 0.5f;  // of game time: revealed over 2 s

// Activates each piece whose name equals the chosen one and deactivates the others, so a name that
// matches nothing hides the whole category. Pieces whose object is gone are skipped.
void ShowNamed(const std::vector<CasualCharacter::BodyPart>& parts, const std::string& chosen)
{
    for (const CasualCharacter::BodyPart& piece : parts) {
        if (Engine::GameObject* object = piece.part.Get()) object->SetActive(piece.name == chosen);
    }
}

// Appends direct children only, without clearing the list first, so the caller must empty it to
// avoid duplicates.
void FillFrom(const Engine::Ref<Engine::Transform>& parent, std::vector<CasualCharacter::BodyPart>& parts)
{
    const Engine::Transform* holder = parent.Get();
    if (holder == nullptr) return;
    for (int i = 0; i < holder->childCount(); ++i) {
        Engine::Transform* child = holder->GetChild(i);
        if (child == nullptr) continue;
        Engine::GameObject& piece = child->gameObject();
        parts.push_back(CasualCharacter::BodyPart{piece.name, Engine::Ref<Engine::GameObject>(piece)});
    }
}

}  // namespace

void CasualCharacter::Awake()
{
    if (Engine::Animator* animator = gameObject().GetComponentInChildren<Engine::Animator>(true)) anim = *animator;
}

void CasualCharacter::RefreshStyle()
{
    ShowNamed(hair, style.hair);
    ShowNamed(hats, style.hat);
    ShowNamed(shirts, style.shirt);
    ShowNamed(pants, style.pants);
    ShowNamed(shoes, style.shoes);
    ShowNamed(outfits, style.outfit);
}

void CasualCharacter::AutoFill()
{
    // Clearing comes before any filling, so a category whose parent is not set ends up empty
    // rather than keeping its old pieces.
    for (std::vector<BodyPart>* list : {&hair, &hats, &shirts, &pants, &shoes, &outfits})
        list->clear();
    FillFrom(hairAuto, hair);
    FillFrom(hatsAuto, hats);
    FillFrom(shirtsAuto, shirts);
    FillFrom(pantsAuto, pants);
    FillFrom(shoesAuto, shoes);
    FillFrom(outfitsAuto, outfits);
}

void CasualCharacter::SetExpresion(const std::string& id)
{
    const auto found = std::find_if(expressions.begin(), expressions.end(),
                                    [&](const Expression& expression) { return expression.name == id; });
    // An unknown name leaves the current face in place.
    if (found == expressions.end()) return;
    Engine::Renderer* plate = expressionPlate.Get();
    if (plate == nullptr) return;
    if (std::shared_ptr<Engine::Material> material = plate->material())
        material->SetTexture(kFaceTexture, found->texture);
}

void CasualCharacter::SetRandomExpression(const std::vector<std::string>& names)
{
    if (names.empty()) return;  // the lists are tuning: an emptied one shows no new face
    SetExpresion(IListExtensions::RandomItem(names));
}

void CasualCharacter::DoHappyReaction(std::function<void()> onDone)
{
    // There is a single callback slot: starting another reaction before the last one finished
    // drops the earlier callback without running it.
    callback = std::move(onDone);
    SetRandomExpression(happyExpressions);
    if (Engine::Animator* animator = anim.Get()) {
        animator->SetInteger(kAnimationInt, Engine::Random::Range(0, kHappyAnimations));
        animator->SetTrigger(kHappyTrigger);
    }
}

void CasualCharacter::DoSadReaction(bool isCrying, std::function<void()> onDone)
{
    callback = std::move(onDone);
    if (!isCrying) {
        SetRandomExpression(sadExpressions);
        if (Engine::Animator* animator = anim.Get()) {
            animator->SetInteger(kAnimationInt, Engine::Random::Range(0, kSadAnimations));
            animator->SetTrigger(kSadTrigger);
        }
        // The plain sad reaction starts no timer, so its callback waits for the animation's finish
        // event.
        return;
    }
    SetRandomExpression(cryingExpressions);
    if (Engine::Animator* animator = anim.Get()) {
        animator->SetInteger(kAnimationInt, 0);
        animator->SetTrigger(kCryingTrigger);
    }
    if (Engine::GameObject* drops = tears.Get()) drops->SetActive(true);
    StartRoutine(AnimCrying(tears, 0, 1));
    crying = true;
    // This delay counts real time while the tears advance in game time, so a changed time scale
    // shifts the two against each other.
    if (callback) StartRoutine(DelayCall(kCryingCallbackRealtimeSeconds, callback));
}

// Leaves a pending callback alone; only the face-independent state, the pose and the tears, is
// reset.
void CasualCharacter::Idle()
{
    if (Engine::Animator* animator = anim.Get()) animator->CrossFade(kIdleState, kIdleFade);
    if (Engine::GameObject* drops = tears.Get()) drops->SetActive(false);
    crying = false;
}

void CasualCharacter::HappyJump()
{
    PlayAnimation(kJumpState);
}

void CasualCharacter::PlayAnimation(const std::string& stateName)
{
    if (Engine::Animator* animator = anim.Get()) animator->Play(stateName);
}

void CasualCharacter::OnAnimationFinished()
{
    // The slot is emptied before the call, so a callback that starts a new reaction can store its
    // own without it being wiped afterwards. A repeated event then finds nothing to run.
    std::function<void()> pending = std::move(callback);
    callback = nullptr;
    if (pending) pending();
}

bool CasualCharacter::OnAnimationEvent(const Engine::AnimationEvent& animationEvent)
{
    // Built once, on the first event. The strings are the names animation events refer to, so
    // renaming a method must not change them.
    static const Engine::AnimationEventTable<CasualCharacter> table{
        {"OnAnimationFinished", &CasualCharacter::OnAnimationFinished},
        {"Idle", &CasualCharacter::Idle},
        {"HappyJump", &CasualCharacter::HappyJump},
        {"PlayAnimation", &CasualCharacter::PlayAnimation},
    };
    return table.Dispatch(*this, animationEvent);
}

Engine::Routine CasualCharacter::AnimCrying(Engine::Ref<Engine::GameObject> tears, float from, float to)
{
    Engine::GameObject* drops = tears.Get();
    Engine::Renderer* renderer = drops != nullptr ? drops->GetComponent<Engine::Renderer>() : nullptr;
    if (renderer == nullptr) co_return;
    // The material is the renderer's own copy: it stays with the tears, so holding it across frames is safe.
    const std::shared_ptr<Engine::Material> material = renderer->material();
    if (!material) co_return;
    float t = 0;
    while (t < 1) {
        co_await Engine::EndOfFrame{};
        // At 60 frames per second each frame adds about 0.0083, reaching 1 after some 120 frames.
        // The last step may overshoot, and the clamp below makes the property end exactly at the
        // final value.
        t += Engine::Time::deltaTimeF() * kTearsPerSecond;
        material->SetFloat(kClipProperty, from + std::clamp(t, 0.0f, 1.0f) * (to - from));
    }
}

// The action is taken by value so that the suspended coroutine owns it; a reference could dangle
// by the time the wait ends.
Engine::Routine CasualCharacter::DelayCall(double realtimeSeconds, std::function<void()> action)
{
    co_await Engine::WaitForSecondsRealtime{realtimeSeconds};
    if (action) action();
}

}  // namespace Game
