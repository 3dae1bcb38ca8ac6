/*
 * Checks which skin a model ends up wearing, by reading the material names in its renderer slots.
 * Models come in three kinds: a player's model wears owned skins and follows the shop, a display
 * model shows locked skins too, and an opponent's model follows the random opponent roll. The
 * fixture scripts the random source before it builds the skin world, so the first roll is known.
 * Player models are dressed some frames after they start, which is why the number of engine steps
 * matters.
 */
#include "game/trade/skins/CharacterSkin.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/ScriptedRandom.h"
#include "engine/world/MeshRenderer.h"
#include "game/trade/skinshop/ShopManager.h"
#include "tests/game/trade/skins/SkinWorld.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::CharacterSkin;
using Game::SkinManager;
using GameTests::SkinWorld;
using Type = SkinManager::Skin::SkinType;

enum class Kind { Player, Display, Opponent };

// The component takes two flags, display and opponent. A player's model is the case where both are
// false.
CharacterSkin& Dress(Engine::GameObject& model, Type type, Kind kind)
{
    return model.AddComponent<CharacterSkin>(type, kind == Kind::Display, kind == Kind::Opponent);
}

// Installs the draws as the global random source and returns the script, so that a test can queue
// further draws later. The list of float draws stays empty.
std::shared_ptr<Engine::ScriptedRandom> Script(std::initializer_list<std::uint32_t> draws)
{
    auto script = std::make_shared<Engine::ScriptedRandom>(draws, std::initializer_list<float>{});
    Engine::Random::SetSource(script);
    return script;
}

// The skins with the opponent's first roll scripted: "hand_basic" and "back_basic".
class CharacterSkinTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    // Has to stand between engine and world: members are built in this order, and the world's
    // first opponent roll must already find the scripted draws.
    std::shared_ptr<Engine::ScriptedRandom> script = Script({0, 0});
    SkinWorld world{engine};
};

struct ApplyCase {
    const char* name;
    Kind kind;
    const char* skin;
    bool owned;
    const char* worn;  // slot 0 afterwards
};

class CharacterSkinApply : public CharacterSkinTest, public testing::WithParamInterface<ApplyCase> {};

TEST_P(CharacterSkinApply, ALockedSkinDressesOnlyDisplayAndOpponentModels)
{
    const ApplyCase& row = GetParam();
    Engine::GameObject& model = SkinWorld::AddModel(engine, "Hand");
    CharacterSkin& skin = Dress(model, Type::HAND, row.kind);
    // A single step wakes the model but does not yet reach a player's delayed dressing. A refused
    // skin therefore leaves template_border in the slot, not the active skin.
    engine.Step();
    if (row.owned) world.Find(row.skin).UnlockSkin();
    skin.SetSkin(world.Find(row.skin));
    EXPECT_EQ(SkinWorld::MeshSlot(model, 0), row.worn);
}

// Two rules show here. Ownership matters only for the player's model, and the type must match for
// every kind: a card back is refused by a hand even when it is owned or the model is on display.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterSkinApply,
    testing::Values(ApplyCase{"PlayerLocked", Kind::Player, "hand_gold", false, "template_border"},
                    ApplyCase{"PlayerOwned", Kind::Player, "hand_gold", true, "hand_gold"},
                    ApplyCase{"DisplayLocked", Kind::Display, "hand_gold", false, "hand_gold"},
                    ApplyCase{"OpponentLocked", Kind::Opponent, "hand_robot", false, "hand_robot"},
                    ApplyCase{"OtherTypeOnDisplay", Kind::Display, "back_flame", false, "template_border"},
                    ApplyCase{"OtherTypeOwnedOnPlayer", Kind::Player, "back_basic", true, "template_border"}),
    [](const auto& info) { return std::string(info.param.name); });

// A card has three materials, and its back is the one in slot 1. Border and face must keep theirs,
// so the skin cannot simply replace the whole list.
TEST_F(CharacterSkinTest, ACardBackReplacesOnlyTheSecondMaterial)
{
    Engine::GameObject& card = SkinWorld::AddModel(engine, "Card");
    Dress(card, Type::CARD, Kind::Display).SetSkin(world.Find("back_neon"));
    EXPECT_EQ(SkinWorld::MeshSlot(card, 0), "template_border");
    EXPECT_EQ(SkinWorld::MeshSlot(card, 1), "back_neon");
    EXPECT_EQ(SkinWorld::MeshSlot(card, 2), "template_face");
}

// The model carries both sorts of renderer here. Only the skinned one is dressed, and the plain
// one keeps its template.
TEST_F(CharacterSkinTest, ASkinnedRendererIsPreferredOverAPlainOne)
{
    Engine::GameObject& model = SkinWorld::AddModel(engine, "Hand", true);
    Dress(model, Type::HAND, Kind::Display).SetSkin(world.Find("hand_robot"));
    EXPECT_EQ(SkinWorld::SkinnedSlot(model), "hand_robot");
    EXPECT_EQ(SkinWorld::MeshSlot(model, 0), "template_border");
}

// The flat model has one material and so no slot 1 for a card back. The list must not be extended
// to make room, hence the check that its size is still 1.
TEST_F(CharacterSkinTest, AModelWithoutRenderersOrWithoutABackIsLeftAsItIs)
{
    Engine::GameObject& bare = engine.CreateObject("Bare");
    Dress(bare, Type::HAND, Kind::Display).SetSkin(world.Find("hand_gold"));
    Engine::GameObject& flat = engine.CreateObject("Flat");
    auto& renderer = flat.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<Engine::Material>());
    Dress(flat, Type::CARD, Kind::Display).SetSkin(world.Find("back_flame"));
    EXPECT_EQ(renderer.sharedMaterials().size(), 1U);
    EXPECT_EQ(SkinWorld::MeshSlot(flat, 0), "");
}

struct StartCase {
    const char* name;
    const char* stored;  // "HAND_ActiveSkin", or null for none
    const char* worn;
};

class CharacterSkinStart : public CharacterSkinTest, public testing::WithParamInterface<StartCase> {};

TEST_P(CharacterSkinStart, APlayersModelPutsOnTheActiveSkinOfItsType)
{
    // Unlocked for all rows, since a player's model would refuse a stored but locked skin, and the
    // Stored row would then fail for the wrong reason.
    world.Find("hand_robot").UnlockSkin();
    if (GetParam().stored != nullptr) Engine::PlayerPrefs::SetString("HAND_ActiveSkin", GetParam().stored);
    // The other type's key holds a valid skin as well; the hand must read only the key that begins
    // with its own type.
    Engine::PlayerPrefs::SetString("CARD_ActiveSkin", "back_basic");
    Engine::GameObject& hand = SkinWorld::AddModel(engine, "Hand");
    Dress(hand, Type::HAND, Kind::Player);
    Engine::GameObject& display = SkinWorld::AddModel(engine, "Display");
    Dress(display, Type::HAND, Kind::Display);
    engine.StepFrames(3);
    EXPECT_EQ(SkinWorld::MeshSlot(hand, 0), GetParam().worn);
    EXPECT_EQ(SkinWorld::MeshSlot(display, 0), "template_border");  // the shop dresses it
}

// With nothing stored the hand wears hand_basic. A stored name that matches no skin is not
// replaced by that default: the model keeps its template material.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterSkinStart,
                         testing::Values(StartCase{"NothingStored", nullptr, "hand_basic"},
                                         StartCase{"Stored", "hand_robot", "hand_robot"},
                                         StartCase{"UnknownKeepsTheTemplate", "hand_removed", "template_border"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The model is destroyed after its dressing was scheduled and before it runs. The delayed step
// must find it gone and end without logging an error.
TEST_F(CharacterSkinTest, AModelGoneBeforeItsDelayedDressingIsSkipped)
{
    Engine::GameObject& hand = SkinWorld::AddModel(engine, "Hand");
    Dress(hand, Type::HAND, Kind::Player);
    engine.Step();  // wakes, starts and schedules
    Engine::Destroy(hand);
    engine.StepFrames(3);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0U) << engine.Log().Dump();
}

struct FollowCase {
    const char* name;
    Kind kind;
    bool shopChange;  // else an opponent roll
    const char* worn;
};

class CharacterSkinFollow : public CharacterSkinTest, public testing::WithParamInterface<FollowCase> {};

// The shop's change reaches player and display models, the opponent roll only opponent models. The
// material is read right after the event with no frame stepped, so a model must change its skin
// while the event is raised.
TEST_P(CharacterSkinFollow, EachModelFollowsOnlyItsOwnEvent)
{
    const FollowCase& row = GetParam();
    Engine::GameObject& hand = SkinWorld::AddModel(engine, "Hand");
    Dress(hand, Type::HAND, row.kind);
    // Enough frames for the first dressing, so a model that ignores the event shows what it wore
    // before: hand_basic for player and opponent, the template for a display.
    engine.StepFrames(2);
    Engine::GameObject& other = SkinWorld::AddModel(engine, "Other");
    Engine::Destroy(other);  // a model gone meanwhile is skipped by both events
    engine.Step();
    const SkinManager::Skin& robot = world.Find("hand_robot");
    robot.UnlockSkin();
    if (row.shopChange) {
        Game::ShopManager::onChangeSkin().Raise(robot);
    } else {
        // The hand is drawn before the back: 2 selects hand_robot and 0 selects back_basic, as the
        // fixture's first roll of 0 and 0 gave hand_basic and back_basic.
        script->QueueUInts({2, 0});
        world.manager.GetRandomOpponentSkin();
    }
    EXPECT_EQ(SkinWorld::MeshSlot(hand, 0), row.worn);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterSkinFollow,
                         testing::Values(FollowCase{"PlayerHearsTheShop", Kind::Player, true, "hand_robot"},
                                         FollowCase{"PlayerIgnoresTheRoll", Kind::Player, false, "hand_basic"},
                                         FollowCase{"DisplayHearsTheShop", Kind::Display, true, "hand_robot"},
                                         FollowCase{"DisplayIgnoresTheRoll", Kind::Display, false, "template_border"},
                                         FollowCase{"OpponentHearsTheRoll", Kind::Opponent, false, "hand_robot"},
                                         FollowCase{"OpponentIgnoresTheShop", Kind::Opponent, true, "hand_basic"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
