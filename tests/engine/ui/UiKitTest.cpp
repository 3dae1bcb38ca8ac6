/*
 * Checks the UiKit helpers that build, place and stretch UI objects, by comparing world corners in
 * screen pixels and by sending injected clicks. The geometry tests hang everything under one
 * parent of known size and feed rows of expected boxes to Place and Stretch. The click tests step
 * the engine so that input reaches the buttons. A last group prepares different event system
 * situations before making overlay canvases and expects one shared system afterwards.
 */
#include "engine/ui/UiKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace {

namespace UiKit = Engine::UiKit;
using Engine::GameObject;
using Engine::Vector2;
using Engine::UiKit::Anchor;

// Screen pixels of a rectangle's world corners: left, bottom, right, top.
struct Box {
    float xMin, yMin, xMax, yMax;
};

// A parent of known place on an overlay canvas, so world units are screen pixels: x 100..500, y 200..500. Set with
// the plain setters, so a fault of the kit cannot move it.
class UiKitTest : public testing::Test {
protected:
    UiKitTest()
    {
        Engine::RectTransform& rect = Engine::RectTransform::Require(parent);
        // With both anchors on one point the size delta is the size itself, and pivot (0, 0) puts
        // the bottom left corner at the anchored position: 100 + 400 = 500 across and 200 + 300 =
        // 500 up.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta({400.0f, 300.0f});
        rect.SetAnchoredPosition({100.0f, 200.0f});
        engine.Step();  // the canvas takes the screen
    }

    static void ExpectCorners(const Engine::RectTransform& rect, const Box& box)
    {
        Engine::Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right
        rect.GetWorldCorners(corners);
        // Spelled out in the order GetWorldCorners fills its array, so a rectangle that is
        // mirrored or turned fails even when it covers the same area.
        const Vector2 expected[4] = {
            {box.xMin, box.yMin}, {box.xMin, box.yMax}, {box.xMax, box.yMax}, {box.xMax, box.yMin}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << "corner " << i;
            EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << "corner " << i;
        }
    }

    static Vector2 Centre(const Engine::RectTransform& rect)
    {
        Engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        // Corners 0 and 2 are opposite, so their mean is the middle. World units are pixels on an
        // overlay canvas, so the result can go straight to InputInjector::Click.
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    // Members initialise in this order: the engine must exist before the canvas is made, and the
    // canvas before its child. The constructor body then finds all three ready.
    Engine::TestEngine engine;
    GameObject& canvas = UiKit::CreateOverlayCanvas("Canvas").gameObject();
    GameObject& parent = canvas.CreateChild("Parent");
};

struct PlaceCase {
    const char* name;
    Anchor anchor;
    Vector2 size;
    Box box;  // for the offset (7, 5)
};

class UiKitPlaceTest : public UiKitTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(UiKitPlaceTest, PutsTheNamedPlaceAtTheOffset)
{
    const PlaceCase& row = GetParam();
    GameObject& fresh = parent.CreateChild("Fresh");  // a plain transform until placed
    // Placed before at other values: the result must not depend on what the rectangle was.
    GameObject& moved = parent.CreateChild("Moved");
    // The first anchor differs from the one under test in every row, TopRight included, which
    // starts from BottomLeft. Stretch then leaves anchors and offsets of another kind for the
    // final Place to overwrite.
    UiKit::Place(moved, row.anchor == Anchor::TopRight ? Anchor::BottomLeft : Anchor::TopRight, {13.0f, 17.0f},
                 {-30.0f, 40.0f});
    UiKit::Stretch(moved, {.left = 3, .right = 9, .top = 1, .bottom = 2});

    // Worked rows: TopLeft puts the top left corner at (100 + 7, 500 + 5), so a 60 by 40 size
    // spans x 107..167 and y 465..505. TopStretch with width -40 is 400 - 40 = 360 wide around x
    // 300 + 7, so 127..487.
    ExpectCorners(UiKit::Place(fresh, row.anchor, row.size, {7.0f, 5.0f}), row.box);
    ExpectCorners(UiKit::Place(moved, row.anchor, row.size, {7.0f, 5.0f}), row.box);
}

// Points take the size as it is; a stretched axis adds it to the parent's 400 by 300.
INSTANTIATE_TEST_SUITE_P(
    Presets, UiKitPlaceTest,
    testing::Values(PlaceCase{"TopLeft", Anchor::TopLeft, {60, 40}, {107, 465, 167, 505}},
                    PlaceCase{"TopCenter", Anchor::TopCenter, {60, 40}, {277, 465, 337, 505}},
                    PlaceCase{"TopRight", Anchor::TopRight, {60, 40}, {447, 465, 507, 505}},
                    PlaceCase{"MiddleLeft", Anchor::MiddleLeft, {60, 40}, {107, 335, 167, 375}},
                    PlaceCase{"MiddleCenter", Anchor::MiddleCenter, {60, 40}, {277, 335, 337, 375}},
                    PlaceCase{"MiddleRight", Anchor::MiddleRight, {60, 40}, {447, 335, 507, 375}},
                    PlaceCase{"BottomLeft", Anchor::BottomLeft, {60, 40}, {107, 205, 167, 245}},
                    PlaceCase{"BottomCenter", Anchor::BottomCenter, {60, 40}, {277, 205, 337, 245}},
                    PlaceCase{"BottomRight", Anchor::BottomRight, {60, 40}, {447, 205, 507, 245}},
                    PlaceCase{"TopStretch", Anchor::TopStretch, {-40, 40}, {127, 465, 487, 505}},
                    PlaceCase{"MiddleStretch", Anchor::MiddleStretch, {-40, 40}, {127, 335, 487, 375}},
                    PlaceCase{"BottomStretch", Anchor::BottomStretch, {-40, 40}, {127, 205, 487, 245}},
                    PlaceCase{"StretchLeft", Anchor::StretchLeft, {60, -20}, {107, 215, 167, 495}},
                    PlaceCase{"StretchCenter", Anchor::StretchCenter, {60, -20}, {277, 215, 337, 495}},
                    PlaceCase{"StretchRight", Anchor::StretchRight, {60, -20}, {447, 215, 507, 495}},
                    PlaceCase{"StretchAll", Anchor::StretchAll, {-40, -20}, {127, 215, 487, 495}}),
    [](const auto& info) { return std::string(info.param.name); });

struct StretchCase {
    const char* name;
    // Positive insets move an edge inwards and negative ones push it past the parent: left -5
    // gives 100 - 5 = 95, top -15 gives 500 + 15 = 515.
    Engine::RectOffset insets;
    Box box;       // in the parent at x 100..500, y 200..500
    Box grownBox;  // once the parent is 600 by 400
};

class UiKitStretchTest : public UiKitTest, public testing::WithParamInterface<StretchCase> {};

TEST_P(UiKitStretchTest, KeepsTheInsetsAsTheParentResizes)
{
    const StretchCase& row = GetParam();
    Engine::Image& fill = UiKit::Stretch(UiKit::AddImage(parent, "Fill"), row.insets);
    ExpectCorners(fill.rectTransform(), row.box);

    // The parent's pivot and anchors sit at its bottom left, so it grows right and up to x 700 and
    // y 600. Fill is not touched again and its edges must follow: in Uneven the right edge goes
    // from 500 - 30 = 470 to 700 - 30 = 670.
    Engine::RectTransform::Require(parent).SetSizeDelta({600.0f, 400.0f});
    ExpectCorners(fill.rectTransform(), row.grownBox);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiKitStretchTest,
                         testing::Values(StretchCase{"NoInsets", {}, {100, 200, 500, 500}, {100, 200, 700, 600}},
                                         StretchCase{"Uneven",
                                                     {.left = 10, .right = 30, .top = 20, .bottom = 40},
                                                     {110, 240, 470, 480},
                                                     {110, 240, 670, 580}},
                                         StretchCase{"NegativeOverhangs",
                                                     {.left = -5, .right = 0, .top = -15, .bottom = 0},
                                                     {95, 200, 500, 515},
                                                     {95, 200, 700, 615}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiKitTest, AButtonRunsItsListenerOnceForAClickAndOnceForATapAtItsCentre)
{
    // The offset (-10, 10) moves the button in from the parent's bottom right corner (500, 200):
    // it spans x 370..490 and y 210..258, with its centre at (430, 234).
    Engine::Button& button =
        UiKit::Place(UiKit::AddButton(parent, "Buy", "Buy"), Anchor::BottomRight, {120.0f, 48.0f}, {-10.0f, 10.0f});
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    engine.Step();

    // Click() runs the listener at once, without input or a frame; the tap further down goes
    // through injected input and is given frames to arrive.
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 1);

    // Its label covers it all: the tap must still reach the button.
    const Engine::Text* label = button.gameObject().GetComponentInChildren<Engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Buy");
    Engine::InputInjector::Click(Centre(Engine::RectTransform::Require(button.gameObject())));
    engine.StepFrames(2);
    EXPECT_EQ(clicks, 2);

    Engine::InputInjector::Click({50.0f, 50.0f});  // outside it
    engine.StepFrames(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiKitTest, AnOverlayKeptAcrossLoadsStillTakesTapsAfterASceneLoad)
{
    Engine::SceneManager::RegisterScene("Shop", 1, [](Engine::Scene) {});
    // The fixture's canvas came first and was not asked to outlive loads, so the event system
    // already exists when this kept overlay is made. It has to survive the load as well, or the
    // tap reaches nothing.
    Engine::Canvas& overlay = UiKit::CreateOverlayCanvas("Popup", 10, true);
    Engine::Button& accept =
        UiKit::Place(UiKit::AddButton(overlay.gameObject(), "Accept", "Accept"), Anchor::MiddleCenter, {200.0f, 60.0f});
    int clicks = 0;
    accept.onClick.AddListener([&clicks] { ++clicks; });
    Engine::SceneManager::LoadScene("Shop");
    engine.StepFrames(2);

    ASSERT_EQ(Engine::FindObjectsOfType<Engine::EventSystem>(true).size(), 1u);
    Engine::InputInjector::Click(Centre(Engine::RectTransform::Require(accept.gameObject())));
    engine.StepFrames(2);
    EXPECT_EQ(clicks, 1);
}

// Where an event system already is when overlay canvases are made: there must be one, with one input module.
struct EventSystemCase {
    const char* name;
    // A plain function pointer, so the rows can use lambdas only if they capture nothing; the
    // engine comes in as the argument.
    void (*prepare)(Engine::TestEngine& engine);
    bool kept;  // the object "Existing" is the event system afterwards
};

class UiKitEventSystemTest : public testing::TestWithParam<EventSystemCase> {
protected:
    Engine::TestEngine engine;
};

TEST_P(UiKitEventSystemTest, OverlayCanvasesShareOneEventSystem)
{
    GetParam().prepare(engine);
    UiKit::CreateOverlayCanvas("Hud");
    UiKit::CreateOverlayCanvas("Popup", 10);
    engine.StepFrames(2);

    const std::vector<Engine::EventSystem*> systems = Engine::FindObjectsOfType<Engine::EventSystem>(true);
    ASSERT_EQ(systems.size(), 1u);
    // One module in each case: added where the existing system had none, and not doubled where it
    // had one.
    EXPECT_EQ(systems[0]->gameObject().GetComponents<Engine::StandaloneInputModule>().size(), 1u);
    // The name tells whose object won: the rows create theirs as "Existing", the kit calls its own
    // "EventSystem".
    EXPECT_EQ(systems[0]->gameObject().name, GetParam().kept ? "Existing" : "EventSystem");
    const std::vector<Engine::Canvas*> canvases = Engine::FindObjectsOfType<Engine::Canvas>();
    ASSERT_FALSE(canvases.empty());
    for (const Engine::Canvas* made : canvases) {
        EXPECT_EQ(made->renderMode, Engine::RenderMode::ScreenSpaceOverlay);
        EXPECT_NE(made->gameObject().GetComponent<Engine::GraphicRaycaster>(), nullptr);
    }
}

void BuildTwoCanvasesInAScene(Engine::TestEngine& engine)
{
    // Made while the scene is built: the scene is not loaded yet when the second canvas looks for a system.
    Engine::SceneManager::RegisterScene("Shop", 1, [](Engine::Scene) {
        UiKit::CreateOverlayCanvas("ShopHud");
        UiKit::CreateOverlayCanvas("ShopPopup", 5);
    });
    Engine::SceneManager::LoadScene("Shop");
    engine.Step();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiKitEventSystemTest,
    testing::Values(EventSystemCase{"NoneYetOneIsMade", [](Engine::TestEngine&) {}, false},
                    EventSystemCase{"OneWithoutModuleGetsIt",
                                    [](Engine::TestEngine& engine) {
                                        engine.CreateObject("Existing").AddComponent<Engine::EventSystem>();
                                    },
                                    true},
                    EventSystemCase{"OneKeptAcrossLoadsIsUsed",
                                    [](Engine::TestEngine& engine) {
                                        GameObject& existing = engine.CreateObject("Existing");
                                        existing.AddComponent<Engine::EventSystem>();
                                        existing.AddComponent<Engine::StandaloneInputModule>();
                                        // Marked to outlive scene loads, the object must still be
                                        // found by the kit; a second system would fail the count.
                                        Engine::DontDestroyOnLoad(existing);
                                        engine.Step();
                                    },
                                    true},
                    EventSystemCase{"AnInactiveOneIsKept",
                                    [](Engine::TestEngine& engine) {
                                        // The false creates the object inactive. The kit must
                                        // count it as present, and the test passes true to its own
                                        // search so that inactive systems are included.
                                        engine.CreateObject("Existing", false).AddComponent<Engine::EventSystem>();
                                    },
                                    true},
                    EventSystemCase{"TwoCanvasesOfASceneBuilder", BuildTwoCanvasesInAScene, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
