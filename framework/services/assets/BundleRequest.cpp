/*
 * Runs the base class's progress update first, then notifies the bundle request's listeners.
 */
#include "framework/services/assets/BundleRequest.h"

namespace Halvern::Assets {

void BundleRequest::SetProgress(float value)
{
    AssetRequest::SetProgress(value);
    progressUpdated.Raise(*this);
}

}  // namespace Halvern::Assets
