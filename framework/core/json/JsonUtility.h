#pragma once

#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Halvern {
class FieldInfo;
class TypeInfo;
}  // namespace Halvern

namespace Halvern::Serialization::Json {

/// Helpers of the JSON format: the text rules and which fields of a record take part. Pure functions: any
/// thread.
class JsonUtility {
public:
    JsonUtility() = delete;

    static constexpr std::string_view kInstanceTypeKey = "core_InstanceType";    ///< The type tag's key.
    static constexpr std::string_view kInstanceValueKey = "core_InstanceValue";  ///< A scalar in generic data.

    /// Return whether the text is a JSON number: an optional "-", "0" or a digit 1-9 followed by digits, then
    /// optionally "." and digits, then optionally "e" or "E", an optional sign and digits. Empty text is not.
    [[nodiscard]] static bool IsValidJsonNumber(std::string_view text);
    /// Return the JSON text laid out for reading: outside strings, a line break after "{", "[" and "," and before
    /// "}" and "]", one tab of indentation per open bracket, and a space after ":". Everything else, white space
    /// included, is copied, so already indented text gets its own spacing on top. Unbalanced brackets never
    /// indent below zero.
    [[nodiscard]] static std::string PrettyPrintJson(std::string_view text);

    /// Return the fields of a record type that take part in JSON, in their order: the type's own fields in
    /// declaration order, then its base's, and so on up. Left out: read-only (const) fields, which C++ cannot
    /// read back; public fields marked `DontSerializeToJsonAttribute`, or `NonSerializedAttribute` without
    /// `SerializeToJsonAttribute`; non-public fields without `SerializeFieldAttribute` or
    /// `SerializeToJsonAttribute`, or with `DontSerializeToJsonAttribute`; and fields carrying a marker whose exact
    /// type is in `excludedMarkerTypes`.
    /// Return the field whose name is `key`, else the first whose alias is `key`; null when none matches. The
    /// reader and the configuration's in-place update match keys to fields this way.
    [[nodiscard]] static const FieldInfo* FindField(const std::vector<const FieldInfo*>& fields, std::string_view key);
    [[nodiscard]] static std::vector<const FieldInfo*> GetSerializableFields(
        const TypeInfo& type, std::span<const std::type_index> excludedMarkerTypes = {});
};

}  // namespace Halvern::Serialization::Json
