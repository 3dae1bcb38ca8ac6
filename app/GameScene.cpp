#include "app/CardScreensUi.h"
#include "app/DailyRewardUi.h"
#include "app/Scenes.h"
#include "engine/Engine.h"
#include "game/cards/content/CardSceneBuilder.h"
#include "game/foundation/ads/AdVariantDatabase.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/foundation/notifications/NotificationManager.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/sound/SoundContent.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/overlay/UIHUD.h"
#include "game/trade/platform/QuillonManager.h"
#include "game/trade/skins/SkinContent.h"
#include "game/trade/tutorial/FTUEManager.h"

namespace App {

void BuildGameScene()
{
    // The order matters: both content scenes find these when they start. The level complete screen (the loading
    // overlays) comes first, since the root's first switch shows "Loading".
    Game::Currencies::Register();
    AddLevelCompleteScreen();
    Engine::CreateObject("GlobalScene").AddComponent<Game::GlobalScene>();
    Engine::CreateObject("RemoteParameterManager").AddComponent<Game::RemoteParameterManager>().remoteParameters =
        Game::RemoteParameterManager::LoadRecords();
    Game::SoundContent::AddSoundManager(Engine::CreateObject("SoundManager"));
    // The daily streak, kept for the whole run: it opens the shop's daily screen on shop visits.
    AddDailyRewardManager();
    // The come-back reminders, in rotation, 23 hours after the player leaves.
    Engine::CreateObject("NotificationManager").AddComponent<Game::NotificationManager>().notificiations = {
        {"Your packs are waiting", "New packs are on the shelf. Open one and see what you pull!"},
        {"A trader wants your cards", "Someone is looking for a trade. Come back and make a deal!"},
        {"Your binder misses you", "A few more cards and your set is complete. Come back and fill it!"},
    };
    Engine::CreateObject("AdVariantDatabase").AddComponent<Drosk::Ads::AdVariantDatabase>().AddGamePlacements();
    // The first-trade tutorial, which the stage runner asks before the trade; its state is static.
    Game::FTUEManager::RegisterHook();
    // The shop's main overlay, which the card screens show and hide.
    Game::UIHUD::RegisterHook();
    // The card viewer's battle-card rule, and the count of rewarding actions in place of the platform client.
    Game::TradingGame::RegisterBattleCardsHook();
    Game::QuillonManager::RegisterHook();
    // The skins outlive both content scenes: the trade's completion re-rolls the opponent's.
    Game::SkinContent::AddSkinManager(Engine::CreateObject("SkinManager"));
    // The card singletons come last: they read the remote parameters when they wake.
    Game::CardSceneBuilder::AddManagers();
}

}  // namespace App
