#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "app/Scenes.h"
#include "bench/app/ProgramEngine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/table/CardBackFan.h"
#include "game/trade/table/CardFan.h"
#include "game/trade/table/TradeTable.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "tests/support/TestEngine.h"

namespace {

// The frames an empty engine runs for comparison: what every frame costs before any game object exists.
constexpr int kBareFrames = 600;
// A bound on the frames until both hands are dealt: the switch to the trade scene and the hand's spawns take about
// a second.
constexpr int kDealBoundFrames = 1200;
// The round's pack: six cards the player owns already, so all six make the hand.
constexpr std::array<const char*, 6> kPack{"Embercub", "Ripplet", "Sproutling", "Sparkit", "Blazefang", "Wavecrest"};

// Stage the round as the shop and the card viewer leave it: the Starter pack bought (the dealer's hand is rolled
// from it), its cards saved in the collection and as the recent pack.
bool StageTheRound()
{
    Game::CardDatabase* database = Game::CardDatabase::instance.Get();
    if (database == nullptr) return false;
    Game::CardGameManager::selectedPacket() = database->FindPacket("Starter");
    for (const char* name : kPack) {
        auto owned = std::make_shared<Game::CardInstanceData>();
        owned->SetPacket(database->FindPacket("Starter"));
        database->savedCards.list.push_back({name, owned});
        auto pulled = std::make_shared<Game::CardInstanceData>(*owned);
        database->recentPack.list.push_back({name, pulled});
    }
    return true;
}

// Return whether the battle has dealt both hands: the hand's six cards laid out and the dealer's backs shown, in
// the player's turn.
bool BothHandsDealt()
{
    const Game::TradingGame* battle = Game::TradingGame::instance.Get();
    if (battle == nullptr || !Game::TradingGame::isActive() ||
        battle->gameState != Game::TradingGame::GameState::PLAYER_TURN) {
        return false;
    }
    const Game::TradeTable* table = Engine::FindObjectOfType<Game::TradeTable>();
    if (table == nullptr || !table->fan || !table->enemyCardFan) return false;
    return !table->fan->isGeneratingCards && table->fan->list.size() == kPack.size() &&
           !table->enemyCardFan->list.empty();
}

// Each iteration is one frame of the trade scene beside the persistent game scene, both hands dealt and the dealer's
// first card on the table, the player to move (the battle, the table's hand fan with its six draggable cards, the
// dealer's backs, the buttons, hand models and dealer with their animators, the input manager, the battle's screens
// and their gauge, the physics of the cards, the scheduler and the framework's per-frame services), headless. The
// same engine first ran `kBareFrames` empty frames: `ratio_median` is the trade frame's median over the empty
// frame's, the cost of the trade's logic above the engine's floor.
void TradeFrameWithBothHandsDealt(benchmark::State& state)
{
    AppBench::ProgramEngine program;
    Engine::TestEngine& engine = *program.engine;
    const std::vector<double> bare = AppBench::TimeFrames(engine, kBareFrames);
    Engine::SceneManager::LoadSceneAsync(App::SceneNames::kGamePath);
    if (!AppBench::StepToTheShop(engine) || !StageTheRound()) {
        state.SkipWithError("the shop never started");
        return;
    }
    Game::FTUEManager::SetFTUEComplete(true);  // a trade after the first: the dealer offers at once
    Game::GlobalScene::instance->GoToTrade();
    if (!engine.RunUntil(BothHandsDealt, kDealBoundFrames * Engine::TestEngine::kFrameSeconds)) {
        state.SkipWithError("the hands were never dealt");
        return;
    }
    engine.StepFrames(120);  // the dealer's card has fallen onto the table
    AppBench::MeasureFrames(state, engine, bare);
}
BENCHMARK(TradeFrameWithBothHandsDealt)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
