/*
 * Assembles the scene that the daily reward tests run in and gives them control over its time. The
 * constructor fixes the wall clock and then builds cards, currencies and skins; the screen and the
 * manager are added on demand. Stored times belong before AddManager, whose frame starts the
 * manager, and a test that needs the screen adds it before that frame. Advance moves the wall
 * clock while Run plays frames, so tests can set waiting periods and animations apart.
 */
#include "tests/game/trade/daily/DailyWorld.h"

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/TimeSpan.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKit.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/daily/DailyRewardContent.h"
#include "game/trade/daily/UIDailyRewardItem.h"
#include "game/trade/skins/SkinContent.h"
#include "game/trade/spin/LocalClock.h"

namespace GameTests {

// The engine is the one owned by the cards world, bound by reference; cards is declared first and
// so exists by then.
DailyWorld::DailyWorld() : engine(cards.engine)
{
    clock->Set(Engine::DateTime(2026, 3, 10, 12, 0, 0, Engine::DateTimeKind::Local));
    // Installed before anything is built, so that whatever reads the time during the build already
    // sees the fixed date.
    Engine::Clock::SetSource(clock);
    cards.Build();
    Game::Currencies::Register();
    Game::SkinContent::AddSkinManager(engine.CreateObject("SkinManager"));  // the persistent scene's skins
}

DailyWorld::~DailyWorld()
{
    // The clock source is global; left in place, it would carry this world's time into the next
    // test.
    Engine::Clock::ResetSource();
}

Game::UIDailyReward& DailyWorld::AddScreen()
{
    Engine::GameObject& object = Engine::UiKit::CreateOverlayCanvas("UIDailyReward", 12).gameObject();
    Engine::GameObject& panel = Engine::UiKit::Stretch(Engine::UiKit::AddImage(object, "Panel")).gameObject();
    Engine::GameObject& top = panel.CreateChild("TopRow");
    Engine::GameObject& bottom = panel.CreateChild("BottomRow");
    // One template per row; the screen puts its day tiles beside them.
    Game::UIDailyRewardItem& topTile = Game::DailyRewardContent::BuildTileTemplate(top.transform());
    Game::UIDailyRewardItem& bottomTile = Game::DailyRewardContent::BuildTileTemplate(bottom.transform());
    collect = &Engine::UiKit::AddButton(panel, "Collect", "Collect");
    Engine::GameObject& cardPanel = panel.CreateChild("CardPanel");
    Game::Card& view = Game::CardViewBuilder::Build(&cardPanel.transform(), "Card", Game::CardLayout::Classic);
    dismiss = &Engine::UiKit::AddButton(panel, "Dismiss", "OK");

    // The component is added first and its references filled in afterwards, which works because it
    // wakes only in the next frame.
    screen = &Game::ScreenAnimators::AddScreen<Game::UIDailyReward>(object, "UIDailyReward", panel);
    screen->uiListItemTopRow = topTile;
    screen->uiListItemBottomRow = bottomTile;
    screen->cardGo = cardPanel;
    screen->card = view;
    screen->collectButton = *collect;
    screen->dismissButton = dismiss->gameObject();
    (void)collect->onClick.AddListener(*screen, [target = screen] { target->Collect(); });
    (void)dismiss->onClick.AddListener(*screen, [target = screen] { target->DismissCard(); });
    return *screen;
}

Game::DailyRewardManager& DailyWorld::AddManager()
{
    Engine::GameObject& object = Engine::UiKit::CreateOverlayCanvas("DailyRewardManager", 13).gameObject();
    manager = &object.AddComponent<Game::DailyRewardManager>();
    // A failed load marks the test as failed but does not stop it.
    EXPECT_TRUE(Game::DailyRewardContent::Load(*manager));
    manager->coinTemplate = Game::DailyRewardContent::BuildCoinTemplate(object.transform());
    // Table and coin template must be set by now, as the manager starts in this frame.
    engine.Step();
    return *manager;
}

void DailyWorld::StageLastCollection(double secondsAgo) const
{
    const Engine::DateTime now = Game::LocalClock::Now();
    // Both launches are put ten days back, here to 28 February 12:00, whatever the time of the
    // last collection.
    const std::string earlier = Game::LocalClock::FormatDate(now.AddDays(-10));
    Engine::PlayerPrefs::SetString(Game::DailyRewardManager::kFirstLaunchKey, earlier);
    Engine::PlayerPrefs::SetString(Game::DailyRewardManager::kLastLaunchKey, earlier);
    Engine::PlayerPrefs::SetString(Game::DailyRewardManager::kLastCollectedKey,
                                   Game::LocalClock::FormatDate(now.AddSeconds(-secondsAgo)));
}

void DailyWorld::Advance(double seconds) const
{
    // No frame runs here, so a test has to refresh, collect or raise an event to see the effect.
    clock->Advance(Engine::TimeSpan::FromSeconds(seconds));
}

// The condition never holds, so the frames go on for the whole time and the result says nothing.
void DailyWorld::Run(double seconds) const
{
    (void)engine.RunUntil([] { return false; }, seconds);
}

Game::UIDailyRewardItem* DailyWorld::Tile(int day) const
{
    if (screen == nullptr) return nullptr;
    for (const auto& item : screen->uiItems) {
        // Empty entries are skipped, and a day without a tile ends in null.
        if (item && item->item.day == day) return item.Get();
    }
    return nullptr;
}

double DailyWorld::Money()
{
    return Game::Currencies::money().amount();
}

}  // namespace GameTests
