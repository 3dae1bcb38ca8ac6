#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonNode.h"
#include "engine/runtime/NumberText.h"

namespace Engine {

// The plain-record JSON mapper
// ============================
//
// `JsonUtility` turns a plain record into JSON text of its public fields and fills a record from such text, as
// the original engine's mapper did. C++ cannot list a type's fields by itself, so a record lists them once, in
// declaration order, with their JSON names:
//
//     struct SaveData {
//         int count = 0;
//         std::string owner;
//         static constexpr auto JsonFields()
//         {
//             return std::tuple{Engine::JsonField{"count", &SaveData::count},
//                               Engine::JsonField{"owner", &SaveData::owner}};
//         }
//     };
//
// A derived record puts its base's fields first: `std::tuple_cat(Base::JsonFields(), std::tuple{...})`. A field
// left out of the list is not written or read (the original's non-serialized fields).
//
// Field types: bool, integers, float, double, enumerations (written as their number), std::string, other records,
// std::shared_ptr to a record, and std::vector of any of these. A shared record is written as the record, or null
// when the pointer is empty; reading an object into one points it at a fresh record filled from the object, so a
// record shared with other owners is never changed by a read (null or another kind leaves the pointer as it is).
// Writing is compact, in the order of the list; float and double take the shortest text that reads back to the same
// value, and a number that is not finite is written as null. Reading needs an object at the top; it fills the fields
// whose names match a key exactly (letter case counts), ignores other keys, and leaves a field at its starting value
// when its key is missing, null or of a kind the field cannot hold (text for a number, a number out of the field's
// range). A JSON number with a fraction read into an integer field is cut toward zero. A list is replaced by the
// array's elements; an element of the wrong kind reads as the element type's starting value, so positions are kept.
// Pure functions: any thread.

/// One public field of a plain record for the JSON mapper: its name in JSON and its member.
template <class R, class M>
struct JsonField {
    constexpr JsonField(std::string_view name, M R::*member) : name(name), member(member) {}

    std::string_view name;  ///< The key in JSON.
    M R::*member;           ///< The field.
};

template <class R, class M>
JsonField(const char*, M R::*) -> JsonField<R, M>;

/// A plain record the mapper knows: it lists its fields with a static `JsonFields()` returning a tuple of
/// `JsonField`.
template <class T>
concept JsonRecord = requires
{
    T::JsonFields();
};

/// Raised by `JsonUtility::FromJson` for text that is not a JSON object.
class JsonMappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace internal {

template <class T>
inline constexpr bool kIsVector = false;
template <class E, class A>
inline constexpr bool kIsVector<std::vector<E, A>> = true;
template <class T>
inline constexpr bool kIsSharedRecord = false;
template <JsonRecord E>
inline constexpr bool kIsSharedRecord<std::shared_ptr<E>> = true;

template <class T>
JsonNode ValueToNode(const T& value);
template <class T>
void NodeToValue(const JsonNode& node, T& value);

template <JsonRecord T>
JsonNode RecordToNode(const T& record)
{
    JsonNode node = JsonNode::object();
    std::apply(
        [&](const auto&... field) { ((node[std::string(field.name)] = ValueToNode(record.*(field.member))), ...); },
        T::JsonFields());
    return node;
}

template <JsonRecord T>
void NodeToRecord(const JsonNode& node, T& record)
{
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    const auto found = node.find(std::string(field.name));
                    if (found != node.end()) NodeToValue(*found, record.*(field.member));
                }(),
                ...);
        },
        T::JsonFields());
}

template <class T>
JsonNode ValueToNode(const T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return JsonNode(value);
    } else if constexpr (std::is_enum_v<T>) {
        return JsonNode(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return JsonNode(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return JsonNode(nullptr);
        if constexpr (std::is_same_v<T, float>) {
            // The double nearest the float's shortest text prints as that text; the float widened would not.
            return JsonNode(NumberText::TryParseDouble(NumberText::FormatRoundTrip(value)).value_or(0.0));
        } else {
            return JsonNode(static_cast<double>(value));
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JsonNode(value);
    } else if constexpr (JsonRecord<T>) {
        return RecordToNode(value);
    } else if constexpr (kIsSharedRecord<T>) {
        return value ? RecordToNode(*value) : JsonNode(nullptr);
    } else if constexpr (kIsVector<T>) {
        JsonNode node = JsonNode::array();
        for (const auto& element : value)
            node.push_back(ValueToNode<typename T::value_type>(element));
        return node;
    } else {
        static_assert(sizeof(T) == 0, "the JSON mapper has no form for this field type");
    }
}

template <class T>
bool IntegerFits(double value)
{
    return std::isfinite(value) && value >= static_cast<double>(std::numeric_limits<T>::min()) &&
           value < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
}

template <class T>
void NodeToValue(const JsonNode& node, T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (node.is_boolean()) value = node.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        auto number = static_cast<std::underlying_type_t<T>>(value);
        NodeToValue(node, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        if (node.is_number_unsigned()) {
            const auto number = node.get<std::uint64_t>();
            if (std::in_range<T>(number)) value = static_cast<T>(number);
        } else if (node.is_number_integer()) {
            const auto number = node.get<std::int64_t>();
            if (std::in_range<T>(number)) value = static_cast<T>(number);
        } else if (node.is_number_float()) {
            const auto number = node.get<double>();
            if (IntegerFits<T>(number)) value = static_cast<T>(number);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!node.is_number()) return;
        const auto number = node.get<double>();
        if (std::fabs(number) <= static_cast<double>(std::numeric_limits<T>::max())) value = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (node.is_string()) value = node.get<std::string>();
    } else if constexpr (JsonRecord<T>) {
        if (node.is_object()) NodeToRecord(node, value);
    } else if constexpr (kIsSharedRecord<T>) {
        if (!node.is_object()) return;
        auto fresh = std::make_shared<typename T::element_type>();
        NodeToRecord(node, *fresh);
        value = std::move(fresh);
    } else if constexpr (kIsVector<T>) {
        if (!node.is_array()) return;
        value.clear();
        for (const JsonNode& element : node) {
            typename T::value_type item{};
            NodeToValue(element, item);
            value.push_back(std::move(item));
        }
    } else {
        static_assert(sizeof(T) == 0, "the JSON mapper has no form for this field type");
    }
}

}  // namespace internal

/// The engine's JSON mapper for plain records (see the block above). Pure functions: any thread.
class JsonUtility {
public:
    JsonUtility() = delete;

    /// Return the compact JSON text of the record's listed fields, in list order.
    template <JsonRecord T>
    [[nodiscard]] static std::string ToJson(const T& record)
    {
        return JsonText(internal::RecordToNode(record));
    }

    /// Return a new record, at its starting values, filled from `text`. Throws `JsonMappingError` when the text is
    /// not a JSON object.
    template <JsonRecord T>
    [[nodiscard]] static T FromJson(std::string_view text)
    {
        T record{};
        FromJsonOverwrite(text, record);
        return record;
    }

    /// Fill the fields of `record` that `text` names, leaving the others. Throws `JsonMappingError` (and leaves the
    /// record unchanged) when the text is not a JSON object.
    template <JsonRecord T>
    static void FromJsonOverwrite(std::string_view text, T& record)
    {
        internal::NodeToRecord(ParseObject(text), record);
    }

private:
    static JsonNode ParseObject(std::string_view text);
};

}  // namespace Engine
