#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/Sprite.h"
#include "engine/world/Texture.h"
#include "game/cards/database/CardDatabase.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Game {
class Card;
}

namespace FortuneWheel {

class PieceObject;

// The fortune wheel
// =================
//
// A panel over the shop with a wheel of eight pieces, each paying coins or a VIP card. The main overlay owns the
// free spin's countdown (the shared spin state, `Game::SpinState`); the wheel claims the free spin, then offers one
// extra spin for a watched video per cooldown.
//
// Layout: the panel is the parent of the controller's object; opening the panel enables the controller (coin values
// worked out, wheel built, buttons by `spinIsFree`, the shop's shelves and buttons blocked), closing it disables the
// controller (pieces destroyed at the end of the frame, the shop unblocked). A spin runs `maxLerpRotationTime`
// seconds of game time on fixed steps and always ends exactly on the piece chosen when it started; the result popup
// waits 0.1 s of game time. The pointer (`Stopper`) watches pins tagged "PinPoint" pass through its 2D trigger.
//
// Claiming the free spin stores the next free time through `SpinState::MarkFreeSpinUsed`, which also clears
// `spinIsFree`, so the panel's rebuild (on `CInvoker`, only while the panel is still open) never offers a second
// free spin. Main thread.

/// The wheel panel's controller.
class GameController final : public Engine::Behaviour {
public:
    /// What a piece pays.
    enum class RewardEnum { COINS, VIP };

    /// One piece of the wheel (scene data).
    struct PieceFeatures {
        RewardEnum rewardCategory = RewardEnum::COINS;
        Engine::Color backgroundColor{1, 1, 1, 1};
        std::shared_ptr<Engine::Sprite> backgroundSprite;
        /// Overwritten when the wheel is built with the icon of the piece's shown category.
        std::shared_ptr<Engine::Sprite> rewardIcon;
        /// Coins paid; for coin pieces worked out each time the panel opens. Exactly 1 hides the amount (VIP).
        int rewardAmount = 0;
        /// Ascending cumulative threshold 0-100 for the controlled result.
        int rewardChance = 0;
        /// The confetti's texture when the piece is claimed.
        std::shared_ptr<Engine::Texture> confetiIcon;
    };

    /// The icon shown for a category (scene data).
    struct CategoryIcons {
        RewardEnum category = RewardEnum::COINS;
        std::shared_ptr<Engine::Sprite> rewardIcon;
    };

    static constexpr int kPieceCount = 8;
    /// The rewarded-video placement of the extra spin.
    static constexpr const char* kPlacement = "RV_WHEEL_SPIN";
    /// The tag of the pins the pointer reacts to.
    static constexpr const char* kPinTag = "PinPoint";
    /// Ticks (100 ns) from a free spin to the next: 4 hours.
    static constexpr std::int64_t kCooldownTicks = 144'000'000'000;
    /// Game seconds between the end of a spin and its popup.
    static constexpr double kPopupDelaySeconds = 0.1;
    /// Entry i: the wheel rotation (degrees about the screen axis) that brings piece i under the pointer.
    static constexpr std::array<float, kPieceCount> sectorsAngles{-90, -135, -180, -225, -270, -315, -360, -45};

    /// The first controller created while it lives; cleared when that controller is destroyed.
    [[nodiscard]] static GameController* ins();
    /// Return whether the free spin of this cooldown was used (`SpinState.freeSpinComplete`).
    [[nodiscard]] static bool& freeSpinComplete();
    /// Return whether the extra spin of this cooldown was used: "spinScreen.rewardedWatched" holds 1.
    [[nodiscard]] static bool hasRewardedBeenWatched();
    /// Store "spinScreen.rewardedWatched" as 1 (true) or 0.
    static void SetRewardedWatched(bool watched);

    // Scene data.
    std::vector<PieceFeatures> PiecesOfWheel;    ///< Eight pieces, piece 0 first.
    Engine::Ref<Engine::Transform> wheelParent;  ///< The object that turns.
    Engine::Ref<PieceObject> pieceTemplate;      ///< Built from a registered template (`WheelBuilder`).
    std::vector<std::shared_ptr<Engine::Sprite>> CustomBackgrounds;  ///< One per piece.
    std::vector<CategoryIcons> categoryIcons;
    bool controlResultReward = false;  ///< Choose the result by `rewardChance` instead of uniformly.
    bool useCustomBackgrounds = false;
    Engine::Ref<Engine::GameObject> popupPanelCoins;
    Engine::Ref<Engine::GameObject> popupPanelCard;
    Engine::Ref<Engine::Animator> cardPopupAnim;     ///< "Zoom" and "Unzoom" of the classic card.
    Engine::Ref<Engine::Animator> altCardPopupAnim;  ///< The same for the alternative card look.
    Engine::Ref<Engine::Button> freeSpinButton;
    Engine::Ref<Engine::Button> rvSpinButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Image> rewardImageHeader;  ///< The piece under the pointer.
    Engine::Ref<Engine::Text> rewardTextHeader;
    Engine::Ref<Engine::Image> rewardImagePopup;
    Engine::Ref<Engine::Text> rewardTextPopup;
    Engine::Ref<Game::Card> card;
    Engine::Ref<Game::Card> alternateCard;
    Engine::Ref<Engine::ParticleSystem> confetiEffect;

    // State.
    float startAngle = 0;
    float finalAngle = 0;
    float currentLerpRotationTime = 0;
    float maxLerpRotationTime = 5;
    int rewardIndex = 0;
    int randomChange = 0;  ///< The easing: 0 ease-out, 1 or 2 smootherstep.
    int rewardMultiplier = 1;
    int selectedRewardIndex = 0;  ///< The previous controlled result.
    bool isStarted = false;
    bool firstSpin = true;
    bool rewardSelected = false;
    std::vector<Engine::Ref<PieceObject>> wheelSegments;
    Game::CardDatabase::RolledCard rolledCard;  ///< The VIP card rolled for the popup.

    /// The free-spin button: start a spin.
    void TurnWheel();
    /// The extra-spin button: a spin for a watched rewarded video.
    void RewardedSpin();
    /// The popup's claim button: pay, then re-arm the wheel for the extra spin or close the panel.
    void ClaimReward();
    /// Double the next claim of a coin piece, then claim.
    void DoubleReward();
    /// Log the reminder to wire a rewarded video to `DoubleReward`.
    void CallRewardedAd();

    /// Work out the coin pieces' amounts from the pack cost of the highest tier bought.
    void GenerateCoinValues();
    /// Create the eight piece objects under `wheelParent`.
    void CreateWheel();
    /// Return the controlled result for a uniform draw in 0..99.
    [[nodiscard]] int GetRewardIndex();
    /// Return the controlled result for the draw `r`: the first piece whose `rewardChance` >= r, else the previous.
    [[nodiscard]] int GetRewardIndex(int r);
    /// Pay out the piece under the pointer at `startAngle`, or log that no piece is there.
    void GiveAwardByAngle();
    /// Return twice the largest `rewardAmount` of all pieces: what a VIP piece pays without a VIP card.
    [[nodiscard]] double VipFallbackCoins() const;
    /// Return the piece shown under a wheel rotation of `angle` degrees (truncated), or -1 for none.
    [[nodiscard]] static int PieceAtAngle(float angle);

    /// Show piece `piece`'s icon and amount (as a plain integer) in the header.
    void ShowHeader(int piece);

    /// The panel's opening and closing handling (its object enabled and disabled).
    void OnEnable() override;
    void OnDisable() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine TurnRoutine();
    Engine::Routine RewardPopup(int index);
    void StartSpin(int index, int turns);
    void ClosePanel();
    [[nodiscard]] bool PanelOpen() const;
    [[nodiscard]] Game::Card* ChosenCard() const;
    [[nodiscard]] Engine::Animator* ChosenCardAnimator() const;

    static inline Engine::InstanceSlot<GameController> first;
    Game::EventSubscription spinBecameFree;  // dropped at destroy
};

}  // namespace FortuneWheel
