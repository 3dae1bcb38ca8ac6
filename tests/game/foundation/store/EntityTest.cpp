/*
 * Checks how an entity and its modules save and load together. The entity keeps its JSON in
 * PlayerPrefs under its id followed by ".saveData", then passes the save or load on to its modules
 * in list order. The test classes write each step into one shared call list, so tests can compare
 * the order across objects. Loading happens during the engine step after creation, so saved text
 * has to be planted before that step.
 */
#include "game/foundation/store/Entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Ref.h"
#include "game/foundation/store/EntityModule.h"
#include "tests/support/TestEngine.h"

namespace {

using Calls = std::shared_ptr<std::vector<std::string>>;

// Saves `value` as {"value": n}, and nothing while it is 0.
class CounterEntity final : public Game::Entity {
public:
    int value = 0;
    // Must be set before the entity wakes with saved data, since DeserializeJSON uses it without a
    // null check.
    Calls calls;

    [[nodiscard]] Engine::JsonNode SerializeJSON() override
    {
        Engine::JsonNode node = Engine::JsonNode::object();
        // Leaving the key out at 0 gives an empty object, which is the case the entity must not
        // write.
        if (value != 0) node["value"] = value;
        return node;
    }
    void DeserializeJSON(const Engine::JsonNode& node) override
    {
        calls->push_back("entity deserialize");
        // The fallback -1 differs from the initial 0, so a load from an object without the key can
        // be told from no load at all.
        value = node.value("value", -1);
    }
};

class RecordingModule : public Game::EntityModule {
public:
    std::string label;
    // The same list as the entity's, so the entries of all recorders fall into one order.
    Calls calls;

    void Save() override { calls->push_back(label + " save"); }
    void Load() override { calls->push_back(label + " load"); }
};

// No test object carries this type beforehand, so asking for it forces a new one to be added.
class PlainModule final : public Game::EntityModule {};

class AbstractModule : public Game::EntityModule {
public:
    // The pure virtual method makes the class impossible to construct, so a module of this type
    // cannot be added.
    virtual void Required() = 0;
};

class EntityTest : public testing::Test {
protected:
    // An entity "player" with two modules, waking in the next frame.
    CounterEntity& MakeEntity()
    {
        Engine::GameObject& object = engine.CreateObject("Player");
        auto& entity = object.AddComponent<CounterEntity>();
        // The id and the call list are set before the first step because waking already uses them:
        // the id picks the saved entry.
        entity.id = "player";
        entity.calls = calls;
        for (const char* label : {"first", "second"}) {
            auto& module = object.AddComponent<RecordingModule>();
            module.label = label;
            module.calls = calls;
            // The modules are listed by hand in label order, which is the order the tests expect
            // for saves and loads.
            entity.entityModules.push_back(module);
        }
        return entity;
    }

    Engine::TestEngine engine;
    Calls calls = std::make_shared<std::vector<std::string>>();
};

TEST_F(EntityTest, AnEmptyObjectIsNotWrittenButTheModulesStillSave)
{
    CounterEntity& entity = MakeEntity();
    engine.Step();
    // Drops the load entries from waking, so that only the saves remain to be compared.
    calls->clear();
    entity.Save();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("player.saveData"));
    EXPECT_EQ(*calls, (std::vector<std::string>{"first save", "second save"}));

    entity.value = 5;
    entity.Save();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("player.saveData"), R"({"value":5})");
}

TEST_F(EntityTest, TheEntityLoadsWhenItsObjectIsCreatedThenItsModulesLoad)
{
    // Planted before the step in which the entity wakes; 7 differs from both the initial 0 and the
    // fallback -1.
    Engine::PlayerPrefs::SetString("player.saveData", R"({"value":7})");
    CounterEntity& entity = MakeEntity();
    engine.Step();
    EXPECT_EQ(entity.value, 7);
    EXPECT_EQ(*calls, (std::vector<std::string>{"entity deserialize", "first load", "second load"}));
}

TEST_F(EntityTest, WithNothingSavedOnlyTheModulesLoad)
{
    CounterEntity& entity = MakeEntity();
    engine.Step();
    EXPECT_EQ(entity.value, 0);
    EXPECT_EQ(*calls, (std::vector<std::string>{"first load", "second load"}));
}

TEST_F(EntityTest, SavedTextThatIsNotJsonIsKeptAndReported)
{
    Engine::PlayerPrefs::SetString("player.saveData", "{value");
    CounterEntity& entity = MakeEntity();
    engine.Step();
    // The broken text never reaches DeserializeJSON: the value keeps its initial 0 and the call
    // list has no entity entry, yet the modules load as usual.
    EXPECT_EQ(entity.value, 0);
    EXPECT_EQ(*calls, (std::vector<std::string>{"first load", "second load"}));
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{"The saved data of entity 'player' is not JSON; it is kept and not loaded"});
    EXPECT_EQ(Engine::PlayerPrefs::GetString("player.saveData"), "{value");
}

TEST_F(EntityTest, InitializeModuleTakesTheGivenOneAFoundOneOrANewOne)
{
    Engine::GameObject& object = engine.CreateObject("Player");
    auto& entity = object.AddComponent<Game::Entity>();
    auto& onChild = object.CreateChild("Part").AddComponent<RecordingModule>();
    auto& given = engine.CreateObject("Elsewhere").AddComponent<RecordingModule>();
    engine.Step();

    // With no argument the search reaches child objects, so the module on "Part" is used and none
    // is added.
    EXPECT_EQ(entity.InitializeModule<RecordingModule>(), &onChild);
    // A given module is taken even though it sits on an unrelated object.
    EXPECT_EQ(entity.InitializeModule(&given), &given);
    // Null counts as none given, so a module is looked for and then created.
    PlainModule* added = entity.InitializeModule<PlainModule>(nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(&added->gameObject(), &object);  // none on the object itself: a new one there
    ASSERT_EQ(entity.entityModules.size(), 3u);
    EXPECT_EQ(entity.entityModules[0].Get(), &onChild);
    EXPECT_EQ(entity.entityModules[1].Get(), &given);
    EXPECT_EQ(entity.entityModules[2].Get(), added);
    // However a module was obtained, it must end up both listed and owned by the entity.
    for (const auto& module : entity.entityModules)
        EXPECT_EQ(module->owner.Get(), &entity);
}

TEST_F(EntityTest, AModuleThatCanBeNeitherFoundNorAddedIsReportedAndSkipped)
{
    auto& entity = engine.CreateObject("Player").AddComponent<Game::Entity>();
    engine.Step();
    EXPECT_EQ(entity.InitializeModule<AbstractModule>(), nullptr);
    EXPECT_TRUE(entity.entityModules.empty());
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{"Failed To Initialize Module of type 'AbstractModule'"});
}

TEST_F(EntityTest, ADestroyedModuleIsSkippedWhenSaving)
{
    CounterEntity& entity = MakeEntity();
    engine.Step();
    Engine::Destroy(*entity.entityModules[0]);
    // The step lets the destruction take effect, leaving the first list entry referring to a
    // destroyed module when Save walks the list.
    engine.Step();
    calls->clear();
    entity.Save();
    EXPECT_EQ(*calls, std::vector<std::string>{"second save"});
}

}  // namespace
