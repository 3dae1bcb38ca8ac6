#include "game/foundation/launch/AppLaunchController.h"

#include <algorithm>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/foundation/motion/SimpleAnimation.h"
#include "game/foundation/studio/RemoteConfigManager.h"
#include "monetization/publisher_sdk/LxSDK.h"

namespace Game {

namespace {

// The share of the loading time after which remote configuration is asked for.
constexpr float kFetchAttemptShare = 0.2f;
// Game seconds the bar takes to run to full once remote configuration is ready.
constexpr float kFillSeconds = 1.0f;
// What a development build waits for after the time-out: for ever, in effect.
constexpr float kDevelopmentWait = 1e12f;

bool DevelopmentBuild()
{
    return Engine::Application::isDevelopmentBuild() || Engine::Application::isEditor();
}

}  // namespace

int AppLaunchController::currentSession()
{
    return Engine::PlayerPrefs::GetInt(kSessionCountKey, 0);
}

void AppLaunchController::SetCurrentSession(int value)
{
    Engine::PlayerPrefs::SetInt(kSessionCountKey, value);
}

void AppLaunchController::DebugMessage(std::string_view msg)
{
    Engine::Debug::Log(msg);
    AppLaunchController* controller = instance.Get();
    if (controller == nullptr) return;
    if (Engine::Text* log = controller->debugLog.Get()) log->text += "\n- " + std::string(msg);
}

void AppLaunchController::Awake()
{
    instance = *this;
    Lx::LxSDK::StartLxSDK();
    if (Engine::GameObject* panel = debugPanel.Get()) panel->SetActive(DevelopmentBuild());
}

void AppLaunchController::Update()
{
    if (isRemoteConfigFetched) return;
    if (Engine::Slider* bar = loadingBar.Get()) bar->SetValue(timeElapsed / maximumLoadingTime);
    timeElapsed += Engine::Time::deltaTimeF();
    if (timeElapsed / maximumLoadingTime > kFetchAttemptShare && !attemptedRemoteConfigFetch) {
        TryFetchRemoteConfigs();
        attemptedRemoteConfigFetch = true;
    }
    if (timeElapsed > maximumLoadingTime && !timedOut) {
        DebugMessage("ALC: Failed to load remote config in time, going to game");
        if (DevelopmentBuild()) {
            maximumLoadingTime = kDevelopmentWait;  // the bar drops to empty: wait for the fetch or the skip button
        } else {
            timedOut = true;
            GoToGameScene();
        }
    }
}

void AppLaunchController::TryFetchRemoteConfigs()
{
    DebugMessage("ALC: attempting to fetch remote configs");
    if (DroskRemoteConfig::RemoteConfigManager::IsRemoteConfigReady()) {
        DebugMessage("ALC: remote config ready, fetching");
        RemoteConfigFetched();
        return;
    }
    DebugMessage("ALC: remote config not ready, adding callback");
    DroskRemoteConfig::RemoteConfigManager::onRemoteConfigFetched().Connect(*this, [this] { RemoteConfigFetched(); });
}

void AppLaunchController::RemoteConfigFetched()
{
    if (gameSceneRequested) return;  // the time-out or the skip button came first: this launch is over
    DebugMessage("ALC: remote config successfully fetched");
    isRemoteConfigFetched = true;
    if (currentSession() == 0) SetCurrentSession(1);

    Engine::Ref<Engine::Slider> bar = loadingBar;
    const float start = bar ? bar->value() : 0.0f;
    // The run lives in the launch scene, so it ends with it; its callbacks check what they hold.
    SimpleAnimation::AnimateLinear(
        kFillSeconds,
        [bar, start](float t) {
            if (Engine::Slider* slider = bar.Get()) slider->SetValue(start + std::clamp(t, 0.0f, 1.0f) * (1 - start));
        },
        [self = Engine::Ref<AppLaunchController>(*this)] {
            if (AppLaunchController* controller = self.Get()) controller->GoToGameScene();
        });
}

void AppLaunchController::GoToGameScene()
{
    if (gameSceneRequested) return;
    gameSceneRequested = true;
    Engine::SceneManager::LoadSceneAsync(gameScene.scenePath, Engine::LoadSceneMode::Single);
}

void AppLaunchController::SkipToGameScene()
{
    GoToGameScene();
}

}  // namespace Game
