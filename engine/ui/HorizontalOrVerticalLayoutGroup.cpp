/*
 * Measures and places children in a row or column with one pair of routines that take the axis as
 * a parameter. `CalcAlongAxis` stores the group's minimum, preferred and flexible totals;
 * `SetChildrenAlongAxis` reads them back to share out the actual size, so measuring an axis has to
 * precede placing along it. Both take child sizes from `GetChildSizes`, which keeps the two in
 * agreement. Along the line sizes add up, while across it each child is handled by itself.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

namespace {

RectTransform::Axis AxisOf(int axis)
{
    return axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
}

}  // namespace

// A child whose size is not controlled reports its current size as both minimum and preferred, so
// it is never squeezed. Forced expansion raises the flexible weight to at least 1 even then: its
// slot grows, and the child is aligned inside it.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const
{
    if (!controlSize) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, AxisOf(axis));
        preferred = LayoutUtility::GetPreferredSize(child, AxisOf(axis));
        flexible = LayoutUtility::GetFlexibleSize(child, AxisOf(axis));
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when `axis` runs across the line: axis 1 of a row or axis 0 of a column.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const RectTransform* child : children) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const float scale = child->localScale()[axis];
            min *= scale;
            preferred *= scale;
            // The weight is scaled as well because placing multiplies the finished size, flexible
            // share included, by the scale. The scaled shares then add up to exactly the surplus.
            flexible *= scale;
        }
        if (alongOtherAxis) {
            // Across the line the largest child decides. With padding 20 and minimums of 50 and 30
            // the total is 70, whereas along the line with spacing 10 it is 20 + 50 + 30 + 10 =
            // 110.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after every child, so the one after the last is removed; an empty group
    // has none to remove.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred from falling below minimum, so the range that placing interpolates over is
    // not negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const float size = rectTransform().rect().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const int count = static_cast<int>(children.size());
    // Reversal only changes the visiting order: with 3 children, step 0 takes index 2. The
    // `children` list itself stays as it is.
    auto childAt = [&](int step) -> RectTransform& {
        return *children[static_cast<std::size_t>(reverseArrangement ? count - 1 - step : step)];
    };

    if (alongOtherAxis) {
        const float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (int step = 0; step < count; ++step) {
            RectTransform& child = childAt(step);
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? child.localScale()[axis] : 1.0f;
            // A flexible child may fill the inner size, others stop at their preferred size. With
            // inner size 180, group size 200, minimum 50 and preferred 120, the result is 120
            // without flexibility and 180 with it. The inner `max` keeps the upper bound from
            // dropping below the lower, which `std::clamp` requires.
            const float requiredSpace = std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float startOffset = GetStartOffset(axis, requiredSpace * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, startOffset, requiredSpace, scale);
            } else {
                // The child keeps its own size and is shifted inside its slot: a slot of 180, a
                // child of 100 and alignment 0.5 give an offset of 40.
                const float offsetInCell = (requiredSpace - child.sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxisWithScale(child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }

    float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.0f;
    const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    const float surplusSpace = size - totalPreferred;
    if (surplusSpace > 0.0f) {
        // With no flexible child the surplus stays outside the children, and the block as a whole
        // is moved by the alignment. The padding is taken off since the offset is asked for the
        // content alone.
        if (totalFlexible == 0.0f) {
            position = GetStartOffset(
                axis, totalPreferred - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        } else if (totalFlexible > 0.0f) {
            // Surplus per unit of weight: 60 units over a total weight of 3 give 20, so a child of
            // weight 2 grows by 40.
            itemFlexibleMultiplier = surplusSpace / totalFlexible;
        }
    }
    float minMaxLerp = 0.0f;
    // Tells how far the group is between its minimum and preferred totals: size 150 between 100
    // and 200 gives 0.5, and a child of 40 to 80 then gets 60. Equal totals would divide by zero,
    // so the factor stays 0 and children start from their minimum.
    if (totalMin != totalPreferred) minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (int step = 0; step < count; ++step) {
        RectTransform& child = childAt(step);
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? child.localScale()[axis] : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, position, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child.sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxisWithScale(child, axis, position + offsetInCell, scale);
        }
        // Advances by the scaled size, as the totals were measured, so the next child starts where
        // this one visibly ends plus the gap.
        position += childSize * scale + spacing;
    }
}

}  // namespace Engine
