#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/pool/BaseObjectPool.h"
#include "framework/core/pool/internal/ShortTypeName.h"

namespace Halvern {

/// A pool of copies of an engine template (a registered object template): each element is a new copy placed at the
/// world origin with no rotation, parented to `parent` when one is set, and given the template's local scale with
/// `applyScale`. `TemplateObjectPool<>` hands out the copies' game objects; `TemplateObjectPool<C>` hands out their
/// component C, which the template must carry.
///
/// The four actions (each may be empty) see an element as it is created, before it is destroyed, as it is taken and
/// as it is returned. A copy destroyed by someone else is only forgotten by the pool. Main thread.
template <class T = ::Engine::GameObject>
class TemplateObjectPool : public BaseObjectPool<T*> {
    static_assert(std::is_same_v<T, ::Engine::GameObject> || std::is_base_of_v<::Engine::Component, T>,
                  "a template pool hands out game objects or one of their components");

public:
    /// Acts on one element.
    using Action = std::function<void(T*)>;

    /// Pool copies of `source`. A null template passes an `ArgumentError` to `Exceptions::Throw` (the pool then
    /// makes null elements); so does, for a component pool, a template without a component T.
    explicit TemplateObjectPool(std::shared_ptr<const ::Engine::Template> source,
                                ::Engine::Ref<::Engine::Transform> parent = nullptr, bool applyScale = false,
                                Action objectCreated = {}, Action willDestroyObject = {}, Action objectTaken = {},
                                Action objectReturned = {})
        : templateObject(std::move(source)),
          parent(parent),
          applyScale(applyScale),
          objectCreated(std::move(objectCreated)),
          willDestroyObject(std::move(willDestroyObject)),
          objectTaken(std::move(objectTaken)),
          objectReturned(std::move(objectReturned))
    {
        if (!templateObject) {
            Exceptions::Throw(ArgumentError(Name() + " requires a template that is not a null reference.", "template"));
            return;
        }
        CheckComponent();
    }

    /// Pool copies of the template registered under the resource path `resourcePath`; a path that names none
    /// passes an `ArgumentError` "Resource Load Exception. The resource under <path> can't be found!" to
    /// `Exceptions::Throw`.
    explicit TemplateObjectPool(std::string_view resourcePath, ::Engine::Ref<::Engine::Transform> parent = nullptr,
                                bool applyScale = false, Action objectCreated = {}, Action willDestroyObject = {},
                                Action objectTaken = {}, Action objectReturned = {})
        : TemplateObjectPool(Loaded(resourcePath), parent, applyScale, std::move(objectCreated),
                             std::move(willDestroyObject), std::move(objectTaken), std::move(objectReturned))
    {
    }

    /// Return the pooled template, or null.
    [[nodiscard]] const std::shared_ptr<const ::Engine::Template>& SourceTemplate() const { return templateObject; }

protected:
    /// Copy the template at the origin; null without a template (or a component to hand out).
    [[nodiscard]] T* CreateElement() override
    {
        if (!templateObject || !componentChecked) return nullptr;
        ::Engine::GameObject& copy = ::Engine::Instantiate(*templateObject);
        ::Engine::Transform& placed = copy.transform();
        placed.SetPosition(::Engine::Vector3(0, 0, 0));
        placed.SetRotation(::Engine::Quaternion::identity);
        if (::Engine::Transform* under = parent.Get()) placed.SetParent(under, true);
        if (applyScale) {
            if (const ::Engine::GameObject* prototype = templateObject->Prototype()) {
                placed.SetLocalScale(prototype->transform().localScale());
            }
        }
        T* element = ElementOf(copy);
        if (objectCreated) objectCreated(element);
        return element;
    }
    /// Tell `willDestroyObject`, then destroy the element's object.
    void DestroyElement(T*& element) override
    {
        if (willDestroyObject) willDestroyObject(element);
        ::Engine::Destroy(ObjectOf(*element));
    }
    void OnObjectTaken(T*& element) override
    {
        BaseObjectPool<T*>::OnObjectTaken(element);
        if (objectTaken) objectTaken(element);
    }
    void OnObjectReturned(T*& element) override
    {
        BaseObjectPool<T*>::OnObjectReturned(element);
        if (objectReturned) objectReturned(element);
    }

private:
    static std::string Name()
    {
        if constexpr (std::is_same_v<T, ::Engine::GameObject>) {
            return "TemplateObjectPool";
        } else {
            return "TemplateObjectPool<" + internal::ShortTypeName(typeid(T)) + ">";
        }
    }

    static std::shared_ptr<const ::Engine::Template> Loaded(std::string_view resourcePath)
    {
        auto loaded = ::Engine::Resources::Load<::Engine::Template>(resourcePath);
        if (!loaded) {
            Exceptions::Throw(ArgumentError("Resource Load Exception. The resource under " + std::string(resourcePath) +
                                            " can't be found!"));
        }
        return loaded;
    }

    void CheckComponent()
    {
        if constexpr (!std::is_same_v<T, ::Engine::GameObject>) {
            const ::Engine::GameObject* prototype = templateObject->Prototype();
            if (prototype == nullptr || prototype->GetComponent<T>() == nullptr) {
                const std::string component = internal::ShortTypeName(typeid(T));
                Exceptions::Throw(ArgumentError(
                    Name() + " requires a " + component + " component attached to its template.", "template"));
                return;
            }
        }
        componentChecked = true;
    }

    static T* ElementOf(::Engine::GameObject& copy)
    {
        if constexpr (std::is_same_v<T, ::Engine::GameObject>) {
            return &copy;
        } else {
            return copy.GetComponent<T>();
        }
    }

    static ::Engine::GameObject& ObjectOf(T& element)
    {
        if constexpr (std::is_same_v<T, ::Engine::GameObject>) {
            return element;
        } else {
            return element.gameObject();
        }
    }

    std::shared_ptr<const ::Engine::Template> templateObject;
    ::Engine::Ref<::Engine::Transform> parent;
    bool applyScale;
    bool componentChecked = false;
    Action objectCreated;
    Action willDestroyObject;
    Action objectTaken;
    Action objectReturned;
};

}  // namespace Halvern
