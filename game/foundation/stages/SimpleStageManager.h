#pragma once

#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/foundation/minigames/MiniGameObjectTransition.h"
#include "game/foundation/stages/MiniGame.h"

namespace Game {

// The shop scene's stage runner
// =============================
//
// "ShopGame" plays as a fixed sequence of stages (the pack shop, the booster pick, the pack opening at index 2,
// the card viewer). `SimpleStageManager` shows one stage's root object at a time and starts its `MiniGame`; a stage
// that is done calls `ProgressStage`, which hides every stage, moves to the next one and carries the marked objects
// of the finished stage into it (`FindTransitionTarget`, `FlyToTarget`). After the last stage the runner hands over to
// the trade table: with the remote parameter "useFakeMultiplayer" it shows the finding-a-partner overlay and switches 6
// seconds of real time later, else it shows the "Loading" overlay and switches at once. The index is then past the end,
// and a further `ProgressStage` (a double-pressed continue, one during the partner search) is ignored with the line
// `kPastTheEnd`.
//
// On its first frame (each time the shop scene loads) the runner enters `currentStageIndex`, or stage 2 after a
// pack-opening retry (which selects the pack again and clears the flag); an index outside the list falls back to 0
// with the error line `kBadIndex`. It then hides the loading overlay. The builder authors every stage root hidden.
// Main thread.

/// Runs the shop scene's stages in order and hands over to the trade table after the last one.
class SimpleStageManager final : public Engine::Behaviour {
public:
    /// One stage: its logic and its root object (showing or hiding it shows or hides the whole stage).
    struct ShopStage {
        Engine::Ref<MiniGame> stageManager;          ///< The stage's logic.
        Engine::Ref<Engine::GameObject> stageScene;  ///< The stage's root object.
    };

    /// The stage a pack-opening retry re-enters.
    static constexpr int kPackOpeningStage = 2;
    /// Seconds the finding-a-partner overlay searches before it names the partner.
    static constexpr float kPartnerSearchSeconds = 2;
    /// Seconds of real time between the end of the last stage and the switch, with fake multiplayer.
    static constexpr double kFakeMultiplayerSeconds = 6;
    /// Logged for a `ProgressStage` after the last stage was done.
    static constexpr std::string_view kPastTheEnd = "SimpleStageManager: the last stage is done; ProgressStage ignored";
    /// Starts the error line of a stage index outside the list; the index follows.
    static constexpr std::string_view kBadIndex = "SimpleStageManager: no stage at index ";

    /// The runner of the loaded shop scene, set when its object is created.
    static inline Engine::InstanceSlot<SimpleStageManager> instance;
    int currentStageIndex = 0;  ///< The stage on screen; the scene value at every load.
    /// The carried objects of the latest stage change; flights remove theirs as they land.
    std::vector<Engine::Ref<MiniGameObjectTransition>> objectTransitions;
    std::vector<ShopStage> shopStages;  ///< The stages in play order; set by the scene builder.

    /// Leave the current stage and enter the next (the routine "ProgressStageEnumerator"); ignored past the end.
    void ProgressStage();

protected:
    /// Publish the instance.
    void Awake() override;
    /// Enter the first stage (or stage 2 after a retry) and hide the loading overlay.
    void Start() override;

private:
    void Enter(int index);
    // Move the carried objects under `newRoot` and start their flights; drop those without a counterpart.
    void Carry(Engine::GameObject& newRoot);
    void RemoveTransition(const Engine::Ref<MiniGameObjectTransition>& transition);
    void HandOverToTrade();
    static Engine::Routine ProgressStageEnumerator(Engine::Ref<SimpleStageManager> self);
};

}  // namespace Game
