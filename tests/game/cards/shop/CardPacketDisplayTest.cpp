/*
 * Runs a shelf's display through its start and checks the price it shows and the packs its models
 * are given. A ShopWorld builds the shelf, the look switch and the scripted random numbers are set
 * before the engine steps, and two frames then let the display start. Since the display reads both
 * during those frames, anything set later would miss the draw. Shown() flattens each model list to
 * strings, so one comparison covers both visibility and pack.
 */
#include "game/cards/shop/CardPacketDisplay.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/shop/CardPacket.h"
#include "tests/game/cards/shop/ShopWorld.h"

namespace {

using Game::CardPacketDisplay;
using Strings = std::vector<std::string>;

// The packs each model of `models` shows, and whether it is shown ("-" for a hidden model).
Strings Shown(const std::vector<Engine::Ref<Game::CardPacket>>& models)
{
    // Visibility is tested first, so a hidden model gives "-" even if it holds a pack; "none"
    // means a visible model without one.
    Strings shown;
    for (const auto& model : models)
        shown.push_back(!model->gameObject().activeSelf() ? "-" : model->metaData ? model->metaData->id : "none");
    return shown;
}

struct LookCase {
    const char* name;
    bool alternative;
    Strings classic;
    Strings alternativeModels;
};

class DisplayStart : public testing::TestWithParam<LookCase> {};

TEST_P(DisplayStart, PricesTheFirstPackAndGivesEachModelOfTheLookARandomPack)
{
    GameTests::ShopWorld world;
    world.cards->SetSwitch("isAlternativecards", GetParam().alternative);
    world.cards->Script()->QueueUInts({1, 0});  // the second pack, then the first
    auto& display = *world.AddShelf({"Silver", "Diamond"}).GetComponent<CardPacketDisplay>();
    world.engine.StepFrames(2);
    // The price follows the shelf's first id, Silver, not the first model, which drew index 1 and
    // shows Diamond.
    EXPECT_EQ(display.price, 150);
    EXPECT_EQ(display.uiPrice->text, "150");
    EXPECT_EQ(Shown(display.cards), GetParam().classic);
    EXPECT_EQ(Shown(display.cardsAlt), GetParam().alternativeModels);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayStart,
                         testing::Values(LookCase{"Classic", false, {"Diamond", "Silver"}, {"-", "-"}},
                                         LookCase{"Alternative", true, {"-", "-"}, {"Diamond", "Silver"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayStartFaults, APackTheCatalogueLacksIsPricedAtZeroWithAnError)
{
    GameTests::ShopWorld world;
    auto& display = *world.AddShelf({"Mystery"}).GetComponent<CardPacketDisplay>();
    world.engine.StepFrames(2);
    EXPECT_EQ(display.price, 0);
    EXPECT_EQ(display.uiPrice->text, "0");
    // One error comes from the display and one from each classic model; the hidden PackAlt models
    // add none, so the list has three entries.
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Error),
              (Strings{"CardPacketDisplay: \"Shelf Mystery\" has no pack to price.",
                       "CardPacket: no pack to show on \"Pack0\".", "CardPacket: no pack to show on \"Pack1\"."}));
}

}  // namespace
