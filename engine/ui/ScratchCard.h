#pragma once

#include <memory>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"

namespace Engine {

class RawImage;
class Texture2D;

// Scratch cards
// =============
//
// A scratch card is a cover drawn over a UI rectangle that the player rubs away with a finger. `ScratchCard` sits on
// an object with a `RawImage` (the rectangle, which takes the pointer rays): `Init` gives that image a cover texture
// of `maskWidth` x `maskHeight` pixels in `coverColor`, and each press and drag that begins on the image clears the
// pixels under the brush along the pointer's path. The brush is an ellipse whose radii are `brushRadius` (a fraction
// of the cover's width) times the brush scale on each axis; a scale of (0, 0) scratches nothing, which is how a cover
// is locked. `ScratchCardManager` reports the cleared fraction and resets the cover.
//
// The cover is a grid of pixels, so a progress reading counts cleared pixels of that grid: it changes in steps of
// 1 / (maskWidth x maskHeight). Main thread.

/// A cover over the object's `RawImage` that drags of the pointer erase.
class ScratchCard final : public Behaviour, public IPointerDownHandler, public IDragHandler {
public:
    int maskWidth = 64;                           ///< Pixels of the cover across; read by `Init`.
    int maskHeight = 96;                          ///< Pixels of the cover up; read by `Init`.
    Color coverColor{0.75f, 0.75f, 0.78f, 1.0f};  ///< Colour of the unscratched cover; read by `Init` and `Reset`.
    float brushRadius = 0.12f;  ///< Radius of the brush at scale 1, as a fraction of the cover's width.

    /// Make a fresh cover (every pixel covered) on the object's `RawImage`, with brush scale (1, 1). Without a
    /// `RawImage` nothing is scratched and an error is logged once.
    void Init();
    /// Scale the brush on each axis; (0, 0) locks the cover, (1, 1) is the normal brush. Negative values count as 0.
    void SetBrushScale(Vector2 scale);
    /// Return the brush scale.
    [[nodiscard]] Vector2 brushScale() const { return scale; }
    /// Cover every pixel again; the brush scale stays.
    void Reset();
    /// Return the cleared fraction of the cover, 0 to 1; 0 before `Init`.
    [[nodiscard]] float Progress() const;
    /// Return whether the cover pixel at (x, y) (from the bottom left) is still covered; false outside the cover.
    [[nodiscard]] bool IsCovered(int x, int y) const;
    /// Erase along the segment from `from` to `to`, in the cover's pixels (x right, y up from its bottom left).
    void ScratchLine(Vector2 from, Vector2 to);

    /// A press on the image: erase under it and remember the point.
    void OnPointerDown(PointerEventData& eventData) override;
    /// A drag that began on the image: erase from the last point to this one.
    void OnDrag(PointerEventData& eventData) override;

protected:
    /// Take the object's `RawImage` and make the first cover, unless `Init` made one already.
    void Awake() override;

private:
    // The cover pixel under a screen point, or none when the point is off the rectangle's plane.
    [[nodiscard]] std::optional<Vector2> ToCover(Vector2 screenPoint) const;
    void Stamp(Vector2 centre);
    void Fill();

    RawImage* image = nullptr;  // on our own object: lives as long as we do
    std::shared_ptr<Texture2D> cover;
    Vector2 scale{1.0f, 1.0f};
    int cleared = 0;                   // pixels of the cover erased so far
    std::optional<Vector2> lastPoint;  // the pointer's last cover pixel during a drag
    bool warned = false;
};

}  // namespace Engine
