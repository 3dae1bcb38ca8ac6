/*
 * Pins down how skin state is stored and how the opponent's skins are rolled. Ownership, watched
 * videos and the active skin live in PlayerPrefs under keys built from type and id, so the tests
 * write or read those keys directly to check the methods. The opponent's two skins live in the
 * manager, which rolls them when it wakes and again on a "Trading" completion, then raises a
 * change event that character models follow. Tests that depend on a roll install a scripted random
 * source before the manager is created.
 */
#include "game/trade/skins/SkinManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/ScriptedRandom.h"
#include "game/foundation/events/GameEvents.h"
#include "game/trade/skins/CharacterSkin.h"
#include "tests/game/trade/skins/SkinWorld.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::SkinManager;
using GameTests::SkinWorld;
using Skin = SkinManager::Skin;
using Method = Skin::UnlockMethod;
using Type = Skin::SkinType;

// One row of the ownership table: how a skin is unlocked, what is stored for it, and whether it
// then counts as owned.
struct OwnershipCase {
    const char* name;
    Method method;
    int value;
    std::optional<int> stored;  // under "HAND.skin.hand_x.isUnlocked"
    bool owned;
};

class SkinOwnership : public testing::TestWithParam<OwnershipCase> {
protected:
    Engine::TestEngine engine;
};

// Ownership without a stored value needs both COINS and a value of 0. In all other cases the
// stored number must be exactly 1.
TEST_P(SkinOwnership, OnlyAFreeCoinSkinIsOwnedWithoutTheStoredOne)
{
    const OwnershipCase& row = GetParam();
    // With nullopt nothing is written, so the key stays absent instead of holding 0.
    if (row.stored) Engine::PlayerPrefs::SetInt("HAND.skin.hand_x.isUnlocked", *row.stored);
    EXPECT_EQ(SkinWorld::MakeSkin("hand_x", Type::HAND, row.method, row.value).isUnlocked(), row.owned);
}

// "AdsOfValueZero" shows that a value of 0 is free for coin skins but not for video skins. The
// "StoredTwo" rows show that 2 does not count as unlocked, so the check is for equality with 1,
// not for non-zero.
INSTANTIATE_TEST_SUITE_P(Cases, SkinOwnership,
                         testing::Values(OwnershipCase{"FreeCoins", Method::COINS, 0, std::nullopt, true},
                                         OwnershipCase{"PricedCoins", Method::COINS, 2500, std::nullopt, false},
                                         OwnershipCase{"PricedCoinsStored", Method::COINS, 2500, 1, true},
                                         OwnershipCase{"PricedCoinsStoredTwo", Method::COINS, 2500, 2, false},
                                         OwnershipCase{"AdsOfValueZero", Method::ADS, 0, std::nullopt, false},
                                         OwnershipCase{"AdsStored", Method::ADS, 3, 1, true},
                                         OwnershipCase{"AdsStoredTwo", Method::ADS, 3, 2, false},
                                         OwnershipCase{"Onboarding", Method::ONBOARDING, 0, std::nullopt, false},
                                         OwnershipCase{"OnboardingStored", Method::ONBOARDING, 0, 1, true},
                                         OwnershipCase{"DailyReward", Method::DAILY_REWARD, 0, std::nullopt, false},
                                         OwnershipCase{"DailyRewardStored", Method::DAILY_REWARD, 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkinKeys, UnlockAndVideosAreStoredUnderTheirKeys)
{
    Engine::TestEngine engine;
    const Skin flame = SkinWorld::MakeSkin("back_flame", Type::CARD, Method::COINS, 1500);
    // Works on a const skin because the unlock is written to PlayerPrefs and not to the object.
    // Another copy with the same type and id would read as owned too.
    flame.UnlockSkin();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("CARD.skin.back_flame.isUnlocked"), 1);
    EXPECT_TRUE(flame.isUnlocked());
    const Skin neon = SkinWorld::MakeSkin("back_neon", Type::CARD, Method::ADS, 2);
    // With nothing stored the count starts at 0, so this stores 1 of the 2 videos needed. The last
    // check shows that counting a video writes no unlock key.
    neon.SetAdsWatched(neon.adsWatched() + 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ADSWATCHED.back_neon"), 1);  // the key has no skin type
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("CARD.skin.back_neon.isUnlocked"));
}

class SkinManagerTest : public testing::Test {
protected:
    // Held by the fixture, so it outlives a SkinWorld made in a test body, whose manager belongs
    // to this engine.
    Engine::TestEngine engine;
};

TEST_F(SkinManagerTest, WithoutAStoredKeyEachListsFirstSkinIsActiveOwnedOrNot)
{
    auto lists = SkinWorld::StandardLists();
    std::swap(lists[1].skins[0], lists[1].skins[1]);  // a priced, locked back first
    SkinWorld world(engine, lists);
    // Compares addresses: the lookup returns the manager's own list, not a copy, so changes made
    // through it reach the manager.
    ASSERT_EQ(SkinManager::GetSkinnedObject(Type::HAND), &world.manager.skinnedObjects[0]);
    EXPECT_EQ(SkinManager::GetSkinnedObject(Type::HAND)->activeSkin()->ID, "hand_basic");
    EXPECT_EQ(SkinManager::GetSkinnedObject(Type::CARD)->activeSkin()->ID, "back_flame");
    EXPECT_FALSE(SkinManager::GetSkinnedObject(Type::CARD)->activeSkin()->isUnlocked());
}

// The active skin is looked up by the stored id on each call, so a change to the key shows at
// once.
TEST_F(SkinManagerTest, TheActiveSkinIsTheStoredIdAndAnUnknownIdGivesNone)
{
    SkinWorld world(engine);
    SkinManager::skinnedObject& hands = *SkinManager::GetSkinnedObject(Type::HAND);
    hands.SetActiveSkin(world.Find("hand_robot"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("HAND_ActiveSkin"), "hand_robot");
    EXPECT_EQ(hands.activeSkin()->ID, "hand_robot");
    Engine::PlayerPrefs::SetString("HAND_ActiveSkin", "hand_removed_by_an_update");
    // An id that matches no skin gives null. The fallback to the first skin applies when no key is
    // stored, so callers have to handle null.
    EXPECT_EQ(hands.activeSkin(), nullptr);
    EXPECT_EQ(SkinManager::GetSkinnedObject(Type::CARD)->activeSkin()->ID, "back_basic");  // its own key
}

TEST_F(SkinManagerTest, NoManagerNoList)
{
    // No SkinWorld is made here, so there is no manager to ask and the lookup has to answer null
    // by itself.
    EXPECT_EQ(SkinManager::GetSkinnedObject(Type::HAND), nullptr);
}

// The opponent's rolls scripted: the first at creation, the next at a "Trading" completion.
class OpponentRollTest : public SkinManagerTest {
protected:
    // Members are initialised before a constructor's body runs, so the script exists here although
    // it is declared below. It must be installed before a test builds its SkinWorld, which rolls
    // at once.
    OpponentRollTest() { Engine::Random::SetSource(script); }

    // One roll takes two integers, the hand's index first: 1 picks "hand_gold" and 2 picks
    // "back_neon". No floats are drawn.
    std::shared_ptr<Engine::ScriptedRandom> script = std::make_shared<Engine::ScriptedRandom>(
        std::initializer_list<std::uint32_t>{1, 2}, std::initializer_list<float>{});
};

TEST_F(OpponentRollTest, TheManagerRollsWhenCreatedAndAtEveryTradeButNotAtAPack)
{
    // The counter is connected before the world is built, so that the roll at creation is counted.
    int changes = 0;
    (void)SkinManager::onOpponentSkinChanged().Connect([&changes] { ++changes; });
    SkinWorld world(engine);
    Engine::GameObject& hand = SkinWorld::AddModel(engine, "OpponentHand");
    Game::CharacterSkin::AddTo(hand, Type::HAND, true);
    Engine::GameObject& cards = SkinWorld::AddModel(engine, "OpponentCards");
    Game::CharacterSkin::AddTo(cards, Type::CARD, true);
    // Lets the two models start. The roll happened earlier, so they have to fetch the current
    // skins themselves instead of waiting for the event.
    engine.Step();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(world.manager.opponentHandSkin->ID, "hand_gold");  // a locked skin suits the opponent
    EXPECT_EQ(world.manager.opponentCardSkin->ID, "back_neon");
    EXPECT_EQ(SkinWorld::MeshSlot(hand, 0), "hand_gold");  // applied when the models start

    Game::GameEvents::LevelComplete("OpenPack");  // draws nothing: the script is empty now
    EXPECT_EQ(changes, 1);

    // Has to be queued before the event, because the roll happens inside the LevelComplete call.
    // Index 3 is "hand_starter" and index 0 is "back_basic".
    script->QueueUInts({3, 0});
    Game::GameEvents::LevelComplete("Trading");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(world.manager.opponentHandSkin->ID, "hand_starter");
    EXPECT_EQ(world.manager.opponentCardSkin->ID, "back_basic");
    // No step is needed this time: models that have started change within the event. A hand is
    // dressed in slot 0 and a card in slot 1, which leaves the card's border alone.
    EXPECT_EQ(SkinWorld::MeshSlot(hand, 0), "hand_starter");
    EXPECT_EQ(SkinWorld::MeshSlot(cards, 1), "back_basic");
    EXPECT_EQ(SkinWorld::MeshSlot(cards, 0), "template_border");
}

TEST_F(SkinManagerTest, AMissingOrEmptyListRollsNoneAndSaysSo)
{
    auto lists = SkinWorld::StandardLists();
    // Produces both kinds of nothing to roll: list 0 stays but is empty, while the CARD list is
    // removed altogether.
    lists[0].skins.clear();
    lists.pop_back();
    int changes = 0;
    (void)SkinManager::onOpponentSkinChanged().Connect([&changes] { ++changes; });
    SkinWorld world(engine, lists);
    EXPECT_FALSE(world.manager.opponentHandSkin);
    EXPECT_FALSE(world.manager.opponentCardSkin);
    // The change event is raised even though neither skin could be rolled, so listeners must cope
    // with empty skins.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              (std::vector<std::string>{"No skins to roll for the opponent: HAND",
                                        "No skins to roll for the opponent: CARD"}));
    EXPECT_EQ(SkinManager::GetSkinnedObject(Type::HAND)->activeSkin(), nullptr);
}

TEST_F(SkinManagerTest, ADestroyedManagerHearsNoMoreTrades)
{
    // Exactly the two numbers that the roll on waking uses up, so nothing is left for a later one.
    auto script = std::make_shared<Engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{0, 0},
                                                           std::initializer_list<float>{});
    Engine::Random::SetSource(script);
    SkinWorld world(engine);
    // Connected after the world is built, so the roll on waking is not counted and the expected
    // number is 0.
    int changes = 0;
    (void)SkinManager::onOpponentSkinChanged().Connect([&changes] { ++changes; });
    Engine::Destroy(world.manager.gameObject());
    // Gives the engine a frame to carry out the destruction. From here on the test asks the static
    // instance and leaves world.manager alone.
    engine.Step();
    Game::GameEvents::LevelComplete("Trading");  // an empty script would throw on a roll
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(SkinManager::instance.Get(), nullptr);
}

}  // namespace
