#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/config/ConfigNode.h"
#include "framework/core/config/IContainerUpdateWatcher.h"
#include "framework/core/config/IPropertyTreeUpdateWatcher.h"
#include "framework/core/config/JsonConfigNode.h"
#include "framework/core/config/SerializedConfigNode.h"
#include "framework/core/reflection/Array.h"
#include "tests/framework/core/json/JsonTestTypes.h"

// Nodes the configuration tests register in the module "config_tests" (full names "Halvern.Tests.Config.<Name>"),
// over the records of the JSON tests.
namespace ConfigTests {

inline constexpr const char* kModule = "config_tests";

/// A reference record inside a node.
class Part : public Halvern::Object {
    HALVERN_OBJECT(Part)
    std::string label;
    std::int32_t weight = 0;
};

/// A value record inside a node.
class Inner : public Halvern::Object {
    HALVERN_OBJECT(Inner)
    std::int32_t level = 0;
    std::string note;
};

/// A node with nested records, lists, dictionaries and interface-typed fields.
class TestNode : public Halvern::Config::ConfigNode {
    HALVERN_OBJECT(TestNode)
    static constexpr const char* kKey = "testNode";

    std::int32_t count = 1;
    std::string name = "default";
    Inner inner;
    std::shared_ptr<Part> part;
    std::vector<std::int32_t> numbers;
    std::vector<std::shared_ptr<Part>> parts;
    Halvern::Array<std::int32_t> fixed = Halvern::Array<std::int32_t>{1, 2};
    std::map<std::string, std::int32_t> weights;
    std::map<JsonTests::Suit, std::vector<std::string>> tagsBySuit;
    std::shared_ptr<JsonTests::IShape> shape;
    std::vector<std::shared_ptr<JsonTests::IShape>> shapes;
    std::shared_ptr<JsonTests::Chain> chain;
    std::int32_t hiddenCount = 0;  // registered as non-public: never in JSON, still reached by patches

    std::vector<std::string> calls;  // not registered: what the node was told, in order
    [[nodiscard]] std::string Key() const override { return kKey; }

protected:
    void OnContentExternallyUpdated() override { calls.emplace_back("OnContentExternallyUpdated"); }
};

class OtherNode : public Halvern::Config::ConfigNode {
    HALVERN_OBJECT(OtherNode)
    std::int32_t value = 0;
    [[nodiscard]] std::string Key() const override { return "otherNode"; }
};

/// A node that refuses in-place updates.
class FrozenNode : public Halvern::Config::ConfigNode {
    HALVERN_OBJECT(FrozenNode)
    std::int32_t value = 0;
    [[nodiscard]] std::string Key() const override { return "frozenNode"; }
    [[nodiscard]] bool WantsExternalUpdates() const override { return false; }
};

/// A node found by its type name.
class TestJsonNode : public Halvern::Config::JsonConfigNode {
    HALVERN_OBJECT(TestJsonNode)
    std::int32_t level = 0;
    int updates = 0;  // not registered

protected:
    void OnContentExternallyUpdated() override { ++updates; }
};

/// A node read from a whole configuration, told about its changes.
class WatchingNode : public Halvern::Object,
                     public Halvern::Config::IContainerUpdateWatcher,
                     public Halvern::Config::IPropertyTreeUpdateWatcher {
    HALVERN_OBJECT(WatchingNode)
    std::vector<std::string> calls;  // not registered
    void OwnerContainerUpdated() override { calls.emplace_back("OwnerContainerUpdated"); }
    void OwnerPropertyTreeUpdated() override { calls.emplace_back("OwnerPropertyTreeUpdated"); }
};

/// A node whose marked fields are written from its generic data.
class GenericNode : public Halvern::Config::SerializedConfigNode {
    HALVERN_OBJECT(GenericNode)
    std::shared_ptr<JsonTests::IShape> shape;        // GenericObject
    std::vector<std::int32_t> numbers;               // GenericObject
    JsonTests::Suit suit = JsonTests::Suit::Hearts;  // GenericObject, SerializeToJsonAsString
    char16_t letter = u'x';                          // GenericObject
    std::int32_t plain = 0;
    std::shared_ptr<JsonTests::Sample> missing;  // null: written from generic data
    [[nodiscard]] std::string Key() const override { return "genericNode"; }
};

/// Register the test module (once per process; later calls do nothing).
void RegisterTestTypes();

}  // namespace ConfigTests
