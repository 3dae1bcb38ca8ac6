/*
 * Reads and writes one described field by asking its accessor for the storage address and handing
 * that address to the slot operations, which convert between storage and Value. Instance and
 * static access are kept apart: each path turns the other kind away before the accessor runs. A
 * missing accessor gives null on reads and false on writes.
 */
#include "framework/core/reflection/FieldInfo.h"

#include <utility>

#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/SerializeToJsonAsAttribute.h"
#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/reflection/Value.h"

namespace Halvern {

FieldInfo::FieldInfo(std::string name, const TypeInfo& declaringType, const internal::SlotOps& slot, Accessor access,
                     bool isPublic, bool isStatic, bool isReadOnly,
                     std::vector<std::shared_ptr<const Attribute>> attributes)
    : name(std::move(name)),
      declaringType(&declaringType),
      slot(&slot),
      access(std::move(access)),
      isPublic(isPublic),
      isStatic(isStatic),
      isReadOnly(isReadOnly),
      attributes(std::move(attributes))
{
    // GetAttribute searches the member vector, which the initializer list has already filled; the
    // parameter of the same name has been moved from by now.
    if (const auto* serializeAs = GetAttribute<Serialization::Json::SerializeToJsonAsAttribute>()) {
        alias = serializeAs->Alias;
    }
}

const TypeInfo& FieldInfo::FieldType() const
{
    return slot->type();
}

Value FieldInfo::Get(Object& instance) const
{
    if (isStatic || !access) return Value();
    void* storage = access(&instance);
    if (storage == nullptr) return Value();
    // The first member is the owner. It is null because the storage belongs to the instance, so a
    // container handle made from it does not keep the object alive.
    return slot->load(storage, internal::AccessContext{nullptr, isReadOnly});
}

Value FieldInfo::Get(const Object& instance) const
{
    if (isStatic || !access) return Value();
    // The storage is only read here, and container handles come back read-only.
    void* storage = access(const_cast<Object*>(&instance));
    if (storage == nullptr) return Value();
    return slot->load(storage, internal::AccessContext{nullptr, true});
}

bool FieldInfo::Set(Object& instance, const Value& value) const
{
    if (isStatic || isReadOnly || !access) return false;
    void* storage = access(&instance);
    // A null address means the object is not of the declaring type, and it must not reach the
    // store operation.
    return storage != nullptr && slot->store(storage, value);
}

Value FieldInfo::GetStatic() const
{
    if (!isStatic || !access) return Value();
    return slot->load(access(nullptr), internal::AccessContext{nullptr, isReadOnly});
}

bool FieldInfo::SetStatic(const Value& value) const
{
    if (!isStatic || isReadOnly || !access) return false;
    return slot->store(access(nullptr), value);
}

}  // namespace Halvern
