/*
 * Pairs the name "AdImpressionTracker" with a factory that adds the tracker component to the
 * object it is given and returns its interface.
 */
#include "engine/GameObject.h"
#include "monetization/publisher_sdk/AdImpressionTracker.h"
#include "monetization/publisher_sdk/IImpressionTracker.h"
#include "monetization/publisher_sdk/PartType.h"

namespace Lx {

PartType<IImpressionTracker> DefaultImpressionTracker()
{
    return {"AdImpressionTracker", [](Engine::GameObject& object) -> IImpressionTracker* {
                return &object.AddComponent<AdImpressionTracker>();
            }};
}

}  // namespace Lx
