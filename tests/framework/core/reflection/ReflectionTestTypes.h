#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/DateTime.h"
#include "engine/runtime/TimeSpan.h"
#include "framework/core/reflection/Array.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/Value.h"

namespace Halvern {
class PropertyTree;
}

// Types the reflection tests register in the modules "reflection_tests", "reflection_twins_a" and
// "reflection_twins_b" (full names "Halvern.Tests.Reflection.<Name>").
namespace ReflectionTests {

inline constexpr const char* kModule = "reflection_tests";

enum class Color : std::int32_t { Red = 1, Green = 2, Blue = 4 };

class IShape {
public:
    virtual ~IShape() = default;
};

class IRound : public IShape {};

/// A value record.
class Point : public Halvern::Object {
    HALVERN_OBJECT(Point)
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class Base : public Halvern::Object {
    HALVERN_OBJECT(Base)
    std::string baseName = "base";
    std::int32_t hidden = 7;  // registered as non-public
};

class Derived : public Base {
    HALVERN_OBJECT(Derived)
    std::int32_t derivedValue = 1;
};

class Circle : public Base, public IRound {
    HALVERN_OBJECT(Circle)
    double radius = 1.0;
};

class AbstractShape : public Halvern::Object, public IShape {
    HALVERN_OBJECT(AbstractShape)
    [[nodiscard]] virtual double Area() const = 0;
};

class Square : public AbstractShape {
    HALVERN_OBJECT(Square)
    [[nodiscard]] double Area() const override { return 1.0; }
};

class Unrelated : public Halvern::Object {
    HALVERN_OBJECT(Unrelated)
};

/// Known once as "Halvern.Tests.OldName, reflection_tests" and as "Halvern.Tests.OlderName".
class Renamed : public Halvern::Object {
    HALVERN_OBJECT(Renamed)
    std::int32_t id = 0;
};

template <class T>
class Box : public Halvern::Object {
    HALVERN_OBJECT(Box)
    T content{};
};

/// Derives from an instantiation of the generic record Box.
class IntBox : public Box<std::int32_t> {
    HALVERN_OBJECT(IntBox)
};

template <class T>
class IProvider {
public:
    virtual ~IProvider() = default;
};

/// Implements an instantiation of the generic interface IProvider.
class Provider : public Halvern::Object, public IProvider<std::int32_t> {
    HALVERN_OBJECT(Provider)
};

/// A value record registered as not publicly visible.
class Hidden : public Halvern::Object {
    HALVERN_OBJECT(Hidden)
};

/// A value record whose construction fails.
class Fragile : public Halvern::Object {
    HALVERN_OBJECT(Fragile)
    Fragile() { throw std::runtime_error("no default"); }
};

/// A field of every supported kind.
class Holder : public Halvern::Object {
    HALVERN_OBJECT(Holder)
    bool flag = false;
    std::int8_t tiny = 0;
    std::uint8_t byte = 0;
    std::int16_t shortNumber = 0;
    std::uint16_t unsignedShort = 0;
    std::int32_t number = 0;
    std::uint32_t unsignedNumber = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    float single = 0;
    double real = 0;
    char16_t letter = u'a';
    std::string text = "text";
    Engine::DateTime when;
    Engine::TimeSpan span;
    Color color = Color::Red;
    std::optional<std::int32_t> maybe;
    Point point;
    std::shared_ptr<Base> base;
    std::shared_ptr<IShape> shape;
    std::vector<std::int32_t> numbers;
    std::vector<bool> switches;
    std::vector<std::shared_ptr<Base>> bases;
    std::vector<Point> points;
    Halvern::Array<std::int32_t> fixed = Halvern::Array<std::int32_t>(3);
    Halvern::Array<Point> corners;
    std::map<std::string, std::int32_t> counts;
    std::map<Color, std::vector<std::string>> tagsByColor;
    std::map<std::string, std::vector<Point>> pointsByName;
    std::vector<std::shared_ptr<Renamed>> renamedList;
    Halvern::Array<std::shared_ptr<Renamed>> renamedArray;
    Halvern::Value anything;
    std::shared_ptr<Halvern::PropertyTree> tree;
    std::vector<std::vector<std::int32_t>> grid;
    std::optional<Color> maybeColor;
    std::shared_ptr<Halvern::Object> anyRecord;
    const std::int32_t constant = 5;

    static inline std::string HashValue = "abc";
    static constexpr std::int32_t kVersion = 3;
};

/// A static class, as a code generator writes one: registered for its static constants.
struct GeneratedHash {
    static constexpr const char* HashValue = "0f1e";
    static constexpr std::string_view kVariant = "release";
};

class TwinA : public Halvern::Object {
    HALVERN_OBJECT(TwinA)
};

class TwinB : public Halvern::Object {
    HALVERN_OBJECT(TwinB)
};

/// Register the test modules (once per process; later calls do nothing).
void RegisterTestTypes();

}  // namespace ReflectionTests
