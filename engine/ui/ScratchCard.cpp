/*
 * Keeps a texture as an erasable cover and counts its cleared pixels. Pointer events are turned
 * from screen points into cover pixels, joined into segments and drawn as overlapping elliptical
 * stamps. Erasing a pixel sets its alpha to zero, and that alpha also tells whether it has been
 * counted, so the texture and `cleared` must change together. `Init` or `Awake` has to make the
 * cover first; until then scratching does nothing.
 */
#include "engine/ui/ScratchCard.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Texture2D.h"

namespace Engine {

void ScratchCard::Awake()
{
    image = gameObject().GetComponent<RawImage>();
    if (!cover) Init();  // a cover made before the object first woke (below a hidden panel) stays as it was set
}

void ScratchCard::Init()
{
    scale = {1.0f, 1.0f};
    lastPoint.reset();
    // `Init` may run before `Awake` has looked up the image.
    if (image == nullptr) image = gameObject().GetComponent<RawImage>();
    if (image == nullptr) {
        if (!warned) Debug::LogError("ScratchCard on '" + gameObject().name + "' has no RawImage to cover.");
        warned = true;
        // Dropping any earlier cover makes scratching do nothing and progress read 0.
        cover.reset();
        cleared = 0;
        return;
    }
    // At least one pixel each way, even for zero or negative mask sizes.
    cover = std::make_shared<Texture2D>(std::max(1, maskWidth), std::max(1, maskHeight));
    cover->filterMode = FilterMode::Point;
    image->texture = cover;
    image->uvRect = {0.0f, 0.0f, 1.0f, 1.0f};
    Fill();
}

void ScratchCard::SetBrushScale(Vector2 value)
{
    scale = {std::max(0.0f, value.x), std::max(0.0f, value.y)};
}

void ScratchCard::Reset()
{
    lastPoint.reset();
    if (cover) Fill();
}

float ScratchCard::Progress() const
{
    if (!cover || cover->width() * cover->height() == 0) return 0.0f;
    // With the default 64 x 96 cover, 1536 cleared pixels of 6144 give 0.25.
    return static_cast<float>(cleared) / static_cast<float>(cover->width() * cover->height());
}

bool ScratchCard::IsCovered(int x, int y) const
{
    if (!cover || x < 0 || y < 0 || x >= cover->width() || y >= cover->height()) return false;
    // Four bytes per pixel, row by row; byte 3 is alpha. A `coverColor` with zero alpha therefore
    // counts as uncovered from the start.
    return cover->rawPixels()[(static_cast<std::size_t>(y) * cover->width() + x) * 4 + 3] != 0;
}

void ScratchCard::Fill()
{
    const std::vector<Color32> pixels(static_cast<std::size_t>(cover->width()) * cover->height(),
                                      Color32::FromColor(coverColor));
    cover->SetPixels32(pixels);
    cover->Apply();
    // The count restarts with the pixels, or progress would include erasures that are gone.
    cleared = 0;
    if (image != nullptr) image->SetDirty();
}

void ScratchCard::ScratchLine(Vector2 from, Vector2 to)
{
    if (!cover) return;
    const float radius = brushRadius * static_cast<float>(cover->width());
    const float rx = radius * scale.x;
    const float ry = radius * scale.y;
    // A locked brush stops here, which also keeps `Stamp` from dividing by a zero radius.
    if (rx <= 0.0f || ry <= 0.0f) return;
    // Stamps half a radius apart leave no gap along the path.
    const float step = std::max(0.5f, 0.5f * std::min(rx, ry));
    const float length = (to - from).magnitude();
    // At width 64 and radius 0.12 the brush is 7.68 pixels and the step 3.84, so a path of 20 is
    // cut into 6 parts and stamped 7 times. A press has length 0 and gets one stamp at `to`.
    const int stamps = static_cast<int>(std::ceil(length / step));
    const int before = cleared;
    for (int i = 0; i <= stamps; ++i) {
        const float t = stamps == 0 ? 1.0f : static_cast<float>(i) / static_cast<float>(stamps);
        Stamp(from + (to - from) * t);
    }
    // The texture is applied once per segment, and only if a pixel was cleared.
    if (cleared != before) {
        cover->Apply();
        if (image != nullptr) image->SetDirty();
    }
}

void ScratchCard::Stamp(Vector2 centre)
{
    const float radius = brushRadius * static_cast<float>(cover->width());
    const float rx = radius * scale.x;
    const float ry = radius * scale.y;
    // Pixel (x, y) covers [x, x + 1) x [y, y + 1); its centre decides.
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - rx)));
    const int x1 = std::min(cover->width() - 1, static_cast<int>(std::ceil(centre.x + rx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - ry)));
    const int y1 = std::min(cover->height() - 1, static_cast<int>(std::ceil(centre.y + ry)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - centre.x) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - centre.y) / ry;
            // Pixels already cleared are skipped, so overlapping stamps count each one once.
            if (dx * dx + dy * dy > 1.0f || !IsCovered(x, y)) continue;
            cover->SetPixel(x, y, Color{0.0f, 0.0f, 0.0f, 0.0f});
            ++cleared;
        }
    }
}

std::optional<Vector2> ScratchCard::ToCover(Vector2 screenPoint) const
{
    if (!cover || image == nullptr) return std::nullopt;
    const Canvas* canvas = image->canvas();
    // Without a canvas the camera is null, and the point is treated as on an overlay.
    const Camera* camera = canvas != nullptr ? canvas->eventCamera() : nullptr;
    const RectTransform& rect = image->rectTransform();
    const std::optional<Vector2> local = rect.ScreenPointToLocalPoint(screenPoint, camera);
    if (!local) return std::nullopt;
    const Rect area = rect.rect();
    if (area.width <= 0.0f || area.height <= 0.0f) return std::nullopt;
    // `area.x` is the left edge relative to the pivot. In a rectangle 200 wide with pivot 0.5,
    // local x 0 becomes 100 / 200 * 64 = 32. Points beyond the edges give values outside the
    // cover, which `Stamp` clips.
    return Vector2{(local->x - area.x) / area.width * static_cast<float>(cover->width()),
                   (local->y - area.y) / area.height * static_cast<float>(cover->height())};
}

void ScratchCard::OnPointerDown(PointerEventData& eventData)
{
    // A press that misses the plane clears the old point, so a new stroke does not join the
    // previous one.
    lastPoint = ToCover(eventData.position);
    if (lastPoint) ScratchLine(*lastPoint, *lastPoint);
}

void ScratchCard::OnDrag(PointerEventData& eventData)
{
    const std::optional<Vector2> point = ToCover(eventData.position);
    if (!point) return;
    // With no earlier point the segment shrinks to a single stamp.
    ScratchLine(lastPoint.value_or(*point), *point);
    lastPoint = point;
}

}  // namespace Engine
