/*
 * Drives a scratch-off cover with injected mouse input and checks which cover pixels are cleared
 * and what share of them the manager reports. A drag passes through the input module and event
 * system to the card, one engine step per mouse event, and the tests then count covered pixels or
 * read the progress. Brush scale, reset and a fresh set-up are varied around the same kind of
 * drag. The last tests cover a card that wakes late, one with no image, and a manager with no
 * card.
 */
#include "engine/ui/ScratchCard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/LogType.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScratchCardManager.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/world/Screen.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::InputInjector;
using Engine::Rect;
using Engine::ScratchCard;
using Engine::Vector2;

// A 64 x 96 cover over a 200 x 300 rectangle whose bottom left is at (100, 100): 3.125 screen pixels per cover pixel.
class ScratchCardTest : public testing::Test {
protected:
    // The card is already attached by its member initialiser when this body runs; the image must
    // be added before the step, since a card that wakes without one logs an error.
    ScratchCardTest()
    {
        Engine::Screen::SetResolution(1000, 1000);
        systemObject.AddComponent<Engine::StandaloneInputModule>();
        cardObject.AddComponent<Engine::RawImage>();
        manager.card = card;
        engine.Step();  // wake, and let the canvas take the screen
    }

    // Press at `from`, move to each point over one frame each, release at the last.
    void Drag(Vector2 from, const std::vector<Vector2>& through)
    {
        // Press, moves and release get a step of their own, so that a frame sees one mouse event.
        // With an empty list the release falls on the press point, which makes a plain click.
        InputInjector::MouseDown(0, from);
        engine.Step();
        for (const Vector2& point : through) {
            InputInjector::MouseMove(point);
            engine.Step();
        }
        InputInjector::MouseUp(0, through.empty() ? from : through.back());
        engine.Step();
    }

    // Reads the mask size at the time of the call, so the count still fits after a test changes
    // the size and calls Init.
    [[nodiscard]] int CoveredPixels() const
    {
        int covered = 0;
        for (int y = 0; y < card.maskHeight; ++y)
            for (int x = 0; x < card.maskWidth; ++x)
                covered += card.IsCovered(x, y) ? 1 : 0;
        return covered;
    }

    // The members below build on one another in declaration order: engine, builder, event system,
    // canvas, cover, then the card and its manager.
    Engine::TestEngine engine;
    Engine::UiTest::UiBuilder ui{engine};
    Engine::GameObject& systemObject = engine.CreateObject("EventSystem");
    Engine::EventSystem& events = systemObject.AddComponent<Engine::EventSystem>();
    Engine::GameObject& canvas = ui.MakeCanvas("Canvas");
    Engine::GameObject& cardObject = ui.MakePanel(canvas, "Cover", Rect(100, 100, 200, 300), false);
    ScratchCard& card = cardObject.AddComponent<ScratchCard>();
    Engine::ScratchCardManager& manager = canvas.AddComponent<Engine::ScratchCardManager>();
};

TEST_F(ScratchCardTest, StartsCoveredOnItsImage)
{
    // Neither size is set by the fixture, so 64 x 96 is also a check of the card's defaults.
    EXPECT_EQ(CoveredPixels(), 64 * 96);
    EXPECT_EQ(manager.EraseProgress(), 0.0f);
    const auto* image = cardObject.GetComponent<Engine::RawImage>();
    ASSERT_NE(image->texture, nullptr);
    EXPECT_EQ(image->texture->width(), 64);
    EXPECT_EQ(image->texture->height(), 96);
}

// A fast stroke across the middle in one frame: the brush leaves no gap along the path, and the progress is the
// cleared share of the cover, counted once per pixel.
TEST_F(ScratchCardTest, ADragClearsAnUnbrokenBandAndCountsEachPixelOnce)
{
    Drag({110, 250}, {{290, 250}});
    const int row = 48;  // screen y 250 is cover row 48
    // The stroke runs from (110 - 100) / 3.125 = 3.2 to (290 - 100) / 3.125 = 60.8, so columns 3
    // to 60 must be clear. A brush stamped just at the two ends would fail in the middle.
    for (int x = 3; x < 61; ++x)
        EXPECT_FALSE(card.IsCovered(x, row)) << "x " << x;
    EXPECT_TRUE(card.IsCovered(32, 0));  // far below the stroke
    const int covered = CoveredPixels();
    EXPECT_LT(covered, 64 * 96);
    // Exact equality works because both counts are at most 6144, which a float holds without
    // rounding, and the division is the same on both sides.
    EXPECT_EQ(manager.EraseProgress(), static_cast<float>(64 * 96 - covered) / (64 * 96));

    const float once = manager.EraseProgress();
    Drag({110, 250}, {{290, 250}});  // the same path again clears nothing new
    EXPECT_EQ(manager.EraseProgress(), once);
}

struct BrushCase {
    const char* name;
    Vector2 scale;
    // Both scale components must be above zero for this to be true; {1, 0} scratches nothing.
    bool scratches;
};

// Takes the fixture from one base and the parameter from the other, so the table-driven cases run
// on the same card set-up as the plain tests.
class ScratchCardBrushTest : public ScratchCardTest, public testing::WithParamInterface<BrushCase> {};

TEST_P(ScratchCardBrushTest, ScratchesOnlyWithABrush)
{
    card.SetBrushScale(GetParam().scale);
    Drag({150, 250}, {{200, 250}, {250, 250}});
    // Compares two booleans, so a row fails both when a locked brush clears something and when a
    // working one clears nothing.
    EXPECT_EQ(manager.EraseProgress() > 0.0f, GetParam().scratches);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScratchCardBrushTest,
                         testing::Values(BrushCase{"Locked", {0, 0}, false}, BrushCase{"NoHeight", {1, 0}, false},
                                         BrushCase{"Negative", {-1, -1}, false}, BrushCase{"Normal", {1, 1}, true},
                                         BrushCase{"Small", {0.1f, 0.1f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScratchCardTest, AWiderBrushClearsMore)
{
    Drag({150, 250}, {{250, 250}});
    const float normal = manager.EraseProgress();
    // Without the reset the second drag would add to the first one's cleared pixels and the
    // comparison would prove nothing about the width.
    manager.ResetScratchCard();
    card.SetBrushScale({2, 2});
    Drag({150, 250}, {{250, 250}});
    EXPECT_GT(manager.EraseProgress(), normal);
}

TEST_F(ScratchCardTest, ADragFromOutsideTheCoverScratchesNothing)
{
    // The press at x 50 is left of the cover, which starts at x 100. The later points lie on it,
    // but a drag belongs to whatever was pressed.
    Drag({50, 250}, {{150, 250}, {250, 250}});
    EXPECT_EQ(CoveredPixels(), 64 * 96);
}

TEST_F(ScratchCardTest, ResetCoversAgainAndKeepsTheBrush)
{
    card.SetBrushScale({0.5f, 0.5f});
    Drag({150, 250}, {{250, 250}});
    // An assertion rather than an expectation, because the reset check below means nothing if the
    // drag cleared no pixels.
    ASSERT_GT(manager.EraseProgress(), 0.0f);
    manager.ResetScratchCard();
    EXPECT_EQ(manager.EraseProgress(), 0.0f);
    EXPECT_EQ(CoveredPixels(), 64 * 96);
    EXPECT_EQ(card.brushScale(), Vector2(0.5f, 0.5f));
}

TEST_F(ScratchCardTest, InitMakesAFreshCoverWithTheNormalBrush)
{
    card.SetBrushScale({0, 0});
    card.maskWidth = 10;
    card.maskHeight = 20;
    // The new mask size takes effect here, and the brush locked above returns to (1, 1), unlike
    // with a reset.
    card.Init();
    EXPECT_EQ(card.brushScale(), Vector2(1, 1));
    EXPECT_EQ(CoveredPixels(), 10 * 20);
    // One cover pixel is now 20 x 15 screen pixels, so this 10 pixel move stays within column 5,
    // row 10, and must still clear something.
    Drag({200, 250}, {{200, 260}});
    EXPECT_GT(manager.EraseProgress(), 0.0f);
}

// A surface below a hidden panel wakes only when the panel shows; a cover locked before then stays locked.
TEST_F(ScratchCardTest, ACoverSetUpBeforeTheSurfaceWakesKeepsItsBrush)
{
    Engine::GameObject& hidden = ui.MakePanel(canvas, "Hidden", Rect(500, 100, 200, 300), false);
    hidden.SetActive(false);
    Engine::GameObject& coverObject = ui.MakePanel(hidden, "Cover", Rect(0, 0, 200, 300), false);
    coverObject.AddComponent<Engine::RawImage>();
    ScratchCard& late = coverObject.AddComponent<ScratchCard>();
    engine.Step();
    // Runs while the panel is still hidden. Waking later must not repeat the set-up, since Init
    // would put the brush back to (1, 1) and undo the lock.
    late.Init();
    late.SetBrushScale({0, 0});
    hidden.SetActive(true);
    engine.Step();
    EXPECT_EQ(late.brushScale(), Vector2(0, 0));
    Drag({550, 250}, {{650, 250}});
    EXPECT_EQ(late.Progress(), 0.0f);
}

TEST_F(ScratchCardTest, WithoutAnImageOrACardNothingIsScratched)
{
    Engine::GameObject& bare = ui.MakePanel(canvas, "Bare", Rect(600, 100, 200, 300), true);
    ScratchCard& lonely = bare.AddComponent<ScratchCard>();
    engine.Step();
    lonely.Init();  // a second try logs nothing more
    // The whole error list is compared, so a second message from the explicit Init would fail here
    // as well.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{"ScratchCard on 'Bare' has no RawImage to cover."});
    Drag({700, 250}, {{750, 250}});
    EXPECT_EQ(lonely.Progress(), 0.0f);

    // With no card the manager must report 0 and accept a reset without dereferencing the null.
    manager.card = nullptr;
    EXPECT_EQ(manager.EraseProgress(), 0.0f);
    manager.ResetScratchCard();  // nothing to reset
}

}  // namespace
