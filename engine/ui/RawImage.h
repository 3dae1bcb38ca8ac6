#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Texture;

/// A graphic that draws part of a texture (a camera's render texture, a video's frame) over its RectTransform.
class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;     ///< What is drawn; null: a plain rectangle of `color`.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};  ///< Part of the texture shown, 0..1 from its bottom left.

    /// Size the RectTransform to the shown part of the texture in pixels (anchors joined); nothing without one.
    void SetNativeSize();
};

}  // namespace Engine
