/*
 * Casts rays through a row of colliders and checks which one is reported, at what distance and
 * with which normal. The fixture puts six shapes on six layers along the z axis, so a test chooses
 * its targets by layer mask instead of building a scene. A table of rows covers masks, trigger
 * rules and ranges with one cast per row, and the plain tests after it reuse the same shapes.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::GameObject;
using Engine::Physics;
using Engine::QueryTriggerInteraction;
using Engine::Vector3;

// One cast and its outcome; distance is not looked at when expected is empty.
struct RayCase {
    const char* name;
    int mask;
    QueryTriggerInteraction triggers;
    // The rows that pass Collide or Ignore give this the opposite sense, which shows that the
    // argument overrules the global setting.
    bool globalHitsTriggers;
    float maxDistance;
    const char* expected;  // "" for no hit
    float distance;
};

// Colliders along the +z axis from the origin, each on its own layer.
class RaycastTest : public testing::TestWithParam<RayCase> {
protected:
    RaycastTest()
    {
        Box("Far", 9, {0, 0, 10});
        Box("Near", 8, {0, 0, 5});
        // The front face lies at 3 - 0.5 = 2.5, ahead of Near's at 4.5, so this box wins whenever
        // triggers count.
        Box("Trigger", 10, {0, 0, 3}).GetComponent<Engine::BoxCollider>()->isTrigger = true;
        // Turned by 45 degrees, a unit box points an edge at the ray, half a diagonal (0.70711)
        // before its centre.
        Box("Rotated", 11, {0, 0, 15}).transform().SetRotation(Engine::Quaternion::Euler(0, 45, 0));
        // Four units deep, so the front face is at 20 - 2 = 18.
        Box("Scaled", 12, {0, 0, 20}).transform().SetLocalScale({1, 1, 4});
        GameObject& ball = engine.CreateObject("Sphere");
        ball.layer = 13;
        ball.transform().SetPosition({0, 0, 25});
        ball.transform().SetLocalScale({2, 1, 1});  // radius 0.5 by the largest axis: 1
        ball.AddComponent<Engine::SphereCollider>();
        engine.Step();  // colliders join the world when enabled
    }

    GameObject& Box(const std::string& name, int layer, const Vector3& at)
    {
        GameObject& object = engine.CreateObject(name);
        object.layer = layer;
        object.transform().SetPosition(at);
        object.AddComponent<Engine::BoxCollider>();
        return object;
    }

    Engine::TestEngine engine;
};

TEST_P(RaycastTest, HitsNearestColliderOfMask)
{
    const RayCase& row = GetParam();
    // Set for each row, so that no result rests on the setting's default.
    Physics::SetQueriesHitTriggers(row.globalHitsTriggers);
    Engine::RaycastHit hit;
    const bool hitSomething =
        Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, row.maxDistance, row.mask, row.triggers);
    if (std::string(row.expected).empty()) {
        EXPECT_FALSE(hitSomething);
        return;
    }
    // Stops the test on a miss, because hit.collider is dereferenced next.
    ASSERT_TRUE(hitSomething);
    EXPECT_EQ(hit.collider->gameObject().name, row.expected);
    EXPECT_NEAR(hit.distance, row.distance, 1e-4f);
    EXPECT_NEAR(hit.point.z, row.distance, 1e-4f);
    EXPECT_EQ(hit.transform, &hit.collider->transform());
}

constexpr int kAll = Engine::LayerMask::kEverything;
constexpr QueryTriggerInteraction kGlobal = QueryTriggerInteraction::UseGlobal;
// The ranges 4.4 and 4.6 lie on either side of Near's front face at 4.5. A mask has one bit per
// layer, so 1 << 9 leaves Far alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    testing::Values(
        RayCase{"TriggerFirstWhenCollide", kAll, QueryTriggerInteraction::Collide, false, 1000, "Trigger", 2.5f},
        RayCase{"TriggerSkippedWhenIgnore", kAll, QueryTriggerInteraction::Ignore, true, 1000, "Near", 4.5f},
        RayCase{"GlobalSettingHitsTriggers", kAll, kGlobal, true, 1000, "Trigger", 2.5f},
        RayCase{"GlobalSettingSkipsTriggers", kAll, kGlobal, false, 1000, "Near", 4.5f},
        RayCase{"MaskSkipsNearer", 1 << 9, kGlobal, true, 1000, "Far", 9.5f},
        RayCase{"ShortOfTheFace", 1 << 8, kGlobal, true, 4.4f, "", 0},
        RayCase{"JustPastTheFace", 1 << 8, kGlobal, true, 4.6f, "Near", 4.5f},
        RayCase{"RotatedBoxMeetsItsEdge", 1 << 11, kGlobal, true, 1000, "Rotated", 15.0f - 0.70711f},
        RayCase{"ScaledBox", 1 << 12, kGlobal, true, 1000, "Scaled", 18.0f},
        RayCase{"SphereScaledByLargestAxis", 1 << 13, kGlobal, true, 1000, "Sphere", 24.0f},
        RayCase{"EmptyMask", 0, kGlobal, true, 1000, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain test on the parameterised fixture, so it must not call GetParam. Far is created before
// Near, so creation order would give a different list from the sorted one.
TEST_F(RaycastTest, RaycastAllSortsByDistance)
{
    const std::vector<Engine::RaycastHit> hits = Physics::RaycastAll(Engine::Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)),
                                                                     1000, kAll, QueryTriggerInteraction::Ignore);
    std::vector<std::string> names;
    for (const Engine::RaycastHit& hit : hits)
        names.push_back(hit.collider->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Far", "Rotated", "Scaled", "Sphere"}));
}

TEST_F(RaycastTest, NormalFacesTheRay)
{
    Engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 1000, 1 << 8));
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    // Comes straight down from y = 5 over Near's centre and meets its top face at y = 0.5.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 5), Vector3(0, -1, 0), hit, 1000, 1 << 8));
    EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
}

TEST_F(RaycastTest, RayStartingInsideMissesThatCollider)
{
    Engine::RaycastHit hit;
    // The origin is Near's own centre and the mask admits both layers, so the result is Far only
    // because Near is passed over.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 5), Vector3(0, 0, 1), hit, 1000, (1 << 8) | (1 << 9)));
    EXPECT_EQ(hit.collider->gameObject().name, "Far");
}

TEST_F(RaycastTest, DisabledColliderIsNotHit)
{
    // No frame runs between the change and the query, so both ways of switching a collider off
    // have to count at once.
    GameObject::Find("Near")->GetComponent<Engine::BoxCollider>()->enabled = false;
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 1000, 1 << 8));
    GameObject::Find("Far")->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 1000, 1 << 9));
}

}  // namespace
