/*
 * Checks that an unowned card view shows a design's name and silhouette with a label for its
 * finish, and that it blanks itself when the design is taken away. UnownedCase supplies the finish
 * flags, and the fixture owns the world and the view under test. The same view is first given a
 * design and then null, so the second half starts from labels that are really showing.
 */
#include "game/cards/view/UnownedCard.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/world/Sprite.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/view/CardViewBuilder.h"
#include "tests/game/cards/CardsWorld.h"

namespace {

struct UnownedCase {
    const char* name;
    bool shiny;
    bool firstEdition;
};

void PrintTo(const UnownedCase& row, std::ostream* out)
{
    *out << row.name;
}

class UnownedCardTest : public testing::TestWithParam<UnownedCase> {
protected:
    UnownedCardTest() { world.Build(); }

    GameTests::CardsWorld world;
    // Initialised before the constructor body runs world.Build(), since member initialisers come
    // first; world is declared above it and so already exists.
    Game::UnownedCard& card = Game::CardViewBuilder::BuildUnowned(nullptr, "Unowned");
};

TEST_P(UnownedCardTest, ShowsTheSilhouetteNameAndTheMissingFinish)
{
    card.isShiny = GetParam().shiny;
    card.isFirstEdition = GetParam().firstEdition;
    card.SetMetaData(world.Card("Brambleback"));
    EXPECT_TRUE(card.icon->enabled);
    EXPECT_EQ(card.icon->sprite, Engine::Resources::Load<Engine::Sprite>("Game/Cards/Art/thorn_02"));
    EXPECT_TRUE(card.nameLabel->gameObject().activeSelf());
    EXPECT_EQ(card.nameLabel->text, "Brambleback");
    EXPECT_EQ(card.shinyLabel->gameObject().activeSelf(), GetParam().shiny);
    EXPECT_EQ(card.firstEditionLabel->gameObject().activeSelf(), GetParam().firstEdition);

    // No design: an empty silhouette.
    card.SetMetaData(nullptr);
    // The finish flags are still set here: in the "Shiny" row isShiny is true, yet its label must
    // hide.
    EXPECT_FALSE(card.icon->enabled);
    EXPECT_FALSE(card.nameLabel->gameObject().activeSelf());
    EXPECT_FALSE(card.shinyLabel->gameObject().activeSelf());
    EXPECT_FALSE(card.firstEditionLabel->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Finishes, UnownedCardTest,
                         testing::Values(UnownedCase{"Plain", false, false}, UnownedCase{"Shiny", true, false},
                                         UnownedCase{"FirstEdition", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
