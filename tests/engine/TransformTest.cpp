/*
 * Builds small object trees in a test engine and checks how local and world values, parent links,
 * sibling order and activation depend on each other. Each test starts from a lone "Root" object,
 * changes one link or value, and reads the effect on a descendant. Expected positions are worked
 * out by hand from the parents' offset, rotation and scale.
 */
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

// Compares each component within 1e-4, since positions that pass through rotations and scales pick
// up float rounding.
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public testing::Test {
protected:
    // Must stay declared before `root`, whose initializer already calls it.
    Engine::TestEngine engine;
    Engine::GameObject& root = engine.CreateObject("Root");
};

TEST_F(TransformTest, FindWalksChildNamesAndSiblingOrder)
{
    Engine::GameObject& a = root.CreateChild("a");
    Engine::GameObject& b = a.CreateChild("b");
    Engine::GameObject& c = root.CreateChild("c");
    EXPECT_EQ(root.transform().Find("a/b"), &b.transform());
    // Empty path segments are skipped, so doubled and trailing slashes do no harm; a wholly empty
    // path finds nothing.
    EXPECT_EQ(root.transform().Find("a//b/"), &b.transform());
    EXPECT_EQ(root.transform().Find("b"), nullptr);  // only direct children at each step
    EXPECT_EQ(root.transform().Find(""), nullptr);
    EXPECT_EQ(c.transform().GetSiblingIndex(), 1);
    // Moving "c" to index 0 pushes "a" from 0 to 1.
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &c.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(&b.transform().root(), &root.transform());
}

TEST_F(TransformTest, WorldValuesFollowRotatedAndScaledParents)
{
    root.transform().SetPosition(Vector3(10, 0, 0));
    root.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    root.transform().SetLocalScale(Vector3(2, 2, 2));
    Engine::GameObject& child = root.CreateChild("child");
    child.transform().SetLocalPosition(Vector3(0, 0, 1));
    // Forward of a parent turned 90 degrees about y is world right; scale 2 doubles the offset.
    ExpectNear(child.transform().position(), Vector3(12, 0, 0));
    // Setting a world position solves for the local one: (10, 4, 0) less the parent's (10, 0, 0)
    // is (0, 4, 0), which the turn about y leaves alone and scale 2 halves.
    child.transform().SetPosition(Vector3(10, 4, 0));
    ExpectNear(child.transform().localPosition(), Vector3(0, 2, 0));
    ExpectNear(child.transform().lossyScale(), Vector3(2, 2, 2));
    ExpectNear(root.transform().InverseTransformPoint(root.transform().TransformPoint(Vector3(1, 2, 3))),
               Vector3(1, 2, 3));
}

TEST_F(TransformTest, WorldValuesReadOnceFollowLaterChangesOfAncestors)
{
    Engine::GameObject& middle = root.CreateChild("middle");
    Engine::GameObject& leaf = middle.CreateChild("leaf");
    leaf.transform().SetLocalPosition(Vector3(1, 0, 0));
    // This read comes before the ancestors change, so a world value kept from it would show as
    // stale in the checks below.
    ExpectNear(leaf.transform().position(), Vector3(1, 0, 0));

    root.transform().SetLocalPosition(Vector3(0, 5, 0));
    ExpectNear(leaf.transform().position(), Vector3(1, 5, 0));
    // Scale 3 stretches the leaf's local x from 1 to 3, while the root's y of 5 still adds on top.
    middle.transform().SetLocalScale(Vector3(3, 3, 3));
    ExpectNear(leaf.transform().position(), Vector3(3, 5, 0));

    Engine::GameObject& other = engine.CreateObject("Other");
    other.transform().SetLocalPosition(Vector3(0, 0, 7));
    // With false, "middle" keeps its local scale of 3 and drops the old root's offset: (0, 0, 7) +
    // (3, 0, 0).
    middle.transform().SetParent(&other.transform(), false);
    ExpectNear(leaf.transform().position(), Vector3(3, 0, 7));
    other.transform().SetLocalPosition(Vector3(0, 0, 0));
    ExpectNear(leaf.transform().position(), Vector3(3, 0, 0));
}

// Adds nothing to its base; a distinct type is enough to replace an object's transform through
// AddComponent.
class LayoutTransform final : public Transform {};

TEST_F(TransformTest, ChildrenFollowAParentWhoseTransformWasReplaced)
{
    root.transform().SetLocalPosition(Vector3(2, 0, 0));
    Engine::GameObject& leaf = root.CreateChild("leaf");
    ExpectNear(leaf.transform().position(), Vector3(2, 0, 0));
    // The new transform takes the old one's place as parent of "leaf", so the earlier offset of 2
    // in x no longer counts.
    LayoutTransform& replaced = root.AddComponent<LayoutTransform>();
    replaced.SetLocalPosition(Vector3(0, 4, 0));
    ExpectNear(leaf.transform().position(), Vector3(0, 4, 0));
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValues)
{
    Engine::GameObject& parent = engine.CreateObject("Parent");
    parent.transform().SetPosition(Vector3(5, 0, 0));
    Engine::GameObject& item = engine.CreateObject("Item");
    item.transform().SetPosition(Vector3(1, 1, 1));

    // With true the world position stays, so the local one becomes 1 - 5 = -4 in x.
    item.transform().SetParent(&parent.transform(), true);
    ExpectNear(item.transform().position(), Vector3(1, 1, 1));
    ExpectNear(item.transform().localPosition(), Vector3(-4, 1, 1));

    // With false the local values stay, and without a parent they are the world values.
    item.transform().SetParent(nullptr, false);
    ExpectNear(item.transform().position(), Vector3(-4, 1, 1));
    EXPECT_EQ(item.transform().parent(), nullptr);
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused)
{
    Engine::GameObject& child = root.CreateChild("child");
    // Accepting this would make a loop of parents; the call leaves both links as they were and
    // logs one error.
    root.transform().SetParent(&child.transform());
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_EQ(child.transform().parent(), &root.transform());
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 1u);
}

TEST_F(TransformTest, ParentActivationGovernsChildren)
{
    Engine::GameObject& child = root.CreateChild("child");
    root.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    Engine::GameObject& loose = engine.CreateObject("loose");
    // "loose" is active itself but now has an inactive grandparent, so it follows the root's
    // switch in both directions.
    loose.transform().SetParent(&child.transform());
    EXPECT_FALSE(loose.activeInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(loose.activeInHierarchy());
}

}  // namespace
