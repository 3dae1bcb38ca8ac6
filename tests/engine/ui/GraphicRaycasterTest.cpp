/*
 * Asks the event system directly what lies under a point, without injecting input, and checks
 * which graphics are hit and in what order. The tests build panels on a canvas, run a frame so
 * that the placements settle, and read the hits, topmost first. The table-driven ones first assert
 * the hits as they stand, apply one change, run another frame and ask again, so a result left over
 * from the first search would be noticed. The last test mixes an overlay canvas with one seen by a
 * camera.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::GameObject;
using Engine::Rect;
using Engine::UiTest::Panel;

class GraphicRaycasterTest : public testing::Test {
protected:
    // The names of the objects under `point`, topmost first.
    std::vector<std::string> HitsAt(Engine::Vector2 point)
    {
        Engine::PointerEventData pointer;
        pointer.position = point;
        std::vector<Engine::RaycastResult> results;
        events.RaycastAll(pointer, results);
        std::vector<std::string> names;
        for (const Engine::RaycastResult& result : results)
            names.push_back(result.gameObject ? result.gameObject->name : "<dead>");
        return names;
    }

    // Stretch `object` over its parent.
    static void Stretch(GameObject& object)
    {
        auto& place = *object.GetComponent<Engine::RectTransform>();
        place.SetAnchorMin({0.0f, 0.0f});
        place.SetAnchorMax({1.0f, 1.0f});
        // With the anchors on opposite corners the size delta is added to the parent's size, so
        // zero makes the two rectangles equal.
        place.SetAnchoredPosition({0.0f, 0.0f});
        place.SetSizeDelta({0.0f, 0.0f});
    }

    Engine::TestEngine engine;
    Engine::UiTest::UiBuilder ui{engine};
    Engine::EventSystem& events = engine.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    GameObject& canvas = ui.MakeCanvas("Canvas");
};

// Children draw over their parent and later siblings over earlier ones. (100, 100) is on Late,
// Early and Back; (20, 20) is outside Late, which starts at 50; (550, 550) falls in the gap
// between Back, which ends at 500, and Elsewhere, which starts at 600.
TEST_F(GraphicRaycasterTest, OrdersByDrawingOrder)
{
    GameObject& back = ui.MakePanel(canvas, "Back", Rect(0, 0, 500, 500));
    ui.MakePanel(back, "Early", Rect(0, 0, 200, 200));
    ui.MakePanel(back, "Late", Rect(50, 50, 200, 200));
    ui.MakePanel(canvas, "Elsewhere", Rect(600, 600, 100, 100));
    engine.Step();

    EXPECT_EQ(HitsAt({100, 100}), (std::vector<std::string>{"Late", "Early", "Back"}));
    EXPECT_EQ(HitsAt({20, 20}), (std::vector<std::string>{"Early", "Back"}));
    EXPECT_TRUE(HitsAt({550, 550}).empty());
}

struct MissCase {
    const char* name;
    std::function<void(GameObject& target)> change;
};

class GraphicRaycasterMissTest : public GraphicRaycasterTest, public testing::WithParamInterface<MissCase> {};

TEST_P(GraphicRaycasterMissTest, SkipsGraphicsThatCannotBeHit)
{
    // The holder is made so that it is not hit itself, as the assertion below shows; otherwise it
    // would stay in the result when the target drops out.
    GameObject& holder = ui.MakePanel(canvas, "Holder", Rect(0, 0, 300, 300), false);
    GameObject& target = ui.MakePanel(holder, "Target", Rect(0, 0, 300, 300));
    engine.Step();
    // Proves that the target can be hit to begin with, so that the empty result later comes from
    // the change.
    ASSERT_EQ(HitsAt({100, 100}), (std::vector<std::string>{"Target"}));

    GetParam().change(target);
    engine.Step();

    EXPECT_TRUE(HitsAt({100, 100}).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphicRaycasterMissTest,
    testing::Values(MissCase{"RaycastTargetOff", [](GameObject& o) { o.GetComponent<Panel>()->raycastTarget = false; }},
                    MissCase{"GraphicDisabled", [](GameObject& o) { o.GetComponent<Panel>()->enabled = false; }},
                    MissCase{"ParentInactive",
                             [](GameObject& o) { o.transform().parent()->gameObject().SetActive(false); }},
                    MissCase{"RaycasterDisabled",
                             [](GameObject& o) {
                                 // The root of the hierarchy is the canvas object, which carries
                                 // the raycaster.
                                 o.transform().root().gameObject().GetComponent<Engine::GraphicRaycaster>()->enabled =
                                     false;
                             }},
                    MissCase{"FacingAway",
                             [](GameObject& o) {
                                 auto& place = *o.GetComponent<Engine::RectTransform>();
                                 // The rotation is about the pivot. A half turn about the centre
                                 // leaves the outline in place, so the miss comes from the facing
                                 // and not from the panel swinging away from the point.
                                 place.SetPivot({0.5f, 0.5f});
                                 place.SetLocalRotation(Engine::Quaternion::Euler({0.0f, 180.0f, 0.0f}));
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChangeCase {
    const char* name;
    std::function<void(GameObject& canvas, GameObject& early, GameObject& late)> change;
    std::vector<std::string> hits;  // at the point both panels covered before the change
};

class GraphicRaycasterChangeTest : public GraphicRaycasterTest, public testing::WithParamInterface<ChangeCase> {};

// The raycaster keeps its search order and each graphic's placement between searches: every change of the
// hierarchy or of a placement must show in the next search.
TEST_P(GraphicRaycasterChangeTest, NextSearchSeesTheChange)
{
    // Early covers 0 to 200 and Late 100 to 300 on both axes, so both lie under (150, 150).
    GameObject& early = ui.MakePanel(canvas, "Early", Rect(0, 0, 200, 200));
    GameObject& late = ui.MakePanel(canvas, "Late", Rect(100, 100, 200, 200));
    engine.Step();
    // This search also fills what the raycaster keeps, so that the second one would show a stale
    // entry.
    ASSERT_EQ(HitsAt({150, 150}), (std::vector<std::string>{"Late", "Early"}));

    GetParam().change(canvas, early, late);
    engine.Step();

    EXPECT_EQ(HitsAt({150, 150}), GetParam().hits);
}

Engine::RectTransform& PlaceOf(GameObject& object)
{
    return *object.GetComponent<Engine::RectTransform>();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphicRaycasterChangeTest,
    testing::Values(ChangeCase{"Reordered",
                               [](GameObject&, GameObject&, GameObject& late) { late.transform().SetAsFirstSibling(); },
                               {"Early", "Late"}},
                    ChangeCase{"Moved",
                               [](GameObject&, GameObject& early, GameObject&) {
                                   PlaceOf(early).SetAnchoredPosition({400, 400});
                               },
                               {"Late"}},
                    ChangeCase{"MovedAsAPlainTransform",
                               [](GameObject&, GameObject& early, GameObject&) {
                                   // Moves the object through its plain transform and not through
                                   // the setters of RectTransform, so the kept placement must
                                   // notice this route too.
                                   early.transform().Translate({500, 0, 0});
                               },
                               {"Late"}},
                    ChangeCase{"Resized",
                               [](GameObject&, GameObject& early, GameObject&) {
                                   PlaceOf(early).SetSizeDelta({50, 50});
                               },
                               {"Late"}},
                    ChangeCase{"Scaled",
                               [](GameObject&, GameObject& early, GameObject&) {
                                   early.transform().SetLocalScale({0.25f, 0.25f, 1});
                               },
                               {"Late"}},
                    ChangeCase{"ParentMoved",
                               [](GameObject& canvas, GameObject& early, GameObject&) {
                                   GameObject& holder = canvas.CreateChild("Holder");
                                   holder.AddComponent<Engine::RectTransform>();
                                   holder.transform().SetAsFirstSibling();
                                   early.transform().SetParent(&holder.transform(), true);
                                   // Only the parent moves here. Early itself is not touched after
                                   // it joins the holder, so the change has to be seen through the
                                   // ancestor.
                                   holder.transform().Translate({0, 1000, 0});
                               },
                               {"Late"}},
                    ChangeCase{"ReparentedAfterTheOther",
                               [](GameObject&, GameObject& early, GameObject& late) {
                                   // As a child of Late, Early is drawn after it and so comes out
                                   // on top.
                                   early.transform().SetParent(&late.transform(), true);
                               },
                               {"Early", "Late"}},
                    ChangeCase{"Added",
                               [](GameObject& canvas, GameObject&, GameObject&) {
                                   GameObject& added = canvas.CreateChild("New");
                                   auto& place = added.AddComponent<Engine::RectTransform>();
                                   // Anchors and pivot at the lower left make the position that of
                                   // the panel's own corner: it covers 140 to 160 and so holds the
                                   // point at 150. As the last child it is drawn above both
                                   // others.
                                   place.SetAnchorMin({0, 0});
                                   place.SetAnchorMax({0, 0});
                                   place.SetPivot({0, 0});
                                   place.SetAnchoredPosition({140, 140});
                                   place.SetSizeDelta({20, 20});
                                   added.AddComponent<Panel>();
                               },
                               {"New", "Late", "Early"}},
                    ChangeCase{"Destroyed",
                               [](GameObject&, GameObject&, GameObject& late) { Engine::DestroyImmediate(late); },
                               {"Early"}},
                    ChangeCase{"GraphicRemoved",
                               [](GameObject&, GameObject&, GameObject& late) {
                                   // Takes away only the graphic; the object and its RectTransform
                                   // stay.
                                   Engine::DestroyImmediate(*late.GetComponent<Panel>());
                               },
                               {"Early"}},
                    ChangeCase{"NestedCanvasWithItsOwnRaycaster",
                               [](GameObject&, GameObject& early, GameObject&) {
                                   // Early now belongs to the nested canvas and is searched by
                                   // that canvas's raycaster. It must be listed once, not a second
                                   // time by the outer raycaster, and it comes above Late although
                                   // it is the earlier sibling.
                                   early.AddComponent<Engine::Canvas>();
                                   early.AddComponent<Engine::GraphicRaycaster>();
                               },
                               {"Early", "Late"}},
                    ChangeCase{"CanvasResized",
                               [](GameObject& canvas, GameObject& early, GameObject&) {
                                   // Canvas units become 10 pixels: the stretched panel still fills the screen, the
                                   // other one moves out to 1000 pixels.
                                   auto& place = PlaceOf(early);
                                   place.SetAnchorMax({1, 1});
                                   place.SetSizeDelta({0, 0});
                                   canvas.GetComponent<Engine::Canvas>()->scaleFactor = 10.0f;
                               },
                               {"Early"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same half turn as in the FacingAway case, but with ignoreReversedGraphics off the back of
// the panel counts as a hit.
TEST_F(GraphicRaycasterTest, ReversedGraphicHitWhenNotIgnored)
{
    GameObject& target = ui.MakePanel(canvas, "Target", Rect(0, 0, 300, 300));
    auto& place = *target.GetComponent<Engine::RectTransform>();
    place.SetPivot({0.5f, 0.5f});
    place.SetLocalRotation(Engine::Quaternion::Euler({0.0f, 180.0f, 0.0f}));
    canvas.GetComponent<Engine::GraphicRaycaster>()->ignoreReversedGraphics = false;
    engine.Step();

    EXPECT_EQ(HitsAt({20, 20}), (std::vector<std::string>{"Target"}));
}

// The overlay canvas is hit before the one drawn by a camera: a sorting order of 10 does not lift
// the camera canvas above it.
TEST_F(GraphicRaycasterTest, OverlayAboveCameraCanvas)
{
    GameObject& cameraObject = engine.CreateObject("Camera");
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
    GameObject& worldCanvas = ui.MakeCanvas("CameraCanvas", 10);
    Engine::Canvas& seen = *worldCanvas.GetComponent<Engine::Canvas>();
    seen.renderMode = Engine::RenderMode::ScreenSpaceCamera;
    seen.worldCamera = camera;
    seen.planeDistance = 50.0f;
    // The 1 by 1 size does not last: Stretch makes the panel fill its canvas, so it lies under all
    // the points tried here.
    GameObject& backdrop = ui.MakePanel(worldCanvas, "Backdrop", Rect(0, 0, 1, 1));
    Stretch(backdrop);
    ui.MakePanel(canvas, "Hud", Rect(0, 0, 200, 200));
    engine.StepFrames(2);

    Engine::PointerEventData pointer;
    pointer.position = {100, 100};
    std::vector<Engine::RaycastResult> results;
    events.RaycastAll(pointer, results);

    // Stops the test on a wrong count, as the lines below index both results; the message names
    // what was hit instead.
    ASSERT_EQ(results.size(), 2u) << testing::PrintToString(HitsAt({100, 100}));
    EXPECT_EQ(results[0].gameObject->name, "Hud");
    EXPECT_TRUE(results[0].screenOverlay);
    EXPECT_EQ(results[1].gameObject->name, "Backdrop");
    EXPECT_EQ(results[1].sortingOrder, 10);
    EXPECT_EQ(HitsAt({900, 1800}), (std::vector<std::string>{"Backdrop"}));
    // Through the centre the ray meets the canvas plane straight on: its distance from the near plane.
    pointer.position = {540, 960};
    // The vector still holds the two earlier hits, so the size of 1 below relies on RaycastAll
    // replacing its contents.
    events.RaycastAll(pointer, results);
    ASSERT_EQ(results.size(), 1u);
    // The distance counts from the near plane, so it falls short of planeDistance by that much: a
    // near plane at 0.3 would give 49.7. Away from the centre the ray runs at a slant and is
    // longer, so this sum would not hold at (100, 100).
    EXPECT_NEAR(results[0].distance, 50.0f - camera.nearClipPlane, 0.01f);
}

}  // namespace
