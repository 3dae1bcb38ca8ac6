#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/reflection/Attribute.h"
#include "framework/core/reflection/FieldInfo.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/reflection/TypeOf.h"

namespace Halvern {

class TypeRegistrar;

namespace internal {
/// Tell the registrar about a new field, so its type is registered and checked when the module is done.
void NoteField(TypeRegistrar& registrar, const FieldInfo& field);
}  // namespace internal

/// Fills in the descriptor of one type T while its module registers it; made by `TypeRegistrar::Add<T>`.
///
/// Calls chain and each declares one fact:
///
///     types.Add<ServicesFacadeConfigNode>("Halvern.Config.ServicesFacadeConfigNode")
///         .Base<ConfigNode>()
///         .Field("initializeCoreAutomatically", &ServicesFacadeConfigNode::initializeCoreAutomatically)
///         .Field("servicesConfig", &ServicesFacadeConfigNode::servicesConfig, SerializeToJsonAsAttribute("sc"));
///
/// Fields are listed in declaration order (the JSON writer's order rests on it) and only the type's own fields:
/// the base's fields come from the base's registration. A record without `Base<B>()` derives from the general
/// object type. A default-constructible, non-abstract record gets a parameterless factory by itself.
/// Non-public members can be registered only where C++ lets their member pointers be taken (a static function
/// of the class, or a friend).
template <class T>
class TypeBuilder {
public:
    /// Construct a builder on `type` (the registrar does this).
    TypeBuilder(TypeRegistrar& registrar, TypeInfo& type) : registrar(registrar), type(type) {}

    /// Declare the base record B; T must derive from it.
    template <class B>
    TypeBuilder& Base()
    {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "T must derive from the base");
        static_assert(std::is_base_of_v<Object, B>, "a base is a record");
        Data().baseType = &TypeOf<B>();
        return *this;
    }

    /// Declare an interface I that T implements (for an interface: an interface it extends).
    template <class I>
    TypeBuilder& Interface()
    {
        static_assert(std::is_base_of_v<I, T> && !std::is_same_v<I, T>, "T must derive from the interface");
        static_assert(!std::is_base_of_v<Object, I>, "an interface does not derive from Halvern::Object");
        Data().interfaces.push_back(&TypeOf<I>());
        return *this;
    }

    /// Attach an attribute (any class derived from `Halvern::Attribute`).
    template <class A>
    TypeBuilder& Attribute(A attribute)
    {
        static_assert(std::is_base_of_v<::Halvern::Attribute, A>, "attributes derive from Halvern::Attribute");
        Data().attributes.push_back(std::make_shared<const A>(std::move(attribute)));
        return *this;
    }

    /// Register a public instance field with optional marker attributes.
    template <class M, class C, class... A>
    TypeBuilder& Field(std::string name, M C::*member, A... attributes)
    {
        return AddField(true, std::move(name), member, std::move(attributes)...);
    }

    /// Register a non-public instance field (it takes part in JSON only when marked, and the configuration
    /// update still reaches it).
    template <class M, class C, class... A>
    TypeBuilder& NonPublicField(std::string name, M C::*member, A... attributes)
    {
        return AddField(false, std::move(name), member, std::move(attributes)...);
    }

    /// Register a static field by the address of its variable; a `const` variable is read-only.
    template <class S, class... A>
    TypeBuilder& StaticField(std::string name, S* variable, A... attributes)
    {
        using Stored = std::remove_const_t<S>;
        FieldInfo::Accessor access = [variable](Object*) -> void* { return const_cast<Stored*>(variable); };
        auto field =
            std::make_shared<const FieldInfo>(std::move(name), type, internal::Slot<Stored>::kOps, std::move(access),
                                              true, true, std::is_const_v<S>, MakeAttributes(std::move(attributes)...));
        internal::TypeInfoAccess::AddField(type, field);
        internal::NoteField(registrar, *field);
        return *this;
    }

    /// Mark T a value record: fields hold it by value and it is copied, never shared or updated in place.
    TypeBuilder& ValueType()
    {
        static_assert(internal::kIsValueRecord<T>, "only records can be value records");
        static_assert(std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>, "value records are copied");
        Data().isValueType = true;
        if constexpr (std::is_default_constructible_v<T>) Data().defaultValue = &internal::DefaultValueOf<T>;
        return *this;
    }

    /// Mark T abstract (no factory), for a class that C++ would let us construct.
    TypeBuilder& Abstract()
    {
        Data().isAbstract = true;
        Data().factory = nullptr;
        return *this;
    }

    /// Mark T obsolete.
    TypeBuilder& Obsolete()
    {
        Data().isObsolete = true;
        return *this;
    }

    /// Mark T not publicly visible.
    TypeBuilder& NonPublic()
    {
        Data().isPublic = false;
        return *this;
    }

    /// Replace the parameterless factory (for records made by an engine factory); null removes it.
    TypeBuilder& Factory(std::function<std::shared_ptr<T>()> factory)
    {
        static_assert(std::is_base_of_v<Object, T>, "only records have factories");
        if (factory) {
            Data().factory = [made = std::move(factory)]() -> std::shared_ptr<Object> { return made(); };
        } else {
            Data().factory = nullptr;
        }
        return *this;
    }

    /// Declare one named value of the enumeration T, in declaration order.
    TypeBuilder& Enumerator(std::string name, T value)
    {
        static_assert(std::is_enum_v<T>, "only enumerations have named values");
        Data().enumEntries.push_back(internal::EnumEntry{std::move(name), static_cast<std::int64_t>(value)});
        return *this;
    }

    /// Return the descriptor being built.
    [[nodiscard]] const TypeInfo& Type() const { return type; }

private:
    internal::TypeData& Data() { return internal::TypeInfoAccess::Data(type); }

    template <class... A>
    static std::vector<std::shared_ptr<const ::Halvern::Attribute>> MakeAttributes(A... attributes)
    {
        static_assert((std::is_base_of_v<::Halvern::Attribute, A> && ...), "markers derive from Halvern::Attribute");
        std::vector<std::shared_ptr<const ::Halvern::Attribute>> list;
        (list.push_back(std::make_shared<const A>(std::move(attributes))), ...);
        return list;
    }

    template <class M, class C, class... A>
    TypeBuilder& AddField(bool isPublic, std::string name, M C::*member, A... attributes)
    {
        static_assert(std::is_base_of_v<Object, T>, "fields belong to records");
        static_assert(std::is_base_of_v<C, T>, "the member must belong to T or to a base of T");
        static_assert(!std::is_function_v<M>, "a member function is not a field");
        using Stored = std::remove_const_t<M>;
        FieldInfo::Accessor access = [member](Object* instance) -> void* {
            T* self = dynamic_cast<T*>(instance);  // an instance of another type has no such field
            if (self == nullptr) return nullptr;
            C* owner = self;
            return const_cast<Stored*>(&(owner->*member));
        };
        auto field = std::make_shared<const FieldInfo>(std::move(name), type, internal::Slot<Stored>::kOps,
                                                       std::move(access), isPublic, false, std::is_const_v<M>,
                                                       MakeAttributes(std::move(attributes)...));
        internal::TypeInfoAccess::AddField(type, field);
        internal::NoteField(registrar, *field);
        return *this;
    }

    TypeRegistrar& registrar;
    TypeInfo& type;
};

}  // namespace Halvern
