/*
 * Checks where a fan of card backs puts its objects and that it removes them again. The fixture
 * builds the fan with its two end markers and a back template, then runs a frame so that it is
 * ready. The slot tests call Fan once per hand size and compare each back with positions worked
 * out here, while the last test calls Fan twice and then Clear.
 */
#include "game/trade/table/CardBackFan.h"

#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/trade/table/TableWorld.h"

namespace GameTests {
namespace {

struct BackCase {
    const char* name;
    int count;
    int slotCount;
    int firstSlot;
};

// A back fan unturned at the origin, its ends at x -1 and 1: its arc goes up (y), its depth along z.
class CardBackFanTest : public testing::Test {
protected:
    CardBackFanTest()
    {
        // Created inactive so that the ends and the template are in place before the component
        // wakes; SetActive comes only after them.
        Engine::GameObject& object = engine.CreateObject("Backs", false);
        backs = &object.AddComponent<Game::CardBackFan>();
        Engine::GameObject& left = object.CreateChild("Left");
        Engine::GameObject& right = object.CreateChild("Right");
        left.transform().SetPosition({-1, 0, 0});
        right.transform().SetPosition({1, 0, 0});
        backs->left = left.transform();
        backs->right = right.transform();
        backs->cardBackTemplate = templates.back;
        object.SetActive(true);
        engine.Step();
    }

    Engine::TestEngine engine;
    TableTemplates templates = RegisterTableTemplates();
    Game::CardBackFan* backs = nullptr;
};

// The parameter comes through WithParamInterface because the fixture is already a testing::Test;
// TestWithParam would bring in a second one.
class CardBackFanSlots : public CardBackFanTest, public testing::WithParamInterface<BackCase> {};

TEST_P(CardBackFanSlots, BacksTakeTheMiddleSlotsOfTheArc)
{
    const BackCase& row = GetParam();
    backs->Fan(row.count);
    ASSERT_EQ(backs->list.size(), static_cast<std::size_t>(row.count));
    const auto last = static_cast<float>(row.slotCount - 1);
    for (int i = 0; i < row.count; ++i) {
        SCOPED_TRACE("back " + std::to_string(i));
        const Engine::Transform& back = backs->list[static_cast<std::size_t>(i)]->transform();
        // A single back takes slot 2 of 0 to 4: x = -1 + 2 * 2 / 4 = 0, y = sin(pi / 2) *
        // maxHeight, the top of the arc, and z = 0.02. Slot count and hand size are both odd or
        // both even, which keeps the hand centred.
        const auto slot = static_cast<float>(row.firstSlot + i);
        EXPECT_NEAR(back.position().x, -1 + 2 * slot / last, 1e-5);
        EXPECT_NEAR(back.position().y, std::sin(slot * std::numbers::pi_v<float> / last) * backs->maxHeight, 1e-5);
        EXPECT_NEAR(back.position().z, slot * 0.01f, 1e-5);
        EXPECT_LT(Engine::Quaternion::Angle(back.localRotation(), Engine::Quaternion::Euler(0, 90, 0)), 0.01f);
        EXPECT_NEAR(back.lossyScale().x, backs->cardScale, 1e-5);
        EXPECT_TRUE(back.gameObject().activeInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, CardBackFanSlots,
                         testing::Values(BackCase{"None", 0, 4, 2}, BackCase{"One", 1, 5, 2}, BackCase{"Two", 2, 4, 1},
                                         BackCase{"Three", 3, 5, 1}, BackCase{"Six", 6, 6, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardBackFanTest, ANewFanReplacesTheBacksAndClearRemovesThem)
{
    backs->Fan(4);
    backs->Fan(2);
    engine.Step();  // the replaced backs go at the frame's end
    // The template carries one box collider, so counting colliders counts the backs alive in the
    // world, even those the list has dropped.
    EXPECT_EQ(Engine::FindObjectsOfType<Engine::BoxCollider>().size(), 2u);
    EXPECT_EQ(backs->handSize, 2);
    backs->Clear();
    engine.Step();
    EXPECT_TRUE(backs->list.empty());
    EXPECT_TRUE(Engine::FindObjectsOfType<Engine::BoxCollider>().empty());
}

}  // namespace
}  // namespace GameTests
