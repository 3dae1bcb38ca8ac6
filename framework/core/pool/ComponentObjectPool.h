#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "framework/core/pool/IObjectPool.h"
#include "framework/core/pool/ObjectPool.h"
#include "framework/core/pool/internal/ShortTypeName.h"

namespace Halvern {

/// A pool of components T that all live on one engine object of the pool's own, "ComponentObjectPool<T>Root"
/// (T without namespaces): a new element is a new T added to it, and an element the pool gives up is removed from
/// it. For components that need no object of their own (audio sources, timers). The root object stays when the
/// pool is destroyed, like every element. Main thread.
template <class T>
class ComponentObjectPool final : public IObjectPool<T*> {
    static_assert(std::is_base_of_v<::Engine::Component, T>, "a component pool holds components");

public:
    /// Create the root object, in the active scene, and an empty pool on it.
    ComponentObjectPool()
        : rootObject(::Engine::CreateObject("ComponentObjectPool<" + internal::ShortTypeName(typeid(T)) + ">Root")),
          objectPool(
              [root = rootObject]() -> T* {
                  ::Engine::GameObject* object = root.Get();
                  return object != nullptr ? &object->AddComponent<T>() : nullptr;
              },
              [](T*& element) { ::Engine::Destroy(*element); })
    {
    }

    /// Return the object the components live on; none once it has been destroyed.
    [[nodiscard]] ::Engine::GameObject* RootObject() const { return rootObject.Get(); }

    [[nodiscard]] int Count() const override { return objectPool.Count(); }
    [[nodiscard]] int Active() const override { return objectPool.Active(); }
    [[nodiscard]] int Inactive() const override { return objectPool.Inactive(); }
    [[nodiscard]] std::uint32_t MaximumInactiveElements() const override
    {
        return objectPool.MaximumInactiveElements();
    }
    void SetMaximumInactiveElements(std::uint32_t maximum) override { objectPool.SetMaximumInactiveElements(maximum); }
    /// Hand out a waiting component, or a new one on the root object (null once the root object is gone).
    [[nodiscard]] T* Get() override { return objectPool.Get(); }
    void Release(T* const& element) override { objectPool.Release(element); }
    void Clear() override { objectPool.Clear(); }
    void Populate(int size) override { objectPool.Populate(size); }

private:
    ::Engine::Ref<::Engine::GameObject> rootObject;
    ObjectPool<T*> objectPool;
};

}  // namespace Halvern
