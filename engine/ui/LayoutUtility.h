#pragma once

#include "engine/ui/RectTransform.h"

namespace Engine {

/// Reads the sizes an object's layout elements give it, as layout groups and fitters do.
class LayoutUtility {
public:
    /// Return the minimum size along `axis` (0 when no element says).
    [[nodiscard]] static float GetMinSize(const RectTransform& rect, RectTransform::Axis axis);
    /// Return the preferred size along `axis`, at least the minimum (0 when no element says).
    [[nodiscard]] static float GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis);
    /// Return the flexible size along `axis` (0 when no element says).
    [[nodiscard]] static float GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis);
    /// Return whether an enabled layout element on the object asks to be left out of layouts.
    [[nodiscard]] static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace Engine
