#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Lx {

/// A weak handle to a part of the SDK seen through its interface (`IAdsProvider`, `IAttributionProvider`, ...):
/// reads as none once the component behind it is destroyed, as `Engine::Ref` does.
template <class T>
class PartRef {
public:
    PartRef() = default;
    /// Watch `part`, which must be (a base of) an engine component; anything else reads as none.
    explicit PartRef(T* part) : component(dynamic_cast<Engine::Component*>(part)), part(component ? part : nullptr) {}

    /// Return the part while its component lives, else null.
    [[nodiscard]] T* Get() const { return component ? part : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Engine::Ref<Engine::Component> component;
    T* part = nullptr;
};

}  // namespace Lx
