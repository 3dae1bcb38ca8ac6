// Rolling packs and computing card values with the shipped catalogue and balance, in the persistent singletons
// of a headless engine, each beside a plain loop that makes the same random draws or the same arithmetic. Each
// iteration runs a batch of both, so they see the same machine load; the reported time is the game's, `per_s` its
// rate, and `ratio` the game's time over the plain loop's.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/runtime/Random.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/content/CardContent.h"
#include "game/cards/content/CardSceneBuilder.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::CardDatabase;
using Game::CardGameManager;

constexpr int kBatch = 100;
constexpr int kCardsPerPack = 6;
constexpr int kDuplicates = 3;
constexpr int kPacksPlayed = 40;  // the collection of a player some way into the game

double Seconds(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

// The persistent game scene's card singletons over the shipped content, after some packs were opened.
class CardScene {
public:
    CardScene()
    {
        Engine::GameObject& parameters = engine.CreateObject("RemoteParameterManager");
        parameters.AddComponent<Game::RemoteParameterManager>().remoteParameters =
            Game::RemoteParameterManager::LoadRecords();
        Game::CardSceneBuilder::AddManagers(Game::CardContent::Load());
        engine.StepFrames(2);
        CardDatabase& database = *CardDatabase::instance;
        for (int pack = 0; pack < kPacksPlayed; ++pack) {
            CardGameManager::SetSelectedPacket(database.cardPackets[static_cast<std::size_t>(pack % 6)]);
            for (std::size_t i = 0; i < CardGameManager::cards().size(); ++i)
                database.SavePulledCard(*CardGameManager::cards()[i], CardGameManager::cardsData()[i]);
        }
    }

    Engine::TestEngine engine;
};

// The draws of a regular pack without the game's rules: per drawn card a design index, two chances and a rarity
// index, then one index per duplicate.
int PlainPack(std::array<int, kCardsPerPack>& pack)
{
    int shiny = 0;
    for (int draw = 0; draw < kCardsPerPack - kDuplicates; ++draw) {
        pack[static_cast<std::size_t>(draw)] = Engine::Random::Range(0, 60);
        shiny += Engine::Random::value() <= 0.05f ? 1 : 0;
        shiny += Engine::Random::value() <= 0.05f ? 1 : 0;
        pack[static_cast<std::size_t>(draw)] += Engine::Random::Range(0, 100);
    }
    for (int copy = kCardsPerPack - kDuplicates; copy < kCardsPerPack; ++copy)
        pack[static_cast<std::size_t>(copy)] = pack[static_cast<std::size_t>(Engine::Random::Range(0, copy))];
    return shiny;
}

void RollRegularPacks(benchmark::State& state)
{
    CardScene scene;
    const auto& packs = CardDatabase::instance->cardPackets;
    std::array<int, kCardsPerPack> plain{};
    double gameSeconds = 0;
    double plainSeconds = 0;
    int pack = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i) {
            CardGameManager::selectedPacket() = packs[static_cast<std::size_t>(pack++ % 6)];
            benchmark::DoNotOptimize(CardGameManager::RollCurrentPack(kCardsPerPack, 0, kDuplicates, false, 0));
        }
        const auto gameDone = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i)
            benchmark::DoNotOptimize(PlainPack(plain));
        const auto plainDone = std::chrono::steady_clock::now();
        gameSeconds += Seconds(gameDone - start);
        plainSeconds += Seconds(plainDone - gameDone);
        state.SetIterationTime(Seconds(gameDone - start));
    }
    const double packsRolled = static_cast<double>(state.iterations()) * kBatch;
    state.counters["per_s"] = packsRolled / gameSeconds;
    state.counters["plain_per_s"] = packsRolled / plainSeconds;
    state.counters["ratio"] = plainSeconds > 0 ? gameSeconds / plainSeconds : 0.0;
    state.SetItemsProcessed(static_cast<std::int64_t>(packsRolled));
}
BENCHMARK(RollRegularPacks)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The premium pack: new-card steering and forced gold under the limit, which recounts the binder per pack.
void RollPremiumPacks(benchmark::State& state)
{
    CardScene scene;
    const std::shared_ptr<Game::CardPackMetaData> premium = CardDatabase::instance->FindPacket("IAP");
    std::array<int, kCardsPerPack> plain{};
    double gameSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i) {
            CardGameManager::selectedPacket() = premium;
            benchmark::DoNotOptimize(CardGameManager::RollCurrentPack(kCardsPerPack, 3, kDuplicates, false, 1 + i % 2));
        }
        const auto gameDone = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i)
            benchmark::DoNotOptimize(PlainPack(plain));
        const auto plainDone = std::chrono::steady_clock::now();
        gameSeconds += Seconds(gameDone - start);
        plainSeconds += Seconds(plainDone - gameDone);
        state.SetIterationTime(Seconds(gameDone - start));
    }
    const double packsRolled = static_cast<double>(state.iterations()) * kBatch;
    state.counters["per_s"] = packsRolled / gameSeconds;
    state.counters["plain_per_s"] = packsRolled / plainSeconds;
    state.counters["ratio"] = plainSeconds > 0 ? gameSeconds / plainSeconds : 0.0;
    state.SetItemsProcessed(static_cast<std::int64_t>(packsRolled));
}
BENCHMARK(RollPremiumPacks)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Card values of the collection's cards (each value read also runs the new-card test over the player's lists),
// beside the same product computed from a table.
void CardValues(benchmark::State& state)
{
    CardScene scene;
    CardDatabase& database = *CardDatabase::instance;
    std::vector<CardDatabase::Cards> owned;
    for (const CardDatabase::SavedCard& entry : database.savedCards.list)
        owned.push_back({entry.GetCard().first, entry.instance, false});
    const Game::GameBalance::Data& balance = *Game::GameBalance::instance->activeData;
    double gameSeconds = 0;
    double plainSeconds = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i) {
            const CardDatabase::Cards& card = owned[next++ % owned.size()];
            benchmark::DoNotOptimize(card.cardInstanceData->GetValue(*card.cardMetaData, false));
        }
        const auto gameDone = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i) {
            const CardDatabase::Cards& card = owned[next++ % owned.size()];
            const Game::CardInstanceData& data = *card.cardInstanceData;
            const double base =
                balance.packets[static_cast<std::size_t>(data.packet ? data.packet->tier - 1 : 0)].baseValue;
            const double rarity = balance.cards[static_cast<std::size_t>(data.valueRarity - 1)].multiplier;
            const double shiny = data.isShiny ? balance.shiny.multiplier : 1.0;
            const double first = data.isFirstEdition ? balance.firstEdition.multiplier : 1.0;
            benchmark::DoNotOptimize(std::ceil(first * ((base * rarity) * shiny)));
        }
        const auto plainDone = std::chrono::steady_clock::now();
        gameSeconds += Seconds(gameDone - start);
        plainSeconds += Seconds(plainDone - gameDone);
        state.SetIterationTime(Seconds(gameDone - start));
    }
    const double values = static_cast<double>(state.iterations()) * kBatch;
    state.counters["per_s"] = values / gameSeconds;
    state.counters["plain_per_s"] = values / plainSeconds;
    state.counters["ratio"] = plainSeconds > 0 ? gameSeconds / plainSeconds : 0.0;
    state.counters["collection"] = static_cast<double>(owned.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(values));
}
BENCHMARK(CardValues)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
