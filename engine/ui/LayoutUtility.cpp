/*
 * Answers what size an object wants on an axis by merging the values of its enabled layout
 * elements into one number. The min, preferred and flexible queries share one selection rule and
 * differ in the value they read, while the ignore test looks at the layout overrides alone.
 * Nothing is cached here, so each call walks the object's element parts again.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/internal/LayoutParts.h"

namespace Engine {

namespace {

// Picks the value of the highest priority, and the largest among equals: 80 at priority 0 loses to
// 50 at priority 1, but 30 and 80 both at priority 0 give 80. `fallback` is returned when no
// enabled element offers a value.
template <class Read>
float LayoutProperty(const RectTransform& rect, Read read, float fallback)
{
    float value = fallback;
    // The lowest int lets the first usable candidate in, even one with a negative priority.
    int bestPriority = std::numeric_limits<int>::min();
    for (const internal::LayoutElementPart& part : internal::LayoutParts::Of(rect).elements) {
        if (!part.enabled()) continue;
        const ILayoutElement* element = part.element;
        const float candidate = read(*element);
        // Tested before the priority, so an element that leaves a size unset does not hide lower
        // ones. Zero is a real value and can win.
        if (candidate < 0.0f) continue;  // no opinion
        const int priority = element->layoutPriority();
        if (priority < bestPriority) continue;
        if (priority > bestPriority) {
            value = candidate;
            bestPriority = priority;
        } else if (candidate > value) {
            value = candidate;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, RectTransform::Axis axis)
{
    if (axis == RectTransform::Axis::Horizontal) {
        return LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f);
    }
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

// Never less than the minimum. The two are resolved separately and may come from different
// elements: a minimum of 120 and a preferred size of 80 give 120.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis)
{
    if (axis == RectTransform::Axis::Horizontal) {
        return std::max(LayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f),
                        LayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
    }
    return std::max(LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f),
                    LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis)
{
    if (axis == RectTransform::Axis::Horizontal) {
        return LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f);
    }
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// One enabled override with the flag set is enough; priorities play no part.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect)
{
    for (const internal::LayoutElementPart& part : internal::LayoutParts::Of(rect).elements) {
        if (part.override != nullptr && part.override->isActiveAndEnabled() && part.override->ignoreLayout) return true;
    }
    return false;
}

}  // namespace Engine
