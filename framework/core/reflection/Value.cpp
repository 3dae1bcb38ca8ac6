/*
 * Implements the reading, copying and comparing of a Value, which keeps its content in one variant
 * whose alternative is its kind. The As methods look at the held alternative and convert between
 * numeric kinds where the target allows it, returning none or null instead of failing. Container
 * handles need separate care, because a copied handle still refers to the same container: Detached
 * and ReadOnly rewrap them, and equality compares the addresses they refer to.
 */
#include "framework/core/reflection/Value.h"

#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "framework/core/reflection/TypeInfo.h"

namespace Halvern {

Value Value::NewList(const TypeInfo& listType, std::size_t length)
{
    const internal::ListOps* ops = internal::TypeInfoAccess::Data(listType).listOps;
    if (ops == nullptr) return Value();
    std::shared_ptr<void> list = ops->create(length);
    // Read before the pointer is moved: function arguments have no fixed evaluation order, so
    // calling get() beside the move could yield null.
    void* address = list.get();
    return Value(ListRef(listType, address, std::move(list), false));
}

Value Value::NewDictionary(const TypeInfo& dictionaryType)
{
    const internal::DictionaryOps* ops = internal::TypeInfoAccess::Data(dictionaryType).dictionaryOps;
    if (ops == nullptr) return Value();
    std::shared_ptr<void> dictionary = ops->create();
    void* address = dictionary.get();
    return Value(DictionaryRef(dictionaryType, address, std::move(dictionary), false));
}

std::optional<bool> Value::AsBool() const
{
    // Numbers are not converted, so an Int64 of 1 gives none.
    if (const bool* flag = std::get_if<bool>(&data)) return *flag;
    return std::nullopt;
}

std::optional<std::int64_t> Value::AsInt64() const
{
    if (const auto* number = std::get_if<std::int64_t>(&data)) return *number;
    if (const auto* number = std::get_if<std::uint64_t>(&data)) {
        // The limit itself, 9223372036854775807, passes; one more gives none instead of wrapping
        // to a negative number.
        if (*number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(*number);
        }
        return std::nullopt;
    }
    if (const auto* unit = std::get_if<char16_t>(&data)) return static_cast<std::int64_t>(*unit);
    return std::nullopt;
}

std::optional<std::uint64_t> Value::AsUInt64() const
{
    if (const auto* number = std::get_if<std::uint64_t>(&data)) return *number;
    if (const auto* number = std::get_if<std::int64_t>(&data)) {
        // A value of -1 gives none, where a bare cast would produce 18446744073709551615.
        if (*number >= 0) return static_cast<std::uint64_t>(*number);
        return std::nullopt;
    }
    if (const auto* unit = std::get_if<char16_t>(&data)) return static_cast<std::uint64_t>(*unit);
    return std::nullopt;
}

std::optional<double> Value::AsDouble() const
{
    if (const auto* number = std::get_if<double>(&data)) return *number;
    // Large integers round to the nearest double: 9007199254740993 becomes 9007199254740992.
    // Unlike the integer readers, this one refuses a Char.
    if (const auto* number = std::get_if<std::int64_t>(&data)) return static_cast<double>(*number);
    if (const auto* number = std::get_if<std::uint64_t>(&data)) return static_cast<double>(*number);
    return std::nullopt;
}

std::optional<char16_t> Value::AsChar() const
{
    if (const auto* unit = std::get_if<char16_t>(&data)) return *unit;
    return std::nullopt;
}

std::shared_ptr<Object> Value::AsRecord() const
{
    if (const auto* record = std::get_if<std::shared_ptr<Object>>(&data)) return *record;
    return nullptr;
}

std::shared_ptr<PropertyTree> Value::AsTree() const
{
    if (const auto* tree = std::get_if<std::shared_ptr<PropertyTree>>(&data)) return *tree;
    return nullptr;
}

Value Value::Detached() const
{
    // A handle that already owns its container is returned as it is and goes on sharing that
    // container; the clone is made just for views.
    if (const ListRef* list = AsList(); list != nullptr && !list->IsOwned()) return Value(list->Clone());
    if (const DictionaryRef* dictionary = AsDictionary(); dictionary != nullptr && !dictionary->IsOwned()) {
        return Value(dictionary->Clone());
    }
    return *this;
}

Value Value::ReadOnly() const
{
    if (const ListRef* list = AsList()) return Value(list->AsReadOnly());
    if (const DictionaryRef* dictionary = AsDictionary()) return Value(dictionary->AsReadOnly());
    return *this;
}

bool operator==(const Value& a, const Value& b)
{
    if (a.data.index() != b.data.index()) {
        // An integer compares by number whichever signedness carries it.
        const bool aInteger = a.GetKind() == Value::Kind::Int64 || a.GetKind() == Value::Kind::UInt64;
        const bool bInteger = b.GetKind() == Value::Kind::Int64 || b.GetKind() == Value::Kind::UInt64;
        if (!aInteger || !bInteger) return false;
        // The kinds differ and both are integers, so one side is signed and the other unsigned. An
        // unsigned value above the signed range gives none and compares unequal, which keeps -1
        // apart from 18446744073709551615.
        std::optional<std::int64_t> aSigned = a.AsInt64();
        std::optional<std::int64_t> bSigned = b.AsInt64();
        return aSigned && bSigned && *aSigned == *bSigned;
    }
    return std::visit(
        [&b](const auto& left) -> bool {
            using Held = std::decay_t<decltype(left)>;
            // Cannot throw, because the index check above has shown that both sides hold the same
            // alternative.
            const Held& right = std::get<Held>(b.data);
            if constexpr (std::is_same_v<Held, ListRef> || std::is_same_v<Held, DictionaryRef>) {
                // Two separate lists with equal elements are therefore unequal.
                return left.Address() == right.Address();
            } else {
                // Shared pointers compare by address, two nulls are equal, and a NaN differs even
                // from itself.
                return left == right;
            }
        },
        a.data);
}

}  // namespace Halvern
