#pragma once

#include <unordered_map>
#include <vector>

namespace Halvern {
class FieldInfo;
class TypeInfo;
}  // namespace Halvern

namespace Halvern::Serialization::Json {

/// State shared by one run of the JSON reader: the participating fields of each record type met, looked up once.
/// Make a fresh one per reading (the public entry points without arguments do); not shared between threads.
struct DeserializationArgs {
    /// Each record type's participating fields (`JsonUtility::GetSerializableFields`), filled on first need.
    std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> fieldCache;
};

}  // namespace Halvern::Serialization::Json
