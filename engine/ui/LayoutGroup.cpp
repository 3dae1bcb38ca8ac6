/*
 * Gathers the children a layout group arranges and supplies the alignment and placement arithmetic
 * for setting them out. The horizontal calculation refills the shared `children` list, which stays
 * as it is until the next one, so it has to run before anything that reads the list. Sizes stored
 * through `SetLayoutInputForAxis` are what the group then reports to its own parent.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/internal/UiSystem.h"

namespace Engine {

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    children.clear();
    const RectTransform& own = rectTransform();
    for (int i = 0; i < own.childCount(); ++i) {
        RectTransform* child = own.GetChild(i)->AsRectTransform();
        // A child whose transform is not a RectTransform yields null here and is left out.
        if (child == nullptr || !child->gameObject().activeInHierarchy()) continue;
        if (LayoutUtility::IgnoresLayout(*child)) continue;
        children.push_back(child);
    }
}

void LayoutGroup::OnEnable()
{
    internal::EnsureUiSystem();
}

// Reads the anchor as a cell of a 3x3 grid, column by remainder and row by integer division: value
// 5 gives 2 * 0.5 = 1 on x and 1 * 0.5 = 0.5 on y.
float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    const int anchor = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float requiredSpace =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float availableSpace = rectTransform().rect().size()[axis];
    // Negative when the block does not fit; a centred block then overflows both ways. With 200
    // available, padding 10 + 10 and a block of 100, the surplus is 80 and a centred start is 10 +
    // 40 = 50.
    const float surplusSpace = availableSpace - requiredSpace;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplusSpace * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis)
{
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float position, float size,
                                             float scaleFactor)
{
    // With both anchors on one point, sizeDelta is the size itself, whatever the parent's size.
    child.SetAnchorMin(Vector2::up);
    child.SetAnchorMax(Vector2::up);
    Vector2 sizeDelta = child.sizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 anchored = child.anchoredPosition();
    // x grows right from the left edge; y grows down from the top edge.
    anchored[axis] = axis == 0 ? position + size * child.pivot()[axis] * scaleFactor
                               : -position - size * (1.0f - child.pivot()[axis]) * scaleFactor;
    // The pivot is what gets positioned, so its distance from the start edge is added: on y,
    // position 10, size 40, pivot 0.5 and scale 1 give -10 - 20 = -30.
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float position, float scaleFactor)
{
    SetChildAlongAxisWithScale(child, axis, position, child.sizeDelta()[axis], scaleFactor);
}

}  // namespace Engine
