/*
 * These tests check pools that copy a registered template, either as whole game objects or through
 * one component on the copy. The fixture offers a template and a parent whose positions and scales
 * differ from the defaults, so that a wrong placement shows up in the numbers. Tests then follow a
 * copy through Get, Release and Clear, with engine steps where a destruction has to finish first.
 * The fault cases run the same bad constructions twice, once with exceptions on and once with them
 * off.
 */
#include "framework/core/pool/TemplateObjectPool.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/core/Exception.h"
#include "tests/framework/core/ThrowingScope.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Halvern::TemplateObjectPool;

// The template's builder adds this component, so finding it on an object shows that the object was
// copied from the template.
class Marker final : public Engine::Behaviour {};
// Never added to the template, so a pool of this type meets the missing component fault.
class Absent final : public Engine::Behaviour {};

// A card-like template: placed away from the origin and scaled, so a copy that keeps those values shows.
class TemplateObjectPoolTest : public testing::Test {
protected:
    // With the parent at (1, 2, 3) and scale 4, a child at the world origin needs the local
    // position (-0.25, -0.5, -0.75). A copy that merely had its local position set to zero would
    // therefore fail the placement test.
    TemplateObjectPoolTest()
    {
        parent.transform().SetPosition(Vector3(1, 2, 3));
        parent.transform().SetLocalScale(Vector3(4, 4, 4));
    }

    // The parent below is created through this engine, so the engine has to be declared first.
    Engine::TestEngine engine;
    std::shared_ptr<Engine::Template> card = Engine::Template::Register("Pool/Card", [](GameObject& root) {
        root.transform().SetLocalPosition(Vector3(5, 0, 0));
        root.transform().SetLocalScale(Vector3(2, 2, 2));
        root.AddComponent<Marker>();
    });
    GameObject& parent = engine.CreateObject("Parent");
    std::vector<std::string> calls;
};

struct PlacementCase {
    const char* name;
    bool parented;
    bool applyScale;
    // The local scale expected on the copy, relative to its parent if it has one.
    Vector3 localScale;
};

class TemplatePlacementTest : public TemplateObjectPoolTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(TemplatePlacementTest, PlacesACopyAtTheOriginUnderItsParent)
{
    const PlacementCase& row = GetParam();
    TemplateObjectPool<> pool(card, row.parented ? &parent.transform() : nullptr, row.applyScale);
    GameObject* copy = pool.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), row.parented ? &parent.transform() : nullptr);
    // This is the world position, so the parent's offset and the template's own (5, 0, 0) must
    // both be gone.
    EXPECT_TRUE(copy->transform().position() == Vector3(0, 0, 0)) << copy->transform().position();
    EXPECT_TRUE(copy->transform().localScale() == row.localScale) << copy->transform().localScale();
    EXPECT_NE(copy->GetComponent<Marker>(), nullptr);
}

// The template's scale is 2 and the parent's is 4. Keeping the world scale under the parent needs
// a local scale of 2 / 4 = 0.5, while applying the template's scale sets the local value to 2 and
// lets the copy appear at 2 * 4 = 8.
INSTANTIATE_TEST_SUITE_P(Cases, TemplatePlacementTest,
                         testing::Values(PlacementCase{"Root", false, false, Vector3(2, 2, 2)},
                                         PlacementCase{"ParentedKeepsWorldScale", true, false,
                                                       Vector3(0.5f, 0.5f, 0.5f)},
                                         PlacementCase{"ParentedWithTemplateScale", true, true, Vector3(2, 2, 2)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateObjectPoolTest, TheActionsSeeEachStepOfAnElement)
{
    // Builds one logging action per label. Each keeps the bare pointer to its label, which is fine
    // for string literals because they last as long as the program.
    auto note = [this](const char* what) {
        return [this, what](GameObject* object) { calls.push_back(std::string(what) + " " + object->name); };
    };
    // The actions are passed as created, destroying, taken, returned, which is not the order in
    // which they run. Swapping two of them still compiles, as they share one signature.
    TemplateObjectPool<> pool(card, nullptr, false, note("created"), note("destroying"), note("taken"),
                              note("returned"));
    pool.SetMaximumInactiveElements(1);
    GameObject* first = pool.Get();
    GameObject* second = pool.Get();
    pool.Release(first);
    pool.Release(second);  // one waits already: this one goes
    EXPECT_EQ(calls, (std::vector<std::string>{"created Pool/Card(Clone)", "taken Pool/Card(Clone)",
                                               "created Pool/Card(Clone)", "taken Pool/Card(Clone)",
                                               "returned Pool/Card(Clone)", "returned Pool/Card(Clone)",
                                               "destroying Pool/Card(Clone)"}));
    // Runs the engine on before the last checks, so they also hold once the surplus copy's
    // destruction is over.
    engine.Step();
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Get(), first);
}

TEST_F(TemplateObjectPoolTest, AComponentPoolHandsOutTheTemplatesComponent)
{
    // Get returns the component and not the game object, yet the pool still owns the whole copy,
    // as the checks after Clear show.
    TemplateObjectPool<Marker> pool(card);
    Marker* marker = pool.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject().name, "Pool/Card(Clone)");
    pool.Release(marker);
    pool.Clear();
    engine.Step();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(Engine::FindObjectOfType<Marker>(true), nullptr);  // the copy went with its component
}

TEST_F(TemplateObjectPoolTest, ACopyDestroyedElsewhereIsOnlyForgotten)
{
    // Captured by reference in the pool's action, so it is declared before the pool and outlives
    // it.
    int destroying = 0;
    TemplateObjectPool<> pool(card, nullptr, false, {}, [&](GameObject*) { ++destroying; });
    GameObject* copy = pool.Get();
    pool.Release(copy);
    Engine::Destroy(*copy);
    engine.Step();  // under the sanitizers a touch of the freed copy fails below
    // The waiting copy is gone, so a new one is made. Count is 1 and not 2 because the dead copy
    // was dropped, and the destroying action did not run for it.
    EXPECT_NE(pool.Get(), nullptr);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(destroying, 0);
}

// The name picks the branch in MakePool and also labels the test; the message is the exact text of
// the error.
struct FaultCase {
    const char* name;
    const char* message;
};

class TemplateFaultTest : public TemplateObjectPoolTest, public testing::WithParamInterface<FaultCase> {
protected:
    // Builds the faulty pool named by the test parameter. With exceptions on, the error escapes
    // before the null check can complete; with them off, the check confirms that the pool hands
    // out null.
    void MakePool() const
    {
        // Copied into a string so that the comparisons below look at the text and not at pointer
        // values.
        const std::string which = GetParam().name;
        if (which == "NullTemplate") {
            TemplateObjectPool<> pool(std::shared_ptr<const Engine::Template>{});
            EXPECT_EQ(pool.Get(), nullptr);
        } else if (which == "MissingResource") {
            TemplateObjectPool<> pool("Pool/Missing");
            EXPECT_EQ(pool.Get(), nullptr);
        } else {
            TemplateObjectPool<Absent> pool(card);
            EXPECT_EQ(pool.Get(), nullptr);
        }
    }
};

TEST_P(TemplateFaultTest, IsRaisedWhenExceptionsAreOn)
{
    Halvern::Test::ThrowingScope throwing(true);
    // Stays empty when nothing is thrown, and an empty optional never equals a message, so a
    // missing exception fails the check.
    std::optional<std::string> raised;
    try {
        MakePool();
    } catch (const Halvern::ArgumentError& error) {
        raised = error.what();
    }
    EXPECT_EQ(raised, GetParam().message);
}

TEST_P(TemplateFaultTest, LeavesAPoolOfNullElementsWhenExceptionsAreOff)
{
    Halvern::Test::ThrowingScope throwing(false);
    MakePool();
    // With exceptions off, the same message must appear in the error log behind a fixed prefix, so
    // one table serves both tests.
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error,
                                      std::string("Exception has not been thrown! ") + GetParam().message))
        << engine.Log().Dump();
}

// A name that MakePool does not test for falls into its last branch, which is how
// "MissingComponent" reaches the pool of Absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFaultTest,
    testing::Values(
        FaultCase{"NullTemplate",
                  "TemplateObjectPool requires a template that is not a null reference. (Parameter 'template')"},
        FaultCase{"MissingResource", "Resource Load Exception. The resource under Pool/Missing can't be found!"},
        FaultCase{"MissingComponent",
                  "TemplateObjectPool<Absent> requires a Absent component attached to its template. (Parameter "
                  "'template')"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
