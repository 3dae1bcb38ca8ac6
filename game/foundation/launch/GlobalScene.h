#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Game {

// The persistent scene root
// =========================
//
// `GlobalScene` lives on the game scene, which stays loaded for the whole run, and keeps exactly one content scene
// loaded beside it: the pack shop "ShopGame" or the trade table "TradingGame". Every switch between them goes
// through `GoToShop` and `GoToTrade`: the switch routine unloads the content scene named `lastLoadedScene` (and waits
// until that is done), then loads the new one additively and, once it is in, names it in `lastLoadedScene`.
//
// One switch at a time: a switch is under way from the accepted request until `lastLoadedScene` is set, and a
// request meanwhile is ignored with the line `kSwitchIgnored` followed by its name, changing no overlay; otherwise a
// double collect or a late timer would unload one scene twice and leave two content scenes. The routine never hides
// the loading overlay: the shop's stage runner and the trade table do that when they start.
//
// When its object is created the root publishes itself, sets `firstPlay` and loads the shop; on its first frame it
// starts polling the publisher SDK, every 5 seconds of real time, until the SDK reports that its initialization
// began. Main thread.

/// The persistent root of the game scene: the content scene switches and the publisher SDK poll.
class GlobalScene final : public Engine::Behaviour {
public:
    static constexpr const char* kShopScene = "ShopGame";      ///< The pack shop scene.
    static constexpr const char* kTradeScene = "TradingGame";  ///< The trade table scene.
    /// Seconds of real time between two polls of the publisher SDK.
    static constexpr double kSdkPollSeconds = 5;
    /// Logged, followed by "GoToShop" or "GoToTrade", for a switch requested while another one is under way.
    static constexpr std::string_view kSwitchIgnored = "GlobalScene: a scene switch is under way; ignored: ";

    /// The scene root, set when its object is created.
    static inline Engine::InstanceSlot<GlobalScene> instance;
    /// The content scene that is fully loaded; changed only when a load has completed. Empty at first.
    std::string lastLoadedScene;

    /// Return whether the root was created in this run and the pack shop has not yet cleared the flag.
    [[nodiscard]] static bool firstPlay();
    /// Set or clear `firstPlay` (the pack shop clears it).
    static void SetFirstPlay(bool value);
    /// Return whether a pack-opening retry is pending: the card viewer sets it before `GoToShop`, and the stage
    /// runner clears it when the shop scene starts.
    [[nodiscard]] static bool packOpenRetry();
    /// Set or clear `packOpenRetry`.
    static void SetPackOpenRetry(bool value);

    /// Show the "Loading" overlay and switch to the pack shop.
    void GoToShop();
    /// Switch to the trade table; the caller has shown an overlay already.
    void GoToTrade();
    /// Return whether a switch is under way.
    [[nodiscard]] bool isSwitching() const { return switching; }
    /// Poll the publisher SDK: start it unless it reported its initialization, and poll again 5 s of real time
    /// later.
    void InitLxSDK();

protected:
    /// Publish, set `firstPlay` and load the shop.
    void Awake() override;
    /// Start the publisher SDK poll.
    void Start() override;

private:
    // Accept a switch to `scene` unless one is under way; `request` names the caller in the ignore line.
    [[nodiscard]] bool Accept(std::string_view request) const;
    void BeginSwitch(const std::string& scene);
    static Engine::Routine LoadAsyncScene(Engine::Ref<GlobalScene> self, std::string scene);

    bool switching = false;
};

}  // namespace Game
