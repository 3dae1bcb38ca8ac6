/*
 * Checks the display size and density reported on the desktop. Without a density setting, the
 * density is worked out so that the window has a fixed default diagonal; with one, the setting is
 * reported as it is. The pixel size comes from the engine's screen in both cases. The last test
 * installs a fake through Display and shows that it goes away with the engine.
 */
#include "device/android/DesktopDisplay.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "device/android/Display.h"
#include "device/android/FakeDisplay.h"
#include "engine/world/Screen.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::Android::DesktopDisplay;
using Device::Android::Display;
using Device::Android::DisplayMetrics;

// Pixels divided by density give inches for each side. At 160 dpi a 1200 by 1920 window is 7.5 by
// 12 inches, about 14.15 across. A density of zero would give infinity, so use this with derived
// densities.
double DiagonalInches(const DisplayMetrics& metrics)
{
    return std::hypot(metrics.widthPx / metrics.xdpi, metrics.heightPx / metrics.ydpi);
}

struct WindowCase {
    const char* name;
    int width;  // pixels
    int height;
};

class DesktopDisplayWindowTest : public testing::TestWithParam<WindowCase> {
protected:
    Engine::TestEngine engine;
};

TEST_P(DesktopDisplayWindowTest, WithoutASettingAnyWindowIsTheDefaultPhone)
{
    Engine::Screen::SetResolution(GetParam().width, GetParam().height);
    const DisplayMetrics metrics = DesktopDisplay().GetDisplayMetrics();
    EXPECT_EQ(metrics.widthPx, GetParam().width);
    EXPECT_EQ(metrics.heightPx, GetParam().height);
    EXPECT_EQ(metrics.xdpi, metrics.ydpi);
    // Twice the pixels must mean twice the density: 540 by 960 is about 1101 pixels across and
    // 1920 by 1080 about 2203, for the same diagonal. The tolerance absorbs float rounding.
    EXPECT_NEAR(DiagonalInches(metrics), DesktopDisplay::kDefaultDiagonalInches, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Windows, DesktopDisplayWindowTest,
                         testing::Values(WindowCase{"Headless", Engine::Screen::kDefaultWidth,
                                                    Engine::Screen::kDefaultHeight},
                                         WindowCase{"SmallWindow", 540, 960}, WindowCase{"Landscape", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopDisplayTest, TheSettingGivesTheDensityOfEveryLaterQuestion)
{
    Engine::TestEngine engine;
    Engine::Screen::SetResolution(1200, 1920);
    DesktopDisplay display;
    DesktopDisplay::SetDpi(160.0f);
    DisplayMetrics metrics = display.GetDisplayMetrics();
    EXPECT_EQ(metrics.xdpi, 160.0f);
    EXPECT_EQ(metrics.ydpi, 160.0f);
    EXPECT_EQ(metrics.widthPx, 1200);

    // A density no real screen has is still reported: deciding what it means is the caller's part.
    DesktopDisplay::SetDpi(0.0f);
    metrics = display.GetDisplayMetrics();
    EXPECT_EQ(metrics.xdpi, 0.0f);
    EXPECT_EQ(metrics.ydpi, 0.0f);
}

TEST(DisplayTest, InstalledDisplayLastsOneEngineRun)
{
    // An optional lets the test end one engine and start another: emplace destroys the old engine
    // before it builds the new one.
    std::optional<Engine::TestEngine> engine(std::in_place);
    EXPECT_NE(std::dynamic_pointer_cast<DesktopDisplay>(Display::Get()), nullptr);
    auto fake = std::make_shared<Device::Android::FakeDisplay>();
    fake->metrics = {100, 200, 10.0f, 20.0f};
    Display::Set(fake);
    EXPECT_EQ(Display::Get()->GetDisplayMetrics().heightPx, 200);
    fake->failing = true;
    EXPECT_THROW((void)Display::Get()->GetDisplayMetrics(), std::runtime_error);
    // The query that threw is counted as well.
    EXPECT_EQ(fake->queries, 2);

    engine.emplace();  // the next launch finds the desktop display again
    EXPECT_NE(std::dynamic_pointer_cast<DesktopDisplay>(Display::Get()), nullptr);
}

}  // namespace
