/*
 * Supplies what drawn canvas elements share: finding their canvas, working out the final colour
 * and default hit tests. Creating or destroying a graphic reports a component change, and the
 * cached canvas chain is checked against the structure key before each use. The object's
 * RectTransform is required on waking, and position queries go through it.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/UiRevision.h"
#include "engine/world/Camera.h"

namespace Engine {

// Raycasters keep the graphics of their canvas: they collect them again after any graphic is made or destroyed.
Graphic::Graphic()
{
    internal::UiRevision::ComponentsChanged();
}

Graphic::~Graphic()
{
    internal::UiRevision::ComponentsChanged();
}

RectTransform& Graphic::rectTransform() const
{
    return RectTransform::Require(gameObject());
}

Canvas* Graphic::canvas() const
{
    const std::uint64_t key = internal::UiRevision::StructureKey();
    if (canvasChainKey != key) {
        // Disabled canvases are kept in the chain as well. The enabled state is read in the loop
        // below on each call, so switching a canvas on or off needs no rebuild.
        canvasChain.clear();
        for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
            for (Canvas* found : at->gameObject().GetComponents<Canvas>())
                canvasChain.push_back(found);
        }
        canvasChainKey = key;
    }
    for (Canvas* found : canvasChain) {
        if (found->isActiveAndEnabled()) return found;
    }
    return nullptr;
}

Color Graphic::drawColor() const
{
    Color drawn = color * tint;
    drawn.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return drawn;
}

bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera) const
{
    (void)screenPoint;
    (void)eventCamera;
    return true;
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint, Camera* eventCamera) const
{
    return rectTransform().ContainsScreenPoint(screenPoint, eventCamera);
}

void Graphic::Awake()
{
    RectTransform::Require(gameObject());
}

}  // namespace Engine
