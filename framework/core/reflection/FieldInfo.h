#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/reflection/Attribute.h"
#include "framework/core/reflection/TypeOps.h"

namespace Halvern {

class Object;
class TypeInfo;
class Value;

/// The descriptor of one field of a registered type: its name, markers and declared type, and access to its
/// value on an instance through a member pointer.
///
/// Values travel as `Value`. Reading a list, array or dictionary field gives an adapter that refers to the field
/// in place (changes through it change the object; it is valid while the object lives); reading a value record
/// gives a copy; reading a reference record gives the shared pointer itself. Every write checks that the value
/// fits the declared type (records by `dynamic_cast` and `IsAssignableTo`): a value that does not fit leaves the
/// field unchanged and returns false. Containers are written by copying a handle of exactly the field's type
/// (make one with `Value::NewList` / `Value::NewDictionary` or read it from another field). Where C++ has no null,
/// null stores the empty value: an empty text, an empty container, an empty optional; a value record refuses it.
///
/// Made by `TypeBuilder::Field` and friends during registration; immutable afterwards.
class FieldInfo {
public:
    /// Return the address of the field's storage in `instance`, or null when it is not an instance of the
    /// declaring type. Static fields ignore the instance.
    using Accessor = std::function<void*(Object* instance)>;

    /// Construct a field descriptor (the type builder does this).
    FieldInfo(std::string name, const TypeInfo& declaringType, const internal::SlotOps& slot, Accessor access,
              bool isPublic, bool isStatic, bool isReadOnly, std::vector<std::shared_ptr<const Attribute>> attributes);

    /// Return the field's name as registered (the JSON key unless it has an alias).
    [[nodiscard]] const std::string& Name() const { return name; }
    /// Return the alias of `SerializeToJsonAsAttribute`, or empty when the field has none.
    [[nodiscard]] const std::string& Alias() const { return alias; }
    /// Return whether the field is public (non-public fields take part in JSON only when marked).
    [[nodiscard]] bool IsPublic() const { return isPublic; }
    /// Return whether the field is static (read with `GetStatic`).
    [[nodiscard]] bool IsStatic() const { return isStatic; }
    /// Return whether writes are refused (a const member or a const static).
    [[nodiscard]] bool IsReadOnly() const { return isReadOnly; }
    /// Return the type that declares the field.
    [[nodiscard]] const TypeInfo& DeclaringType() const { return *declaringType; }
    /// Return the declared type of the field: the record type for `std::shared_ptr<T>`, the list type for
    /// `std::vector<T>`, and so on.
    [[nodiscard]] const TypeInfo& FieldType() const;

    /// Return every attribute on the field, in registration order.
    [[nodiscard]] std::span<const std::shared_ptr<const Attribute>> Attributes() const { return attributes; }
    /// Return the first attribute of type A (or derived from A), or null.
    template <class A>
    [[nodiscard]] const A* GetAttribute() const
    {
        for (const auto& attribute : attributes) {
            if (const auto* match = dynamic_cast<const A*>(attribute.get())) return match;
        }
        return nullptr;
    }
    /// Return every attribute of type A (or derived from A).
    template <class A>
    [[nodiscard]] std::vector<const A*> GetAttributes() const
    {
        std::vector<const A*> found;
        for (const auto& attribute : attributes) {
            if (const auto* match = dynamic_cast<const A*>(attribute.get())) found.push_back(match);
        }
        return found;
    }
    /// Return whether the field carries an attribute of type A.
    template <class A>
    [[nodiscard]] bool HasAttribute() const
    {
        return GetAttribute<A>() != nullptr;
    }

    /// Return the field's value on `instance`; null when `instance` is not of the declaring type. Containers come
    /// as in-place adapters that may change the field.
    [[nodiscard]] Value Get(Object& instance) const;
    /// Return the field's value on a const instance; container adapters refuse changes.
    [[nodiscard]] Value Get(const Object& instance) const;
    /// Store a value into the field of `instance`; false (field unchanged) when the instance is not of the
    /// declaring type, the field is read-only or the value does not fit the declared type.
    [[nodiscard]] bool Set(Object& instance, const Value& value) const;
    /// Return a static field's value (null for an instance field).
    [[nodiscard]] Value GetStatic() const;
    /// Store a static field's value; false when it is not static, read-only, or the value does not fit.
    [[nodiscard]] bool SetStatic(const Value& value) const;

    /// Return how the field's storage is read and written (for the container adapters).
    [[nodiscard]] const internal::SlotOps& Slot() const { return *slot; }

private:
    std::string name;
    std::string alias;
    const TypeInfo* declaringType;
    const internal::SlotOps* slot;
    Accessor access;
    bool isPublic;
    bool isStatic;
    bool isReadOnly;
    std::vector<std::shared_ptr<const Attribute>> attributes;
};

}  // namespace Halvern
