/*
 * Sizes the element so that one texel of the shown part takes one local unit.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/world/Texture.h"

namespace Engine {

void RawImage::SetNativeSize()
{
    if (!texture) return;
    RectTransform& area = rectTransform();
    const float width = std::round(static_cast<float>(texture->width()) * uvRect.width);
    const float height = std::round(static_cast<float>(texture->height()) * uvRect.height);
    // Once the anchors meet, the size delta alone is the whole size.
    area.SetAnchorMax(area.anchorMin());
    area.SetSizeDelta({width, height});
    SetDirty();
}

}  // namespace Engine
