#pragma once

#include <cstdint>

namespace Halvern {

/// A pool that hands out elements for reuse instead of creating and destroying them each time.
///
/// `Count` is the number of elements created by the pool and not destroyed by it: `Inactive` of them wait in the
/// pool, the other `Active` ones are in use. Main thread only.
template <class T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;

    /// Return the number of elements created by the pool and not destroyed by it.
    [[nodiscard]] virtual int Count() const = 0;
    /// Return the number of elements handed out and not yet returned (Count - Inactive).
    [[nodiscard]] virtual int Active() const = 0;
    /// Return the number of elements waiting in the pool.
    [[nodiscard]] virtual int Inactive() const = 0;
    /// Return the most inactive elements the pool keeps; 0 means no limit.
    [[nodiscard]] virtual std::uint32_t MaximumInactiveElements() const = 0;
    /// Set the most inactive elements the pool keeps; 0 means no limit. Elements already waiting stay.
    virtual void SetMaximumInactiveElements(std::uint32_t maximum) = 0;
    /// Hand out a waiting element, or a new one when none waits.
    [[nodiscard]] virtual T Get() = 0;
    /// Take back an element handed out by `Get`; anything else is ignored.
    virtual void Release(const T& element) = 0;
    /// Destroy every waiting element; elements in use stay in use and may still be released.
    virtual void Clear() = 0;
    /// Create elements until `size` of them wait in the pool.
    virtual void Populate(int size) = 0;
};

}  // namespace Halvern
