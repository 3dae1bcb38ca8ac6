#pragma once

#include <type_traits>
#include <typeinfo>

#include "framework/core/reflection/TypeKind.h"
#include "framework/core/reflection/TypeOps.h"

namespace Halvern {

class TypeInfo;

/// Base of every record the type registry describes.
///
/// A record is a class whose fields the registry knows (configuration nodes, JSON payloads, services). Reference
/// records live in `std::shared_ptr` (fields hold `std::shared_ptr<T>`; the configuration caches them as
/// `std::weak_ptr`). Value records are copied: fields hold them by value, and their descriptor carries the
/// value-type flag (`TypeBuilder::ValueType()`). Either way the class derives from `Object` and starts with
/// `HALVERN_OBJECT(ClassName)`, so `GetTypeInfo()` reports its dynamic type.
///
/// Interfaces that records implement do not derive from `Object` (several of them meet in one class); they only
/// need a virtual destructor. The registry reaches the `Object` part of such an instance by `dynamic_cast`.
class Object {
public:
    Object() = default;
    Object(const Object&) = default;
    Object(Object&&) = default;
    Object& operator=(const Object&) = default;
    Object& operator=(Object&&) = default;
    virtual ~Object() = default;

    /// Return the descriptor of this object's dynamic type (the general object type for a bare `Object`).
    [[nodiscard]] virtual const TypeInfo& GetTypeInfo() const;
};

namespace internal {

/// Return the descriptor of a class, created on first use and named when registered: a record (derived from
/// `Object`), an interface (any other polymorphic class) or a static class (a class without virtual functions,
/// registered for its static fields; it counts as abstract).
template <class T>
TypeInfo& ClassTypeInfo()
{
    static_assert(std::is_class_v<T>, "only classes have class descriptors");
    constexpr bool kInterface = std::is_polymorphic_v<T> && !std::is_base_of_v<Object, T>;
    static TypeInfo& info = TypeInfoAccess::NewNominal(typeid(T), kInterface ? TypeKind::Interface : TypeKind::Record,
                                                       std::is_abstract_v<T> || !std::is_polymorphic_v<T>);
    return info;
}

}  // namespace internal
}  // namespace Halvern

/// Declare a record's descriptor accessor (`StaticTypeInfo()`) and its `GetTypeInfo()` override. Put it first in
/// the class body; it leaves the access at `public`.
#define HALVERN_OBJECT(Type)                                \
public:                                                     \
    using HalvernSelfType = Type;                           \
    static const ::Halvern::TypeInfo& StaticTypeInfo()      \
    {                                                       \
        return ::Halvern::internal::ClassTypeInfo<Type>();  \
    }                                                       \
    const ::Halvern::TypeInfo& GetTypeInfo() const override \
    {                                                       \
        return StaticTypeInfo();                            \
    }
