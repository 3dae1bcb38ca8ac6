#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/pool/IObjectPool.h"
#include "framework/core/pool/PoolElementTraits.h"

namespace Halvern {

/// The bookkeeping of an object pool; derived pools say how an element is made and unmade.
///
/// Waiting elements form a last-in first-out stack, so the element used most recently is reused first. An element
/// found null or no longer alive (`PoolElementTraits`), when it is taken from the stack, released or cleared, is
/// only forgotten and uncounted: it never reaches `OnObjectTaken`, `OnObjectReturned` or `DestroyElement`.
/// Destroying the pool destroys no element: call `Clear` first when waiting elements must be unmade. Not
/// copyable. Main thread only.
template <class T>
class BaseObjectPool : public IObjectPool<T> {
public:
    BaseObjectPool() = default;
    BaseObjectPool(const BaseObjectPool&) = delete;
    BaseObjectPool& operator=(const BaseObjectPool&) = delete;

    [[nodiscard]] int Count() const override { return count; }
    [[nodiscard]] int Active() const override { return count - Inactive(); }
    [[nodiscard]] int Inactive() const override { return static_cast<int>(stack.size()); }
    [[nodiscard]] std::uint32_t MaximumInactiveElements() const override { return maximumInactiveElements; }
    void SetMaximumInactiveElements(std::uint32_t maximum) override { maximumInactiveElements = maximum; }

    /// Hand out the most recently returned element that is still alive (dead ones are uncounted on the way), or a
    /// new one from `CreateElement`; `OnObjectTaken` sees it first.
    [[nodiscard]] T Get() override
    {
        while (!stack.empty()) {
            Entry entry = std::move(stack.back());
            stack.pop_back();
            if (IsUsable(entry)) return HandOut(std::move(entry));
            --count;  // destroyed while it waited: it is not the pool's to destroy any more
        }
        return HandOut(Created());
    }

    /// Take back an element handed out by `Get`. It waits for reuse (after `OnObjectReturned`) unless the pool
    /// already keeps `MaximumInactiveElements`; then it goes through `OnObjectReturned` and `DestroyElement` and
    /// is uncounted. An element not in use is ignored; a null or dead one is only uncounted.
    void Release(const T& element) override
    {
        const auto found = FindInUse(element);
        if (found == objectsInUse.end()) return;
        Entry entry = std::move(*found);
        objectsInUse.erase(found);

        if (!IsUsable(entry)) {
            --count;
            return;
        }
        // The hook runs before the element is stored, so it may call back into the pool; a resetter changes the
        // very element that then waits.
        OnObjectReturned(entry.element);
        if (maximumInactiveElements == 0 || stack.size() < maximumInactiveElements) {
            stack.push_back(std::move(entry));
            return;
        }
        DestroyElement(entry.element);
        --count;
    }

    /// Return whether `element` was handed out by `Get` and has not come back.
    [[nodiscard]] bool IsInUse(const T& element) const { return FindInUse(element) != objectsInUse.end(); }
    /// Destroy every waiting element (dead ones are only uncounted). Elements in use stay counted, so `Active`
    /// still counts them and they can be released later.
    void Clear() override
    {
        while (!stack.empty()) {
            Entry entry = std::move(stack.back());
            stack.pop_back();
            if (IsUsable(entry)) DestroyElement(entry.element);
            --count;
        }
    }

    void Populate(int size) override
    {
        while (Inactive() < size) {
            stack.push_back(Created());
        }
    }

protected:
    /// Return a new element; the pool counts it.
    [[nodiscard]] virtual T CreateElement() = 0;
    /// Unmake an element the pool no longer keeps; never called for a null or dead element.
    virtual void DestroyElement(T& element) = 0;
    /// Called with an element as it is handed out.
    virtual void OnObjectTaken(T& element) { (void)element; }
    /// Called with an element as it comes back, before it waits or is destroyed.
    virtual void OnObjectReturned(T& element) { (void)element; }

private:
    using Traits = PoolElementTraits<T>;

    struct Entry {
        T element;
        typename Traits::Watch watch;
    };

    Entry Created()
    {
        T element = CreateElement();
        auto watch = Traits::Observe(element);
        ++count;
        return Entry{std::move(element), std::move(watch)};
    }

    auto FindInUse(const T& element) const
    {
        return std::find_if(objectsInUse.begin(), objectsInUse.end(),
                            [&](const Entry& entry) { return entry.element == element; });
    }
    T HandOut(Entry entry)
    {
        OnObjectTaken(entry.element);  // before it is listed, so the hook may call back into the pool
        objectsInUse.push_back(entry);
        return std::move(entry.element);
    }

    static bool IsUsable(const Entry& entry)
    {
        return !Traits::IsNull(entry.element) && Traits::IsAlive(entry.element, entry.watch);
    }

    std::vector<Entry> stack;         // waiting elements; the back is the top
    std::vector<Entry> objectsInUse;  // handed out, not yet returned
    int count = 0;
    std::uint32_t maximumInactiveElements = 0;
};

}  // namespace Halvern
