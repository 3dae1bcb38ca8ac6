/*
 * Copies one of the controller's piece records into the view's images and label, choosing between
 * the record's own category and the coin fallback, and writes the resulting icon back into that
 * record.
 */
#include "game/trade/wheel/PieceObject.h"

#include <cstddef>
#include <string>

#include "game/cards/database/CardDatabase.h"
#include "game/trade/currency/Currency.h"

namespace FortuneWheel {

namespace {

// The amount label shows and hides through its parent object.
void ShowAmount(Engine::Text* label, bool on, const std::string& text)
{
    // The text is set before the holder is switched, so a hidden label still carries its current
    // value.
    if (label == nullptr) return;
    label->text = text;
    if (Engine::Transform* parent = label->transform().parent()) parent->gameObject().SetActive(on);
}

}  // namespace

// Coin amounts must be worked out before this runs, because both the plain amount and the fallback
// are read from the records here. With a largest amount of 500, the fallback reads 1000.
void PieceObject::SetValues(GameController& controller, int pieceNo)
{
    // An index outside the records leaves the view as it was.
    if (pieceNo < 0 || pieceNo >= static_cast<int>(controller.PiecesOfWheel.size())) return;
    const auto slot = static_cast<std::size_t>(pieceNo);
    GameController::PieceFeatures& piece = controller.PiecesOfWheel[slot];
    index = pieceNo;
    if (Engine::Image* background = backgroundImage.Get()) {
        if (controller.useCustomBackgrounds) {
            // White leaves the custom sprite untinted; an earlier background colour would
            // otherwise stay on the image.
            background->color = Engine::Color::white;
            background->sprite =
                slot < controller.CustomBackgrounds.size() ? controller.CustomBackgrounds[slot] : nullptr;
        } else {
            background->color = piece.backgroundColor;
            background->sprite = piece.backgroundSprite;
        }
    }
    rewardCategory = piece.rewardCategory;
    if (rewardCategory == GameController::RewardEnum::VIP && !Game::CardDatabase::IsVIPCardAvailable()) {
        // The change stays in the view: the record remains VIP, so a later call can show the card
        // again once one is available.
        rewardCategory = GameController::RewardEnum::COINS;
        ShowAmount(rewardAmount.Get(), true, Game::Currency::Format(controller.VipFallbackCoins(), 2, false));
    } else if (piece.rewardAmount == 1) {
        ShowAmount(rewardAmount.Get(), false, std::to_string(piece.rewardAmount));
    } else {
        ShowAmount(rewardAmount.Get(), true, Game::Currency::Format(piece.rewardAmount, 0, false));
    }
    // There is no early exit, so with duplicate entries the last match wins. Without a match, both
    // icons keep their earlier values.
    for (const GameController::CategoryIcons& entry : controller.categoryIcons) {
        if (entry.category != rewardCategory) continue;
        if (Engine::Image* icon = rewardIcon.Get()) icon->sprite = entry.rewardIcon;
        piece.rewardIcon = entry.rewardIcon;
    }
}

}  // namespace FortuneWheel
