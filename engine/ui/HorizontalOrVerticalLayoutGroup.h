#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

/// Base of the horizontal and vertical layout groups: children in a row (or column) `spacing` apart, sized from
/// their min, preferred and flexible sizes when the group controls their size.
///
/// Along the row the group shares its room as the original does: below the total preferred size children shrink
/// from preferred towards min in proportion, above it the surplus goes to flexible children by their flexible
/// size, and with no flexible child the row is aligned by `childAlignment`. Across the row each child is as wide
/// as the room allows, between its min and (when it is not flexible) its preferred size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;                ///< Room between neighbours, in canvas units.
    bool childForceExpandWidth = true;   ///< Children take a flexible width of at least 1.
    bool childForceExpandHeight = true;  ///< Children take a flexible height of at least 1.
    bool childControlWidth = true;       ///< The group sets the children's widths (else it only places them).
    bool childControlHeight = true;      ///< The group sets the children's heights (else it only places them).
    bool childScaleWidth = false;        ///< Children's x scale counts in their size.
    bool childScaleHeight = false;       ///< Children's y scale counts in their size.
    bool reverseArrangement = false;     ///< Place the last child first.

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    // Gather the sizes along `axis` into the group's own layout input.
    void CalcAlongAxis(int axis, bool isVertical);
    // Size and place the children along `axis`.
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace Engine
