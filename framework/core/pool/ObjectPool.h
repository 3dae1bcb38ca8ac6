#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/core/pool/BaseObjectPool.h"

namespace Halvern {

/// An object pool made of three optional functions: how to create, destroy and reset an element.
///
/// Without a creator, an element is built with no arguments: a value-initialised T, or for `std::shared_ptr<U>` a
/// new U. Pools of raw pointers and handles need a creator; without one they hand out null elements (counted,
/// then uncounted when released). The constructors with an initial size populate the pool with it. Main thread
/// only.
template <class T>
class ObjectPool : public BaseObjectPool<T> {
public:
    /// Return a new element.
    using Creator = std::function<T()>;
    /// Act on one element.
    using Action = std::function<void(T&)>;

    ObjectPool(Creator creator, Action destructor, Action resetter, int initialSize)
        : elementCreator(std::move(creator)),
          elementDestructor(std::move(destructor)),
          elementResetter(std::move(resetter))
    {
        this->Populate(initialSize);
    }
    ObjectPool(Creator creator, Action destructor, int initialSize)
        : ObjectPool(std::move(creator), std::move(destructor), nullptr, initialSize)
    {
    }
    ObjectPool(Creator creator, Action destructor, Action resetter)
        : ObjectPool(std::move(creator), std::move(destructor), std::move(resetter), 0)
    {
    }
    ObjectPool(Creator creator, Action destructor) : ObjectPool(std::move(creator), std::move(destructor), nullptr, 0)
    {
    }
    ObjectPool() : ObjectPool(nullptr, nullptr, nullptr, 0) {}

protected:
    /// Call the creator, or build an element with no arguments when there is none.
    [[nodiscard]] T CreateElement() override
    {
        if (elementCreator) return elementCreator();
        if constexpr (IsSharedPointer<T>::value) {
            using Pointee = typename T::element_type;
            if constexpr (std::is_default_constructible_v<Pointee>) {
                return std::make_shared<Pointee>();
            }
        }
        return T();
    }
    /// Call the destructor function when there is one.
    void DestroyElement(T& element) override
    {
        if (elementDestructor) elementDestructor(element);
    }
    /// Run the base behaviour, then the resetter when there is one.
    void OnObjectReturned(T& element) override
    {
        BaseObjectPool<T>::OnObjectReturned(element);
        if (elementResetter) elementResetter(element);
    }

private:
    template <class U>
    struct IsSharedPointer : std::false_type {
    };
    template <class U>
    struct IsSharedPointer<std::shared_ptr<U>> : std::true_type {
    };

    Creator elementCreator;
    Action elementDestructor;
    Action elementResetter;
};

}  // namespace Halvern
