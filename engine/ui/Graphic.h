#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Camera;
class Canvas;
class RectTransform;

/// Base of everything a canvas draws (`Image`, `RawImage`, `Text`): a coloured rectangle given by its
/// RectTransform, drawn in hierarchy order under its canvas (later siblings on top).
///
/// The renderer draws `color * tint`, its alpha multiplied by the canvas groups above (`drawColor`). `tint` is
/// what selectables' colour transitions set, so a button's own colour survives its pressed state. `revision`
/// grows with `SetDirty`, which the widgets call when they change what is drawn; code that changes a field by hand
/// and wants a cached drawing refreshed calls it too. Adding a graphic gives its object a RectTransform.
class Graphic : public Behaviour {
public:
    ~Graphic() override;

    Color color{1.0f, 1.0f, 1.0f, 1.0f};  ///< Base colour (images multiply their texture with it).
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};   ///< Transition colour multiplied with `color` when drawn.
    bool raycastTarget = true;            ///< Whether pointer rays can hit it.

    /// Return the object's RectTransform.
    [[nodiscard]] RectTransform& rectTransform() const;
    /// Return the nearest enabled canvas on this object or its ancestors, or null.
    [[nodiscard]] Canvas* canvas() const;
    /// Return `color * tint` with alpha multiplied by the effective canvas-group alpha: what is drawn.
    [[nodiscard]] Color drawColor() const;
    /// Return whether a ray at `screenPoint` (already inside the rectangle) hits this graphic; the default hits
    /// everywhere. `eventCamera` is the canvas's camera, null for an overlay.
    [[nodiscard]] virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera) const;
    /// Return whether `screenPoint` lies in the rectangle as seen through `eventCamera` (null: overlay).
    [[nodiscard]] bool ContainsScreenPoint(Vector2 screenPoint, Camera* eventCamera) const;

    /// Mark what is drawn as changed; `revision` grows.
    void SetDirty() { ++revisionValue; }
    /// Return a number that grows whenever what is drawn changes through `SetDirty`.
    [[nodiscard]] std::uint64_t revision() const { return revisionValue; }

protected:
    Graphic();
    void Awake() override;
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    std::uint64_t revisionValue = 1;
    // Every canvas on this object and its ancestors, nearest first, as of `canvasChainKey`: the nearest enabled
    // one is the graphic's canvas.
    mutable std::vector<Canvas*> canvasChain;
    mutable std::uint64_t canvasChainKey = 0;
};

}  // namespace Engine
