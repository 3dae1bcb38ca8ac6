#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

/// Base of the layout groups: places the object's active children (in sibling order, skipping those whose layout
/// element ignores layout) inside its rectangle less `padding`, and reports the size they need as a layout
/// element of its own. Layouts are rebuilt once per frame before drawing (see `LayoutRebuilder`).
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;                                 ///< Space kept inside the edges.
    TextAnchor childAlignment = TextAnchor::UpperLeft;  ///< Where children sit when they need less room.

    void CalculateLayoutInputHorizontal() override;
    [[nodiscard]] float minWidth() const override { return totalMin[0]; }
    [[nodiscard]] float preferredWidth() const override { return totalPreferred[0]; }
    [[nodiscard]] float flexibleWidth() const override { return totalFlexible[0]; }
    [[nodiscard]] float minHeight() const override { return totalMin[1]; }
    [[nodiscard]] float preferredHeight() const override { return totalPreferred[1]; }
    [[nodiscard]] float flexibleHeight() const override { return totalFlexible[1]; }

    /// Return the children laid out by the last pass, in order.
    [[nodiscard]] const std::vector<RectTransform*>& rectChildren() const { return children; }

protected:
    LayoutGroup() = default;
    void OnEnable() override;

    [[nodiscard]] RectTransform& rectTransform() const { return RectTransform::Require(gameObject()); }
    // Fraction of the surplus room before the children along `axis` (0 x, 1 y): 0, 0.5 or 1.
    [[nodiscard]] float GetAlignmentOnAxis(int axis) const;
    // Offset from the start edge of a block `requiredSpaceWithoutPadding` long, aligned by `childAlignment`.
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Anchor `child` to the top left and place it `position` from the start edge, `size` long (scaled).
    static void SetChildAlongAxisWithScale(RectTransform& child, int axis, float position, float size,
                                           float scaleFactor);
    // As above, keeping the child's own size.
    static void SetChildAlongAxisWithScale(RectTransform& child, int axis, float position, float scaleFactor);

    std::vector<RectTransform*> children;  // valid during one pass only

private:
    float totalMin[2] = {0.0f, 0.0f};
    float totalPreferred[2] = {0.0f, 0.0f};
    float totalFlexible[2] = {0.0f, 0.0f};
};

}  // namespace Engine
