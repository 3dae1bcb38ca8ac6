#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

/// Overrides the sizes a layout group gives its object, or takes it out of the layout. Values below 0 (the
/// defaults) leave a size to the object's other elements (an image's sprite, a text's measure).
class LayoutElement final : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout = false;  ///< True: layout groups skip this object; it keeps its own rectangle.

    void SetMinWidth(float value) { minWidthValue = value; }
    void SetMinHeight(float value) { minHeightValue = value; }
    void SetPreferredWidth(float value) { preferredWidthValue = value; }
    void SetPreferredHeight(float value) { preferredHeightValue = value; }
    /// Set the share of the surplus width, relative to the siblings'.
    void SetFlexibleWidth(float value) { flexibleWidthValue = value; }
    /// Set the share of the surplus height, relative to the siblings'.
    void SetFlexibleHeight(float value) { flexibleHeightValue = value; }
    void SetLayoutPriority(int value) { layoutPriorityValue = value; }

    [[nodiscard]] float minWidth() const override { return minWidthValue; }
    [[nodiscard]] float preferredWidth() const override { return preferredWidthValue; }
    [[nodiscard]] float flexibleWidth() const override { return flexibleWidthValue; }
    [[nodiscard]] float minHeight() const override { return minHeightValue; }
    [[nodiscard]] float preferredHeight() const override { return preferredHeightValue; }
    [[nodiscard]] float flexibleHeight() const override { return flexibleHeightValue; }
    /// Return 1 by default: above the 0 of images, texts and groups, so these values win.
    [[nodiscard]] int layoutPriority() const override { return layoutPriorityValue; }

private:
    float minWidthValue = -1.0f;
    float minHeightValue = -1.0f;
    float preferredWidthValue = -1.0f;
    float preferredHeightValue = -1.0f;
    float flexibleWidthValue = -1.0f;
    float flexibleHeightValue = -1.0f;
    int layoutPriorityValue = 1;
};

}  // namespace Engine
