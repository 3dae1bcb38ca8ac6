/*
 * Pairs the name "AppsFlyerProvider" with a factory that adds that component to the given object
 * and returns it as the interface.
 */
#include "engine/GameObject.h"
#include "monetization/publisher_sdk/AppsFlyerProvider.h"
#include "monetization/publisher_sdk/PartType.h"

namespace Lx {

PartType<IAttributionProvider> DefaultAttributionProvider()
{
    return {"AppsFlyerProvider", [](Engine::GameObject& object) -> IAttributionProvider* {
                return &object.AddComponent<AppsFlyerProvider>();
            }};
}

}  // namespace Lx
