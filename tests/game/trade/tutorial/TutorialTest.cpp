/*
 * Checks the tutorial overlays, which are shown and hidden in groups that share an id and may stop
 * game time while they are up. The static `Show` and `Hide` go through the list of living
 * overlays, while the methods of an instance act on that one alone. `Hide` also stores a
 * completion mark for the id in the player preferences. The fixture has two overlays with one id
 * and a third whose id differs only in case.
 */
#include "game/trade/tutorial/Tutorial.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::Tutorial;

// Tutorial overlays as a scene holds them: each a screen with its panel, hidden at rest.
class TutorialTest : public testing::Test {
protected:
    Tutorial& AddOverlay(const std::string& name, const std::string& id, bool freezeTime)
    {
        Engine::GameObject& object = engine.CreateObject(name);
        Engine::GameObject& panel = engine.CreateObject(name + "Panel");
        panel.transform().SetParent(&object.transform());
        auto& overlay = Game::ScreenAnimators::AddScreen<Tutorial>(object, "Tutorial", panel);
        overlay.id = id;
        overlay.freezeTime = freezeTime;
        return overlay;
    }

    Engine::TestEngine engine;
    // Declared after `engine`, which creates them, and in the order the list of overlays is
    // expected to keep.
    Tutorial& intro = AddOverlay("Intro", "intro", true);
    Tutorial& introHint = AddOverlay("IntroHint", "intro", false);
    Tutorial& other = AddOverlay("Other", "Intro", false);  // another id: ids compare ordinally
};

TEST_F(TutorialTest, ShowShowsEveryOverlayOfTheIdAndAFreezingOneStopsGameTime)
{
    engine.Step();
    Tutorial::Show("intro");
    EXPECT_TRUE(intro.isVisible());
    EXPECT_TRUE(introHint.isVisible());
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(Engine::Time::timeScale, 0.0);
}

TEST_F(TutorialTest, InstantHideOfAFreezingOverlayRestoresTimeEvenAfterAnotherChange)
{
    engine.Step();
    intro.Show();
    Engine::Time::timeScale = 0.5;  // changed elsewhere meanwhile
    intro.HideInstant();
    EXPECT_FALSE(intro.isVisible());
    // Time goes back to 1, neither to the 0.5 set meanwhile nor to a scale remembered from before
    // the freeze.
    EXPECT_EQ(Engine::Time::timeScale, 1.0);
}

TEST_F(TutorialTest, OverlaysWithoutFreezeLeaveTimeAlone)
{
    engine.Step();
    // A value other than 1 is used so that an unwanted reset to normal speed would be noticed.
    Engine::Time::timeScale = 0.5;
    introHint.Show();
    introHint.HideInstant();
    EXPECT_EQ(Engine::Time::timeScale, 0.5);
}

TEST_F(TutorialTest, HideHidesTheIdAtOnceAndMarksItOnce)
{
    engine.Step();
    Tutorial::Show("intro");
    Tutorial::Show("Intro");
    Tutorial::Hide("intro");
    EXPECT_FALSE(intro.isVisible());
    EXPECT_FALSE(introHint.isVisible());
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(Engine::Time::timeScale, 1.0);
    // The second call finds the overlays already hidden; the mark must stay 1, where a counter
    // would have reached 2.
    Tutorial::Hide("intro");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("tutorial.intro", -1), 1);
    EXPECT_TRUE(Tutorial::Completed("intro"));
    EXPECT_FALSE(Tutorial::Completed("Intro"));
}

TEST_F(TutorialTest, HideOfAnUnknownIdStillStoresTheMark)
{
    engine.Step();
    EXPECT_FALSE(Tutorial::Completed("nobody"));
    // No overlay has this id, so the mark cannot depend on finding one to hide.
    Tutorial::Hide("nobody");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("tutorial.nobody", -1), 1);
    EXPECT_TRUE(Tutorial::Completed("nobody"));
}

TEST_F(TutorialTest, AnOverlayJoinsWhenCreatedAndLeavesWhenDestroyed)
{
    engine.Step();
    ASSERT_EQ(Tutorial::tutorials().size(), 3U);
    EXPECT_EQ(Tutorial::tutorials()[0].Get(), &intro);
    Engine::Destroy(introHint.gameObject());
    engine.Step();
    ASSERT_EQ(Tutorial::tutorials().size(), 2U);
    // With the middle overlay gone, the list closes up and `other` moves from index 2 to 1.
    EXPECT_EQ(Tutorial::tutorials()[1].Get(), &other);
    Tutorial::Show("intro");  // only the live one
    EXPECT_TRUE(intro.isVisible());
}

}  // namespace
