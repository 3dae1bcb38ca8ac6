/*
 * Plays the game as a finger on the screen would: it waits until a target can be found, injects
 * touches at its position and steps the engine so that they are handled. Taps all end in TapAt and
 * drags in Slide, both of which work in pixels. Waiting goes through RunUntil, which calls Watch
 * on each check, and Frame calls it after each step, so a derived class can record what passes by.
 * Time limits are measured on the engine's real-time clock.
 */
#include "tests/e2e/game/ScreenPlayer.h"

#include <cstddef>

#include "app/Autoplay.h"
#include "app/WindowInput.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Screen.h"
#include "game/cards/sets/UILevelCompleteScreen.h"
#include "game/foundation/stages/SimpleStageManager.h"

namespace E2e {

namespace {

constexpr int kDragFrames = 10;
constexpr double kPatienceSeconds = 10;

// Return the screen point at the middle of the user-interface object `name` when it lies on the screen, or none.
std::optional<Engine::Vector2> PictureCentre(const std::string& name)
{
    const Engine::GameObject* object = Engine::GameObject::Find(name);
    const auto* rect = object != nullptr ? dynamic_cast<const Engine::RectTransform*>(&object->transform()) : nullptr;
    // A missing object and one without a RectTransform both end here, since the cast of either
    // gives null.
    if (rect == nullptr) return std::nullopt;
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre even of a rotated
    // rectangle: (100, 200) and (300, 600) give (200, 400).
    const Engine::Vector2 middle((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    const bool onScreen = middle.x >= 0 && middle.y >= 0 && middle.x < static_cast<float>(Engine::Screen::width()) &&
                          middle.y < static_cast<float>(Engine::Screen::height());
    if (!onScreen) return std::nullopt;
    return middle;
}

// The screen point of `fraction` of the screen's width and height.
Engine::Vector2 OnScreen(Engine::Vector2 fraction)
{
    return {fraction.x * static_cast<float>(Engine::Screen::width()),
            fraction.y * static_cast<float>(Engine::Screen::height())};
}

}  // namespace

std::optional<std::string> LoadingOverlayShows()
{
    const Game::UILevelCompleteScreen* screen = Game::UILevelCompleteScreen::instance.Get();
    if (screen == nullptr) return std::nullopt;
    // Asked first, because the banner and the label do not tell by themselves whether the overlay
    // is up.
    if (!screen->loading->activeSelf()) return "hidden";
    return screen->tradingBanner->activeSelf() ? "partner " + screen->opponentNameLabel->text
                                               : screen->loadingLabel->text;
}

bool ScreenPlayer::RunUntil(const std::function<bool()>& done, double seconds)
{
    const double until = Engine::Time::realtimeSinceStartup() + seconds;
    (void)Host().RunUntilWorkers([&] {
        // Runs before the condition, so a condition that reads what Watch records sees the current
        // state.
        Watch();
        return done() || Engine::Time::realtimeSinceStartup() > until;
    });
    // The loop also stops at the deadline, so the condition is asked once more to tell success
    // from a timeout. It must therefore bear being called repeatedly.
    return done();
}

void ScreenPlayer::Wait(double seconds)
{
    const double until = Engine::Time::realtimeSinceStartup() + seconds;
    // Whole frames are stepped, so the wait can overrun by part of one; zero or negative seconds
    // step none.
    while (Engine::Time::realtimeSinceStartup() < until)
        Frame();
}

void ScreenPlayer::Frame()
{
    Host().Step();
    Watch();
}

bool ScreenPlayer::UntilStage(int index, double seconds)
{
    return RunUntil(
        [index] {
            // The stage's scene must be active as well as its index current; the index is compared
            // first, so the list is read only at the current stage.
            const Game::SimpleStageManager* runner = Game::SimpleStageManager::instance.Get();
            return runner != nullptr && runner->currentStageIndex == index &&
                   runner->shopStages[static_cast<std::size_t>(index)].stageScene->activeSelf();
        },
        seconds);
}

bool ScreenPlayer::Press(const std::string& label, double seconds)
{
    if (!RunUntil([&] { return App::FindVisibleButton(label).has_value(); }, seconds)) return false;
    // No frame runs between the successful wait and this second lookup, so the button is still
    // there to dereference.
    TapAt(App::FindVisibleButton(label)->centre);
    return true;
}

bool ScreenPlayer::Tap(const std::string& name)
{
    if (!RunUntil([&] { return App::FindVisibleObject(name).has_value(); }, kPatienceSeconds)) return false;
    TapAt(*App::FindVisibleObject(name));
    return true;
}

void ScreenPlayer::TapAt(Engine::Vector2 point)
{
    App::TapInjected(point);
    Frame();  // the press
    Frame();  // the release that clicks
}

bool ScreenPlayer::TapPicture(const std::string& name, double seconds)
{
    // Only asks that the picture's centre be on the screen, using the lookup above instead of the
    // App one that Tap uses.
    if (!RunUntil([&] { return PictureCentre(name).has_value(); }, seconds)) return false;
    TapAt(*PictureCentre(name));
    return true;
}

bool ScreenPlayer::Drag(const std::string& name, Engine::Vector2 travel)
{
    if (!RunUntil([&] { return App::FindVisibleObject(name).has_value(); }, kPatienceSeconds)) return false;
    const Engine::Vector2 from = *App::FindVisibleObject(name);
    // Travel is a fraction of the screen: {0, 0.3} on a screen 1000 pixels high moves 300 pixels.
    const Engine::Vector2 by = OnScreen(travel);
    Slide(from, {from.x + by.x, from.y + by.y});
    return true;
}

void ScreenPlayer::Swipe(Engine::Vector2 from, Engine::Vector2 to)
{
    Slide(OnScreen(from), OnScreen(to));
}

bool ScreenPlayer::TapLabel(const std::string& label)
{
    if (!RunUntil([&] { return App::FindVisibleLabel(label).has_value(); }, kPatienceSeconds)) return false;
    TapAt(*App::FindVisibleLabel(label));
    return true;
}

bool ScreenPlayer::PlayFirstTrade()
{
    // The prompts come a few seconds apart: the intro, and the dealer's two-second reactions.
    constexpr double kPromptSeconds = 6;
    // Each prompt is awaited before its action, so a prompt that fails to come ends the trade at
    // that point.
    if (!RunUntil([] { return App::TextShown("Drag a card onto the table"); }, kPromptSeconds)) return false;
    if (!Drag("HandCard(Clone)", {0, 0.3f})) return false;
    if (!RunUntil([] { return App::TextShown("Tap REQUEST to ask for more"); }, kPromptSeconds)) return false;
    if (!TapLabel("REQUEST")) return false;
    if (!RunUntil([] { return App::TextShown("Good deal! Tap ACCEPT"); }, kPromptSeconds)) return false;
    return TapLabel("ACCEPT");
}

void ScreenPlayer::Slide(Engine::Vector2 from, Engine::Vector2 to)
{
    App::DragInjected(App::FingerPhase::Down, from);
    Frame();
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        // Frame 1 gives 0.1 and frame 10 gives 1, so a drag from x 100 to 400 moves to 130, 160
        // and so on, reaching 400 before the finger lifts.
        const float done = static_cast<float>(frame) / kDragFrames;
        App::DragInjected(App::FingerPhase::Move, {from.x + (to.x - from.x) * done, from.y + (to.y - from.y) * done});
        Frame();
    }
    App::DragInjected(App::FingerPhase::Up, to);
    Frame();
}

}  // namespace E2e
