#pragma once

#include <string_view>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/launch/SceneReference.h"

namespace Game {

// The launch screen
// =================
//
// `AppLaunchController` holds the launch scene: when its object is created it starts the publisher SDK, and while
// it waits its bar follows the game time spent loading against `maximumLoadingTime`. Once a fifth of that time has
// passed it asks the remote-configuration front once whether remote configuration is ready (and waits for its
// fetched event if not). Ready: the first launch is counted in "_game_sessionCount", the bar runs to full in one
// second of game time and the game scene is loaded in place of the launch scene. When the loading time runs out
// first, a release build loads the game scene at once; a development build keeps waiting (the bar drops to empty)
// for remote configuration or the debug panel's skip button.
//
// The game scene is requested once per launch: the time-out, a fetch and the skip button may all ask, and every
// later request is ignored; a fetch after the request has no effect, and the time-out line is logged once. Every
// launch line goes through `DebugMessage`, which logs it and adds it to the debug panel's log text. Main thread.

/// The launch scene's controller: SDK start, loading bar, bounded wait for remote configuration, game scene load.
class AppLaunchController final : public Engine::Behaviour {
public:
    /// The preference counting the first launch that got remote configuration in time: 0, then 1 for good.
    static constexpr std::string_view kSessionCountKey = "_game_sessionCount";

    /// The controller of the current launch scene, set when its object is created.
    static inline Engine::InstanceSlot<AppLaunchController> instance;

    Engine::Ref<Engine::Slider> loadingBar;  ///< The loading bar, 0 to 1.
    /// Seconds of game time after which the game scene loads without remote configuration.
    float maximumLoadingTime = 6.5f;
    float timeElapsed = 0;                       ///< Seconds of game time spent loading so far.
    bool isRemoteConfigFetched = false;          ///< Remote configuration was reported ready: the bar runs to full.
    Engine::Ref<Engine::GameObject> debugPanel;  ///< The launch log panel, shown only in development builds.
    Engine::Ref<Engine::Text> debugLog;          ///< The launch log lines.
    SceneReference gameScene;                    ///< The game scene, by its path.
    bool attemptedRemoteConfigFetch = false;     ///< The one fetch attempt was made.

    /// Return "_game_sessionCount" (0 by default).
    [[nodiscard]] static int currentSession();
    /// Store "_game_sessionCount".
    static void SetCurrentSession(int value);

    /// Log `msg` and, when a controller exists, append "\n- " and `msg` to its debug log text.
    static void DebugMessage(std::string_view msg);

    /// Ask once whether remote configuration is ready: go on at once when it is, else when it is fetched.
    void TryFetchRemoteConfigs();
    /// Remote configuration is ready: count the first launch, run the bar to full in one second, then load the
    /// game scene. Nothing once the game scene was requested.
    void RemoteConfigFetched();
    /// Request the game scene as a single load, replacing the launch scene; only the first call of a launch does.
    void GoToGameScene();
    /// The debug panel's skip button: `GoToGameScene` at once.
    void SkipToGameScene();

protected:
    /// Publish, start the publisher SDK, show the debug panel in development builds.
    void Awake() override;
    /// Fill the bar, ask at a fifth of the time, give up at the end of it.
    void Update() override;

private:
    bool gameSceneRequested = false;
    bool timedOut = false;
};

}  // namespace Game
