/*
 * Checks the static table that ties layer names to the numbers 0..31, and the bit masks built from
 * it. Names are set while an engine is alive and last as long as that engine run, so each test
 * creates its own engine first.
 */
#include "engine/world/LayerMask.h"

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LayerMask;

TEST(LayerMaskTest, BuiltInAndProjectNamesGiveLayersAndMasks)
{
    Engine::TestEngine engine;
    LayerMask::SetLayerName(8, "Card");
    LayerMask::SetLayerName(9, "Binder");
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Card"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("card"), -1);  // names are case-sensitive
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Binder");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // The unknown name adds no bit: 256 | 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Card", "Binder", "Missing"}), (1 << 8) | (1 << 9));

    const LayerMask mask = LayerMask::GetMask({"Card", "Default"});
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_TRUE(mask.Contains(0));
    EXPECT_FALSE(mask.Contains(9));
    // -1 is what NameToLayer gives for an unknown name, so a failed lookup passed on here matches
    // no layer.
    EXPECT_FALSE(mask.Contains(-1));
    // Layer 31 is the top bit of a 32-bit mask, the sign bit when the mask is held as an int.
    EXPECT_TRUE(LayerMask(LayerMask::kEverything).Contains(31));
    EXPECT_FALSE(LayerMask(LayerMask::kDefaultRaycastLayers).Contains(LayerMask::kIgnoreRaycastLayer));
}

TEST(LayerMaskTest, RefusesBuiltInAndOutOfRangeLayers)
{
    Engine::TestEngine engine;
    LayerMask::SetLayerName(5, "Cards");
    LayerMask::SetLayerName(40, "Cards");
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_EQ(LayerMask::NameToLayer("Cards"), -1);
    EXPECT_TRUE(
        engine.Log().Contains(Engine::LogType::Error, "SetLayerName: layer 5 is a built-in layer and keeps its name"));
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, "SetLayerName: layer 40 is outside 0..31"));
}

TEST(LayerMaskTest, NamesLastOneEngineRun)
{
    {
        // The inner scope ends the first engine before the second one starts.
        Engine::TestEngine engine;
        LayerMask::SetLayerName(12, "Ball");
        EXPECT_EQ(LayerMask::NameToLayer("Ball"), 12);
    }
    Engine::TestEngine engine;
    EXPECT_EQ(LayerMask::NameToLayer("Ball"), -1);
    // Built-in names are there again in the new run.
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
}

}  // namespace
