/*
 * Turns the player's drag into opening progress from 0 to 1, shows it on the pack, and then opens
 * the pack and moves the stage on. Awake prepares the scene, but Update does nothing until
 * StartGame has run. From then on Open runs each frame, reading the pointer and updating maxOpen,
 * until OpenPack sets opened and ends the loop. The alternative card look swaps the drag axis,
 * camera pose, pack model and animators, and it is read again each frame.
 */
#include "game/cards/opening/CardPacketOpener.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "device/HapticType.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/world/Screen.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/internal/Visibility.h"
#include "game/cards/opening/UIOpenPacketScreen.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/shop/CardPacket.h"
#include "game/cards/view/Card.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/foundation/sound/HapticUtil.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "game/foundation/studio/AnalyticsManager.h"

namespace Game {

using internal::SetActive;

namespace {

// The camera pose of each mode: local position, then the rotation about the x axis in degrees.
constexpr Engine::Vector3 kVerticalCamera{4.448f, 13.307f, 0.305f};
constexpr float kVerticalCameraPitch = 32.491f;
constexpr Engine::Vector3 kAlternativeCamera{4.42f, 11.48f, 1.62f};
constexpr float kAlternativeCameraPitch = 0;

}  // namespace

int CardPacketOpener::PacketsOpened()
{
    return Engine::PlayerPrefs::GetInt(std::string(kPacketsOpenedKey), 0);
}

void CardPacketOpener::Awake()
{
    // Published first, before the scene objects are set up.
    instance = *this;
    for (const OpeningEffect& effect : openingEffects)
        SetActive(effect.obj, false);
    SetTransforms();
    SetActive(handAnimator, false);
}

void CardPacketOpener::SetTransforms()
{
    const bool alternative = internal::IsAlternativeCards();
    if (Engine::Transform* camera = cam.Get()) {
        camera->SetLocalPosition(alternative ? kAlternativeCamera : kVerticalCamera);
        camera->SetLocalRotation(
            Engine::Quaternion::Euler(alternative ? kAlternativeCameraPitch : kVerticalCameraPitch, 0, 0));
    }
    SetActive(rightHand, !alternative);
}

void CardPacketOpener::EnableHand()
{
    SetActive(handAnimator, true);
}

void CardPacketOpener::StartGame()
{
    started = true;
    // Awake has already done this; the repeat picks up a card look that changed in between.
    SetTransforms();
    if (Engine::Image* mask = openMask.Get()) mask->SetFillAmount(0);

    CardDatabase* database = CardDatabase::instance.Get();
    // With nothing selected, the first pack of the catalogue is used. The selection can still be
    // null when there is no database or its list is empty, hence the test of pack further down.
    if (!CardGameManager::selectedPacket() && database != nullptr && !database->cardPackets.empty())
        CardGameManager::SetSelectedPacket(database->cardPackets.front());
    const std::shared_ptr<CardPackMetaData> pack = CardGameManager::selectedPacket();

    const bool alternative = internal::IsAlternativeCards();
    SetActive(cardPacket, !alternative);
    SetActive(cardPacketAlt, alternative);
    if (CardPacket* model = (alternative ? cardPacketAlt : cardPacket).Get())
        model->SetPacketMetaData(pack, alternative);

    // The flag is set together with the event, so a later opening of the same pack id does not
    // send it again.
    if (pack && !pack->hasBeenOpened()) {
        DroskAnalytics::AnalyticsManager::TrackEvent("card packet " + pack->id + " first opened");
        pack->SetHasBeenOpened(true);
    }

    const auto& designs = CardGameManager::cards();
    const auto& instances = CardGameManager::cardsData();
    // Both lists are tested because front() on an empty container is undefined.
    if (!designs.empty() && !instances.empty()) {
        auto bind = [&](const Engine::Ref<Card>& view) {
            if (Card* card = view.Get()) card->SetMetaData(pack, designs.front(), instances.front());
        };
        if (alternative) {
            SetActive(firstCard, false);
            SetActive(firstCardAlt, true);
            bind(firstCardAlt);
        } else {
            // In this look the first and the last card view both show the first rolled card.
            bind(firstCard);
            bind(lastCard);
        }
    }

    // Speed 0 stops the animators from running by themselves. Open then places them by progress,
    // and OpenPack sets the speed of the pair in use back to 1.
    for (const Engine::Ref<Engine::Animator>* animator :
         {&cardAnimator, &cardAnimatorAlt, &handAnimator, &handAnimatorAlt}) {
        if (Engine::Animator* target = animator->Get()) target->speed = 0;
    }
}

void CardPacketOpener::Update()
{
    // Testing opened keeps OpenPack from running a second time.
    if (!started || opened) return;
    Open(internal::IsAlternativeCards());
}

void CardPacketOpener::Open(bool alternative)
{
    // The opening direction: down along y, or right along x.
    const auto along = [alternative](const Engine::Vector3& v) { return alternative ? v.x : v.y; };
    const float screenSize = static_cast<float>(alternative ? Engine::Screen::width() : Engine::Screen::height());

    if (ISwipeDetector* swipes = upSwipe.Get())
        swipes->SetSwipeType(alternative ? ISwipeDetector::Swipe::HORIZONTAL : ISwipeDetector::Swipe::VERTICAL);
    if (Engine::Input::GetMouseButtonDown(0)) {
        mouseDownPos = Engine::Input::mousePosition();
        mouseDown = true;
        // Starting from the press position makes the first flick measurement 0. The end point of
        // an earlier drag could otherwise read as a large jump and force the pack open.
        lastSwipe = mouseDownPos;
    }
    if (Engine::Input::GetMouseButtonUp(0)) {
        mouseDown = false;
        // Progress survives a release, and the next drag adds to it: let go at 0.4, then a travel
        // of 0.3 gives 0.7.
        lastDT = maxOpen;
    } else {
        const Engine::Vector3 pointer = Engine::Input::mousePosition();
        if (mouseDown) {
            // The share of the screen covered since the last dragged frame, not a speed per
            // second: 100 pixels down on a screen 2000 high gives -0.05.
            swipeSpeed = (along(pointer) - along(lastSwipe)) / screenSize;
            // A flick in the opening direction: negative downwards, positive to the right.
            const float flick = alternative ? swipeSpeed : -swipeSpeed;
            // A flick skips the drag block below and opens the pack at the end of this same call,
            // whatever the progress.
            if (flick > kFlickTravel) forceOpen = true;
        }
        if (mouseDown && !forceOpen) {
            dt = (pointer - mouseDownPos) / screenSize / kFullOpenTravel;
            const float travel = alternative ? dt.x : -dt.y;
            // Progress also follows the pointer back within a drag, despite the name: from a
            // lastDT of 0.4, travel 0.3 gives 0.7 and returning to 0.1 gives 0.5. At a travel of 0
            // or less the last value stays.
            if (travel > 0) maxOpen = std::min(lastDT + travel, 1.0f);

            Engine::Animator* packAnimator = (alternative ? cardAnimatorAlt : cardAnimator).Get();
            Engine::Animator* tearingHand = (alternative ? handAnimatorAlt : handAnimator).Get();
            for (Engine::Animator* animator : {packAnimator, tearingHand}) {
                if (animator != nullptr) animator->Play(kOpeningState, 0, maxOpen);
            }
            // Set on each dragged frame even if the pointer rests, so holding the pack counts as
            // activity for the hint.
            lastAction = Engine::Time::timeF();
            HapticUtil::LimitedHaptic(kHapticTickSeconds, Device::HapticType::Selection);

            for (const OpeningEffect& effect : openingEffects) {
                Engine::GameObject* object = effect.obj.Get();
                // Effects are only switched on here; dragging back below a threshold leaves them
                // on.
                if (object != nullptr && !object->activeSelf() && effect.threshHold <= maxOpen) object->SetActive(true);
            }
            if (!alternative) {
                // The cube keeps the masks small at first: progress 0.5 fills 0.0625, and progress
                // 1 fills 0.5, the value OpenPack sets.
                const float fill = 0.5f * std::clamp(maxOpen * maxOpen * maxOpen, 0.0f, 1.0f);
                for (Engine::Image* mask : {leftOpeningMask.Get(), rightOpeningMask.Get()}) {
                    if (mask == nullptr) continue;
                    mask->transform().SetLocalScale(Engine::Vector3(maxOpen, maxOpen, maxOpen));
                    mask->SetFillAmount(fill);
                }
            }
            Engine::ParticleSystem* stars = movingStarParticles.Get();
            const Engine::Transform* from = movingStarParticlesStart.Get();
            const Engine::Transform* to = movingStarParticlesEnd.Get();
            if (stars != nullptr && from != nullptr && to != nullptr) {
                stars->transform().SetPosition(
                    Engine::Vector3::Lerp(from->position(), to->position(), std::clamp(maxOpen, 0.0f, 1.0f)));
                // One particle per dragged frame, so the density of the trail follows the frame
                // rate.
                stars->Emit(1);
            }
            lastSwipe = pointer;
        }
    }

    UpdateHint();
    if (alternative) {
        if (Engine::Image* mask = openMask.Get()) mask->SetFillAmount(maxOpen);
    }
    // Tested on frames without a drag too, since maxOpen and forceOpen keep their values.
    if (maxOpen >= kOpenAt || forceOpen) OpenPack(alternative);
}

void CardPacketOpener::UpdateHint()
{
    UIOpenPacketScreen* screen = UIOpenPacketScreen::instance.Get();
    if (screen == nullptr) return;
    const float idle = Engine::Time::timeF() - lastAction;
    // Shown after a long enough pause while fewer than three packs are on the counter. It is
    // hidden again once a recent drag has made progress; a touch that leaves maxOpen at 0 does not
    // hide it.
    if (idle > kIdleHintSeconds && PacketsOpened() < 3) {
        SetActive(screen->helpSwipeRight, true);
    } else if (idle < kIdleHintSeconds && maxOpen > 0) {
        SetActive(screen->helpSwipeRight, false);
    }
}

void CardPacketOpener::OpenPack(bool alternative)
{
    opened = true;
    for (const Engine::Ref<Engine::Animator>* animator :
         {alternative ? &cardAnimatorAlt : &cardAnimator, alternative ? &handAnimatorAlt : &handAnimator}) {
        if (Engine::Animator* target = animator->Get()) {
            // StartGame left the speed at 0, which would freeze the opened state on its first
            // frame.
            target->speed = 1;
            target->Play(kOpenedState);
        }
    }
    if (Engine::ParticleSystem* stars = starParticles.Get()) stars->Play();
    if (!alternative) {
        for (Engine::Image* mask : {leftOpeningMask.Get(), rightOpeningMask.Get()}) {
            if (mask == nullptr) continue;
            // Jumps to the end values, because a flick can open the pack at any progress.
            mask->transform().SetLocalScale(Engine::Vector3(1, 1, 1));
            mask->SetFillAmount(0.5f);
        }
    }
    HapticUtil::Haptic(Device::HapticType::HeavyImpact);
    SoundManager::PlaySound(SoundManager::SoundEventType::OPEN_PACK);

    // The reference is tested when the delayed call fires, so nothing happens if the opener is
    // gone by then.
    CInvoker::InvokeDelayed(
        [self = Engine::Ref<CardPacketOpener>(*this)] {
            if (!self) return;
            if (UIOpenPacketScreen* screen = UIOpenPacketScreen::instance.Get()) SetActive(screen->helpSwipeUp, false);
            if (SimpleStageManager* runner = SimpleStageManager::instance.Get()) runner->ProgressStage();
        },
        kProgressDelayRealtime, std::string());
}

}  // namespace Game
