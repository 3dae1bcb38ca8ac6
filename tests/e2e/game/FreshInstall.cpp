/*
 * Starts the program with a scripted publisher SDK and walks a new player from the pack shop to
 * the win screen's Collect. Each step waits for its target before it acts, so the steps have to
 * keep the game's own order. The first step to fail ends the walk and names its target.
 */
#include "tests/e2e/game/FreshInstall.h"

#include "game/foundation/launch/GlobalScene.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "tests/e2e/game/ShopVisit.h"

namespace E2e {

namespace {

constexpr int kViewerSwipes = 5;
constexpr double kFirstCardLookSeconds = 0.75;  // the viewer takes the first swipe once its card has settled
constexpr int kSdkStartFrames = 30;
constexpr double kPartnerSearchSeconds = 10;

}  // namespace

FreshInstall::FreshInstall()
{
    LaunchProgram(engine, servers, [this] {
        sdk = Lx::FakeLxSDK::Install();
        sdk->rewardedReady = true;
        sdk->interstitialReady = true;
        sdk->initializationDelayFrames = kSdkStartFrames;
    });
}

FreshInstall::~FreshInstall()
{
    // Members are destroyed in reverse order of declaration, which would take the servers down
    // before the engine, so the engine is emptied here first.
    engine.reset();
}

std::string FreshInstall::PlayTheFirstRound()
{
    if (!UntilStage(0, 14)) return "the pack shop";
    if (!Tap("Shelf Starter")) return "the Starter shelf";
    if (!Press("10")) return "the Starter's price";
    if (!UntilStage(1)) return "the booster pick";
    if (!Press("Select")) return "Select";
    if (!UntilStage(Game::SimpleStageManager::kPackOpeningStage)) return "the pack opening";
    if (!Drag("FullCardPack", {0, -0.35f})) return "the pack";
    if (!UntilStage(3)) return "the card viewer";
    Wait(kFirstCardLookSeconds);
    for (int swipe = 0; swipe < kViewerSwipes; ++swipe) {
        // Card 1 is already showing, so swipe 0 is named for card 2 and swipe 4 for card 6.
        if (!Drag("Card", {0.3f, 0.12f})) return "card " + std::to_string(swipe + 2);
    }
    if (!Press("Continue")) return "Continue";
    // The partner search takes a few seconds before the table's scene loads.
    const auto atTheTable = [] {
        const Game::GlobalScene* root = Game::GlobalScene::instance.Get();
        return root != nullptr && root->lastLoadedScene == Game::GlobalScene::kTradeScene;
    };
    if (!RunUntil(atTheTable, kPartnerSearchSeconds)) return "the trade table";
    if (!PlayFirstTrade()) return "a prompt of the first trade";
    if (!Press("Collect")) return "Collect";
    return "";
}

}  // namespace E2e
