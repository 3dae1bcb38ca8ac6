/*
 * Checks that a template yields an inert prototype and that copies of it behave as live objects.
 * SetUp registers one card template, whose builder sets a value, a scale and two children, and the
 * tests compare copies with those settings. Instantiate is tried on the template, on an instance,
 * on a component inside an instance and on an object without a template. A copy takes its values
 * before Awake runs, which Card records for the tests.
 */
#include "engine/Template.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "tests/support/TestEngine.h"

namespace {

class Card : public Engine::Behaviour {
public:
    int value = 0;
    int awakes = 0;
    // Starts at -1, which differs from both the default 0 and the builder's 7, so it also shows
    // whether Awake ran at all.
    int valueInAwake = -1;

protected:
    void Awake() override
    {
        ++awakes;
        valueInAwake = value;
    }
};

class Label : public Engine::Behaviour {};

/// Instantiates the card template in its Update, as game code does.
class Spawner : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::Template> source;
    Card* spawned = nullptr;

protected:
    void Update() override
    {
        // Limits the spawner to one copy, however many frames it updates.
        if (spawned != nullptr) return;
        Engine::GameObject& copy = Engine::Instantiate(*source, &transform());
        spawned = copy.GetComponent<Card>();
    }
};

class TemplateTest : public testing::Test {
protected:
    void SetUp() override
    {
        card = Engine::Template::Register("Card", [](Engine::GameObject& root) {
            root.AddComponent<Card>().value = 7;
            root.transform().SetLocalScale(Engine::Vector3(2, 2, 2));
            root.CreateChild("Face").AddComponent<Label>();
            root.CreateChild("Back").AddComponent<Label>();
        });
    }

    Engine::TestEngine engine;
    std::shared_ptr<Engine::Template> card;
};

TEST_F(TemplateTest, PrototypeIsDataAndNeverRunsHooks)
{
    Engine::GameObject* prototype = card->Prototype();
    ASSERT_NE(prototype, nullptr);
    // Asking again returns the same object, so the prototype is not rebuilt on each call.
    EXPECT_EQ(prototype, card->Prototype());
    EXPECT_TRUE(prototype->IsTemplatePrototype());
    EXPECT_FALSE(prototype->activeInHierarchy());
    engine.StepFrames(2);
    Card* data = prototype->GetComponent<Card>();
    EXPECT_EQ(data->value, 7);
    // Two frames have passed and Awake has not run, although the builder's value is in place.
    EXPECT_EQ(data->awakes, 0);
    EXPECT_FLOAT_EQ(prototype->transform().localScale().x, 2);
    EXPECT_EQ(Engine::FindObjectOfType<Card>(), nullptr);  // not in any scene
    EXPECT_EQ(prototype->GetComponentsInChildren<Label>().size(), 2u);
}

TEST_F(TemplateTest, InstantiateInsideAFrameRunsAwakeBeforeReturning)
{
    auto& spawner = engine.CreateObject("Spawner").AddComponent<Spawner>();
    spawner.source = card;
    engine.StepFrames(2);
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(spawner.spawned->awakes, 1);
    EXPECT_EQ(spawner.spawned->valueInAwake, 7);  // the builder's values are in place at Awake
    EXPECT_EQ(spawner.spawned->gameObject().name, "Card(Clone)");
    EXPECT_EQ(spawner.spawned->transform().parent(), &spawner.transform());
}

TEST_F(TemplateTest, CopyOfAnInstanceTakesItsLocalValuesAndMatchingComponent)
{
    Engine::GameObject& first = Engine::Instantiate(*card);
    first.transform().SetLocalPosition(Engine::Vector3(3, 0, 0));
    // Copying an instance returns a pointer that is null on failure, while copying the template
    // above returns a reference.
    Engine::GameObject* second = Engine::Instantiate(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "Card(Clone)(Clone)");
    // The position was set on the instance and not by the builder, so the copy must have read it
    // from the instance.
    EXPECT_FLOAT_EQ(second->transform().localPosition().x, 3);

    // A component inside an instance: the copy is that part alone, as a new root.
    Engine::GameObject& back = first.transform().Find("Back")->gameObject();
    back.transform().SetLocalPosition(Engine::Vector3(0, 5, 0));
    // Passing a component returns the matching component of the copy, here the Label on the copied
    // "Back" object.
    Label* copiedBack = Engine::Instantiate(*back.GetComponent<Label>());
    ASSERT_NE(copiedBack, nullptr);
    EXPECT_NE(copiedBack, back.GetComponent<Label>());
    EXPECT_EQ(copiedBack->gameObject().name, "Back(Clone)");
    EXPECT_EQ(copiedBack->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(copiedBack->transform().localPosition().y, 5);
    // The two are first and second; copying the Label left no third Card behind.
    EXPECT_EQ(Engine::FindObjectsOfType<Card>().size(), 2u);  // the rest of the rebuild is gone
}

// A scene that registers its templates again each time it loads releases the earlier ones; a template made where a
// released one lived builds a prototype of its own, not the released one's.
TEST_F(TemplateTest, ATemplateMadeAgainBuildsItsOwnPrototype)
{
    // The made handle ends with each round and the name is registered anew, which gives a later
    // template many chances to reuse an earlier address. The part name differs per round, so a
    // prototype left from another round would show in the child's name.
    for (int round = 0; round < 50; ++round) {
        const std::string part = "Part" + std::to_string(round);
        const auto made =
            Engine::Template::Register("Again", [part](Engine::GameObject& root) { root.CreateChild(part); });
        const Engine::GameObject* prototype = made->Prototype();
        ASSERT_NE(prototype, nullptr);
        ASSERT_EQ(prototype->transform().childCount(), 1) << round;
        EXPECT_EQ(prototype->transform().GetChild(0)->gameObject().name, part) << round;
    }
}

TEST_F(TemplateTest, ObjectsNotBuiltFromATemplateCannotBeCopied)
{
    Engine::GameObject& plain = engine.CreateObject("Plain");
    // Without a template there is nothing to rebuild from, so the result is null and an error
    // names the object.
    EXPECT_EQ(Engine::Instantiate(plain), nullptr);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, "Instantiate: 'Plain' was not built from a template"));
}

}  // namespace
