/*
 * Holds the one simulated display as process-wide state. Getters read it through `State`, while
 * setters go through `Changing`, which also arranges for the defaults to return at shutdown. The
 * safe area is stored only when narrowed and depends on the current size, so a change of size
 * discards it; set the size and orientation first, then the safe area.
 */
#include "engine/world/Screen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace Engine {

namespace {

struct Display {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    std::optional<Rect> safeArea;  // none: the whole screen
    bool resetRegistered = false;
};

Display& State()
{
    static Display display;
    return display;
}

// A change lasts for the engine run it was made in; the next engine starts from the phone again.
Display& Changing()
{
    Display& display = State();
    if (!display.resetRegistered && IsRunning()) {
        display.resetRegistered = true;
        // Assigning a fresh `Display` also clears `resetRegistered`, so the first change in the
        // next run registers its own reset.
        OnShutdown([] { State() = Display{}; });
    }
    return display;
}

bool IsLandscape(ScreenOrientation value)
{
    return value == ScreenOrientation::LandscapeLeft || value == ScreenOrientation::LandscapeRight;
}

bool IsPortrait(ScreenOrientation value)
{
    return value == ScreenOrientation::Portrait || value == ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

int Screen::width()
{
    return State().width;
}

int Screen::height()
{
    return State().height;
}

float Screen::dpi()
{
    return State().dpi;
}

ScreenOrientation Screen::orientation()
{
    return State().orientation;
}

Rect Screen::safeArea()
{
    const Display& display = State();
    if (display.safeArea) return *display.safeArea;
    return Rect(0.0f, 0.0f, static_cast<float>(display.width), static_cast<float>(display.height));
}

void Screen::SetSafeArea(const Rect& area)
{
    Display& display = Changing();
    // Clips each edge to the screen. On a 1080 wide screen, x from -50 to 500 becomes 0 to 500,
    // while x from 1100 to 1200 gives x0 = 1100 and x1 = 1080, which is refused below.
    const float x0 = std::max(0.0f, area.xMin());
    const float y0 = std::max(0.0f, area.yMin());
    const float x1 = std::min(static_cast<float>(display.width), area.xMax());
    const float y1 = std::min(static_cast<float>(display.height), area.yMax());
    if (!(x1 > x0 && y1 > y0)) {
        Debug::LogError("Screen::SetSafeArea: the area lies outside the screen");
        return;
    }
    display.safeArea = Rect::MinMaxRect(x0, y0, x1, y1);
}

void Screen::SetResolution(int width, int height)
{
    if (width < 1 || height < 1) {
        Debug::LogError("Screen::SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                        " is not a screen size");
        return;
    }
    Display& display = Changing();
    // Compared before the new size is stored; setting the same size again keeps a narrowed safe
    // area.
    if (display.width != width || display.height != height) display.safeArea.reset();
    display.width = width;
    display.height = height;
}

void Screen::SetDpi(float dpi)
{
    // Written as a negation so that NaN is refused too.
    if (!(dpi > 0.0f)) {
        Debug::LogError("Screen::SetDpi: the density must be above 0");
        return;
    }
    Changing().dpi = dpi;
}

void Screen::SetOrientation(ScreenOrientation value)
{
    Display& display = Changing();
    display.orientation = value;
    // A square counts as portrait here, hence the extra inequality test for landscape below:
    // swapping equal sides would only lose the safe area.
    const bool portraitSize = display.height >= display.width;
    // From 1080 x 1920, `LandscapeLeft` gives 1920 x 1080; going on to `LandscapeRight` swaps
    // nothing and keeps the safe area. `AutoRotation` matches neither test.
    if ((IsLandscape(value) && portraitSize && display.height != display.width) ||
        (IsPortrait(value) && !portraitSize)) {
        std::swap(display.width, display.height);
        display.safeArea.reset();  // the insets turn with the device
    }
}

}  // namespace Engine
