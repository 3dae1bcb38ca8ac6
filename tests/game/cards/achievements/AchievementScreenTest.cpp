/*
 * Drives the achievement screen through show, hide and show again, and checks its rows, its
 * scrolling and the calls it makes to the shop. The fixture builds a panel with a list, an
 * inactive template row and two achievements, one at a quarter of its target and one complete,
 * then runs a frame before a test starts. The tests step a fixed sixtieth of a second, so the
 * animations advance by known amounts.
 */
#include "game/cards/achievements/AchievementScreen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Template.h"
#include "game/cards/achievements/Achievement.h"
#include "game/cards/achievements/AchievementManager.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/foundation/screens/ShopScreenHook.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The shop screen's toggles, recorded.
class RecordingShop final : public Game::ShopScreenHook::Toggles {
public:
    void ShowButtons(bool show) override { calls.push_back(show ? "buttons on" : "buttons off"); }
    void ShowOverlayCam(bool show) override { calls.push_back(show ? "camera on" : "camera off"); }
    std::vector<std::string> calls;
};

class AchievementScreenTest : public testing::Test {
protected:
    AchievementScreenTest()
    {
        // The hook hands out the fixture's own recorder, so the screen's calls land in
        // `shop.calls`.
        Game::ShopScreenHook::Set([this] { return &shop; });
        Engine::GameObject& object = engine.CreateObject("AchievementScreen");
        Engine::GameObject& panel = object.CreateChild("Panel");
        screen = &Game::ScreenAnimators::AddScreen<Game::AchievementScreen>(object, "AchievementScreen", panel);
        Engine::GameObject& viewport = panel.CreateChild("Viewport");
        screen->scrollRect = viewport.AddComponent<Engine::ScrollRect>();
        Engine::GameObject& list = viewport.CreateChild("List");
        screen->layoutGroup = list.transform();
        const auto row = Engine::Template::Register("AchievementRow", [](Engine::GameObject& root) {
            auto& made = root.AddComponent<Game::UIAchievement>();
            made.Title = root.CreateChild("Title").AddComponent<Engine::Text>();
            made.Description = root.CreateChild("Description").AddComponent<Engine::Text>();
            made.progress = root.CreateChild("Progress").AddComponent<Engine::Slider>();
            Engine::GameObject& overlay = root.CreateChild("Complete");
            // The overlay starts hidden, so seeing it active on a row means the screen turned it
            // on.
            overlay.SetActive(false);
            made.CompleteOverlay = overlay;
        });
        Engine::GameObject& source = Engine::Instantiate(*row, &list.transform());
        // The row the screen copies from stays in the list but hidden, so it counts as a child
        // without being an item.
        source.SetActive(false);
        screen->achievementTemplate = *source.GetComponent<Game::UIAchievement>();

        auto& manager = engine.CreateObject("AchievementManager").AddComponent<Game::AchievementManager>();
        for (const auto& [id, progress] : std::vector<std::pair<std::string, int>>{{"one", 1}, {"two", 4}}) {
            auto& achievement = engine.CreateObject(id).AddComponent<Game::Achievement>();
            achievement.ID = id;
            achievement.DisplayName = "Name " + id;
            achievement.Description = "About " + id;
            achievement.targetNumber = 4;
            achievement.currentProgress = progress;
            // With a target of 4, "one" at 1 gives a bar of 0.25 and stays open, while "two" at 4
            // gives 1.0 and is complete.
            achievement.isComplete = progress >= 4;
            manager.achievements.emplace_back(achievement);
        }
        engine.Step(kFrame);
    }

    // Reads the row component of each item the screen holds, in the screen's order; the template
    // is not among them.
    std::vector<Game::UIAchievement*> Rows() const
    {
        std::vector<Game::UIAchievement*> rows;
        for (const auto& item : screen->Items)
            rows.push_back(item->GetComponent<Game::UIAchievement>());
        return rows;
    }

    Engine::TestEngine engine;
    RecordingShop shop;
    Game::AchievementScreen* screen = nullptr;
};

TEST_F(AchievementScreenTest, ShowListsEveryAchievementWithItsProgress)
{
    screen->Show();
    const std::vector<Game::UIAchievement*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Title->text, "Name one");
    EXPECT_EQ(rows[0]->Description->text, "About one");
    EXPECT_FLOAT_EQ(rows[0]->progress->value(), 0.25f);
    EXPECT_FALSE(rows[0]->CompleteOverlay->activeSelf());
    EXPECT_EQ(rows[1]->Title->text, "Name two");
    EXPECT_FLOAT_EQ(rows[1]->progress->value(), 1.0f);
    EXPECT_TRUE(rows[1]->CompleteOverlay->activeSelf());
    // The rows come from an inactive template, so the screen has to activate each one while
    // leaving the template hidden.
    for (const Game::UIAchievement* row : rows)
        EXPECT_TRUE(row->gameObject().activeSelf());
    EXPECT_FALSE(screen->achievementTemplate->gameObject().activeSelf());
}

TEST_F(AchievementScreenTest, ScrollingWaitsForTheShowAnimation)
{
    screen->Show();
    EXPECT_FALSE(screen->scrollRect->enabled);
    // The condition is polled for at most one second of frames; scrolling must come on by itself
    // within it.
    EXPECT_TRUE(engine.RunUntil([&] { return bool(screen->scrollRect->enabled); }, 1, kFrame));
}

TEST_F(AchievementScreenTest, TheShopsControlsHideWhileItShowsAndReturnAfterTheHide)
{
    screen->Show();
    EXPECT_EQ(shop.calls, (std::vector<std::string>{"buttons off", "camera off"}));
    // Thirty frames make half a second in which the show runs before the hide begins.
    engine.StepFrames(30, kFrame);
    screen->Hide();
    EXPECT_EQ(shop.calls.size(), 2u);  // not before the hide animation ends
    EXPECT_TRUE(engine.RunUntil([&] { return !screen->isVisible(); }, 1, kFrame));
    EXPECT_EQ(shop.calls, (std::vector<std::string>{"buttons off", "camera off", "buttons on", "camera on"}));
}

TEST_F(AchievementScreenTest, ShowingAgainReplacesTheRows)
{
    screen->Show();
    const std::vector<Game::UIAchievement*> first = Rows();
    screen->Show();
    // The step lets rows destroyed by the second show leave the list before its children are
    // counted.
    engine.Step(kFrame);
    EXPECT_EQ(screen->Items.size(), 2u);
    EXPECT_EQ(screen->layoutGroup->childCount(), 3);  // the template and two rows
    for (Game::UIAchievement* row : Rows()) {
        // The old pointers are compared as addresses only, since their rows may be gone.
        EXPECT_NE(row, first[0]);
        EXPECT_NE(row, first[1]);
    }
}

}  // namespace
