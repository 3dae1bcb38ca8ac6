#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/json/JsonUtility.h"
#include "engine/ui/Text.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/binder/BinderCounter.h"
#include "game/cards/binder/UIBinderScreen.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/view/Card.h"
#include "tests/e2e/game/ShopVisit.h"

namespace {

using Game::Binder;
using Game::CardDatabase;

// The name of the card the front sheet's classic view of sleeve `index` shows; empty when it shows none.
std::string Shown(int index)
{
    const Game::Card* view = Binder::instance->cardPositionsSleeve1.at(static_cast<std::size_t>(index)).Get();
    return view != nullptr && view->gameObject().activeSelf() && view->metaData ? view->metaData->name : "";
}

TEST(BinderFromTheShop, OpensOnATapAndListsTheSavedCardsWithTheirCount)
{
    CardDatabase::SavedCardList saved;
    saved.list = {E2e::Saved("Embercub", false, false, "Starter"), E2e::Saved("Infernox", true, true, "Silver"),
                  E2e::Saved("Wavecrest", false, false, "Bronze"), E2e::Saved("Retired Card", false, false, "Starter")};
    E2e::ShopVisit run(saved);

    // The button reads the counter over the saved cards before the book was ever opened.
    ASSERT_TRUE(run.RunUntil([] { return App::FindVisibleButton("Binder").has_value(); }, 14))
        << run.engine->Log().Dump();
    const CardDatabase& database = *CardDatabase::instance;
    const auto count = Game::BinderCounter::CountSleeves(database.cards, database.savedCards.list);
    EXPECT_EQ(count.totalUnlocked, 3);  // the retired name fills nothing
    const Engine::GameObject* button = Engine::GameObject::Find("BinderButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->transform().Find("Count")->gameObject().GetComponent<Engine::Text>()->text, "3 / 63");

    ASSERT_TRUE(run.Press("Binder"));
    Game::UIBinderScreen& screen = *Game::UIBinderScreen::instance;
    ASSERT_TRUE(run.RunUntil([&] { return screen.isVisible(); }, 2));
    EXPECT_TRUE(Binder::instance->binderObject->activeSelf());
    EXPECT_EQ(screen.monsterType->text, "Flame Type");
    EXPECT_EQ(screen.numberCollected->text, "2 / 9 Collected");
    EXPECT_EQ(Shown(0), "Embercub");
    EXPECT_EQ(Shown(8), "Infernox");  // a shiny first edition in the first-edition sleeve
    EXPECT_EQ(Shown(5), "");
    EXPECT_EQ(screen.pageDict.size(), 7u);
    EXPECT_FALSE(App::FindVisibleObject("Shelf Starter").has_value());  // the book covers the shop

    ASSERT_TRUE(run.Press("Next"));
    ASSERT_TRUE(run.RunUntil([] { return !Binder::instance->animationPlaying; }, 2));
    EXPECT_EQ(screen.monsterType->text, "Tide Type");
    EXPECT_EQ(Shown(1), "Wavecrest");

    // A swipe to the right across the book, below its page, turns back.
    run.Swipe({0.3f, 0.16f}, {0.7f, 0.16f});
    ASSERT_TRUE(run.RunUntil([] { return !Binder::instance->animationPlaying; }, 2));
    EXPECT_EQ(screen.monsterType->text, "Flame Type");
    EXPECT_FALSE(Binder::instance->isZoomedIn);

    ASSERT_TRUE(run.Press("Close"));
    ASSERT_TRUE(run.RunUntil([] { return App::FindVisibleObject("Shelf Starter").has_value(); }, 2));
    EXPECT_FALSE(Binder::instance->binderObject->activeSelf());
    // The sleeves seen are stored (the count's, then the front sheet's again: the binder only asks for presence).
    const auto seen = Engine::JsonUtility::FromJson<Binder::BinderCardList>(
        Engine::PlayerPrefs::GetString(Binder::kPreviousOwnedCardsKey));
    const std::set<std::tuple<std::string, int, bool, bool>> sleeves = [&seen] {
        std::set<std::tuple<std::string, int, bool, bool>> kinds;
        for (const Binder::BinderCard& card : seen.list)
            kinds.emplace(card.family, card.generation, card.isShiny, card.isFirstEdition);
        return kinds;
    }();
    EXPECT_EQ(sleeves, (std::set<std::tuple<std::string, int, bool, bool>>{
                           {"Flame", 1, false, false}, {"Flame", 3, false, true}, {"Tide", 2, false, false}}));
    EXPECT_EQ(run.engine->Log().Count(Engine::LogType::Exception), 0u) << run.engine->Log().Dump();
}

}  // namespace
