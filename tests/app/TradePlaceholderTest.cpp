#include "app/TradePlaceholder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "tests/game/foundation/SceneFlowStubs.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::GlobalScene;
using Strings = std::vector<std::string>;

// One collect: the balance before it, the bought pack's price and the opened pack's value, and the balance after.
struct CollectCase {
    const char* name;
    double balance;
    double price;
    double pull;
    double collected;
};

// The trade placeholder in a loaded trade scene beside the game scene's root, which it sends back to the shop.
class TradePlaceholderTest : public testing::TestWithParam<CollectCase> {
protected:
    TradePlaceholderTest()
    {
        stub.Install();
        for (const char* scene : {GlobalScene::kShopScene, GlobalScene::kTradeScene})
            Engine::SceneManager::RegisterScene(scene, static_cast<int>(loads.size()), [](Engine::Scene) {});
        Engine::SceneManager::sceneLoaded.Connect(
            [this](Engine::Scene scene, Engine::LoadSceneMode) { loads.push_back(scene.name()); });
        Game::GameEvents::onLevelComplete().Connect([this](const std::string& level) {
            // What the rest of the game sees when the level completes.
            completed.push_back(level + " at " + std::to_string(Game::Currencies::money().amount()) +
                                (Game::FTUEManager::isFTUEComplete() ? ", tutorial done" : ", tutorial open"));
        });
        root = &engine.CreateObject("GlobalScene").AddComponent<GlobalScene>();
        engine.StepFrames(3);  // the root loads the shop
        root->GoToTrade();
        engine.StepFrames(3);
        placeholder = &engine.CreateObject("TradePlaceholder").AddComponent<App::TradePlaceholder>();
        engine.Step();
        stub.calls.clear();
    }

    Engine::TestEngine engine;
    GameTests::HigherLibrariesStub stub;
    Strings loads;
    Strings completed;
    GlobalScene* root = nullptr;
    App::TradePlaceholder* placeholder = nullptr;
};

TEST_P(TradePlaceholderTest, CollectChargesThePackPaysItsValueCompletesTheTradeOnceAndGoesBackToTheShop)
{
    const CollectCase& row = GetParam();
    Game::Currencies::money().Set(row.balance);
    Game::CardGameManager::selectedPrice() = row.price;
    Game::CardGameManager::totalPullValue() = row.pull;
    ASSERT_EQ(loads, (Strings{GlobalScene::kShopScene, GlobalScene::kTradeScene}));

    placeholder->Collect();
    placeholder->Collect();  // a second tap before the switch is over
    EXPECT_EQ(Game::Currencies::money().amount(), row.collected);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Game::Money::kId), std::to_string(static_cast<int>(row.collected)));
    EXPECT_EQ(completed, Strings{"Trading at " + std::to_string(row.collected) + ", tutorial open"});
    EXPECT_TRUE(Game::FTUEManager::isFTUEComplete());
    EXPECT_EQ(stub.calls, GameTests::CallLog{"ShowLoading(true)"});
    ASSERT_TRUE(engine.RunUntil([&] { return !root->isSwitching(); }, 1));
    EXPECT_EQ(loads, (Strings{GlobalScene::kShopScene, GlobalScene::kTradeScene, GlobalScene::kShopScene}));
}

INSTANTIATE_TEST_SUITE_P(
    Collects, TradePlaceholderTest,
    testing::Values(CollectCase{"PackValueRoundedUp", 10, 10, 23.25, 24},
                    // The pack is charged whatever the balance: a broke player may end the trade below zero.
                    CollectCase{"DearPackBelowZero", 10, 40, 12.5, -17}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
