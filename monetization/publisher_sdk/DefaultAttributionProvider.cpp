#include "monetization/publisher_sdk/IAttributionProvider.h"
#include "monetization/publisher_sdk/PartType.h"

namespace Lx {

PartType<IAttributionProvider> DefaultAttributionProvider()
{
    return {"AppsFlyerProvider", nullptr};  // the attribution provider is not part of this build yet
}

}  // namespace Lx
