#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/reflection/TypeOps.h"

namespace Halvern {

class TypeInfo;
class Value;

/// A handle on one dictionary container (`std::map<K, V>`), seen through its descriptor, with keys and values
/// read and written as `Value`.
///
/// Same ownership rules as `ListRef`: a handle read from a field refers to the field in place, one from
/// `Value::NewDictionary` or `Clone` owns its container, a read-only handle refuses changes. Keys are converted
/// to the key type on every call; a key that does not convert finds nothing and stores nothing. Entries come in
/// the container's order (ascending keys).
class DictionaryRef {
public:
    /// Wrap a container of the dictionary type `type` (the descriptor templates do this).
    DictionaryRef(const TypeInfo& type, void* dictionary, std::shared_ptr<void> owner, bool readOnly);

    /// Return the dictionary type.
    [[nodiscard]] const TypeInfo& Type() const { return *type; }
    /// Return the key type.
    [[nodiscard]] const TypeInfo& KeyType() const;
    /// Return the value type (what a key maps to).
    [[nodiscard]] const TypeInfo& MappedType() const;
    /// Return the number of entries.
    [[nodiscard]] std::size_t Size() const;
    /// Return whether changes are refused.
    [[nodiscard]] bool IsReadOnly() const { return readOnly; }
    /// Return whether the handle keeps its container alive.
    [[nodiscard]] bool IsOwned() const { return static_cast<bool>(owner); }
    /// Return the container's address.
    [[nodiscard]] const void* Address() const { return dictionary; }

    /// Return every entry as (key, value), in order.
    [[nodiscard]] std::vector<std::pair<Value, Value>> Entries() const;
    /// Return the value under `key`, or null when absent.
    [[nodiscard]] Value Get(const Value& key) const;
    /// Return whether an entry exists under `key`.
    [[nodiscard]] bool Contains(const Value& key) const;
    /// Add or replace the entry under `key`; false when read-only or the key or value does not fit.
    [[nodiscard]] bool Set(const Value& key, const Value& value) const;
    /// Remove the entry under `key`; false when absent or read-only.
    bool Remove(const Value& key) const;
    /// Remove every entry; false when read-only.
    bool Clear() const;
    /// Return an owned copy of the container.
    [[nodiscard]] DictionaryRef Clone() const;
    /// Return a handle on the same container that refuses changes.
    [[nodiscard]] DictionaryRef AsReadOnly() const;
    /// Copy the whole content of `source` (same type) into this container; false for another type or read-only.
    [[nodiscard]] bool AssignFrom(const DictionaryRef& source) const;

private:
    const TypeInfo* type;
    const internal::DictionaryOps* ops;
    void* dictionary;
    std::shared_ptr<void> owner;
    bool readOnly;
};

}  // namespace Halvern
