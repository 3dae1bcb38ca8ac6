#include "monetization/publisher_sdk/IAdsProvider.h"
#include "monetization/publisher_sdk/PartType.h"

namespace Lx {

PartType<IAdsProvider> DefaultMediationProvider()
{
    return {"IronSourceProvider", nullptr};  // the mediation provider adapter is not part of this build yet
}

}  // namespace Lx
