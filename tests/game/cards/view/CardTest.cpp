/*
 * Binds cards of the shipped content to freshly built card views and checks what SetMetaData puts
 * on the view and into the card instance. The view side covers material slots, tag, texts, colours
 * and stars, in the classic and the alternative look. The instance side covers the pack id, the
 * saved value and the rolled power, which must reach the next save. Several tests bind one view
 * twice, because a view is reusable and must not keep the previous card's look.
 */
#include "game/cards/view/Card.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/json/JsonUtility.h"
#include "engine/runtime/Random.h"
#include "engine/world/Sprite.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/view/CardLook.h"
#include "game/cards/view/CardViewBuilder.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/game/cards/FakeCurrencies.h"

namespace {

using Engine::Color;
using Game::Card;
using Game::CardLayout;
using Game::CardViewBuilder;

// Positions in the material array of `cardFront`. They must match the order in which the view
// fills it: the back sits between the border and the face.
constexpr std::size_t kBorder = 0;
constexpr std::size_t kBack = 1;
constexpr std::size_t kFace = 2;

// The shipped card singletons, the test currency and one card view of each look.
class CardViewTest : public testing::Test {
protected:
    CardViewTest()
    {
        world.Build();
        currencies.Install();
    }

    Card& View(CardLayout layout = CardLayout::Classic) { return CardViewBuilder::Build(nullptr, "Card", layout); }

    std::shared_ptr<Engine::Material> Slot(Card& card, std::size_t slot) const
    {
        // Returns the shared material itself, so comparing pointers tells whether the view uses a
        // given material or a copy. A slot beyond the array throws instead of reading past its
        // end.
        return card.cardFront->sharedMaterials().at(slot);
    }

    GameTests::CardsWorld world;
    GameTests::FakeCurrencies currencies;
};

TEST_F(CardViewTest, APlainCommonCardInTheClassicLookShowsTheNormalMaterialsAndBlackValue)
{
    Card& card = View();
    card.SetMetaData(world.Pack("Starter"), world.Card("Embercub"), world.Instance("Starter", false, false, 1));

    EXPECT_EQ(Slot(card, kBorder), card.normalBorderMaterial);
    EXPECT_EQ(Slot(card, kFace), card.normalCardMaterial);
    EXPECT_EQ(Slot(card, kBack), Game::CardLook::Shipped().cardBackMaterial);
    EXPECT_FALSE(card.rarityTag->activeSelf());
    EXPECT_EQ(card.iconBG->color, Color::white);
    EXPECT_EQ(card.cost->color, Color::black);
    EXPECT_EQ(card.cost->font, card.nonShinyValueFont);
    EXPECT_EQ(card.cost->text, "5");  // base 4 of tier 1, x1.25 as it is new to the player
    EXPECT_EQ(card.name->text, "Embercub");
    EXPECT_EQ(card.skill2Subtitle->text, "Raises its own heat");
    EXPECT_EQ(card.attack->text, "30");
    // Checked first because two null sprites would compare equal in the next expectation.
    ASSERT_NE(card.icon->sprite, nullptr);
    EXPECT_EQ(card.icon->sprite, Engine::Resources::Load<Engine::Sprite>("Game/Cards/Art/flame_01"));
    EXPECT_FALSE(card.firstEdition->activeSelf());
    EXPECT_EQ(card.instance->packetID, "Starter");
}

// The special looks combine: the first edition decides the border, the shiny card the face and the
// value's font, and the legend rarity the back texture, the tag and the icon background.
TEST_F(CardViewTest, AShinyFirstEditionLegendShowsItsBorderFaceBackAndTag)
{
    Card& card = View();
    card.SetMetaData(world.Pack("Diamond"), world.Card("Infernox"), world.Instance("Diamond", true, true, 4));

    EXPECT_EQ(Slot(card, kBorder), card.firstEditionBorderMaterial);
    EXPECT_EQ(Slot(card, kFace), card.shinyCardMaterial);
    EXPECT_EQ(Slot(card, kBack)->GetTexture("_MainTex"), card.legendaryBackTexture);
    // The back is this card's own copy: the shared back keeps its texture.
    EXPECT_NE(Game::CardLook::Shipped().cardBackMaterial->mainTexture(), card.legendaryBackTexture);
    EXPECT_TRUE(card.rarityTag->activeSelf());
    EXPECT_EQ(card.rarityLabel->text, "LEGEND x5");
    EXPECT_EQ(card.rarityTagImage->color, card.legendaryColor);
    EXPECT_EQ(card.iconBG->color, card.legendaryColor);
    EXPECT_EQ(card.cost->color, Color::white);
    EXPECT_EQ(card.cost->font, card.shinyValueFont);
    EXPECT_TRUE(card.firstEdition->activeSelf());

    // Bound again to a plain card, the view puts its own back again.
    card.SetMetaData(world.Pack("Starter"), world.Card("Ripplet"), world.Instance("Starter", false, false, 1));
    EXPECT_EQ(Slot(card, kBack), Game::CardLook::Shipped().cardBackMaterial);
    EXPECT_EQ(Slot(card, kBorder), card.normalBorderMaterial);
}

struct TagCase {
    const char* name;
    int valueRarity;
    const char* label;
    // A pointer to member, because the expected colour belongs to a view that does not exist yet
    // when the table is built. The test applies it to its own card.
    Color Card::*colour;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TagCase& row, std::ostream* out)
{
    *out << row.name;
}

class RarityTag : public CardViewTest, public testing::WithParamInterface<TagCase> {};

// The multiplier carries no needless decimals: 1.5 and 2.5 keep theirs, while 5 reads "x5" and not
// "x5.0".
TEST_P(RarityTag, ReadsTheMultiplierAsTheShortestDecimal)
{
    Card& card = View();
    card.SetMetaData(world.Pack("Diamond"), world.Card("Tidalord"),
                     world.Instance("Diamond", false, false, GetParam().valueRarity));
    EXPECT_TRUE(card.rarityTag->activeSelf());
    EXPECT_EQ(card.rarityLabel->text, GetParam().label);
    EXPECT_EQ(card.rarityTagImage->color, card.*GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(Rarities, RarityTag,
                         testing::Values(TagCase{"Rare", 2, "RARE x1.5", &Card::rareColor},
                                         TagCase{"Epic", 3, "EPIC x2.5", &Card::epicColor},
                                         TagCase{"Legend", 4, "LEGEND x5", &Card::legendaryColor}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tags exist for value rarities 2 to 4. A 7 must not be taken for the highest of them, so the tag
// stays hidden and the shared back stays in its slot.
TEST_F(CardViewTest, AValueRarityOutsideTheTagsHidesTheTagAndSetsNoBack)
{
    Card& card = View();
    card.SetMetaData(world.Pack("Diamond"), world.Card("Tidalord"), world.Instance("Diamond", true, false, 7));
    EXPECT_FALSE(card.rarityTag->activeSelf());
    EXPECT_EQ(Slot(card, kBack), Game::CardLook::Shipped().cardBackMaterial);
}

TEST_F(CardViewTest, AGoldCardWearsGoldAndRollsItsPowerFromItsPrice)
{
    Card& card = View();
    const auto gold = world.Card("Gilded Pup");
    std::set<int> rolls;
    // Fixed seeds make the rolls repeatable, and sixty of them are enough to meet all three
    // possible values, so the set comparison below checks both ends of the range.
    for (int seed = 0; seed < 60; ++seed) {
        Engine::Random::InitState(seed);
        card.SetMetaData(world.Pack("Starter"), gold, world.Instance("Starter", false, false, 1));
        // Takes off the share that comes from the price and leaves the random part. A gold price
        // of 20, for example, would add 2 and give a power of 4 to 6.
        rolls.insert(card.instance->power - static_cast<int>(std::ceil(gold->goldPrice / 10)));
    }
    EXPECT_EQ(rolls, (std::set<int>{2, 3, 4}));  // Random.Range(2, 5) leaves out its upper end
    // Gold has a border material of its own, while the back and the face share one.
    EXPECT_EQ(Slot(card, kBorder), card.goldborderMaterial);
    EXPECT_EQ(Slot(card, kBack), card.goldCardMaterial);
    EXPECT_EQ(Slot(card, kFace), card.goldCardMaterial);
}

TEST_F(CardViewTest, ForceNewPricesTheTextAsNewButKeepsThePlainSavedValue)
{
    // Without this the card would be new anyway and get the x1.25 by itself, so `forceNew` would
    // prove nothing.
    world.Own("Embercub", false, false, 1);  // owned already: not new
    Card& card = View();
    card.forceNew = true;
    const auto instance = world.Instance("Starter", false, false, 1);
    card.SetMetaData(world.Pack("Starter"), world.Card("Embercub"), instance);
    EXPECT_EQ(card.cost->text, "5");       // 4 x 1.25
    EXPECT_EQ(instance->savedValue, 4.0);  // the value asked last, without the forced bonus
    // No seed is set, so only the range can be checked. It does not depend on which value the roll
    // used: ceil(4 / 10) and ceil(5 / 10) are both 1.
    EXPECT_GE(instance->power, 3);         // 2..4 + ceil(4 / 10)
    EXPECT_LE(instance->power, 5);
}

TEST_F(CardViewTest, WithoutAPackTheInstanceKeepsItsPackIdAndAWarningSaysSo)
{
    Card& card = View();
    auto instance = world.Instance("Starter", false, false, 1);
    // The instance loses its pack and gets an id that differs from Starter, so an id that was
    // overwritten or filled in again would show.
    instance->packet = nullptr;
    instance->packetID = "Retired";
    card.SetMetaData(nullptr, world.Card("Embercub"), instance);
    EXPECT_EQ(instance->packetID, "Retired");
    EXPECT_TRUE(world.engine.Log().Contains(Engine::LogType::Warning,
                                            "Card 'Card' shows 'Embercub' without a pack; it keeps \"Retired\"."))
        << world.engine.Log().Dump();
    EXPECT_EQ(card.name->text, "Embercub");

    // With a selected pack the value is that pack's.
    Game::CardGameManager::selectedPacket() = world.Pack("Bronze");
    // Cleared again so that the instance itself cannot supply a pack. The selected Bronze then
    // sets the price: 15, where Starter would give 5.
    instance->packet = nullptr;
    card.SetMetaData(nullptr, world.Card("Embercub"), instance);
    EXPECT_EQ(card.cost->text, "15");  // base 12 of tier 2, x1.25 as new
}

struct StarCase {
    const char* name;
    const char* card;
    // Counted from zero, as in `altGenStars`.
    int shownStar;
};

void PrintTo(const StarCase& row, std::ostream* out)
{
    *out << row.name;
}

class GenerationStars : public CardViewTest, public testing::WithParamInterface<StarCase> {};

// Exactly one star is lit. The fifth generation has no star of its own and lights the last one,
// index 2.
TEST_P(GenerationStars, ShowOneStarByGenerationInTheAlternativeLook)
{
    // The switch is turned on before the view is built and bound, so that both steps work in the
    // alternative look.
    world.SetSwitch("isAlternativecards", true);
    Card& card = View(CardLayout::Alternative);
    card.SetMetaData(world.Pack("Starter"), world.Card(GetParam().card), world.Instance("Starter", false, false, 1));
    // Stops the test before the loop if the view has fewer stars, since the loop indexes without a
    // check.
    ASSERT_EQ(card.altGenStars.size(), 3u);
    for (int star = 0; star < 3; ++star)
        EXPECT_EQ(card.altGenStars[static_cast<std::size_t>(star)]->activeSelf(), star == GetParam().shownStar) << star;
}

INSTANTIATE_TEST_SUITE_P(Generations, GenerationStars,
                         testing::Values(StarCase{"First", "Sparkit", 0}, StarCase{"Second", "Joltmane", 1},
                                         StarCase{"Third", "Voltarion", 2}, StarCase{"Fifth", "Gilded Serpent", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardViewTest, TheAlternativeLookOutlinesAShinyCardAndResetsToNormal)
{
    world.SetSwitch("isAlternativecards", true);
    Card& card = View(CardLayout::Alternative);
    // Taken before the binding, to show that a shiny first edition leaves the builder's border
    // alone in this look.
    const auto border = Slot(card, kBorder);
    card.SetMetaData(world.Pack("Diamond"), world.Card("Embercub"), world.Instance("Diamond", true, true, 1));

    EXPECT_EQ(Slot(card, kBorder), border);  // no classic materials
    EXPECT_EQ(Slot(card, kFace), card.shinyCardMaterial);
    EXPECT_TRUE(card.outline->enabled);
    EXPECT_EQ(card.name->color, Color::white);
    EXPECT_EQ(card.cost->color, Color::white);
    EXPECT_FLOAT_EQ(card.icon->transform().localScale().x, 0.95f);
    EXPECT_TRUE(card.icon->GetComponent<Engine::Outline>()->enabled);
    EXPECT_FALSE(card.cardColourImage->enabled);
    EXPECT_TRUE(card.shinyValueBG->activeSelf());

    // Called directly, without binding another card, so the reset alone must undo each shiny
    // change: the icon goes from 0.95 back to 0.8, the outlines go off and the colour image comes
    // back.
    card.ResetToNormalAlt();
    EXPECT_FLOAT_EQ(card.icon->transform().localScale().x, 0.8f);
    EXPECT_FALSE(card.icon->GetComponent<Engine::Outline>()->enabled);
    EXPECT_FALSE(card.outline->enabled);
    EXPECT_EQ(card.name->color, Color::black);
    EXPECT_TRUE(card.cardColourImage->enabled);
    EXPECT_FALSE(card.shinyValueBG->activeSelf());
    EXPECT_EQ(Slot(card, kFace), card.normalCardMaterial);
}

TEST_F(CardViewTest, TheAlternativeLookTakesTheFrameColoursOfTheCataloguesDesign)
{
    world.SetSwitch("isAlternativecards", true);
    Card& card = View(CardLayout::Alternative);
    card.SetMetaData(world.Pack("Starter"), world.Card("Embercub"), world.Instance("Starter", false, false, 1));
    const Game::CardDatabase& database = world.Database();
    EXPECT_EQ(card.cardColourImage->color, database.redBgColour);  // Embercub is authored RED
    EXPECT_EQ(card.genInner->color, database.redGenInnerColour);
    EXPECT_EQ(card.genOuter->color, database.redGenOuterColour);
    // The palette's name colour comes first; the look's reset, with an outline to switch, makes the name black.
    EXPECT_EQ(card.name->color, Color::black);

    // A design the catalogue does not hold leaves the frame as it was.
    auto stranger = std::make_shared<Game::CardMetaData>(*world.Card("Ripplet"));
    // Only the name differs from Ripplet, which is enough to make the catalogue lookup miss. The
    // same view is bound again, so the red expected below is what Embercub left there.
    stranger->name = "Stranger";
    card.SetMetaData(world.Pack("Starter"), stranger, world.Instance("Starter", false, false, 1));
    EXPECT_EQ(card.cardColourImage->color, database.redBgColour);
}

TEST_F(CardViewTest, TheBoundInstanceIsTheListsOwnAndItsPowerReachesTheNextSave)
{
    Game::CardDatabase& database = world.Database();
    // This save comes before the binding, so it cannot hold the power that SetMetaData rolls
    // later. That is why the list is saved a second time below.
    database.SaveOpenedPack({{world.Card("Wavecrest"), world.Instance("Silver", false, false, 2), false}});
    const std::shared_ptr<Game::CardInstanceData> listed = database.recentPack.list.at(0).instance;

    Card& card = View();
    card.SetMetaData(world.Pack("Silver"), world.Card("Wavecrest"), listed);
    EXPECT_EQ(card.instance, listed);
    // The smallest roll is 2, so this shows that the binding did roll a power. Without it, two
    // equal unrolled values would satisfy the comparison at the end.
    ASSERT_GE(listed->power, 2);

    database.UpdateRecentPackSave();
    // Reads the stored text back instead of the list in memory, which shares the instance with the
    // view and would match even if nothing had been saved.
    const auto stored = Engine::JsonUtility::FromJson<Game::CardDatabase::SavedCardList>(
        Engine::PlayerPrefs::GetString(Game::CardDatabase::kRecentPackKey));
    ASSERT_EQ(stored.list.size(), 1u);
    EXPECT_EQ(stored.list[0].instance->power, listed->power);
    EXPECT_EQ(stored.list[0].instance->savedValue, listed->savedValue);
}

}  // namespace
