#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/json/JsonArray.h"
#include "engine/json/JsonNode.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonUtility.h"
#include "engine/runtime/NumberText.h"

namespace Game::internal {

/// A value the store keeps as plain text: a number, a bool or a string.
template <class T>
concept StoredScalar = std::same_as<T, std::string> || std::same_as<T, bool> || std::same_as<T, float> ||
    std::same_as<T, double> ||(std::integral<T> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
                               !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>);

/// A value the store keeps as the JSON text of a node.
template <class T>
concept StoredNode =
    std::same_as<T, Engine::JsonNode> || std::same_as<T, Engine::JsonObject> || std::same_as<T, Engine::JsonArray>;

/// A value the store keeps as the mapper's JSON of its fields.
template <class T>
concept StoredRecord = Engine::JsonRecord<T> && !StoredNode<T> && !StoredScalar<T>;

/// Any value the store can keep.
template <class T>
concept Storable = StoredScalar<T> || StoredNode<T> || StoredRecord<T>;

/// What a read answers: a record may be absent (none), every other value has its own empty form.
template <class T>
struct ReadResult {
    using type = T;
};
template <StoredRecord T>
struct ReadResult<T> {
    using type = std::optional<T>;
};

/// Return the invariant text of a number or bool ("True", "False"; floats in 7 significant digits, doubles in
/// 15); a string as it is.
std::string ScalarText(bool value);
std::string ScalarText(float value);
std::string ScalarText(double value);
std::string ScalarText(const std::string& value);
template <std::integral T>
std::string ScalarText(T value)
{
    return std::to_string(value);
}

/// Return the bool of "True" or "False" in any letter case, white space around allowed; none for other text.
std::optional<bool> ParseBool(std::string_view text);

/// Throw the conversion error for `text` stored under `key`, read as `typeName`.
[[noreturn]] void ThrowConversion(std::string_view text, std::string_view key, std::string_view typeName);
/// Throw the cast error for `text` stored under `key`, read as `typeName`.
[[noreturn]] void ThrowCast(std::string_view text, std::string_view key, std::string_view typeName);

/// Return the stored text as a T; throws `DatabaseConversionError` when it is not one.
template <StoredScalar T>
T ScalarFromText(std::string_view text, std::string_view key)
{
    if constexpr (std::same_as<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::same_as<T, bool>) {
        if (const auto value = ParseBool(text)) return *value;
        ThrowConversion(text, key, "bool");
    } else if constexpr (std::same_as<T, float>) {
        if (const auto value = Engine::NumberText::TryParseFloat(text)) return *value;
        ThrowConversion(text, key, "float");
    } else if constexpr (std::same_as<T, double>) {
        if (const auto value = Engine::NumberText::TryParseDouble(text)) return *value;
        ThrowConversion(text, key, "double");
    } else if constexpr (std::is_signed_v<T>) {
        const auto value = Engine::NumberText::TryParseInt64(text);
        if (value && std::in_range<T>(*value)) return static_cast<T>(*value);
        ThrowConversion(text, key, "integer");
    } else {
        const auto value = Engine::NumberText::TryParseUInt64(text);
        if (value && std::in_range<T>(*value)) return static_cast<T>(*value);
        ThrowConversion(text, key, "unsigned integer");
    }
}

/// Return the stored text as a node of T's kind; throws `DatabaseCastError` when it is no JSON or another kind.
template <StoredNode T>
T NodeFromText(std::string_view text, std::string_view key)
{
    std::optional<Engine::JsonNode> node = Engine::ParseJson(text);
    if (!node) ThrowCast(text, key, "a JSON node");
    if constexpr (std::same_as<T, Engine::JsonNode>) {
        return std::move(*node);
    } else {
        std::optional<T> kind = T::From(std::move(*node));
        if (!kind) ThrowCast(text, key, std::same_as<T, Engine::JsonObject> ? "a JSON object" : "a JSON array");
        return std::move(*kind);
    }
}

/// Return the stored text mapped onto a new record; throws `DatabaseCastError` when it is not a JSON object.
template <StoredRecord T>
T RecordFromText(std::string_view text, std::string_view key)
{
    try {
        return Engine::JsonUtility::FromJson<T>(text);
    } catch (const Engine::JsonMappingError&) {
        ThrowCast(text, key, "a record");
    }
}

}  // namespace Game::internal
