/*
 * Switches the single content scene that sits beside the persistent root, and keeps two flags that
 * outlive the content scenes. A switch request first passes `Accept`; `BeginSwitch` then raises
 * `switching` and starts `LoadAsyncScene`, which works across frames and lowers the mark at its
 * end. Apart from that chain, `InitLxSDK` keeps rescheduling itself until the SDK reports back.
 */
#include "game/foundation/launch/GlobalScene.h"

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "game/foundation/hooks/ILoadingOverlay.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/internal/EngineReset.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "monetization/publisher_sdk/LxSDK.h"

namespace Game {

namespace {

struct Flags {
    bool firstPlay = false;
    bool packOpenRetry = false;
};

Flags& SharedFlags()
{
    static Flags flags;
    // Ties the flags to the engine's run, so that a later run in the same process begins with both
    // false again.
    internal::ResetWithEngine(&flags, [] { flags = Flags{}; });
    return flags;
}

}  // namespace

bool GlobalScene::firstPlay()
{
    return SharedFlags().firstPlay;
}

void GlobalScene::SetFirstPlay(bool value)
{
    SharedFlags().firstPlay = value;
}

bool GlobalScene::packOpenRetry()
{
    return SharedFlags().packOpenRetry;
}

void GlobalScene::SetPackOpenRetry(bool value)
{
    SharedFlags().packOpenRetry = value;
}

void GlobalScene::Awake()
{
    instance = *this;
    SetFirstPlay(true);
    // `lastLoadedScene` is empty by default, so the shop is normally requested here; scene data
    // that already names the shop skips the load.
    if (lastLoadedScene != kShopScene) GoToShop();
}

void GlobalScene::Start()
{
    InitLxSDK();
}

bool GlobalScene::Accept(std::string_view request) const
{
    if (!switching) return true;
    Engine::Debug::Log(std::string(kSwitchIgnored) + std::string(request));
    return false;
}

void GlobalScene::GoToShop()
{
    if (!Accept("GoToShop")) return;
    if (ILoadingOverlay* overlay = UpwardHook<ILoadingOverlay>::Current()) overlay->ShowLoading(true);
    BeginSwitch(kShopScene);
}

void GlobalScene::GoToTrade()
{
    if (!Accept("GoToTrade")) return;
    BeginSwitch(kTradeScene);
}

void GlobalScene::BeginSwitch(const std::string& scene)
{
    // Raised before the routine starts: if the routine finished inside `StartRoutine`, raising it
    // afterwards would leave the root refusing every later switch.
    switching = true;
    // A routine that could not start (an inactive root, logged by the engine) leaves no switch under way.
    if (!StartRoutine(LoadAsyncScene(Engine::Ref<GlobalScene>(*this), scene))) switching = false;
}

Engine::Routine GlobalScene::LoadAsyncScene(Engine::Ref<GlobalScene> self, std::string scene)
{
    const std::string last = self->lastLoadedScene;
    if (!last.empty()) {
        // The engine refuses, with an error line, a scene that is not loaded: then there is nothing to wait for.
        const auto unload = Engine::SceneManager::UnloadSceneAsync(last);
        while (unload && !unload->isDone())
            co_await Engine::NextFrame{};
    }
    const auto load = Engine::SceneManager::LoadSceneAsync(scene, Engine::LoadSceneMode::Additive);
    while (load && !load->isDone())
        co_await Engine::NextFrame{};
    // The root may have been destroyed during the waits, so the reference is resolved again before
    // its members are written.
    GlobalScene* root = self.Get();
    if (root == nullptr) co_return;
    if (load) root->lastLoadedScene = scene;
    root->switching = false;
}

void GlobalScene::InitLxSDK()
{
    if (Lx::LxSDK::initializationComplete()) return;
    Lx::LxSDK::StartLxSDK();
    // The callback holds a reference, not `this`, so a destroyed root ends the poll. If the SDK
    // reports after 12 seconds, the calls at about 0, 5 and 10 start it and the one at 15 returns.
    CInvoker::InvokeDelayed(
        [self = Engine::Ref<GlobalScene>(*this)] {
            if (GlobalScene* root = self.Get()) root->InitLxSDK();
        },
        kSdkPollSeconds, "");
}

}  // namespace Game
