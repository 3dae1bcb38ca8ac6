#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/DateTime.h"
#include "engine/runtime/TimeSpan.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/json/ICustomJsonSerialization.h"
#include "framework/core/json/IDeserializationCallback.h"
#include "framework/core/reflection/Array.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/Value.h"

// Records the JSON tests register in the module "json_tests" (full names "Halvern.Tests.Json.<Name>").
namespace JsonTests {

inline constexpr const char* kModule = "json_tests";

enum class Suit : std::int32_t { Hearts = 1, Spades = 2 };
enum class Rank : std::int32_t { Low = 0, High = 7 };  // registered as written by name

class IShape {
public:
    virtual ~IShape() = default;
};

class Circle : public Halvern::Object, public IShape {
    HALVERN_OBJECT(Circle)
    double radius = 1.0;
};

/// A subtype of Circle, for tags that name a subtype of the declared type.
class Ring : public Circle {
    HALVERN_OBJECT(Ring)
    double inner = 0.5;
};

/// Known once as "Halvern.Tests.Json.OldSquare, json_tests".
class Square : public Halvern::Object, public IShape {
    HALVERN_OBJECT(Square)
    std::int32_t side = 1;
};

/// A registered record that is no shape.
class Unrelated : public Halvern::Object {
    HALVERN_OBJECT(Unrelated)
    std::int32_t secret = 0;
};

class Sample : public Halvern::Object {
    HALVERN_OBJECT(Sample)
    std::int32_t a = 0;
    std::string b;
};

class BaseRecord : public Halvern::Object {
    HALVERN_OBJECT(BaseRecord)
    std::int32_t baseValue = 0;
};

class DerivedRecord : public BaseRecord {
    HALVERN_OBJECT(DerivedRecord)
    std::int32_t derivedValue = 0;
};

/// A value record.
class Point : public Halvern::Object {
    HALVERN_OBJECT(Point)
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator<(const Point& a, const Point& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

/// Every kind of field the mapper writes and reads.
class Everything : public Halvern::Object, public Halvern::Serialization::Json::IDeserializationCallback {
    HALVERN_OBJECT(Everything)
    bool flag = false;
    std::int8_t tiny = 0;
    std::uint16_t unsignedShort = 0;
    std::int32_t number = 0;
    std::uint64_t huge = 0;
    float single = 0;
    double real = 0;
    char16_t letter = u'a';
    std::string text = "text";
    Engine::DateTime when;
    Engine::TimeSpan span;
    Suit suit = Suit::Hearts;
    Suit suitByName = Suit::Hearts;  // registered with SerializeToJsonAsStringAttribute
    Rank rank = Rank::Low;           // the type is registered with SerializeToJsonAsStringAttribute
    std::int32_t quoted = 0;         // registered with SerializeToJsonAsStringAttribute
    std::optional<std::int32_t> maybe;
    Point point;
    std::shared_ptr<Sample> sample;
    std::shared_ptr<IShape> shape;
    std::shared_ptr<Circle> circle;
    std::vector<std::int32_t> numbers;
    std::vector<std::shared_ptr<Sample>> samples;
    std::vector<std::shared_ptr<IShape>> shapes;
    std::vector<Point> points;
    Halvern::Array<std::int32_t> fixed;
    std::map<std::string, std::int32_t> counts;
    std::map<Suit, std::string> bySuit;
    std::map<std::int32_t, std::string> byNumber;
    std::map<std::string, std::shared_ptr<IShape>> shapesByName;
    std::vector<std::vector<std::int32_t>> grid;
    Halvern::Value anything;
    std::shared_ptr<Halvern::PropertyTree> tree;
    std::int32_t renamedKey = 0;  // registered with the alias "rk"
    std::int32_t notWritten = 0;  // registered with DontSerializeToJsonAttribute

    int deserializedCalls = 0;  // not registered
    void OnDeserialization(const Halvern::Object*) override { ++deserializedCalls; }
};

/// Refers to another of its kind, so a cycle can be made.
class Chain : public Halvern::Object {
    HALVERN_OBJECT(Chain)
    std::shared_ptr<Chain> next;
};

/// Writes and reads itself as {"v": <value>}.
class SelfWritten : public Halvern::Object, public Halvern::Serialization::Json::ICustomJsonSerialization {
    HALVERN_OBJECT(SelfWritten)
    std::string value;
    [[nodiscard]] std::shared_ptr<Halvern::PropertyTree> Serialize() const override;
    void Deserialize(const Halvern::PropertyTree& propertyTree) override;
};

/// A record without fields.
class Empty : public Halvern::Object {
    HALVERN_OBJECT(Empty)
};

/// A field written from generic data.
class GenericHolder : public Halvern::Object {
    HALVERN_OBJECT(GenericHolder)
    std::shared_ptr<IShape> data;  // registered with GenericObjectAttribute
};

/// Fields with every combination of the participation markers.
class Marked : public Halvern::Object {
    HALVERN_OBJECT(Marked)
    std::int32_t plain = 0;
    std::int32_t dontSerialize = 0;          // public, DontSerializeToJson
    std::int32_t nonSerialized = 0;          // public, NonSerialized
    std::int32_t nonSerializedButJson = 0;   // public, NonSerialized and SerializeToJson
    std::int32_t hidden = 0;                 // non-public
    std::int32_t hiddenSerializeField = 0;   // non-public, SerializeField
    std::int32_t hiddenSerializeToJson = 0;  // non-public, SerializeToJson
    std::int32_t hiddenFieldButDont = 0;     // non-public, SerializeField and DontSerializeToJson
    std::int32_t configOnly = 0;             // public, DontSerializeToConfig
    const std::int32_t constant = 3;
};

/// A record with a dictionary whose keys are records, which JSON cannot write.
class BadKeys : public Halvern::Object {
    HALVERN_OBJECT(BadKeys)
    std::map<Point, std::int32_t> byPoint;
};

/// Register the test module (once per process; later calls do nothing).
void RegisterTestTypes();

}  // namespace JsonTests
