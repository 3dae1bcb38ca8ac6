#pragma once

#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/world/ParticleSystem.h"
#include "game/cards/hooks/HookRef.h"
#include "game/cards/hooks/ISwipeDetector.h"
#include "game/foundation/stages/MiniGame.h"

namespace Game {

class Card;
class CardPacket;

// The pack opening
// ================
//
// The third stage of the shop scene: the rolled pack lies in front of the player, who tears it open by dragging a
// finger across it, downwards in the vertical presentation, to the right in the alternative one (remote
// "isAlternativecards", read at every use). The drag itself poses the pack and the hand: their animators stand
// still (speed 0) and play "Opening" at the normalized time of the progress `maxOpen`.
//
// Progress. A press's travel along the opening direction, in pixels, over the screen's size on that axis and over
// 0.35, is added to the progress the previous presses left (`lastDT`), up to 1, in float: 0.35 of the screen opens the
// pack from closed. Travel against the direction changes nothing. The pack opens once the progress reaches 0.9, or
// at once when one frame's travel is more than 0.05 of the screen in the opening direction (a flick).
//
// Opening plays "Opened", the burst particles, a heavy haptic pulse and the sound `OPEN_PACK`, and 1.5 s of real time
// later advances the stage runner to the card viewer (a weak handle: nothing once the stage is gone). The drag
// handling then stops for good; the scene is loaded afresh for every pack, so nothing is ever reset.
//
// The opener waits for `StartGame` before it follows the pointer: its object lives from the scene's load, while the
// shop's stages before it are played. Main thread.

/// The pack opening stage (`CardPacketOpener`): shows the selected pack, binds its first card and follows the drag
/// that tears it open.
class CardPacketOpener final : public MiniGame {
public:
    /// An object shown from a progress on (`threshHold`, the name is spelt so), never hidden during the drag.
    struct OpeningEffect {
        Engine::Ref<Engine::GameObject> obj;
        float threshHold = 0;
    };

    /// The preference whose value, while at most 2 (below 3 for the idle hint), lets the first-time hints show.
    /// Nothing writes it, so it reads 0.
    static constexpr std::string_view kPacketsOpenedKey = "Packets.Opened";
    /// Fraction of the screen one press travels to take the pack from closed to open.
    static constexpr float kFullOpenTravel = 0.35f;
    /// Progress at which the pack opens.
    static constexpr float kOpenAt = 0.9f;
    /// Fraction of the screen that one frame's travel must pass to open the pack at once.
    static constexpr float kFlickTravel = 0.05f;
    /// Seconds of game time without a drag after which the idle hint shows.
    static constexpr float kIdleHintSeconds = 3;
    /// Seconds of game time between the selection ticks of the drag.
    static constexpr float kHapticTickSeconds = 0.05f;
    /// Seconds of real time between the opening and the next stage.
    static constexpr double kProgressDelayRealtime = 1.5;
    /// The animator states: "Opening" is scrubbed by the progress, "Opened" plays once the pack is open.
    static constexpr std::string_view kOpeningState = "Opening";
    static constexpr std::string_view kOpenedState = "Opened";

    /// The opener of the loaded shop scene, published when its object is created.
    static inline Engine::InstanceSlot<CardPacketOpener> instance;

    // Scene references, set by the scene builder.
    Engine::Ref<Engine::Transform> cam;             ///< The stage camera, placed by `SetTransforms`.
    Engine::Ref<Card> firstCard;                    ///< The card in the vertical pack that shows the first rolled card.
    Engine::Ref<Card> firstCardAlt;                 ///< The same in the horizontal pack.
    Engine::Ref<Card> lastCard;                     ///< The vertical pack's second view of the first card.
    Engine::Ref<Card> lastCardAlt;                  ///< Not read.
    Engine::Ref<Engine::Animator> cardAnimator;     ///< The vertical pack model's "Opening" and "Opened".
    Engine::Ref<Engine::Animator> cardAnimatorAlt;  ///< The horizontal pack model's.
    Engine::Ref<Engine::Animator> handAnimator;     ///< The hand that tears the vertical pack.
    Engine::Ref<Engine::Animator> handAnimatorAlt;  ///< The hand that tears the horizontal pack.
    Engine::Ref<CardPacket> cardPacket;             ///< The vertical pack model.
    Engine::Ref<CardPacket> cardPacketAlt;          ///< The horizontal pack model, which shows the pack's name.
    HookRef<ISwipeDetector> upSwipe;                ///< The scene's swipe detector; its axis follows the mode.
    Engine::Ref<Engine::Image> leftOpeningMask;     ///< The vertical tear's masks: scaled by and filled with the
    Engine::Ref<Engine::Image> rightOpeningMask;    ///< progress.
    std::vector<OpeningEffect> openingEffects;      ///< Shown as the progress passes their thresholds.
    Engine::Ref<Engine::ParticleSystem> starParticles;     ///< The burst at the opening, in both modes.
    Engine::Ref<Engine::ParticleSystem> starParticlesAlt;  ///< Not played.
    /// The emitter that travels along the tear from `movingStarParticlesStart` to `movingStarParticlesEnd` with the
    /// progress, in both modes (the "Alt" ones are not used).
    Engine::Ref<Engine::ParticleSystem> movingStarParticles;
    Engine::Ref<Engine::ParticleSystem> movingStarParticlesAlt;
    Engine::Ref<Engine::Transform> movingStarParticlesStart;
    Engine::Ref<Engine::Transform> movingStarParticlesStartAlt;
    Engine::Ref<Engine::Transform> movingStarParticlesEnd;
    Engine::Ref<Engine::Transform> movingStarParticlesEndAlt;
    Engine::Ref<Engine::GameObject> rightHand;  ///< Shown in the vertical mode only.
    Engine::Ref<Engine::Image> openMask;        ///< The horizontal tear's mask, filled with the progress.

    // The drag, from zero at every load.
    bool mouseDown = false;        ///< A press is in progress.
    Engine::Vector3 mouseDownPos;  ///< Where the press began, in screen pixels.
    bool opened = false;           ///< The pack is open; the drag handling has stopped.
    float maxOpen = 0;             ///< The progress, 0 to 1.
    float lastAction = 0;          ///< Game time of the last frame of a drag, in seconds.
    float lastDT = 0;              ///< The progress when the previous press ended.
    Engine::Vector3 dt;            ///< The press's travel over the screen's size on the axis and over 0.35.
    float swipeSpeed = 0;          ///< The last frame's travel over the screen's size on the axis.
    Engine::Vector3 lastSwipe;     ///< The pointer in the previous frame, in screen pixels.
    bool forceOpen = false;        ///< A flick has opened the pack.

    /// Return "Packets.Opened" (0 until stored, and nothing stores it).
    [[nodiscard]] static int PacketsOpened();

    /// Prepare the stage: camera, the selected pack (the catalogue's first when none is selected) on the mode's
    /// model, the first-opening analytics event, the first rolled card bound, the animators stopped.
    void StartGame() override;
    /// Activate the vertical hand (an animation event of the scene).
    void EnableHand();
    /// Place the camera and show or hide the right hand for the mode.
    void SetTransforms();

protected:
    /// Publish the instance, hide the effects and the hand, place the camera.
    void Awake() override;
    /// Follow the drag until the pack is open.
    void Update() override;

private:
    // The drag along one axis: the y axis downwards, or the x axis to the right.
    void Open(bool alternative);
    void UpdateHint();
    void OpenPack(bool alternative);

    bool started = false;  // `StartGame` ran: the pointer counts from then on
};

}  // namespace Game
