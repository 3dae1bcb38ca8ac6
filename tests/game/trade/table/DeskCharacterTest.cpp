/*
 * Checks that a desk figure picks its look repeatably from a seed, and how much it disturbs the
 * shared random source while doing so. AddFigure builds a figure with a fixed number of presets,
 * and the look is chosen when the next engine step starts the component. Two tests reseed the
 * shared source and compare the draws that follow with a reference. The last one starts many
 * figures and checks the range and reach of their choices.
 */
#include "game/trade/table/DeskCharacter.h"

#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Random.h"
#include "engine/world/CharacterCustomization.h"
#include "tests/support/TestEngine.h"

namespace GameTests {
namespace {

using Look = Engine::CharacterCustomization::Look;
using Slot = Engine::CharacterCustomization::Slot;

// The shipped figure's preset counts: accessory, beard, hair, hat, shoes, shirt, trousers.
constexpr std::array<int, Engine::CharacterCustomization::kSlotCount> kCounts{3, 2, 4, 3, 2, 4, 3};

class DeskCharacterTest : public testing::Test {
protected:
    // A desk figure seeded with `seed`, its parts empty objects; it starts in the next frame.
    Game::DeskCharacter& AddFigure(int seed)
    {
        Engine::GameObject& object = engine.CreateObject("Opponent");
        auto& figure = object.AddComponent<Engine::CharacterCustomization>();
        // One child per preset gives the figure exactly the counts in kCounts; the loop index is
        // the slot, so that array must keep the order of the Slot enum.
        for (std::size_t slot = 0; slot < kCounts.size(); ++slot) {
            for (int index = 0; index < kCounts[slot]; ++index)
                figure.parts[slot].emplace_back(object.CreateChild("Part"));
        }
        auto& desk = object.AddComponent<Game::DeskCharacter>();
        // Seed and figure must be set before the next step, because the look is chosen at the
        // start.
        desk.seed = seed;
        desk.character = figure;
        return desk;
    }

    // Three draws of the shared source.
    static std::vector<float> Draws()
    {
        // Braces evaluate their elements from left to right, so the three values are kept in the
        // order drawn.
        return {Engine::Random::value(), Engine::Random::value(), Engine::Random::value()};
    }

    Engine::TestEngine engine;
};

TEST_F(DeskCharacterTest, TheSameSeedGivesTheSameLookAndLeavesTheSharedSourceAlone)
{
    Engine::Random::InitState(42);
    const std::vector<float> without = Draws();

    Engine::Random::InitState(42);
    Game::DeskCharacter& first = AddFigure(7);
    Game::DeskCharacter& second = AddFigure(7);
    engine.Step();
    EXPECT_EQ(first.characterSetup, second.characterSetup);
    EXPECT_EQ(first.character->look(), first.characterSetup);  // applied to the figure
    EXPECT_EQ(Draws(), without);
}

// A seed of -1 stands for no seed. The figure then takes one value from the shared source, so the
// three draws after it match those that follow a single discarded draw.
TEST_F(DeskCharacterTest, AnUnseededFigureTakesOneDrawOfTheSharedSource)
{
    Engine::Random::InitState(42);
    Engine::Random::value();
    const std::vector<float> afterOne = Draws();

    Engine::Random::InitState(42);
    AddFigure(-1);
    engine.Step();
    EXPECT_EQ(Draws(), afterOne);
}

TEST_F(DeskCharacterTest, LooksStayWithinThePresetsAndLists)
{
    std::array<std::vector<bool>, kCounts.size()> seen;
    // Hair has four presets and so five flags: flag 0 for none, flags 1 to 4 for presets 0 to 3.
    for (std::size_t slot = 0; slot < kCounts.size(); ++slot)
        seen[slot].assign(static_cast<std::size_t>(kCounts[slot] + 1), false);  // index + 1: none is -1
    std::vector<Game::DeskCharacter*> figures;
    // The seeds are fixed, so every run sees the same 200 looks and the coverage check below
    // cannot fail by chance.
    for (int seed = 0; seed < 200; ++seed)
        figures.push_back(&AddFigure(seed));
    engine.Step();
    for (const Game::DeskCharacter* desk : figures) {
        const Look& look = desk->characterSetup;
        for (std::size_t slot = 0; slot < kCounts.size(); ++slot) {
            const int preset = look.presets[slot];
            // These two stop the test on a bad preset, since the value is used as an index just
            // below.
            ASSERT_GE(preset, -1);
            ASSERT_LT(preset, kCounts[slot]);
            seen[slot][static_cast<std::size_t>(preset + 1)] = true;
        }
        EXPECT_GE(look.bodyFat, 0);
        EXPECT_LT(look.bodyFat, Game::DeskCharacter::kBodyRange);
        EXPECT_GE(look.muscles, 0);
        EXPECT_LT(look.muscles, Game::DeskCharacter::kBodyRange);
        EXPECT_NE(std::find(desk->skinColors.begin(), desk->skinColors.end(), look.skinColor), desk->skinColors.end());
        EXPECT_NE(std::find(desk->hairColors.begin(), desk->hairColors.end(), look.hairColor), desk->hairColors.end());
        EXPECT_NE(std::find(desk->eyeColors.begin(), desk->eyeColors.end(), look.eyeColor), desk->eyeColors.end());
    }
    // Optional parts reach "none" and every preset; a shirt and trousers are always worn.
    for (Slot slot : {Slot::Accessory, Slot::Beard, Slot::Hair, Slot::Hat, Slot::Shoes, Slot::Shirt, Slot::Trousers}) {
        const auto& reached = seen[static_cast<std::size_t>(slot)];
        const bool worn = slot == Slot::Shirt || slot == Slot::Trousers;
        EXPECT_EQ(reached[0], !worn) << static_cast<int>(slot);
        EXPECT_TRUE(std::all_of(reached.begin() + 1, reached.end(), [](bool hit) { return hit; }))
            << static_cast<int>(slot);
    }
}

}  // namespace
}  // namespace GameTests
