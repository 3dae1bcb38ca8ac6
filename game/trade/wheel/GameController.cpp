/*
 * Runs the fortune wheel panel from opening to payout. OnEnable prices the coin pieces, builds the
 * wheel and offers the free or the rewarded spin. TurnWheel picks a piece and TurnRoutine turns
 * the wheel to it; the angle where it stops, not the picked index, then decides the award through
 * PieceAtAngle. RewardPopup shows the prize and ClaimReward pays it, with rewardIndex, rolledCard
 * and rewardMultiplier carrying the result between them. After a free spin the panel can stay open
 * for a rewarded one; otherwise the claim closes it.
 */
#include "game/trade/wheel/GameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Random.h"
#include "engine/world/ParticleSystemRenderer.h"
#include "game/cards/view/Card.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Currency.h"
#include "game/trade/currency/Money.h"
#include "game/trade/internal/ShopCover.h"
#include "game/trade/internal/TierCost.h"
#include "game/trade/spin/LocalClock.h"
#include "game/trade/spin/SpinState.h"
#include "game/trade/wheel/PieceObject.h"

namespace FortuneWheel {

namespace {

using Drosk::Ads::AdManager;
using Drosk::Ads::AdVariantReference;
using Game::SpinState;

constexpr const char* kNoReward = "There is no reward for this angle, please check angles";
constexpr int kHeaderPiece = 6;  // under the pointer at rest
constexpr int kMinTurns = 5;
constexpr int kMaxTurnsExclusive = 8;

void Click()
{
    Game::SoundManager::PlaySound(Game::SoundManager::SoundEventType::CLICK);
}

template <class T>
void ShowObjectOf(const Engine::Ref<T>& component, bool active)
{
    if (T* target = component.Get()) target->gameObject().SetActive(active);
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool on)
{
    if (Engine::Button* target = button.Get()) target->interactable = on;
}

bool UseAlternativeCards()
{
    return Game::RemoteParameterManager::GetConfig("isAlternativecards").boolValue;
}

// Turns the spin's progress t into the share of the way covered. With randomChange 0 the wheel
// starts fast and slows down (t = 0.5 gives 0.75); otherwise it starts and ends gently (0.5 gives
// 0.5). Both reach 1 at t = 1, so the turn ends on finalAngle.
float Ease(int randomChange, float t)
{
    const float eased = randomChange == 0 ? 1 - (1 - t) * (1 - t) : t * t * t * (t * (6 * t - 15) + 10);
    return std::clamp(eased, 0.0f, 1.0f);
}

}  // namespace

GameController* GameController::ins()
{
    return first.Get();
}

bool& GameController::freeSpinComplete()
{
    return SpinState::freeSpinComplete();
}

bool GameController::hasRewardedBeenWatched()
{
    return SpinState::hasRewardedBeenWatched();
}

void GameController::SetRewardedWatched(bool watched)
{
    SpinState::SetRewardedWatched(watched);
}

void GameController::Awake()
{
    // A later controller does not displace a living first one, and OnDestroy clears the reference
    // only when this object holds it.
    if (!first) first = *this;
    spinBecameFree = SpinState::OnWheelSpinBecameFree().Connect(*this, [this] {
        // With the flag cleared, the next ClaimReward counts as the claim of a free spin and
        // starts a new cooldown.
        freeSpinComplete() = false;
        ShowObjectOf(freeSpinButton, true);
        ShowObjectOf(rvSpinButton, false);
    });
}

void GameController::OnDestroy()
{
    spinBecameFree.Disconnect();
    if (first.Is(this)) first = nullptr;
}

void GameController::OnEnable()
{
    Game::internal::CoverShop(true);
    Click();
    // The amounts must be in PiecesOfWheel before CreateWheel hands this controller to the pieces.
    GenerateCoinValues();
    CreateWheel();
    const bool free = SpinState::spinIsFree();
    ShowObjectOf(freeSpinButton, free);
    ShowObjectOf(rvSpinButton, !free);
}

void GameController::OnDisable()
{
    for (const Engine::Ref<PieceObject>& segment : wheelSegments) {
        if (PieceObject* piece = segment.Get()) Engine::Destroy(piece->gameObject());
    }
    // CreateWheel only appends, so without this the next opening would add its pieces to a list of
    // destroyed ones.
    wheelSegments.clear();
    Game::internal::CoverShop(false);
    ShowObjectOf(card, false);
    ShowObjectOf(alternateCard, false);
}

void GameController::GenerateCoinValues()
{
    const auto cost = static_cast<float>(Game::internal::HighestTierCost());
    const auto coinPieces =
        static_cast<float>(std::count_if(PiecesOfWheel.begin(), PiecesOfWheel.end(),
                                         [](const auto& piece) { return piece.rewardCategory == RewardEnum::COINS; }));
    float left = coinPieces;
    for (PieceFeatures& piece : PiecesOfWheel) {
        if (piece.rewardCategory != RewardEnum::COINS) continue;
        // The first coin piece gets twice the highest tier cost and each later one an equal step
        // less, rounded up to whole hundreds. With four coin pieces and a cost of 1000 they get
        // 2000, 1500, 1000 and 500.
        piece.rewardAmount = static_cast<int>(std::ceil(left / coinPieces * 2.0f * cost / 100.0f) * 100.0f);
        left -= 1;
    }
}

void GameController::CreateWheel()
{
    PieceObject* source = pieceTemplate.Get();
    Engine::Transform* parent = wheelParent.Get();
    if (source == nullptr || parent == nullptr) {
        Engine::Debug::LogError("The wheel has no piece template or no wheel", this);
        return;
    }
    const int count = std::min(kPieceCount, static_cast<int>(PiecesOfWheel.size()));
    for (int i = 0; i < count; ++i) {
        PieceObject* piece = Engine::Instantiate(*source, parent);
        if (piece == nullptr) continue;
        Engine::GameObject& object = piece->gameObject();
        object.name = "Piece " + std::to_string(i + 1);
        object.transform().SetLocalPosition(Engine::Vector3::zero);
        object.transform().SetLocalRotation(Engine::Quaternion::identity);
        // Pieces stand 45 degrees apart: piece 0 at 0, piece 1 at 45, piece 3 at 135.
        object.transform().Rotate({0, 0, 45.0f * static_cast<float>(i)}, Engine::Space::World);
        object.SetActive(true);
        wheelSegments.emplace_back(*piece);
        piece->SetValues(*this, i);
    }
}

// RewardPopup and ClaimReward both take the sum from here, so a VIP piece without a card pays what
// it showed. A largest amount of 2000 gives 4000; an empty list gives 0.
double GameController::VipFallbackCoins() const
{
    int largest = 0;
    for (const PieceFeatures& piece : PiecesOfWheel)
        largest = std::max(largest, piece.rewardAmount);
    return 2.0 * largest;
}

void GameController::TurnWheel()
{
    Click();
    // With all three buttons hidden, the player can neither start a second spin nor close the
    // panel by button while the wheel turns.
    ShowObjectOf(freeSpinButton, false);
    ShowObjectOf(rvSpinButton, false);
    ShowObjectOf(closeButton, false);
    randomChange = Engine::Random::Range(0, 3);
    currentLerpRotationTime = 0;
    // Emptied so that the claim of this spin cannot save a card drawn in an earlier one.
    rolledCard = {};
    if (firstSpin) {
        ShowHeader(kHeaderPiece);
        firstSpin = false;
    }
    const int turns = Engine::Random::Range(kMinTurns, kMaxTurnsExclusive);
    const int index = controlResultReward ? GetRewardIndex() : Engine::Random::Range(0, kPieceCount);
    StartSpin(index, turns);
}

void GameController::StartSpin(int index, int turns)
{
    // Whole turns are subtracted, so the wheel runs toward negative angles. A sector angle of -90
    // with 5 turns gives -1890, which lies at the same place as -90.
    finalAngle = sectorsAngles[static_cast<std::size_t>(index)] - 360.0f * static_cast<float>(turns);
    isStarted = true;
    StartRoutine(TurnRoutine());
}

int GameController::GetRewardIndex()
{
    return GetRewardIndex(Engine::Random::Range(0, 100));
}

// Takes the first piece whose rewardChance is at least r, so the order of the list matters: with
// chances 10, 40 and 100, r = 25 picks index 1. When no piece reaches r, the earlier
// selectedRewardIndex stays.
int GameController::GetRewardIndex(int r)
{
    for (std::size_t i = 0; i < PiecesOfWheel.size(); ++i) {
        if (PiecesOfWheel[i].rewardChance >= r) {
            selectedRewardIndex = static_cast<int>(i);
            break;
        }
    }
    return selectedRewardIndex;
}

Engine::Routine GameController::TurnRoutine()
{
    while (isStarted) {
        co_await Engine::WaitForFixedUpdate{};
        // Progress is taken before this step's time is added, so the first step shows startAngle
        // itself.
        const float t = currentLerpRotationTime / maxLerpRotationTime;
        const float angle = startAngle + (finalAngle - startAngle) * Ease(randomChange, t);
        Engine::Transform* wheel = wheelParent.Get();
        if (wheel != nullptr) wheel->SetLocalEulerAngles({0, 0, angle});
        currentLerpRotationTime += static_cast<float>(Engine::Time::deltaTime());
        if (currentLerpRotationTime > maxLerpRotationTime || angle == finalAngle) {
            currentLerpRotationTime = maxLerpRotationTime;
            isStarted = false;
            // The wheel shows the piece the award pays, and the next spin starts from there.
            if (wheel != nullptr) wheel->SetLocalEulerAngles({0, 0, finalAngle});
            // Reduced to less than one turn, so angles do not grow from spin to spin and
            // PieceAtAngle can match them: -1890 becomes -90.
            startAngle = std::fmod(finalAngle, 360.0f);
            GiveAwardByAngle();
        }
    }
}

int GameController::PieceAtAngle(float angle)
{
    // The cast drops the fraction, so an angle matches by its whole part. Two labels stand for the
    // same place: a stop at -2160 reduces to zero and gives piece 6, just as -360 would. The
    // result -1 means no piece.
    switch (static_cast<int>(angle)) {
        case -90:
            return 0;
        case -135:
            return 1;
        case -180:
            return 2;
        case -225:
            return 3;
        case -270:
            return 4;
        case -315:
            return 5;
        case -360:
        case 0:
            return 6;
        case -45:
            return 7;
        default:
            return -1;
    }
}

void GameController::GiveAwardByAngle()
{
    const int piece = PieceAtAngle(startAngle);
    if (piece < 0 || piece >= static_cast<int>(PiecesOfWheel.size())) {
        Engine::Debug::Log(kNoReward, this);
        return;
    }
    // Kept in a field because ClaimReward comes later, from the popup, and has no index of its
    // own.
    rewardIndex = piece;
    StartRoutine(RewardPopup(rewardIndex));
}

Engine::Routine GameController::RewardPopup(int index)
{
    co_await Engine::WaitForSeconds{kPopupDelaySeconds};
    const PieceFeatures& piece = PiecesOfWheel[static_cast<std::size_t>(index)];
    if (piece.rewardCategory == RewardEnum::VIP && Game::CardDatabase::IsVIPCardAvailable()) {
        // Drawn once and kept in rolledCard, so the claim saves the same card the popup shows.
        // When no VIP card is available, rolledCard stays empty and the coin popup below is used.
        rolledCard = Game::CardDatabase::GetVIPCard();
        if (Game::Card* view = ChosenCard();
            view != nullptr && rolledCard.cardMetaData && rolledCard.cardInstanceData) {
            std::shared_ptr<Game::CardPackMetaData> pack;
            if (const Game::CardDatabase* database = Game::CardDatabase::instance.Get()) {
                // The first packet whose tier equals the card's minimum tier supplies the pack;
                // without a match the view gets a null pack.
                for (const auto& candidate : database->cardPackets) {
                    if (candidate && candidate->tier == rolledCard.cardMetaData->minimumPacketTier) {
                        pack = candidate;
                        break;
                    }
                }
            }
            view->gameObject().SetActive(true);
            view->SetMetaData(pack, rolledCard.cardMetaData, rolledCard.cardInstanceData);
        }
        SetActive(popupPanelCard, true);
        if (Engine::Animator* animator = ChosenCardAnimator()) animator->SetTrigger("Zoom");
        co_return;
    }
    const PieceFeatures* shown = &piece;
    double amount = piece.rewardAmount;
    if (piece.rewardCategory == RewardEnum::VIP) {
        // A VIP piece without a card borrows the icon of the first coin piece, or keeps its own if
        // there is none, and shows the fallback sum.
        const auto firstCoins = std::find_if(PiecesOfWheel.begin(), PiecesOfWheel.end(), [](const auto& other) {
            return other.rewardCategory == RewardEnum::COINS;
        });
        shown = firstCoins != PiecesOfWheel.end() ? &*firstCoins : &piece;
        amount = VipFallbackCoins();
    }
    if (Engine::Image* image = rewardImagePopup.Get()) image->sprite = shown->rewardIcon;
    if (Engine::Text* text = rewardTextPopup.Get()) text->text = Game::Currency::Format(amount, 2, false);
    SetActive(popupPanelCoins, true);
}

void GameController::ClaimReward()
{
    Click();
    // Null when no valid piece was awarded; the steps below then skip the confetti texture and the
    // payment.
    const PieceFeatures* piece = rewardIndex >= 0 && rewardIndex < static_cast<int>(PiecesOfWheel.size())
                                     ? &PiecesOfWheel[static_cast<std::size_t>(rewardIndex)]
                                     : nullptr;
    if (Engine::ParticleSystem* confetti = confetiEffect.Get()) {
        if (auto* renderer = confetti->gameObject().GetComponent<Engine::ParticleSystemRenderer>();
            renderer != nullptr && piece != nullptr) {
            // The texture is exchanged before Play, so the burst starts with this reward's
            // picture.
            if (auto material = renderer->material()) material->SetMainTexture(piece->confetiIcon);
        }
        confetti->Play();
    }
    SetActive(popupPanelCoins, false);
    SetActive(popupPanelCard, false);
    if (Engine::Animator* animator = ChosenCardAnimator()) animator->SetTrigger("Unzoom");
    if (Game::Card* view = ChosenCard()) view->transform().SetLocalScale(Engine::Vector3::zero);
    // Both views are hidden, whichever of them ChosenCard names at this moment.
    ShowObjectOf(card, false);
    ShowObjectOf(alternateCard, false);

    if (piece == nullptr) {
        Engine::Debug::Log(kNoReward, this);
    } else if (piece->rewardCategory == RewardEnum::VIP) {
        Game::CardDatabase* database = Game::CardDatabase::instance.Get();
        // A filled rolledCard is saved as a pulled card; otherwise the fallback coins are paid.
        // The multiplier applies only to the branch for other pieces.
        if (rolledCard.cardMetaData && rolledCard.cardInstanceData && database != nullptr) {
            database->SavePulledCard(*rolledCard.cardMetaData, rolledCard.cardInstanceData);
        } else {
            Game::Currencies::money().Add(VipFallbackCoins());
        }
        rolledCard = {};
    } else {
        Game::Currencies::money().Add(static_cast<double>(rewardMultiplier) * piece->rewardAmount);
    }
    // Back to 1, or a claim made through DoubleReward would double the next reward too.
    rewardMultiplier = 1;
    ShowObjectOf(closeButton, true);

    // False here means that this claim belongs to a free spin: the spin is marked used until now
    // plus the cooldown, and the panel is set to be rebuilt.
    if (!freeSpinComplete()) {
        SpinState::MarkFreeSpinUsed(Game::LocalClock::NowTicks() + kCooldownTicks);
        Game::CInvoker::InvokeDelayed(
            [self = Engine::Ref<GameController>(*this)] {
                GameController* controller = self.Get();
                if (controller == nullptr || !controller->PanelOpen()) return;  // closed meanwhile: nothing to rebuild
                // Closing and reopening by hand destroys the old pieces, prices the coins anew and
                // chooses the spin button again from SpinState.
                controller->OnDisable();
                controller->OnEnable();
            },
            0, std::string());
        if (AdManager::IsRewardedAvailable(AdVariantReference(kPlacement), "")) {
            ShowObjectOf(rvSpinButton, true);
            SetInteractable(rvSpinButton, true);
            // Set so that the claim after the rewarded spin skips this block and reaches
            // ClosePanel; the return keeps the panel open for that spin.
            freeSpinComplete() = true;
            return;
        }
    }
    ClosePanel();
}

void GameController::DoubleReward()
{
    // Must be set before ClaimReward, which reads the multiplier and then resets it.
    rewardMultiplier = 2;
    Engine::Debug::Log("Rewards multiplier setted as " + std::to_string(rewardMultiplier), this);
    ClaimReward();
}

void GameController::CallRewardedAd()
{
    Engine::Debug::LogWarning(
        "Here you should call your show rewarded ad function and when rewarded ad completed call "
        "DoubleReward() function as result.",
        this);
}

void GameController::RewardedSpin()
{
    Click();
    // Locked while the ad is requested, so a second press cannot ask for another. An unwatched ad
    // unlocks it again, and after a watched one ClaimReward does so when it offers the next spin.
    SetInteractable(rvSpinButton, false);
    AdManager::ShowRewarded(
        AdVariantReference(kPlacement),
        [self = Engine::Ref<GameController>(*this)](bool watched) {
            // The ad may end after the controller is gone, so the callback looks it up and
            // otherwise does nothing.
            GameController* controller = self.Get();
            if (controller == nullptr) return;
            if (watched) {
                SetRewardedWatched(true);
                controller->TurnWheel();
                return;
            }
            SetInteractable(controller->rvSpinButton, true);
            ShowObjectOf(controller->closeButton, true);
        },
        "");
}

void GameController::ShowHeader(int piece)
{
    if (piece < 0 || piece >= static_cast<int>(PiecesOfWheel.size())) return;
    const PieceFeatures& shown = PiecesOfWheel[static_cast<std::size_t>(piece)];
    if (Engine::Image* image = rewardImageHeader.Get()) image->sprite = shown.rewardIcon;
    if (Engine::Text* text = rewardTextHeader.Get()) text->text = std::to_string(shown.rewardAmount);
}

void GameController::ClosePanel()
{
    // The panel is the parent object; a controller without a parent leaves everything as it is.
    if (Engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

bool GameController::PanelOpen() const
{
    return gameObject().activeInHierarchy() && isActiveAndEnabled();
}

Game::Card* GameController::ChosenCard() const
{
    // The remote switch is read at each call, here and in ChosenCardAnimator, so the view and its
    // animator are chosen by the same rule.
    return UseAlternativeCards() ? alternateCard.Get() : card.Get();
}

Engine::Animator* GameController::ChosenCardAnimator() const
{
    return UseAlternativeCards() ? altCardPopupAnim.Get() : cardPopupAnim.Get();
}

}  // namespace FortuneWheel
