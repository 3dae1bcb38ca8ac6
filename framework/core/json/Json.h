#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/PropertyTree.h"
#include "framework/core/json/JsonDeserializer.h"
#include "framework/core/json/JsonSerializer.h"
#include "framework/core/reflection/TypeOf.h"
#include "framework/core/reflection/Value.h"

namespace Halvern::Serialization::Json {

/// The entry point of the framework's JSON support: objects to text and back, text to property tree and back,
/// and the text helpers.
///
/// Text is UTF-8. Writing goes straight from an object to text (`JsonSerializer`); reading always goes through
/// a `PropertyTree` (`JsonParser` for the text rules, `JsonDeserializer` for the mapping to objects). Objects
/// travel as a `Value` with its declared `TypeInfo`, or typed: the typed writers take a record by reference or
/// shared pointer, a container or a scalar; the typed readers return `std::shared_ptr<T>` for records,
/// interfaces and property trees (null when the result is none or not a T) and the value itself for every other
/// type (default-constructed when nothing fits). Pure functions of their input: any thread, as long as nobody
/// changes the object or tree meanwhile.
class Json {
public:
    Json() = delete;

    /* OBJECTS */

    /// Return the JSON text of `value` declared as `type`: compact, or laid out by `JsonUtility::PrettyPrintJson`.
    [[nodiscard]] static std::string SerializeToString(const Value& value, const TypeInfo& type,
                                                       bool prettyPrint = false);
    /// Return the JSON text of a typed value.
    template <class T>
    [[nodiscard]] static std::string SerializeToString(const T& value, bool prettyPrint = false)
    {
        return SerializeToString(internal::ToValue(value), internal::DeclaredTypeOf<T>(), prettyPrint);
    }
    /// Return `value` written to text and parsed back to a tree. A scalar's text is no tree: the parser then
    /// raises `InvalidJsonFormatException`.
    [[nodiscard]] static std::shared_ptr<PropertyTree> SerializeToPropertyTree(const Value& value,
                                                                               const TypeInfo& type);
    /// Return a typed value written to text and parsed back to a tree.
    template <class T>
    [[nodiscard]] static std::shared_ptr<PropertyTree> SerializeToPropertyTree(const T& value)
    {
        return SerializeToPropertyTree(internal::ToValue(value), internal::DeclaredTypeOf<T>());
    }

    /// Return the object read from JSON text as `type` (`JsonDeserializer` rules; empty text reads as an empty
    /// object). Throws `InvalidJsonFormatException` for malformed or too deeply nested text.
    [[nodiscard]] static Value DeserializeFromString(const TypeInfo* type, std::string_view text);
    /// Return the object read from JSON text as a T (see the class comment for the result type).
    template <class T>
    [[nodiscard]] static internal::Deserialized<T> DeserializeFromString(std::string_view text)
    {
        return internal::FromValue<T>(DeserializeFromString(&TypeOf<T>(), text));
    }
    /// Return the object read from a tree as `type`; null type or tree go to `Exceptions::Throw`.
    [[nodiscard]] static Value DeserializeFromPropertyTree(const TypeInfo* type,
                                                           const std::shared_ptr<PropertyTree>& tree);
    /// Return the object read from a tree as a T.
    template <class T>
    [[nodiscard]] static internal::Deserialized<T> DeserializeFromPropertyTree(
        const std::shared_ptr<PropertyTree>& tree)
    {
        return internal::FromValue<T>(DeserializeFromPropertyTree(&TypeOf<T>(), tree));
    }

    /* TREES */

    /// Return the tree parsed from JSON text (an empty tree for empty text). Throws
    /// `InvalidJsonFormatException` for malformed text.
    [[nodiscard]] static std::shared_ptr<PropertyTree> GetPropertyTreeFromJson(std::string_view text);
    /// Return the JSON text of a tree: compact, or laid out by `JsonUtility::PrettyPrintJson` when asked.
    [[nodiscard]] static std::string GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint = false);

    /* TEXT */

    /// Return the text escaped for the inside of a JSON string (empty text gives empty text): `\"`, `\\`, the
    /// short escapes \b \t \n \f \r, "\u" with four lower-case hex digits for the other control and invisible
    /// characters; everything else, "/" and supplementary characters included, copied.
    [[nodiscard]] static std::string Escape(std::string_view text);
    /// Return the text between double quotes, unchanged inside.
    [[nodiscard]] static std::string Enquote(std::string_view text);
};

}  // namespace Halvern::Serialization::Json
