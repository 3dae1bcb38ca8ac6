/*
 * Chooses at compile time whether components are allocated from the shared pool or the general
 * heap, and forwards transform, name and tag queries to the owning object. Those queries use the
 * owner unchecked, so the component must already be attached.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/internal/ComponentPool.h"

// Under AddressSanitizer components come from the general heap, so a touch of a destroyed one is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define CARDHAUL_POOLED_COMPONENTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CARDHAUL_POOLED_COMPONENTS 0
#endif
#endif
#ifndef CARDHAUL_POOLED_COMPONENTS
#define CARDHAUL_POOLED_COMPONENTS 1
#endif

namespace Engine {

void* Component::operator new(std::size_t size)
{
    // Operator delete tests the same macro, because memory must return to the allocator it came
    // from.
    if constexpr (CARDHAUL_POOLED_COMPONENTS) return internal::ComponentPool::Shared().Allocate(size);
    return ::operator new(size);
}

void Component::operator delete(void* memory, std::size_t size) noexcept
{
    if constexpr (CARDHAUL_POOLED_COMPONENTS) {
        internal::ComponentPool::Shared().Free(memory, size);
    } else {
        ::operator delete(memory);
    }
}

// The compiler picks this overload for types aligned more strictly than plain new guarantees; they
// bypass the pool in both directions.
void* Component::operator new(std::size_t size, std::align_val_t alignment)
{
    return ::operator new(size, alignment);
}

void Component::operator delete(void* memory, std::size_t /*size*/, std::align_val_t alignment) noexcept
{
    ::operator delete(memory, alignment);
}

Transform& Component::transform() const
{
    return owner->transform();
}

const std::string& Component::Name() const
{
    return owner->name;
}

bool Component::CompareTag(std::string_view tag) const
{
    return owner->CompareTag(tag);
}

}  // namespace Engine
