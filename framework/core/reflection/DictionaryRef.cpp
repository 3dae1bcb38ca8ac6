/*
 * Works on a dictionary through an untyped address, passing each operation to the function table
 * held in its type's data. The handle stores only the address and a shared owner, so const methods
 * can still change the dictionary. Writing methods check the read-only flag first and return false
 * when it is set.
 */
#include "framework/core/reflection/DictionaryRef.h"

#include <utility>

#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/reflection/Value.h"

namespace Halvern {

DictionaryRef::DictionaryRef(const TypeInfo& type, void* dictionary, std::shared_ptr<void> owner, bool readOnly)
    : type(&type),
      ops(internal::TypeInfoAccess::Data(type).dictionaryOps),
      dictionary(dictionary),
      owner(std::move(owner)),
      readOnly(readOnly)
{
}

const TypeInfo& DictionaryRef::KeyType() const
{
    return *type->KeyType();
}

const TypeInfo& DictionaryRef::MappedType() const
{
    return *type->MappedType();
}

std::size_t DictionaryRef::Size() const
{
    return ops->size(dictionary);
}

std::vector<std::pair<Value, Value>> DictionaryRef::Entries() const
{
    return ops->entries(dictionary, internal::AccessContext{owner, readOnly});
}

Value DictionaryRef::Get(const Value& key) const
{
    return ops->get(dictionary, key, internal::AccessContext{owner, readOnly});
}

bool DictionaryRef::Contains(const Value& key) const
{
    return ops->contains(dictionary, key);
}

bool DictionaryRef::Set(const Value& key, const Value& value) const
{
    return !readOnly && ops->set(dictionary, key, value);
}

bool DictionaryRef::Remove(const Value& key) const
{
    return !readOnly && ops->remove(dictionary, key);
}

bool DictionaryRef::Clear() const
{
    if (readOnly) return false;
    ops->clear(dictionary);
    return true;
}

DictionaryRef DictionaryRef::Clone() const
{
    std::shared_ptr<void> copy = ops->create();
    ops->assign(copy.get(), dictionary);
    // Read before the call because argument order is unspecified: the move could empty `copy`
    // first and yield a null address.
    void* address = copy.get();
    return DictionaryRef(*type, address, std::move(copy), false);
}

DictionaryRef DictionaryRef::AsReadOnly() const
{
    // Shares the same dictionary, so changes made through a writable handle still show here.
    return DictionaryRef(*type, dictionary, owner, true);
}

bool DictionaryRef::AssignFrom(const DictionaryRef& source) const
{
    // Types match by descriptor address, not by name or structure. Assigning a dictionary to
    // itself copies nothing yet returns true.
    if (readOnly || source.type != type) return false;
    if (source.dictionary != dictionary) ops->assign(dictionary, source.dictionary);
    return true;
}

}  // namespace Halvern
