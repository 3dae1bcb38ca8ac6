/*
 * Exercises the scene helpers of GameUtil in a test engine and checks the sizes, positions,
 * lifetimes, texts and pointer answers they give. Tests that need a scene start from one bare
 * object, give it a box mesh where a size matters, call a helper and then read the transform, the
 * renderer bounds or the log. Variants of one rule sit in tables whose lambdas hold the call to
 * make, so a single test body serves several overloads. The text tables need no engine. Pointer
 * cases inject input and must step the engine before they ask.
 */
#include "game/foundation/scene/GameUtil.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LogType.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Mesh.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;
using Game::GameUtil;

// Each test gets its own engine and an object without mesh or renderer, so the cases about a
// missing renderer need no set-up.
class GameUtilTest : public testing::Test {
protected:
    // Give `object` a box mesh of `size` whose centre sits `offset` from the object's origin.
    static void AddBox(Engine::GameObject& object, const Vector3& size, const Vector3& offset = Vector3())
    {
        std::shared_ptr<Engine::Mesh> mesh = Engine::Mesh::Box(size);
        for (Vector3& vertex : mesh->vertices)
            vertex += offset;
        // The vertices were moved by hand after the box was built, so the bounds have to be
        // computed again to include the offset.
        mesh->RecalculateBounds();
        object.AddComponent<Engine::MeshFilter>().sharedMesh = mesh;
        object.AddComponent<Engine::MeshRenderer>();
    }

    // Must stay declared before `prop`: members are initialised in declaration order, and `prop`
    // is created by this engine.
    Engine::TestEngine engine;
    Engine::GameObject& prop = engine.CreateObject("Prop");
};

// Compares each axis on its own with an absolute tolerance, since scaled and shifted floats may
// differ from the expected values in their last digits.
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

using Sizer = std::function<void(Engine::GameObject&)>;

// `bounds` is the box size at scale 1, `size` makes the call under test, and `factor` is expected
// on all three axes.
struct SizeCase {
    const char* name;
    Vector3 bounds;
    Sizer size;
    float factor;  // on the local scale; 1: unchanged
};

class GameUtilSizeTest : public GameUtilTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(GameUtilSizeTest, ScalesUniformlyByTheDecidingAxis)
{
    AddBox(prop, GetParam().bounds);
    // Checks the starting size first and stops if it is wrong, because the expected factor is
    // derived from it.
    ASSERT_EQ(GameUtil::GetObjectBoundingBoxSize(prop), GetParam().bounds);

    GetParam().size(prop);
    const float f = GetParam().factor;
    ExpectNear(prop.transform().localScale(), Vector3(f, f, f));
    // A successful resize stays silent; the warnings belong to the flat cases further down.
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameUtilSizeTest,
    testing::Values(
        SizeCase{"TieOfXAndZGoesToZ", Vector3(2, 1, 2),
                 [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSize(o, 1.0f); }, 0.5f},
        SizeCase{"TieOfXAndYGoesToY", Vector3(2, 2, 1),
                 [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSize(o, 1.0f); }, 0.5f},
        SizeCase{"TieOfXAndYTakesYOfTheVector", Vector3(2, 2, 1),
                 [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSize(o, Vector3(1, 4, 8)); }, 2.0f},
        SizeCase{"LargestX", Vector3(4, 1, 2),
                 [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSize(o, Vector3(1, 8, 8)); }, 0.25f},
        SizeCase{"LargestY", Vector3(1, 4, 2),
                 [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSize(o, 2.0f); }, 0.5f},
        SizeCase{"CubeGoesToZ", Vector3(2, 2, 2),
                 [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSize(o, Vector3(8, 8, 1)); }, 0.5f},
        SizeCase{"WiderThanDeep", Vector3(4, 9, 2),
                 [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSizeXZ(o, 2.0f); }, 0.5f},
        SizeCase{"DeepAsWide", Vector3(2, 9, 2),
                 [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSizeXZ(o, 3.0f); }, 1.5f},
        SizeCase{"AlongX", Vector3(4, 2, 1),
                 [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSizeX(o, 1.0f); }, 0.25f},
        SizeCase{"AlongY", Vector3(4, 2, 1),
                 [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSizeY(o, 1.0f); }, 0.5f},
        SizeCase{"AlongZ", Vector3(4, 2, 1),
                 [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSizeZ(o, 1.0f); }, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUtilTest, BoundsCoverTheRenderersOfTheChildren)
{
    AddBox(prop, Vector3(1, 1, 1));
    Engine::GameObject& child = prop.CreateChild("Child");
    child.transform().SetLocalPosition(Vector3(2, 0, 0));
    AddBox(child, Vector3(1, 3, 1));
    // The parent's scale reaches both the child's offset and its mesh. The child is 3 high, so y
    // becomes 3 * 2 = 6, and the shared depth of 1 becomes 2.
    prop.transform().SetLocalScale(Vector3(2, 2, 2));

    ExpectNear(GameUtil::GetObjectBoundingBoxSize(prop), Vector3(6, 6, 2));  // x from -1 to 5, in world units
}

// `bounds` matters just when `withRenderer` is set; `warning` is the complete text expected in the
// log.
struct FlatCase {
    const char* name;
    bool withRenderer;
    Vector3 bounds;
    Sizer size;
    const char* warning;
};

class GameUtilFlatTest : public GameUtilTest, public testing::WithParamInterface<FlatCase> {};

TEST_P(GameUtilFlatTest, WithoutASizeToScaleTheScaleStays)
{
    if (GetParam().withRenderer) AddBox(prop, GetParam().bounds);
    // A scale other than 1 shows the difference between a scale left alone and one reset to the
    // default.
    prop.transform().SetLocalScale(Vector3(3, 3, 3));
    GetParam().size(prop);

    EXPECT_EQ(prop.transform().localScale(), Vector3(3, 3, 3));
    // Comparing the whole list also proves that the call warns once and not repeatedly.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning), std::vector<std::string>{GetParam().warning});
}

// A missing renderer and a renderer without extent give different warnings. The point mesh ties at
// 0 on all axes, and z is named, the same axis that decides for a cube. The edge-on box has size
// along y and z, but the X call looks at x alone and finds 0 to divide by.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameUtilFlatTest,
    testing::Values(FlatCase{"NoRenderer", false, Vector3(),
                             [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSize(o, 1.0f); },
                             "SizeObjectToFixedWorldSize: 'Prop' has no renderer; its scale is unchanged."},
                    FlatCase{"NoRendererAlongY", false, Vector3(),
                             [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSizeY(o, 1.0f); },
                             "SizeObjectToFixedWorldSizeY: 'Prop' has no renderer; its scale is unchanged."},
                    FlatCase{"PointMesh", true, Vector3(),
                             [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSize(o, 1.0f); },
                             "SizeObjectToFixedWorldSize: 'Prop' has no size along z; its scale is unchanged."},
                    FlatCase{"EdgeOnAlongX", true, Vector3(0, 1.4f, 1),
                             [](Engine::GameObject& o) { GameUtil::SizeObjectToFixedWorldSizeX(o, 1.0f); },
                             "SizeObjectToFixedWorldSizeX: 'Prop' has no size along x; its scale is unchanged."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUtilTest, NoRendererHasNoSize)
{
    // The answer for nothing to measure is a zero vector, so a caller must check it before
    // dividing by it.
    EXPECT_EQ(GameUtil::GetObjectBoundingBoxSize(prop), Vector3());
}

TEST_F(GameUtilTest, OffCentreMeshStandsCentredOnTheFloorPoint)
{
    // The mesh centre lies (3, 5, -1) from the origin, so moving the origin to the floor point
    // would leave the box beside it and above it.
    AddBox(prop, Vector3(2, 4, 2), Vector3(3, 5, -1));
    // Starts somewhere else, to show that the old position has no influence on the result.
    prop.transform().SetPosition(Vector3(-7, 2, 9));
    const Vector3 floor(10, 1, 20);
    GameUtil::PositionObjectOnFloor(prop, floor);

    // Reads the bounds after the move. The centre height is 1 + 4 / 2 = 3, which puts the object's
    // own origin at (7, -2, 21).
    const Engine::Bounds bounds = prop.GetComponent<Engine::MeshRenderer>()->bounds();
    ExpectNear(bounds.center, Vector3(10, 3, 20));  // centred over the point, half its height up
    EXPECT_NEAR(bounds.min().y, floor.y, 1e-5f);
}

// Without bounds there is no centre or height to correct for, so the origin itself goes to the
// point and a warning tells why.
TEST_F(GameUtilTest, WithoutARendererAnObjectStandsAtTheFloorPoint)
{
    GameUtil::PositionObjectOnFloor(prop, Vector3(1, 2, 3));

    EXPECT_EQ(prop.transform().position(), Vector3(1, 2, 3));
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Warning,
                                      "PositionObjectOnFloor: 'Prop' has no renderer; it stands at the point."));
}

TEST_F(GameUtilTest, SafeDestroyWaitsForTheEndOfTheFrameWhileTheGameRuns)
{
    // The handle turns false once the object is gone. `prop` is a plain reference and can't tell,
    // so it must not be used after the step below.
    const Engine::Ref<Engine::GameObject> handle = prop;
    GameUtil::SafeDestroy(prop);
    // The object is still alive in the frame of the call, so code later in that frame can use it.
    EXPECT_TRUE(handle);
    engine.Step();
    EXPECT_FALSE(handle);
}

struct TextCase {
    const char* name;
    const char* text;
    const char* expected;
};

// Needs no engine, as the function under test maps one text to another.
class GameUtilCapitalTest : public testing::TestWithParam<TextCase> {};

TEST_P(GameUtilCapitalTest, FirstCodePointUpperAndTheRestLower)
{
    EXPECT_EQ(GameUtil::CapitlizeFirstLetter(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameUtilCapitalTest,
                         testing::Values(TextCase{"Word", "hELLO", "Hello"}, TextCase{"Empty", "", ""},
                                         TextCase{"OneLetter", "a", "a"}, TextCase{"OneWideLetter", "é", "é"},
                                         TextCase{"WideFirstLetter", "élan", "Élan"},
                                         TextCase{"InvariantI", "iSTANBUL", "Istanbul"},
                                         TextCase{"Sentence", "gOOD LUCK", "Good luck"}),
                         [](const auto& info) { return std::string(info.param.name); });

// `number` is a double, matching the value the function is called with; the text comes back
// unchanged at 1.
struct PluralCase {
    const char* name;
    const char* text;
    double number;
    const char* expected;
};

class GameUtilPluralTest : public testing::TestWithParam<PluralCase> {};

TEST_P(GameUtilPluralTest, AddsAnSUnlessOne)
{
    EXPECT_EQ(GameUtil::PluralString(GetParam().text, GetParam().number), GetParam().expected);
}

// Zero counts as many, so "pack" gives "packs". A text that ends in s takes an apostrophe first,
// as in "boss's". The empty text has no last letter to look at and must still give "s" for 3 and
// stay empty for 1.
INSTANTIATE_TEST_SUITE_P(Cases, GameUtilPluralTest,
                         testing::Values(PluralCase{"Card", "card", 2, "cards"},
                                         PluralCase{"Boss", "boss", 2, "boss's"}, PluralCase{"One", "x", 1, "x"},
                                         PluralCase{"Zero", "pack", 0, "packs"},
                                         PluralCase{"OneBoss", "boss", 1, "boss"}, PluralCase{"EmptyMany", "", 3, "s"},
                                         PluralCase{"EmptyOne", "", 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the pointer is when the question is asked.
enum class Pointer { None, MouseOver, MouseBeside, TouchBeganOver, TouchHeldOver, TouchBeganBeside };

// `withInterface` decides whether a canvas exists at all; `over` is the expected answer.
struct PointerCase {
    const char* name;
    bool withInterface;
    Pointer pointer;
    bool over;
};

class GameUtilPointerTest : public GameUtilTest, public testing::WithParamInterface<PointerCase> {};

TEST_P(GameUtilPointerTest, ReportsThePointerOverTheInterface)
{
    if (GetParam().withInterface) {
        Engine::Canvas& canvas = Engine::UiKit::CreateOverlayCanvas("Hud");
        Engine::UiKit::Place(Engine::UiKit::AddImage(canvas.gameObject(), "Panel"), Engine::UiKit::Anchor::BottomLeft,
                             {200, 200}, {100, 100});  // off the corner, where the mouse rests
    }
    // Gives the new panel one frame in the scene before any input arrives.
    engine.Step();
    const Engine::Vector2 over(200, 200);
    const Engine::Vector2 beside(600, 1200);
    switch (GetParam().pointer) {
        case Pointer::None:
            break;
        case Pointer::MouseOver:
            Engine::InputInjector::MouseMove(over);
            break;
        case Pointer::MouseBeside:
            Engine::InputInjector::MouseMove(beside);
            break;
        case Pointer::TouchBeganOver:
            Engine::InputInjector::TouchBegin(0, over);
            break;
        case Pointer::TouchHeldOver:
            Engine::InputInjector::TouchBegin(0, over);
            // Uses up the frame in which the touch began, so that the question is asked while the
            // finger is just held.
            engine.Step();
            break;
        case Pointer::TouchBeganBeside:
            Engine::InputInjector::TouchBegin(0, beside);
            break;
    }
    // Injected input takes effect in a step, so the question comes after this one. For the began
    // cases this is the frame in which the touch starts.
    engine.Step();

    EXPECT_EQ(GameUtil::IsPointerOverUI(), GetParam().over);
}

// A mouse at the panel's place gives false when no canvas was made. A touch counts in the frame it
// begins and no longer when it is merely held, so TouchHeldOver expects false at the very point
// where TouchBeganOver expects true.
INSTANTIATE_TEST_SUITE_P(Cases, GameUtilPointerTest,
                         testing::Values(PointerCase{"NoEventSystem", false, Pointer::MouseOver, false},
                                         PointerCase{"Idle", true, Pointer::None, false},
                                         PointerCase{"MouseOver", true, Pointer::MouseOver, true},
                                         PointerCase{"MouseBeside", true, Pointer::MouseBeside, false},
                                         PointerCase{"TouchBeganOver", true, Pointer::TouchBeganOver, true},
                                         PointerCase{"TouchHeldOver", true, Pointer::TouchHeldOver, false},
                                         PointerCase{"TouchBeganBeside", true, Pointer::TouchBeganBeside, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
