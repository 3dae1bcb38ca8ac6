/*
 * Hands new progress to the base class before raising the request's event.
 */
#include "framework/services/assets/TextureRequest.h"

namespace Halvern::Assets {

void TextureRequest::SetProgress(float value)
{
    AssetRequest::SetProgress(value);
    progressUpdated.Raise(*this);
}

}  // namespace Halvern::Assets
