/*
 * Builds the two halves of the daily rewards in code: a manager on a canvas of its own, and a
 * screen with two rows of day tiles, a collect button and a panel for a won card. The two builders
 * pass nothing to each other. Each row hands the screen one tile template, and both buttons lead
 * back into the screen through handlers that hold its address, so the screen component has to
 * exist before they are added.
 */
#include "app/DailyRewardUi.h"

#include "app/SceneUi.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/trade/daily/DailyRewardContent.h"
#include "game/trade/daily/DailyRewardManager.h"
#include "game/trade/daily/UIDailyReward.h"
#include "game/trade/daily/UIDailyRewardItem.h"

namespace App {

namespace {

using Engine::UiKit::Anchor;

constexpr int kScreenSortingOrder = 15;       // over the overlay, under the settings screen
constexpr int kCoinSortingOrder = 16;         // the flying coins pass over the screen
constexpr float kCardScale = 420.0f / 0.63f;  // canvas units per world unit: a card 420 units wide
constexpr Engine::Color kDim{0.0f, 0.0f, 0.0f, 0.7f};

// A row of day tiles: its template (hidden) is the first child, the copies follow it.
Game::UIDailyRewardItem& AddRow(Engine::GameObject& parent, const char* name, Engine::Vector2 offset)
{
    Engine::HorizontalLayoutGroup& row = Engine::UiKit::AddHorizontalList(parent, name, 16);
    // With expanding and size control off, the tiles keep the size they were built with and sit as
    // a group in the middle of the row.
    row.childForceExpandWidth = false;
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childAlignment = Engine::TextAnchor::MiddleCenter;
    Engine::UiKit::Place(row, Anchor::MiddleCenter, {1040, 280}, offset);
    return Game::DailyRewardContent::BuildTileTemplate(row.transform());
}

}  // namespace

void AddDailyRewardManager()
{
    Engine::GameObject& object = SceneUi::CreateCanvas("DailyRewardManager", kCoinSortingOrder).gameObject();
    auto& manager = object.AddComponent<Game::DailyRewardManager>();
    (void)Game::DailyRewardContent::Load(manager);
    Engine::GameObject& coins = object.CreateChild("Coins");
    // A zero-size anchor 200 units below the canvas's middle; the coin template under it takes its
    // position from there.
    Engine::UiKit::Place(coins, Anchor::MiddleCenter, {0, 0}, {0, -200});
    manager.coinTemplate = Game::DailyRewardContent::BuildCoinTemplate(coins.transform());
}

void AddDailyRewardScreen()
{
    Engine::GameObject& object = SceneUi::CreateCanvas("UIDailyReward", kScreenSortingOrder).gameObject();
    Engine::GameObject& panel = SceneUi::AddBackdrop(object, kDim).gameObject();
    panel.name = "Panel";
    SceneUi::AddText(panel, "Title", "Daily Rewards", 80, SceneUi::kGold, Anchor::TopCenter, {900, 140}, {0, -220});
    // The offsets are 310 apart and a row is 280 high, which leaves a gap of 30 between the rows.
    Game::UIDailyRewardItem& top = AddRow(panel, "TopRow", {0, 310});
    Game::UIDailyRewardItem& bottom = AddRow(panel, "BottomRow", {0, 0});

    auto& screen = Game::ScreenAnimators::AddScreen<Game::UIDailyReward>(object, "UIDailyReward", panel);
    screen.uiListItemTopRow = top;
    screen.uiListItemBottomRow = bottom;
    screen.collectButton =
        SceneUi::AddActionButton(panel, "CollectButton", "COLLECT", Anchor::BottomCenter, {520, 150}, {0, 260},
                                 SceneUi::kAction, screen, [target = &screen] { target->Collect(); });

    // The won card over the tiles, until the player dismisses it.
    Engine::GameObject& cardPanel = SceneUi::AddBackdrop(panel, kDim).gameObject();
    cardPanel.name = "CardPanel";
    Game::Card& card = Game::CardViewBuilder::Build(&cardPanel.transform(), "Card", Game::CardLayout::Classic);
    // The card is built in world units, so unscaled it would be less than one canvas unit wide.
    card.transform().SetLocalScale({kCardScale, kCardScale, kCardScale});
    card.transform().SetLocalPosition({0, 120, -10});
    screen.cardGo = cardPanel;
    screen.card = card;
    screen.dismissButton =
        SceneUi::AddActionButton(panel, "DismissButton", "Keep it", Anchor::BottomCenter, {400, 150}, {0, 260},
                                 SceneUi::kAction, screen, [target = &screen] { target->DismissCard(); })
            .gameObject();
    // The dismiss button is the card panel's sibling, not its child, so hiding the panel alone
    // would leave the button showing at the collect button's place.
    cardPanel.SetActive(false);
    screen.dismissButton->SetActive(false);
}

}  // namespace App
