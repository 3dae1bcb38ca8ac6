#include "engine/GameObject.h"
#include "monetization/publisher_sdk/IImpressionTracker.h"
#include "monetization/publisher_sdk/PartType.h"
#include "monetization/publisher_sdk/RecordingImpressionTracker.h"

namespace Lx {

PartType<IImpressionTracker> DefaultImpressionTracker()
{
    return {"AdImpressionTracker", [](Engine::GameObject& object) -> IImpressionTracker* {
                return &object.AddComponent<RecordingImpressionTracker>();
            }};
}

}  // namespace Lx
