#include "monetization/publisher_sdk/IImpressionTracker.h"
#include "monetization/publisher_sdk/PartType.h"

namespace Lx {

PartType<IImpressionTracker> DefaultImpressionTracker()
{
    return {"AdImpressionTracker", nullptr};  // the impression tracker is not part of this build yet
}

}  // namespace Lx
