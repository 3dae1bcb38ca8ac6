/*
 * Forwards list and array access to the operations table of the container's type. Changes test
 * readOnly first, so a read-only handle does not reach the operation that would alter the
 * container. The methods are const because they leave the handle itself alone, not the container.
 */
#include "framework/core/reflection/ListRef.h"

#include <utility>

#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/reflection/Value.h"

namespace Halvern {

ListRef::ListRef(const TypeInfo& type, void* list, std::shared_ptr<void> owner, bool readOnly)
    : type(&type),
      ops(internal::TypeInfoAccess::Data(type).listOps),
      list(list),
      owner(std::move(owner)),
      readOnly(readOnly)
{
}

const TypeInfo& ListRef::ElementType() const
{
    return *type->ElementType();
}

std::size_t ListRef::Size() const
{
    return ops->size(list);
}

bool ListRef::IsFixedSize() const
{
    return ops->fixedSize;
}

Value ListRef::Get(std::size_t index) const
{
    return ops->get(list, index, internal::AccessContext{owner, readOnly});
}

bool ListRef::Set(std::size_t index, const Value& value) const
{
    return !readOnly && ops->set(list, index, value);
}

bool ListRef::Append(const Value& value) const
{
    return !readOnly && ops->append(list, value);
}

bool ListRef::Resize(std::size_t size) const
{
    return !readOnly && ops->resize(list, size);
}

bool ListRef::Clear() const
{
    if (readOnly) return false;
    ops->clear(list);
    return true;
}

ListRef ListRef::Clone() const
{
    std::shared_ptr<void> copy = ops->create(0);
    ops->assign(copy.get(), list);
    // Read the address before the move: argument evaluation order is unspecified, so calling
    // copy.get() inside the call could already return null.
    void* address = copy.get();
    return ListRef(*type, address, std::move(copy), false);
}

ListRef ListRef::AsReadOnly() const
{
    return ListRef(*type, list, owner, true);
}

bool ListRef::AssignFrom(const ListRef& source) const
{
    if (readOnly || source.type != type) return false;
    // Two handles may share one container; assigning it to itself is skipped and still counts as
    // success.
    if (source.list != list) ops->assign(list, source.list);
    return true;
}

}  // namespace Halvern
