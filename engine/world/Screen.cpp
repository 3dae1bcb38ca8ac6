#include "engine/world/Screen.h"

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

void Screen::SetResolution(int width, int height)
{
    if (width < 1 || height < 1) {
        Debug::LogError("Screen::SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                        " is not a screen size");
        return;
    }
    Display& display = Changing();
    display.width = width;
    display.height = height;
}

void Screen::SetDpi(float dpi)
{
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
    const bool portraitSize = display.height >= display.width;
    if ((IsLandscape(value) && portraitSize && display.height != display.width) ||
        (IsPortrait(value) && !portraitSize)) {
        std::swap(display.width, display.height);
    }
}

}  // namespace Engine
