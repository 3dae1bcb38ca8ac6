#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace Lx {

class IAdsProvider;
class IAttributionProvider;
class IImpressionTracker;

/// How the SDK makes one of its exchangeable parts: the name of the child object (the part's class name) and the
/// function that adds the part's component to that object and returns it. A null `create` means this build has no
/// such part: the SDK then goes on without it.
template <class T>
struct PartType {
    std::string name;                                      ///< The child object's name: the part's class name.
    std::function<T*(Engine::GameObject& object)> create;  ///< Adds the component to `object`; null: none.
};

/// Return the mediation provider this build carries ("IronSourceProvider").
[[nodiscard]] PartType<IAdsProvider> DefaultMediationProvider();
/// Return the attribution provider this build carries ("AppsFlyerProvider").
[[nodiscard]] PartType<IAttributionProvider> DefaultAttributionProvider();
/// Return the impression tracker the mediation provider creates ("AdImpressionTracker").
[[nodiscard]] PartType<IImpressionTracker> DefaultImpressionTracker();

}  // namespace Lx
