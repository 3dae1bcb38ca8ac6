/*
 * Pairs the name "IronSourceProvider" with a factory that adds this mediation component to the
 * given object and returns it as the interface.
 */
#include "engine/GameObject.h"
#include "monetization/publisher_sdk/IAdsProvider.h"
#include "monetization/publisher_sdk/IronSourceProvider.h"
#include "monetization/publisher_sdk/PartType.h"

namespace Lx {

PartType<IAdsProvider> DefaultMediationProvider()
{
    return {"IronSourceProvider",
            [](Engine::GameObject& object) -> IAdsProvider* { return &object.AddComponent<IronSourceProvider>(); }};
}

}  // namespace Lx
