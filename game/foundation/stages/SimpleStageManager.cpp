/*
 * Drives a list of shop stages, each a root object paired with a mini-game, by moving one shared
 * index. Start enters a stage directly; later changes run as a routine that gathers the marked
 * objects of the finished stage, hides the stage roots, raises the index and enters the next
 * stage. The gathered objects then move under the new root and fly to their counterparts, and the
 * routine waits until the shared list of carried objects is empty. When the index passes the last
 * stage, control goes to the trade table instead.
 */
#include "game/foundation/stages/SimpleStageManager.h"

#include <string>

#include "engine/Debug.h"
#include "game/foundation/hooks/ILoadingOverlay.h"
#include "game/foundation/hooks/IPackSelection.h"
#include "game/foundation/hooks/ITutorial.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/foundation/minigames/TransitionFlight.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/scheduler/CInvoker.h"

namespace Game {

namespace {

void ShowLoading(bool show)
{
    if (ILoadingOverlay* overlay = UpwardHook<ILoadingOverlay>::Current()) overlay->ShowLoading(show);
}

void GoToTrade()
{
    if (GlobalScene* root = GlobalScene::instance.Get()) root->GoToTrade();
}

}  // namespace

void SimpleStageManager::Awake()
{
    instance = *this;
}

void SimpleStageManager::Start()
{
    // The retry is handled before the range check, so a list with fewer than three stages sends
    // index 2 through the fallback as well. Clearing the flag makes the next load start normally.
    if (GlobalScene::packOpenRetry()) {
        currentStageIndex = kPackOpeningStage;
        if (IPackSelection* packs = UpwardHook<IPackSelection>::Current()) packs->SelectCurrentPacketAgain();
        GlobalScene::SetPackOpenRetry(false);
    }
    // An empty list fails this test even at index 0; the error is logged and the check before
    // Enter keeps it from indexing into nothing.
    if (currentStageIndex < 0 || currentStageIndex >= static_cast<int>(shopStages.size())) {
        Engine::Debug::LogError(std::string(kBadIndex) + std::to_string(currentStageIndex), this);
        currentStageIndex = 0;
    }
    ShowLoading(false);
    if (!shopStages.empty()) Enter(currentStageIndex);
}

void SimpleStageManager::Enter(int index)
{
    // The index is not checked here, so callers must pass one inside the list.
    const ShopStage& stage = shopStages[static_cast<std::size_t>(index)];
    // The root is shown first, so the stage is already active when its game starts.
    if (Engine::GameObject* root = stage.stageScene.Get()) root->SetActive(true);
    if (MiniGame* game = stage.stageManager.Get()) game->StartGame();
}

void SimpleStageManager::ProgressStage()
{
    // With four stages, indexes 0 to 3 pass and 4, left by the last change, is turned away.
    if (currentStageIndex >= static_cast<int>(shopStages.size())) {
        Engine::Debug::Log(kPastTheEnd);
        return;
    }
    StartRoutine(ProgressStageEnumerator(Engine::Ref<SimpleStageManager>(*this)));
}

void SimpleStageManager::HandOverToTrade()
{
    if (ITutorial* tutorial = UpwardHook<ITutorial>::Current(); tutorial != nullptr && !tutorial->isFTUEComplete())
        tutorial->SetIntroStage();
    if (RemoteParameterManager::GetConfig("useFakeMultiplayer").boolValue) {
        if (ILoadingOverlay* overlay = UpwardHook<ILoadingOverlay>::Current())
            overlay->ShowLoadingOpponent(kPartnerSearchSeconds);
        // The delayed call looks up the scene root when it fires, so it does not depend on this
        // manager still being alive.
        CInvoker::InvokeDelayed(GoToTrade, kFakeMultiplayerSeconds, "");
    } else {
        ShowLoading(true);
        GoToTrade();
    }
}

void SimpleStageManager::Carry(Engine::GameObject& newRoot)
{
    // The old root is already hidden, and objects left under it would stay hidden with it, so they
    // move before they are shown.
    for (const Engine::Ref<MiniGameObjectTransition>& entry : objectTransitions) {
        if (entry) entry->transform().SetParent(&newRoot.transform(), true);
    }
    // Taken after the move, so the carried objects are among them.
    std::vector<Engine::GameObject*> children;
    for (int i = 0; i < newRoot.transform().childCount(); ++i)
        children.push_back(&newRoot.transform().GetChild(i)->gameObject());
    // RemoveTransition erases from the member list, both in this loop and when a flight lands,
    // which would invalidate an iteration over that list.
    const std::vector<Engine::Ref<MiniGameObjectTransition>> carried = objectTransitions;  // entries leave meanwhile
    for (const Engine::Ref<MiniGameObjectTransition>& entry : carried) {
        if (!entry) continue;
        Engine::GameObject& object = entry->gameObject();
        Engine::GameObject* counterpart = FindTransitionTarget(entry->targetObject, object, children);
        object.SetActive(true);
        if (counterpart == nullptr) {
            RemoveTransition(entry);  // shown in place, no longer tracked
            continue;
        }
        counterpart->SetActive(false);
        // The callback holds references instead of a bare pointer, so a flight that lands after
        // the manager is gone does nothing.
        StartRoutine(FlyToTarget(object, *counterpart, entry->transitionTime, entry->transitionDelay,
                                 [self = Engine::Ref<SimpleStageManager>(*this), entry] {
                                     if (SimpleStageManager* runner = self.Get()) runner->RemoveTransition(entry);
                                 }));
    }
}

// Entries whose object no longer exists are dropped along the way, so they do not keep the list
// from becoming empty.
void SimpleStageManager::RemoveTransition(const Engine::Ref<MiniGameObjectTransition>& transition)
{
    // Flights of an earlier change remove theirs from whatever list is current.
    std::erase_if(objectTransitions,
                  [&](const Engine::Ref<MiniGameObjectTransition>& entry) { return entry == transition || !entry; });
}

Engine::Routine SimpleStageManager::ProgressStageEnumerator(Engine::Ref<SimpleStageManager> self)
{
    SimpleStageManager& runner = *self;
    std::vector<Engine::Ref<MiniGameObjectTransition>> carried;
    const ShopStage& finished = runner.shopStages[static_cast<std::size_t>(runner.currentStageIndex)];
    // The markers must be gathered before the roots are hidden, because the false argument leaves
    // out inactive objects.
    if (Engine::GameObject* root = finished.stageScene.Get()) {
        for (MiniGameObjectTransition* marker : root->GetComponentsInChildren<MiniGameObjectTransition>(false))
            carried.emplace_back(*marker);
    }
    runner.objectTransitions = std::move(carried);
    for (const ShopStage& stage : runner.shopStages) {
        if (Engine::GameObject* root = stage.stageScene.Get()) root->SetActive(false);
    }

    // The stage's start may already move on (a stage that is done at once): keep to the index entered here.
    const int entered = ++runner.currentStageIndex;
    // With four stages, finishing index 3 makes this 4, equal to the size, so the routine ends
    // here without starting a flight.
    if (entered >= static_cast<int>(runner.shopStages.size())) {
        runner.HandOverToTrade();
        co_return;
    }
    runner.Enter(entered);

    Engine::GameObject* newRoot = runner.shopStages[static_cast<std::size_t>(entered)].stageScene.Get();
    if (newRoot == nullptr) {
        runner.objectTransitions.clear();  // nowhere to carry them: they stay where they are
    } else {
        runner.Carry(*newRoot);
    }
    // Every flight removes its object as it lands.
    co_await Engine::WaitUntil{[self] { return !self || self->objectTransitions.empty(); }};
}

}  // namespace Game
