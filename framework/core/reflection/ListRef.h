#pragma once

#include <cstddef>
#include <memory>

#include "framework/core/reflection/TypeOps.h"

namespace Halvern {

class TypeInfo;
class Value;

/// A handle on one list (`std::vector<T>`) or array (`Array<T>`) container, seen through its descriptor, with
/// elements read and written as `Value`.
///
/// A handle read from a field refers to that field in place: changes go into the live object, and the handle is
/// valid while the object lives. A handle from `Value::NewList` or `Clone` owns its container. Elements follow
/// the field rules (`FieldInfo`): a record element comes as its shared pointer, a value-record element as a copy,
/// a nested container as an in-place handle. Arrays keep their length: `Append` and a `Resize` that changes the
/// length are refused. A read-only handle (from a const instance) refuses every change.
class ListRef {
public:
    /// Wrap a container of the list or array type `type` (the descriptor templates do this).
    ListRef(const TypeInfo& type, void* list, std::shared_ptr<void> owner, bool readOnly);

    /// Return the list or array type.
    [[nodiscard]] const TypeInfo& Type() const { return *type; }
    /// Return the element type.
    [[nodiscard]] const TypeInfo& ElementType() const;
    /// Return the number of elements.
    [[nodiscard]] std::size_t Size() const;
    /// Return whether the length is fixed (an array).
    [[nodiscard]] bool IsFixedSize() const;
    /// Return whether changes are refused.
    [[nodiscard]] bool IsReadOnly() const { return readOnly; }
    /// Return whether the handle keeps its container alive (not an in-place view of a field).
    [[nodiscard]] bool IsOwned() const { return static_cast<bool>(owner); }
    /// Return the container's address: two handles on the same container compare equal by it.
    [[nodiscard]] const void* Address() const { return list; }

    /// Return the element at `index`, or null when the index is out of range.
    [[nodiscard]] Value Get(std::size_t index) const;
    /// Store the element at `index`; false when out of range, read-only, or the value does not fit.
    [[nodiscard]] bool Set(std::size_t index, const Value& value) const;
    /// Append an element; false for arrays, read-only handles and values that do not fit.
    [[nodiscard]] bool Append(const Value& value) const;
    /// Change the length, new elements default-constructed (null records, empty texts, zeros); false for a
    /// read-only handle and for an array whose length would change.
    [[nodiscard]] bool Resize(std::size_t size) const;
    /// Remove every element (an array keeps its length and resets each element to its default); false when
    /// read-only.
    bool Clear() const;
    /// Return an owned copy of the container (same type, elements copied; records shared).
    [[nodiscard]] ListRef Clone() const;
    /// Return a handle on the same container that refuses changes.
    [[nodiscard]] ListRef AsReadOnly() const;

    /// Copy the whole content of `source` (same type) into this container; false for another type or read-only.
    [[nodiscard]] bool AssignFrom(const ListRef& source) const;

private:
    const TypeInfo* type;
    const internal::ListOps* ops;
    void* list;
    std::shared_ptr<void> owner;
    bool readOnly;
};

}  // namespace Halvern
