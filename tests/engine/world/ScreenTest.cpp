/*
 * Checks the static screen state: size, orientation, safe area and dpi. Changing the orientation
 * or the resolution also changes the safe area, so the tests set values in sequence and look at
 * what the earlier ones have become. The state is shared by the whole process but starts from its
 * defaults with each engine.
 */
#include "engine/world/Screen.h"

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Rect;
using Engine::Screen;
using Engine::ScreenOrientation;

// Compares exactly, as the tests use whole pixels.
void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

TEST(ScreenTest, TurningSwapsTheSizeAndResetsTheSafeArea)
{
    Engine::TestEngine engine;
    ExpectRect(Screen::safeArea(), Rect(0, 0, 1080, 1920));
    // 100 + 1900 = 2000 runs past the height of 1920, so the height is cut to 1820.
    Screen::SetSafeArea(Rect(0, 100, 1080, 1900));  // a notch at the top, clipped to the screen
    ExpectRect(Screen::safeArea(), Rect(0, 100, 1080, 1820));

    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    ExpectRect(Screen::safeArea(), Rect(0, 0, 1920, 1080));
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);  // already landscape: no swap
    EXPECT_EQ(Screen::width(), 1920);
    // Turning back from landscape to a portrait orientation swaps the size again.
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::PortraitUpsideDown);
}

TEST(ScreenTest, RefusesBadValuesAndResetsForTheNextEngine)
{
    {
        Engine::TestEngine engine;
        Screen::SetResolution(800, 600);
        Screen::SetResolution(0, 600);
        Screen::SetDpi(-1.0f);
        // This area starts beyond the width of 800 and has no overlap to clip to, so it is refused
        // instead.
        Screen::SetSafeArea(Rect(900, 0, 100, 100));
        EXPECT_EQ(Screen::width(), 800);
        EXPECT_EQ(Screen::dpi(), Screen::kDefaultDpi);
        ExpectRect(Screen::safeArea(), Rect(0, 0, 800, 600));
        // One error for each refused call: the zero width, the negative dpi and the area off the
        // screen.
        EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 3u);
    }
    Engine::TestEngine engine;
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
}

}  // namespace
