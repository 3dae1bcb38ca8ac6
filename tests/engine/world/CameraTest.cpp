/*
 * Checks how a camera maps points and rays between world, viewport and screen space, and how the
 * static camera list is filtered and ordered. The mapping tests place the camera's object through
 * its transform, set the projection and compare with values worked out by hand for the default
 * screen. The selection tests change several cameras and call Step after activating or destroying
 * an object, before they read the list again.
 */
#include "engine/world/Camera.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/world/Screen.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Camera;
using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The default screen is 1080 x 1920 (aspect 0.5625). A 60 degree view sees tan(30) = 0.57735 up per unit of
// distance, 0.32476 across; an orthographic size of 5 sees 5 up and 2.8125 across.
constexpr float kTan30 = 0.577350269f;
constexpr float kAspect = 1080.0f / 1920.0f;

struct PointCase {
    const char* name;
    bool orthographic;
    Vector3 cameraPosition;
    float cameraYaw;  // degrees about y
    Vector3 world;
    Vector3 screen;
};

class CameraPointTest : public testing::TestWithParam<PointCase> {
protected:
    // Members initialise in declaration order and each needs the one before it: the engine must
    // exist before the object, and the object before its camera.
    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Camera");
    Camera& camera = object.AddComponent<Camera>();
};

TEST_P(CameraPointTest, WorldToScreenAndBack)
{
    const PointCase& row = GetParam();
    camera.orthographic = row.orthographic;
    object.transform().SetPosition(row.cameraPosition);
    object.transform().SetRotation(Engine::Quaternion::Euler(0, row.cameraYaw, 0));
    // Screen values run up to 1920, where float error is larger than in these world coordinates,
    // so this direction gets the wider tolerance.
    ExpectNear(camera.WorldToScreenPoint(row.world), row.screen, 2e-2f);
    ExpectNear(camera.ScreenToWorldPoint(row.screen), row.world);
}

// A screen point's z is the distance along the view direction in world units. In PerspectiveTurned
// the point is 1 to the right at distance 10, where half the width is 3.2476, so x = 540 + 540 /
// 3.2476, about 706.3. In OrthographicBottomLeft it lies halfway from the centre to the left and
// bottom edges, giving 270 and 480, and a world z of -5 is 5 in front of a camera at -10.
INSTANTIATE_TEST_SUITE_P(
    Points, CameraPointTest,
    testing::Values(PointCase{"PerspectiveCentre", false, Vector3(0, 1, -10), 0, Vector3(0, 1, 0),
                              Vector3(540, 960, 10)},
                    PointCase{"PerspectiveTopRight", false, Vector3(0, 0, 0), 0,
                              Vector3(10 * kTan30 * kAspect, 10 * kTan30, 10), Vector3(1080, 1920, 10)},
                    PointCase{"PerspectiveQuarter", false, Vector3(0, 0, 0), 0,
                              Vector3(-0.5f * 4 * kTan30 * kAspect, -0.5f * 4 * kTan30, 4), Vector3(270, 480, 4)},
                    // Turned to look along +x: its right is world -z.
                    PointCase{"PerspectiveTurned", false, Vector3(0, 0, 0), 90, Vector3(10, 0, -1),
                              Vector3(540 + 540 / (10 * kTan30 * kAspect), 960, 10)},
                    PointCase{"OrthographicTop", true, Vector3(0, 0, -10), 0, Vector3(0, 5, 0), Vector3(540, 1920, 10)},
                    PointCase{"OrthographicRightFar", true, Vector3(0, 0, -10), 0, Vector3(5 * kAspect, 0, 3),
                              Vector3(1080, 960, 13)},
                    PointCase{"OrthographicBottomLeft", true, Vector3(1, 2, -10), 0,
                              Vector3(1 - 2.5f * kAspect, 2 - 2.5f, -5), Vector3(270, 480, 5)}),
    [](const auto& info) { return std::string(info.param.name); });

class CameraTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Camera");
    Camera& camera = object.AddComponent<Camera>();
};

TEST_F(CameraTest, RayThroughCentreAndCorner)
{
    object.transform().SetPosition(Vector3(0, 0, -10));
    Engine::Ray centre = camera.ScreenPointToRay(Vector3(540, 960, 0));
    ExpectNear(centre.origin, Vector3(0, 0, -10 + camera.nearClipPlane));
    ExpectNear(centre.direction(), Vector3(0, 0, 1));

    // The bottom-left corner ray leans out along the view's edges and starts on the near plane.
    Engine::Ray corner = camera.ScreenPointToRay(Vector3(0, 0, 0));
    const Vector3 lean = Vector3(-kTan30 * kAspect, -kTan30, 1).normalized();
    ExpectNear(corner.direction(), lean);
    // At the near distance the view's edges are 0.3 x 0.32476 = 0.0974 across and 0.3 x 0.57735 =
    // 0.1732 down. The literal 0.3 also pins the default near distance.
    ExpectNear(corner.origin, Vector3(-0.3f * kTan30 * kAspect, -0.3f * kTan30, -10 + 0.3f));

    // Orthographic rays run parallel, so the corner shows in the origin, 2.8125 left and 5 down,
    // and not in the direction.
    camera.orthographic = true;
    Engine::Ray flat = camera.ScreenPointToRay(Vector3(0, 0, 0));
    ExpectNear(flat.direction(), Vector3(0, 0, 1));
    ExpectNear(flat.origin, Vector3(-5 * kAspect, -5, -10 + 0.3f));
}

TEST_F(CameraTest, ViewportPointsFollowTheCameraRect)
{
    ExpectNear(camera.WorldToViewportPoint(Vector3(0, 0, 10)), Vector3(0.5f, 0.5f, 10));
    ExpectNear(camera.WorldToViewportPoint(Vector3(10 * kTan30 * kAspect, -10 * kTan30, 10)), Vector3(1, 0, 10));
    // Behind the camera a point's z is negative and it lands mirrored, as a projection puts it.
    EXPECT_LT(camera.WorldToViewportPoint(Vector3(1, 0, -10)).x, 0.5f);
    EXPECT_LT(camera.WorldToViewportPoint(Vector3(1, 0, -10)).z, 0.0f);

    // The right half of the screen: the same view squeezed into 540 x 1920 pixels.
    camera.rect = Engine::Rect(0.5f, 0.0f, 0.5f, 1.0f);
    EXPECT_NEAR(camera.aspect(), 540.0f / 1920.0f, 1e-6f);
    // Screen points stay in whole-screen pixels: the rect starts at 540 and its middle is 270
    // further.
    ExpectNear(camera.WorldToScreenPoint(Vector3(0, 0, 10)), Vector3(810, 960, 10));
    // The vertical angle is kept, so the top is still 5.7735 up at distance 10 while the right
    // edge comes in to 5.7735 x 0.28125 = 1.6238.
    ExpectNear(camera.ViewportToWorldPoint(Vector3(1, 1, 10)),
               Vector3(10 * kTan30 * 540.0f / 1920.0f, 10 * kTan30, 10));
}

TEST_F(CameraTest, TargetTextureSetsThePixelSize)
{
    // The texture replaces the screen as the source of the pixel size, so the centre moves to
    // (256, 128).
    camera.targetTexture = std::make_shared<Engine::RenderTexture>(512, 256);
    EXPECT_EQ(camera.pixelWidth(), 512);
    EXPECT_EQ(camera.pixelHeight(), 256);
    EXPECT_NEAR(camera.aspect(), 2.0f, 1e-6f);
    ExpectNear(camera.WorldToScreenPoint(Vector3(0, 0, 5)), Vector3(256, 128, 5));
}

TEST(CameraMainTest, FirstEnabledTaggedCameraOnAnActiveObject)
{
    Engine::TestEngine engine;
    auto makeCamera = [&](const char* name, bool tagged, bool active) -> Camera& {
        Engine::GameObject& object = engine.CreateObject(name, active);
        if (tagged) object.tag = "MainCamera";
        return object.AddComponent<Camera>();
    };
    Camera& untagged = makeCamera("Untagged", false, true);
    Camera& disabled = makeCamera("Disabled", true, true);
    disabled.enabled = false;
    Camera& inactive = makeCamera("Inactive", true, false);
    Camera& tagged = makeCamera("Tagged", true, true);
    // Of the four, just Tagged has the tag, is enabled and sits on an active object.
    engine.Step();
    EXPECT_EQ(Camera::main(), &tagged);

    tagged.enabled = false;
    EXPECT_EQ(Camera::main(), nullptr);
    inactive.gameObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(Camera::main(), &inactive);
    // Disabled was created before Inactive, so this tells enable order apart from creation order.
    disabled.enabled = true;  // enabled later than the other: still second
    EXPECT_EQ(Camera::main(), &inactive);
    Engine::Destroy(inactive.gameObject());
    engine.Step();
    EXPECT_EQ(Camera::main(), &disabled);
    // Untagged and Disabled remain: Tagged is still switched off and Inactive is destroyed.
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    (void)untagged;
}

TEST(CameraAllTest, SortedByDepthThenEnableOrder)
{
    Engine::TestEngine engine;
    std::vector<Camera*> made;
    for (float depth : {2.0f, -1.0f, 0.0f, -1.0f, 5.0f}) {
        Camera& camera = engine.CreateObject("Camera").AddComponent<Camera>();
        camera.depth = depth;
        made.push_back(&camera);
    }
    engine.Step();
    // The camera at depth 5 drops out. The two at -1 tie and keep the order they were made in, so
    // the depths read -1, -1, 0, 2.
    made[4]->enabled = false;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{made[1], made[3], made[2], made[0]}));
}

}  // namespace
