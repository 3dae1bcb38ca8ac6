/*
 * Walks the UI canvases and turns their graphics, text and masks into triangle draws for a
 * painter. Gather must run first: it fills the sorted canvas list that DrawForCamera and
 * DrawOverlay then go through, each choosing the canvases that belong to it and handing down a
 * projection from world points to pixels. DrawNode recurses through a canvas's objects, drawing an
 * object before its children and wrapping the children in clips and masks. Geometry is first built
 * in a 0..1 square spanning the graphic's rectangle, then placed in the world by PlaceShape. The
 * buffers shape, shapeIndices, pieces and painted are shared by all these steps, so what one build
 * leaves there must be used before the next build starts.
 */
#include "engine/render/internal/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/internal/CameraView.h"
#include "engine/render/internal/GlTextureCache.h"
#include "engine/render/internal/TextRasterizer.h"
#include "engine/render/internal/TextTextureCache.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/LayerMask.h"
#include "engine/world/Sprite.h"

namespace Engine::internal {

namespace {

constexpr float kRadialStepDegrees = 10.0f;  // a radial fill's edge is straight between such steps and corners
constexpr int kMaxTiles = 4096;              // a tiled image with more tiles than this is stretched instead

// A canvas draws on its own when it is a root or sorts on its own; others draw inside their parent's pass.
bool DrawsOnItsOwn(const Canvas& canvas)
{
    return canvas.isRootCanvas() || canvas.overrideSorting;
}

// The camera is read from the root canvas, so a nested canvas follows its root and not its own
// worldCamera. Null means overlay mode, no root, or a root with no camera set; DrawOverlay relies
// on null to pick up camera canvases that have no camera.
Camera* BoundCamera(const Canvas& canvas)
{
    if (canvas.effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    const Canvas* root = canvas.rootCanvas();
    return root != nullptr ? root->worldCamera.Get() : nullptr;
}

// Each axis has its own factor, and factors are not clamped. It maps a point of the 0..1 square
// into the fitted area and, with the same factors, into the sprite's texture range, which keeps
// the two in step.
Vector2 Lerp2(Vector2 from, Vector2 to, Vector2 t)
{
    return Vector2(from.x + (to.x - from.x) * t.x, from.y + (to.y - from.y) * t.y);
}

// The part of the texture a sprite shows, 0..1 from the texture's bottom left.
void SpriteUv(const Sprite* sprite, Vector2& uvMin, Vector2& uvMax)
{
    // The whole texture is the answer for a missing sprite or texture and for a texture of no
    // size, which would otherwise be divided by. A sprite at x 64 to 128 in a texture 256 wide
    // gives u 0.25 to 0.5.
    uvMin = Vector2(0, 0);
    uvMax = Vector2(1, 1);
    if (sprite == nullptr || sprite->texture == nullptr) return;
    const float w = static_cast<float>(sprite->texture->width()), h = static_cast<float>(sprite->texture->height());
    if (w <= 0 || h <= 0) return;
    uvMin = Vector2(sprite->rect.xMin() / w, sprite->rect.yMin() / h);
    uvMax = Vector2(sprite->rect.xMax() / w, sprite->rect.yMax() / h);
}

// The part of the rectangle a sprite of `aspect` (width over height) takes when it keeps its aspect, centred.
void FitAspect(float aspect, float width, float height, Vector2& areaMin, Vector2& areaMax)
{
    areaMin = Vector2(0, 0);
    areaMax = Vector2(1, 1);
    // The negated tests also turn away NaN, which a plain "<= 0" would let through; the full
    // rectangle is then used.
    if (!(aspect > 0) || !(width > 0) || !(height > 0)) return;
    const float own = width / height;
    // The rectangle is too wide, so the sides are left free. A square sprite in 200 by 100 has own
    // 2 and share 0.5, and takes x from 0.25 to 0.75 over the full height.
    if (own > aspect) {
        const float share = aspect / own;
        areaMin.x = (1 - share) / 2;
        areaMax.x = 1 - areaMin.x;
    } else {
        const float share = own / aspect;
        areaMin.y = (1 - share) / 2;
        areaMax.y = 1 - areaMin.y;
    }
}

// The point where a ray from `centre` at `degrees` leaves the unit square.
Vector2 EdgePoint(Vector2 centre, float degrees)
{
    const float radians = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(radians), dy = std::sin(radians);
    // t ends as the distance to the nearest side the ray is heading for. From the middle at 45
    // degrees both right and top give 0.707, which lands on the corner (1, 1).
    float t = 1e9f;
    // Directions under the threshold count as parallel to that side. This matters when the centre
    // lies on an edge: from (0.5, 0) at 180 degrees, rounding can leave dy a hair below zero, and
    // the bottom side would then give t = 0 and pull the point back to the centre.
    if (dx > 1e-6f) t = std::min(t, (1 - centre.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -centre.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - centre.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -centre.y / dy);
    if (t > 1e8f) t = 0;
    return Vector2(std::clamp(centre.x + dx * t, 0.0f, 1.0f), std::clamp(centre.y + dy * t, 0.0f, 1.0f));
}

// Centre, start angle and sweep (degrees, counter-clockwise positive) of a radial fill.
struct Radial {
    Vector2 centre;
    float start = 0;
    float sweep = 0;
};

// Turns a fill method, origin and direction into the full sweep; BuildImage scales the sweep by
// the fill amount. Horizontal and vertical fills must be handled before the call, as any method
// other than the two tested here is taken as a quarter turn about a corner.
Radial RadialOf(FillMethod method, int origin, bool clockwise)
{
    origin = std::clamp(origin, 0, 3);
    const float direction = clockwise ? -1.0f : 1.0f;
    if (method == FillMethod::Radial360) {
        constexpr float kStarts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        return Radial{Vector2(0.5f, 0.5f), kStarts[origin], 360 * direction};
    }
    if (method == FillMethod::Radial180) {
        // About the middle of the bottom, left, top or right edge, from one end of that edge to the other.
        constexpr Vector2 kCentres[4] = {Vector2(0.5f, 0), Vector2(0, 0.5f), Vector2(0.5f, 1), Vector2(1, 0.5f)};
        constexpr float kClockwiseStarts[4] = {180, 90, 0, -90};
        // Both directions cover the same half turn from opposite ends. About the bottom middle,
        // clockwise goes from 180 down to 0 and counter-clockwise from 0 up to 180.
        const float start = clockwise ? kClockwiseStarts[origin] : kClockwiseStarts[origin] - 180;
        return Radial{kCentres[origin], start, 180 * direction};
    }
    // Radial90 about a corner: bottom left, top left, top right, bottom right.
    constexpr Vector2 kCorners[4] = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    constexpr float kClockwiseStarts[4] = {90, 0, -90, 180};
    // The same idea with a quarter turn: about the bottom left corner, clockwise goes from 90 to 0
    // and counter-clockwise from 0 to 90.
    const float start = clockwise ? kClockwiseStarts[origin] : kClockwiseStarts[origin] - 90;
    return Radial{kCorners[origin], start, 90 * direction};
}

LineAlign AlignOf(TextAnchor anchor)
{
    switch (anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return LineAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return LineAlign::Right;
        default:
            return LineAlign::Left;
    }
}

// 0 top, 1 middle, 2 bottom.
int RowOf(TextAnchor anchor)
{
    // Needs the anchors to be numbered from 0 row by row, three to a row: number 4 gives 4 / 3 =
    // 1, the middle row.
    return static_cast<int>(anchor) / 3;
}

void AppendNumber(std::string& key, float value)
{
    // Values are kept to a hundredth, so 1.5 becomes 150 and sizes closer together than that can
    // share one cached block. The separator after each number keeps 1 then 23 from reading like 12
    // then 3.
    key += std::to_string(std::lround(value * 100.0f));
    key += '\x1f';
}

}  // namespace

void UiPass::Gather()
{
    // The list holds plain pointers and is not updated between calls, so gather again after
    // canvases are created, destroyed or reordered and before drawing.
    canvases.clear();
    for (Canvas* canvas : Canvas::allCanvases()) {
        if (DrawsOnItsOwn(*canvas)) canvases.push_back(canvas);
    }
    // Lower orders are drawn first and end up underneath. The sort is stable so that canvases of
    // equal order keep their place in allCanvases() instead of swapping from one gather to the
    // next.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });
}

void UiPass::DrawForCamera(UiContext& context, const Camera& camera, const CameraView& view)
{
    // The projection serves only to find pixel boxes, text scale and edge alignment; the vertices
    // themselves stay in world space and go through context.matrix. It refers to view, so it must
    // not outlive this call.
    const Projection project = [&view](const Vector3& point) { return view.WorldToPixel(point); };
    context.matrix = context.painter.AddMatrix(view.clipFromWorld());
    context.depth = DepthMode::TestOnly;
    const LayerMask mask(camera.cullingMask);
    for (const Canvas* canvas : canvases) {
        const RenderMode mode = canvas->effectiveRenderMode();
        // A canvas bound to this camera is drawn whatever its layer. The culling mask applies to
        // world space canvases alone, and by the layer of the canvas's own object, not those of
        // its children.
        const bool mine = mode == RenderMode::ScreenSpaceCamera && BoundCamera(*canvas) == &camera;
        const bool inWorld = mode == RenderMode::WorldSpace && mask.Contains(canvas->gameObject().layer);
        if (mine || inWorld) DrawCanvas(context, *canvas, project);
    }
}

void UiPass::DrawOverlay(UiContext& context)
{
    // An overlay canvas's world space is screen pixels from the bottom left; its depth plays no part.
    const Projection project = [](const Vector3& point) { return std::optional<Vector2>(Vector2(point.x, point.y)); };
    context.matrix = context.painter.pixelMatrix();
    context.depth = DepthMode::Off;
    for (const Canvas* canvas : canvases) {
        const RenderMode mode = canvas->effectiveRenderMode();
        // A camera canvas without a camera is drawn here as an overlay. DrawForCamera cannot match
        // it, because a null camera never equals the one being drawn, so it appears in one of the
        // two passes and not both.
        const bool overlay = mode == RenderMode::ScreenSpaceOverlay ||
                             (mode == RenderMode::ScreenSpaceCamera && BoundCamera(*canvas) == nullptr);
        if (overlay) DrawCanvas(context, *canvas, project);
    }
}

void UiPass::DrawCanvas(UiContext& context, const Canvas& canvas, const Projection& project)
{
    DrawNode(context, canvas.transform(), canvas, project);
}

// Draws an object's own graphics, then its children in order, so children lie over their parent
// and later siblings over earlier ones. An inactive object hides its whole subtree.
void UiPass::DrawNode(UiContext& context, const Transform& node, const Canvas& canvas, const Projection& project)
{
    const GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    // The comparison with canvas lets the walk enter the canvas it started from. Another canvas
    // that sorts on its own is left out with everything below it, and when its turn comes it
    // starts without the clips and masks of the objects above it.
    if (const Canvas* nested = object.GetComponent<Canvas>();
        nested != nullptr && nested != &canvas && nested->isActiveAndEnabled() && DrawsOnItsOwn(*nested))
        return;  // drawn in its own turn

    const Mask* mask = object.GetComponent<Mask>();
    // A disabled mask counts as none: the graphic shows whatever showMaskGraphic says, and the
    // children are not cut.
    if (mask != nullptr && !mask->isActiveAndEnabled()) mask = nullptr;
    for (const auto& component : object.Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
        // This hides the graphic only; its shape still masks the children further down.
        if (mask != nullptr && !mask->showMaskGraphic) continue;
        DrawGraphic(context, *graphic, project);
    }

    // Masks clip their children to the box around their rectangle, and a `Mask` to its graphic's shape within it.
    std::optional<Rect> clip;
    const Graphic* maskGraphic = nullptr;
    Frame maskFrame;
    // Clips and masks affect children alone, so an object without any skips the corner work.
    if (node.childCount() > 0) {
        const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
        const auto* rect = dynamic_cast<const RectTransform*>(&node);
        if (rect != nullptr && ((rectMask != nullptr && rectMask->isActiveAndEnabled()) ||
                                (mask != nullptr && object.GetComponent<Graphic>() != nullptr))) {
            Vector3 corners[4];
            rect->GetWorldCorners(corners);
            // A frame is the bottom left corner, the world vectors along the bottom and left
            // edges, and the size in local units. Any point of the rectangle is then origin +
            // right * x + up * y with x and y from 0 to 1, even when it is rotated or scaled.
            const Frame frame{corners[0], corners[3] - corners[0], corners[1] - corners[0], rect->rect().width,
                              rect->rect().height};
            Vector2 low(0, 0), high(1, 1);
            if (rectMask != nullptr && rectMask->isActiveAndEnabled() && frame.width > 0 && frame.height > 0) {
                // Padding is left, bottom, right, top in local units and becomes a share of the
                // rectangle. A left padding of 20 on a width of 200 moves the left side to 0.1; a
                // negative one moves it outwards.
                const Vector4& padding = rectMask->padding;
                low = Vector2(padding.x / frame.width, padding.y / frame.height);
                high = Vector2(1 - padding.z / frame.width, 1 - padding.w / frame.height);
            }
            clip = PixelBox(frame, project, low, high);
            if (!clip) clip = Rect();  // behind the camera: nothing below shows
            if (mask != nullptr) {
                maskGraphic = object.GetComponent<Graphic>();
                maskFrame = frame;
            }
        }
    }
    if (clip) context.painter.PushClip(*clip);
    // With nothing left visible the whole subtree is skipped, but the clip pushed above is still
    // popped below, which keeps the painter's stack balanced.
    if (!clip || !context.painter.ClipEmpty()) {
        // PushMask can decline, and then nothing was pushed and nothing may be popped; the
        // children are still drawn, under the box clip alone.
        const bool masked = maskGraphic != nullptr && PushMask(context, *maskGraphic, maskFrame, project);
        for (int i = 0; i < node.childCount(); ++i)
            DrawNode(context, *node.GetChild(i), canvas, project);
        if (masked) PopMask(context);
    }
    if (clip) context.painter.PopClip();
}

// Builds the graphic's shape and hands it to the painter as a mask. True means that a mask was
// pushed and the caller owes one PopMask after the children.
bool UiPass::PushMask(UiContext& context, const Graphic& graphic, const Frame& frame, const Projection& project)
{
    if (!(frame.width > 0) || !(frame.height > 0)) return false;  // the box clip alone hides everything already
    const GlTexture* texture = nullptr;
    if (!BuildShape(context, graphic, frame, texture)) {
        // A graphic without a shape of its own (text, a texture without pixels) masks by its rectangle.
        shape.clear();
        shapeIndices.clear();
        pieces.clear();
        texture = nullptr;
        AddQuad(Vector2(0, 0), Vector2(1, 1), Vector2(0, 0), Vector2(1, 1));
    }
    // A corner that cannot be projected means no mask. White is used because only the shape
    // matters here, not the graphic's own tint.
    if (!PlaceShape(frame, project, Vector3(), Color::white)) return false;
    const bool offTheGrid = OffTheGrid(frame, project);
    if (offTheGrid) context.painter.SmoothEdges();
    // There is one slot for each nesting depth, added the first time that depth is reached. Masks
    // that follow one another at the same depth refill the same slot and reuse its vectors.
    if (masks.size() <= maskDepth) masks.emplace_back();
    GlMaskShape& kept = masks[maskDepth++];
    kept.material =
        GlMaterial{texture != nullptr ? texture->id() : 0u, false, true, false, context.depth, context.matrix};
    // These are copies because drawing the children overwrites the shared buffers, while PopMask
    // needs the same shape again afterwards.
    kept.vertices.assign(painted.begin(), painted.end());
    kept.indices.assign(shapeIndices.begin(), shapeIndices.end());
    // On the pixel grid the box is the mask's rectangle; a shape whose pieces tile it hides only by their
    // transparent texels.
    float covered = 0.0f;
    // Adds up the triangle areas in the 0..1 square, half a cross product each. A full quad gives
    // 0.5 + 0.5 = 1 and so fills the clip, while an image filled to one half gives 0.5 and does
    // not. The sum is only meaningful because the pieces of a shape do not overlap.
    for (std::size_t at = 0; at + 2 < shapeIndices.size(); at += 3) {
        const Vector2 a = shape[shapeIndices[at]].at, b = shape[shapeIndices[at + 1]].at,
                      c = shape[shapeIndices[at + 2]].at;
        covered += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0f;
    }
    kept.fillsClip = !offTheGrid && std::abs(covered - 1.0f) < 1e-4f;
    kept.holes.clear();
    // The holes are the triangles of those pieces whose part of the texture is not fully opaque.
    // An untextured mask has none.
    for (const Piece& piece : pieces) {
        if (texture == nullptr || texture->RegionOpaque(piece.uvMin, piece.uvMax)) continue;
        kept.holes.insert(kept.holes.end(), shapeIndices.begin() + static_cast<std::ptrdiff_t>(piece.firstIndex),
                          shapeIndices.begin() + static_cast<std::ptrdiff_t>(piece.firstIndex + piece.indexCount));
    }
    context.painter.PushMask(kept);
    return true;
}

void UiPass::PopMask(UiContext& context)
{
    if (maskDepth == 0) return;
    // Masks come off in the reverse order of pushing, and the painter gets the very shape it was
    // given for this depth.
    context.painter.PopMask(masks[--maskDepth]);
}

bool UiPass::OffTheGrid(const Frame& frame, const Projection& project)
{
    constexpr float kSlack = 0.01f;  // pixels a long edge may stray across the grid and still draw as one
    const std::optional<Vector2> bottomLeft = project(frame.origin), bottomRight = project(frame.origin + frame.right),
                                 topLeft = project(frame.origin + frame.up),
                                 topRight = project(frame.origin + frame.right + frame.up);
    if (!bottomLeft || !bottomRight || !topLeft || !topRight) return true;
    return std::abs(bottomLeft->y - bottomRight->y) > kSlack || std::abs(topLeft->y - topRight->y) > kSlack ||
           std::abs(bottomLeft->x - topLeft->x) > kSlack || std::abs(bottomRight->x - topRight->x) > kSlack;
}

// The upright box around the four projected corners of an area given in shares of the frame. For a
// rotated rectangle it is larger than the rectangle itself. One corner without a pixel position
// makes the whole result empty, as a box from the others would be too small.
std::optional<Rect> UiPass::PixelBox(const Frame& frame, const Projection& project, Vector2 areaMin, Vector2 areaMax)
{
    float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
    for (const Vector2 at : {areaMin, Vector2(areaMin.x, areaMax.y), areaMax, Vector2(areaMax.x, areaMin.y)}) {
        const std::optional<Vector2> pixel = project(frame.origin + frame.right * at.x + frame.up * at.y);
        if (!pixel) return std::nullopt;
        xMin = std::min(xMin, pixel->x);
        yMin = std::min(yMin, pixel->y);
        xMax = std::max(xMax, pixel->x);
        yMax = std::max(yMax, pixel->y);
    }
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

void UiPass::DrawGraphic(UiContext& context, const Graphic& graphic, const Projection& project)
{
    const Color color = graphic.drawColor();
    // A fully transparent graphic also loses its shadows and outlines, even those that do not use
    // its alpha.
    if (color.a <= 0.0f) return;
    const RectTransform& rect = graphic.rectTransform();
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const Rect local = rect.rect();
    const Frame frame{corners[0], corners[3] - corners[0], corners[1] - corners[0], local.width, local.height};
    // Offsets, borders, tiles and text scale are later divided by this width and height, so the
    // check has to come before them.
    if (!(frame.width > 0) || !(frame.height > 0)) return;

    const auto* text = dynamic_cast<const Text*>(&graphic);
    const GlTexture* texture = nullptr;
    // The shape is built once and painted again for each effect copy and for the graphic itself,
    // so nothing in between may rebuild the buffers. Text is laid out separately in DrawText,
    // which fills the same buffers anew for each copy.
    const bool hasShape = text == nullptr && BuildShape(context, graphic, frame, texture);
    if (text == nullptr && !hasShape) return;
    if (OffTheGrid(frame, project)) context.painter.SmoothEdges();

    // Effects draw behind the graphic, in the order of their components.
    for (const auto& component : graphic.gameObject().Components()) {
        const auto* effect = dynamic_cast<const Shadow*>(component.get());
        if (effect == nullptr || !effect->isActiveAndEnabled()) continue;
        Color shade = effect->effectColor;
        if (effect->useGraphicAlpha) shade.a *= color.a;
        if (shade.a <= 0.0f) continue;
        const Vector2 d = effect->effectDistance;
        const bool outline = dynamic_cast<const Outline*>(effect) != nullptr;
        // A plain shadow uses the first offset only; an outline uses all four diagonals. A
        // distance of (1, -1) gives (1, -1), (1, 1), (-1, -1) and (-1, 1).
        const std::array<Vector2, 4> offsets{d, Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)};
        const int copies = outline ? 4 : 1;
        for (int i = 0; i < copies; ++i) {
            if (text != nullptr) {
                Frame moved = frame;
                // The offset is in local units, so it becomes a share of the edge vectors: 5 on a
                // width of 100 moves the copy by 0.05 of right. The shadow thus turns and scales
                // with the graphic.
                moved.origin = frame.origin + frame.right * (offsets[i].x / frame.width) +
                               frame.up * (offsets[i].y / frame.height);
                DrawText(context, *text, moved, project, shade, true);
            } else {
                // A shape's shadow is the shape itself in the effect's colour (its texture only gives the alpha
                // through the tint, as a shader would multiply it).
                PaintShape(context, texture, frame, project, offsets[i], shade);
            }
        }
    }
    if (text != nullptr)
        DrawText(context, *text, frame, project, color, false);
    else
        PaintShape(context, texture, frame, project, Vector2(), color);
    // Counts graphics, not painter draws: effect copies and split pieces add nothing.
    ++drawnCount;
}

// Replaces the shared shape buffers with the graphic's geometry. On true, a null texture means
// plain colour; on false there is nothing to paint, and PushMask falls back to a quad of its own.
bool UiPass::BuildShape(UiContext& context, const Graphic& graphic, const Frame& frame, const GlTexture*& texture)
{
    shape.clear();
    shapeIndices.clear();
    pieces.clear();
    texture = nullptr;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        // An image with no sprite, or a sprite with no texture, keeps the null texture and is
        // drawn in its colour alone.
        if (image->sprite != nullptr && image->sprite->texture != nullptr) {
            texture = context.textures.Get(image->sprite->texture);
            if (texture == nullptr) return false;  // a texture without pixels shows nothing
        }
        BuildImage(*image, frame);
        // An image filled to zero adds no triangles and is reported as having no shape.
        return !shapeIndices.empty();
    }
    if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        if (raw->texture != nullptr) {
            texture = context.textures.Get(raw->texture);
            if (texture == nullptr) return false;
        }
        const Rect& uv = raw->uvRect;
        AddQuad(Vector2(0, 0), Vector2(1, 1), Vector2(uv.xMin(), uv.yMin()), Vector2(uv.xMax(), uv.yMax()));
        return true;
    }
    return false;  // a graphic type this renderer does not know draws nothing
}

// Picks the geometry by image type. A sliced or tiled image that lacks what its type needs, or has
// too many tiles, falls through to the single stretched quad at the end.
void UiPass::BuildImage(const Image& image, const Frame& frame)
{
    const Sprite* sprite = image.sprite.get();
    Vector2 uvMin, uvMax;
    SpriteUv(sprite, uvMin, uvMax);
    Vector2 areaMin(0, 0), areaMax(1, 1);
    // Only simple and filled images keep their aspect; for other types the area stays the whole
    // rectangle.
    const bool fitted = image.preserveAspect && sprite != nullptr && sprite->rect.height > 0 &&
                        (image.type == ImageType::Simple || image.type == ImageType::Filled);
    if (fitted) FitAspect(sprite->rect.width / sprite->rect.height, frame.width, frame.height, areaMin, areaMax);

    // Sprite pixels for each local unit. The floor on the multiplier keeps a zero or negative one
    // from turning the sizes below infinite or negative.
    const float perUnit = image.pixelsPerUnit() * std::max(image.pixelsPerUnitMultiplier, 1e-3f);
    if (image.type == ImageType::Sliced && sprite != nullptr && perUnit > 0 && sprite->texture != nullptr) {
        const Vector4& border = sprite->border;  // left, bottom, right, top in pixels
        float left = border.x / perUnit, bottom = border.y / perUnit, right = border.z / perUnit,
              top = border.w / perUnit;
        // Borders wider than the rectangle shrink together, as the original does.
        const float xScale = left + right > frame.width ? frame.width / (left + right) : 1.0f;
        const float yScale = bottom + top > frame.height ? frame.height / (bottom + top) : 1.0f;
        // Two side borders of 30 on a width of 40 are scaled by 2/3 to 20 each, so they meet in
        // the middle and leave the centre column no room.
        left *= xScale, right *= xScale, bottom *= yScale, top *= yScale;
        const float texW = static_cast<float>(sprite->texture->width()),
                    texH = static_cast<float>(sprite->texture->height());
        const float xs[4] = {0, left / frame.width, 1 - right / frame.width, 1};
        const float ys[4] = {0, bottom / frame.height, 1 - top / frame.height, 1};
        // The texture cuts use the border in pixels before any shrinking, so a border squeezed on
        // screen still shows all of its artwork.
        const float us[4] = {uvMin.x, uvMin.x + border.x / texW, uvMax.x - border.z / texW, uvMax.x};
        const float vs[4] = {uvMin.y, uvMin.y + border.y / texH, uvMax.y - border.w / texH, uvMax.y};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (row == 1 && column == 1 && !image.fillCenter) continue;
                // Drops cells without area, such as the left column when the left border is 0.
                if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
                AddQuad(Vector2(xs[column], ys[row]), Vector2(xs[column + 1], ys[row + 1]),
                        Vector2(us[column], vs[row]), Vector2(us[column + 1], vs[row + 1]));
            }
        }
        return;
    }
    if (image.type == ImageType::Tiled && sprite != nullptr && perUnit > 0) {
        const float tileW = sprite->rect.width / perUnit, tileH = sprite->rect.height / perUnit;
        // A partly visible tile counts as a whole one: a width of 100 with tiles of 32 gives
        // ceil(3.125) = 4 columns. The last runs from 96 to 100 and shows 4 / 32 = 0.125 of the
        // sprite. A tile without size gives 0 columns and leads to the stretched quad.
        const float columns = tileW > 0 ? std::ceil(frame.width / tileW) : 0,
                    rows = tileH > 0 ? std::ceil(frame.height / tileH) : 0;
        // The limit is tested while the counts are still floats, so a tiny tile on a huge
        // rectangle cannot overflow the casts to int below.
        if (columns >= 1 && rows >= 1 && columns * rows <= kMaxTiles) {
            for (int row = 0; row < static_cast<int>(rows); ++row) {
                for (int column = 0; column < static_cast<int>(columns); ++column) {
                    const float x0 = column * tileW, y0 = row * tileH;
                    const float x1 = std::min(x0 + tileW, frame.width), y1 = std::min(y0 + tileH, frame.height);
                    const Vector2 cut((x1 - x0) / tileW, (y1 - y0) / tileH);  // the last tiles show part of the sprite
                    AddQuad(Vector2(x0 / frame.width, y0 / frame.height), Vector2(x1 / frame.width, y1 / frame.height),
                            uvMin, Lerp2(uvMin, uvMax, cut));
                }
            }
            return;
        }
    }
    if (image.type == ImageType::Filled) {
        const float fill = std::clamp(image.fillAmount(), 0.0f, 1.0f);
        if (fill <= 0.0f) return;
        if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical) {
            Vector2 low(0, 0), high(1, 1);
            // The references select the axis once, so the code below serves both directions.
            float& from = image.fillMethod == FillMethod::Horizontal ? low.x : low.y;
            float& to = image.fillMethod == FillMethod::Horizontal ? high.x : high.y;
            // Origin 0 keeps the left or bottom end, any other origin the right or top end: a fill
            // of 0.25 from the far end shows 0.75 to 1. The texture range is cut by the same
            // shares, so the image is uncovered rather than squeezed.
            if (image.fillOrigin == 0)
                to = fill;
            else
                from = 1 - fill;
            AddQuad(Lerp2(areaMin, areaMax, low), Lerp2(areaMin, areaMax, high), Lerp2(uvMin, uvMax, low),
                    Lerp2(uvMin, uvMax, high));
            return;
        }
        const Radial radial = RadialOf(image.fillMethod, image.fillOrigin, image.fillClockwise);
        // A quarter filled clockwise full circle sweeps -360 * 0.25 = -90 degrees.
        AddRadial(radial.centre, radial.start, radial.sweep * fill, areaMin, areaMax, uvMin, uvMax);
        return;
    }
    AddQuad(areaMin, areaMax, uvMin, uvMax);
}

// Adds four corners, from the bottom left by way of the top left to the top right and bottom
// right, and two triangles. DrawGlyphs depends on there being exactly four vertices to a quad.
void UiPass::AddQuad(Vector2 atMin, Vector2 atMax, Vector2 uvMin, Vector2 uvMax)
{
    const auto first = static_cast<std::uint32_t>(shape.size());
    shape.push_back(ShapeVertex{atMin, uvMin});
    shape.push_back(ShapeVertex{Vector2(atMin.x, atMax.y), Vector2(uvMin.x, uvMax.y)});
    shape.push_back(ShapeVertex{atMax, uvMax});
    shape.push_back(ShapeVertex{Vector2(atMax.x, atMin.y), Vector2(uvMax.x, uvMin.y)});
    // The piece has to be recorded before its indices are added, because the current index count
    // is where it begins.
    pieces.push_back(Piece{shapeIndices.size(), 6, uvMin, uvMax});
    for (const std::uint32_t index : {1u, 2u, 3u, 1u, 3u, 0u})
        shapeIndices.push_back(first + index);
}

void UiPass::AddRadial(Vector2 centre, float startDegrees, float sweepDegrees, Vector2 areaMin, Vector2 areaMax,
                       Vector2 uvMin, Vector2 uvMax)
{
    // Angles where the fan needs a corner: the steps, and the unit square's corners inside the sweep.
    std::vector<float> angles;
    // Steps are evenly spread over the sweep and at most 10 degrees wide: 95 degrees gives 10
    // steps of 9.5. There is at least one, so the fan always has a start and an end.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweepDegrees) / kRadialStepDegrees)));
    for (int i = 0; i <= steps; ++i)
        angles.push_back(startDegrees + sweepDegrees * static_cast<float>(i) / steps);
    // Without these corners the straight edge between two steps would cut across a corner of the
    // square.
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        // A centre that sits on a corner has no direction towards it.
        if (corner.x == centre.x && corner.y == centre.y) continue;
        float angle = std::atan2(corner.y - centre.y, corner.x - centre.x) * Mathf::Rad2Deg;
        // Bring it into the sweep's range, whichever way the sweep turns.
        const float low = std::min(startDegrees, startDegrees + sweepDegrees);
        const float high = std::max(startDegrees, startDegrees + sweepDegrees);
        // With a sweep from 180 to 270, the bottom left corner seen from the middle is at -135 and
        // becomes 225, which is inside. The top right one goes from 45 to 405 and back to 45, and
        // is left out by the final test.
        while (angle < low)
            angle += 360;
        while (angle > high)
            angle -= 360;
        if (angle >= low && angle <= high) angles.push_back(angle);
    }
    // Sorting along the direction of the sweep makes neighbouring vertices neighbours on the fan.
    // A corner that matches a step appears twice and only adds a triangle of no area.
    if (sweepDegrees >= 0)
        std::sort(angles.begin(), angles.end());
    else
        std::sort(angles.begin(), angles.end(), std::greater<>());

    const auto first = static_cast<std::uint32_t>(shape.size());
    const std::size_t firstIndex = shapeIndices.size();
    shape.push_back(ShapeVertex{Lerp2(areaMin, areaMax, centre), Lerp2(uvMin, uvMax, centre)});
    for (float angle : angles) {
        const Vector2 edge = EdgePoint(centre, angle);
        shape.push_back(ShapeVertex{Lerp2(areaMin, areaMax, edge), Lerp2(uvMin, uvMax, edge)});
    }
    // The centre is vertex 0 of the fan, and n edge points give n - 1 triangles around it.
    for (std::uint32_t i = 1; i + 1 < static_cast<std::uint32_t>(shape.size()) - first; ++i) {
        shapeIndices.push_back(first);
        shapeIndices.push_back(first + i);
        shapeIndices.push_back(first + i + 1);
    }
    // The fan is one piece with the sprite's whole texture range, so it counts as opaque only if
    // the entire sprite is, even when little of it shows.
    pieces.push_back(Piece{firstIndex, shapeIndices.size() - firstIndex, uvMin, uvMax});
}

// Fills painted with world space vertices in one packed colour and returns their box in pixels.
// The box is empty for an empty shape or when a vertex cannot be projected.
std::optional<Rect> UiPass::PlaceShape(const Frame& frame, const Projection& project, const Vector3& shift,
                                       const Color& color)
{
    const std::uint32_t packed = GlPainter::PackColor(color);
    painted.clear();
    float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
    bool seen = true;
    for (const ShapeVertex& vertex : shape) {
        const Vector3 at = frame.origin + shift + frame.right * vertex.at.x + frame.up * vertex.at.y;
        painted.push_back(GlVertex{at.x, at.y, at.z, vertex.uv.x, vertex.uv.y, packed});
        const std::optional<Vector2> pixel = project(at);
        if (!pixel) {
            // The loop goes on after such a vertex because PaintShape still draws the complete
            // vertex list, only without a box.
            seen = false;
            continue;
        }
        xMin = std::min(xMin, pixel->x);
        yMin = std::min(yMin, pixel->y);
        xMax = std::max(xMax, pixel->x);
        yMax = std::max(yMax, pixel->y);
    }
    if (!seen || shape.empty()) return std::nullopt;
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

void UiPass::PaintShape(UiContext& context, const GlTexture* texture, const Frame& frame, const Projection& project,
                        Vector2 offset, const Color& color)
{
    const Vector3 shift = frame.right * (offset.x / frame.width) + frame.up * (offset.y / frame.height);
    const std::optional<Rect> box = PlaceShape(frame, project, shift, color);
    // Pieces that cover their pixels fully draw without blending, and those of one flat colour without sampling
    // the texture either; a graphic's pieces never overlap each other, so they may be split in separate draws.
    opaqueIndices.clear();
    blendedIndices.clear();
    flatIndices.clear();
    // A tint that is not fully opaque sends every piece to the blended list, whatever its texture
    // holds.
    const bool opaqueTint = color.a >= 1.0f;
    std::optional<Color> flat;
    for (const Piece& piece : pieces) {
        const bool opaque = opaqueTint && (texture == nullptr || texture->RegionOpaque(piece.uvMin, piece.uvMax));
        const std::optional<Color> pieceColor =
            opaque && texture != nullptr ? texture->RegionColor(piece.uvMin, piece.uvMax) : std::nullopt;
        if (pieceColor) flat = pieceColor;  // the texture's one opaque colour
        std::vector<std::uint32_t>& into = pieceColor ? flatIndices : opaque ? opaqueIndices : blendedIndices;
        into.insert(into.end(), shapeIndices.begin() + static_cast<std::ptrdiff_t>(piece.firstIndex),
                    shapeIndices.begin() + static_cast<std::ptrdiff_t>(piece.firstIndex + piece.indexCount));
    }
    GlMaterial look{texture != nullptr ? texture->id() : 0u, false, false, false, context.depth, context.matrix};
    // Partly behind a perspective camera the box is unknown: such a draw keeps its place instead.
    const Rect* where = box ? &*box : nullptr;
    context.painter.Draw(look, painted, opaqueIndices, where);
    look.blend = true;
    context.painter.Draw(look, painted, blendedIndices, where);
    if (flat) {
        // The flat draw samples no texture, so the texture's colour is multiplied into the
        // vertices instead: a tint of 0.5 on 0.8 gives 0.4. Alpha is 1 because flat pieces exist
        // only under an opaque tint. This overwrites painted, so it must follow the two draws that
        // need the plain tint.
        const std::uint32_t shown =
            GlPainter::PackColor(Color(color.r * flat->r, color.g * flat->g, color.b * flat->b, 1.0f));
        for (GlVertex& vertex : painted)
            vertex.color = shown;
        context.painter.Draw(GlMaterial{0, false, false, false, context.depth, context.matrix}, painted, flatIndices,
                             where);
    }
}

void UiPass::DrawText(UiContext& context, const Text& text, const Frame& frame, const Projection& project,
                      const Color& color, bool silhouette)
{
    if (text.text.empty()) return;
    // Pixels per local unit where the text lies; text is laid out in target pixels so that it stays sharp.
    const std::optional<Vector2> bottom = project(frame.origin), top = project(frame.origin + frame.up);
    if (!bottom || !top) return;
    // Measured along the left edge: a rectangle 50 units high that spans 100 pixels has scale 2,
    // so font size 14 is laid out at 28 pixels. Text whose left edge cannot be projected is not
    // drawn.
    const float scale = Vector2::Distance(*bottom, *top) / frame.height;
    // Also stops a scale of zero or NaN, since block sizes are divided by it further down.
    if (!(scale > 1e-3f)) return;

    // A one-colour copy (a shadow) is drawn white and tinted, so that rich-text colours do not show through.
    const float alpha = color.a;
    TextRequest request;  // its text is copied only when the block must be laid out
    request.richText = text.supportRichText;
    // A font read from a bold or slanted face draws so at the normal style too: the faces drawn are DejaVu's.
    const Font* font = text.font.get();
    request.bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic ||
                   (font != nullptr && font->isBoldFace());
    request.italic = text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic ||
                     (font != nullptr && font->isItalicFace());
    // Alpha is kept out of the request and applied as a tint at the end, so a fading text keeps
    // using the same cached block.
    request.color = silhouette ? Color::white : Color(color.r, color.g, color.b, 1.0f);
    // Zero stands for no wrapping, both in the best-fit test and in the placement below.
    request.wrapWidth = text.horizontalOverflow == HorizontalWrapMode::Wrap ? frame.width * scale : 0.0f;
    request.lineSpacing = text.lineSpacing;
    request.align = AlignOf(text.alignment);
    request.sizeTagScale = scale;
    float size = static_cast<float>(text.fontSize);
    if (text.resizeTextForBestFit) {
        request.text = text.text;
        // The largest size that fits the rectangle, found by halving the range.
        int low = std::max(1, text.resizeTextMinSize), high = std::max(low, text.resizeTextMaxSize);
        while (low < high) {
            // Rounds up so that the range shrinks on each pass: with 10 and 11 left it tries 11,
            // where rounding down would try 10 and repeat forever if that fits. From 10 to 40 it
            // tries 25, then 33 if that fits. The minimum size is used even when it is too big.
            const int middle = (low + high + 1) / 2;
            request.pixelSize = static_cast<float>(middle) * scale;
            const TextLayout trial = LayoutText(context.fonts, request);
            // Half a pixel of slack absorbs rounding. The width is tested only without wrapping,
            // since wrapped lines are already bound to the wrap width.
            const bool fits = static_cast<float>(trial.height) <= frame.height * scale + 0.5f &&
                              (request.wrapWidth > 0 || static_cast<float>(trial.width) <= frame.width * scale + 0.5f);
            if (fits)
                low = middle;
            else
                high = middle - 1;
        }
        size = static_cast<float>(low);
    }
    request.pixelSize = size * scale;
    // Set after the best-fit search, so the trial layouts there were measured without a height
    // limit.
    if (text.verticalOverflow == VerticalWrapMode::Truncate) request.maxHeight = frame.height * scale;

    // The key must hold each request value that changes the block's look or layout; a value added
    // to the request but not here would let one text show another's block.
    textKey.clear();
    textKey += text.text;
    textKey += '\x1e';
    AppendNumber(textKey, request.pixelSize);
    AppendNumber(textKey, request.wrapWidth);
    AppendNumber(textKey, request.lineSpacing);
    AppendNumber(textKey, request.sizeTagScale);
    AppendNumber(textKey, request.maxHeight);
    for (const float channel : {request.color.r, request.color.g, request.color.b})
        AppendNumber(textKey, channel);
    // The three flags share one digit: bold with rich text gives 1 + 4, so '5'.
    textKey += static_cast<char>('0' + (request.bold ? 1 : 0) + (request.italic ? 2 : 0) + (request.richText ? 4 : 0));
    textKey += static_cast<char>('0' + static_cast<int>(request.align));
    TextTextureCache::Block* block = context.texts.Find(textKey);
    if (block == nullptr) {
        request.text = text.text;
        const TextLayout layout = LayoutText(context.fonts, request);
        block = context.texts.Store(textKey, layout, LayoutQuads(context.fonts, layout, request, std::nullopt));
        if (block == nullptr) return;
    }

    // Place the block in the rectangle by the alignment, in local units.
    const float blockW = static_cast<float>(block->width) / scale, blockH = static_cast<float>(block->height) / scale;
    float x0 = 0;
    // With wrapping, x0 stays 0 and the layout, given the wrap width and alignment, handles the
    // sides. Without it the whole block is moved: one 120 wide, centred on a width of 100, starts
    // at -10 and sticks out equally on both sides.
    if (request.wrapWidth <= 0) {
        if (request.align == LineAlign::Center) x0 = (frame.width - blockW) / 2;
        if (request.align == LineAlign::Right) x0 = frame.width - blockW;
    }
    const int row = RowOf(text.alignment);
    // This is the block's bottom edge, as y runs upwards. A block of 30 in a height of 100 gets 70
    // for the top row, 35 for the middle and 0 for the bottom.
    const float y0 = row == 0 ? frame.height - blockH : row == 1 ? (frame.height - blockH) / 2 : 0.0f;

    // Normal text already carries its colour in the glyphs and needs only the alpha; a
    // silhouette's glyphs were requested in white and take the full colour here.
    const Color tint = silhouette ? Color(color.r, color.g, color.b, alpha) : Color(1, 1, 1, alpha);
    DrawGlyphs(context, *block, frame, project, Vector2(x0 / frame.width, y0 / frame.height),
               Vector2((x0 + blockW) / frame.width, (y0 + blockH) / frame.height), tint);
}

// Builds one mesh for each atlas page, because a draw has a single texture. It refills the shared
// shape buffers every time.
void UiPass::DrawGlyphs(UiContext& context, const TextTextureCache::Block& block, const Frame& frame,
                        const Projection& project, Vector2 atMin, Vector2 atMax, const Color& tint)
{
    // Block pixels (x right, y down from its top left) to the block's part of the frame (0..1, y up).
    const float across = (atMax.x - atMin.x) / static_cast<float>(block.width);
    const float down = (atMax.y - atMin.y) / static_cast<float>(block.height);
    pagesUsed.clear();
    for (const GlyphQuad& quad : block.quads)
        if (std::find(pagesUsed.begin(), pagesUsed.end(), quad.page) == pagesUsed.end()) pagesUsed.push_back(quad.page);
    for (const int page : pagesUsed) {  // a draw for each atlas page, mostly one
        const GLuint texture = context.texts.Page(context.fonts.atlas(), static_cast<std::size_t>(page));
        if (texture == 0) continue;
        shape.clear();
        shapeIndices.clear();
        pieces.clear();
        glyphColors.clear();
        for (const GlyphQuad& quad : block.quads) {
            if (quad.page != page) continue;
            // Ink past the block's edges is left out, as the block drawn on the CPU cuts it.
            const int x0 = std::max(quad.x, 0), x1 = std::min(quad.x + quad.width, block.width);
            const int y0 = std::max(quad.y, 0), y1 = std::min(quad.y + quad.height, block.height);
            if (x0 >= x1 || y0 >= y1) continue;
            auto u = [&quad](int x) {
                return quad.u0 + (quad.u1 - quad.u0) * static_cast<float>(x - quad.x) / static_cast<float>(quad.width);
            };
            auto v = [&quad](int y) {
                return quad.v0 + (quad.v1 - quad.v0) * static_cast<float>(y - quad.y) / static_cast<float>(quad.height);
            };
            // The page's rows run top first, as the block's do.
            AddQuad(Vector2(atMin.x + static_cast<float>(x0) * across, atMax.y - static_cast<float>(y1) * down),
                    Vector2(atMin.x + static_cast<float>(x1) * across, atMax.y - static_cast<float>(y0) * down),
                    Vector2(u(x0), v(y1)), Vector2(u(x1), v(y0)));
            // Must stay paired with AddQuad: the colour of vertex i is looked up as i / 4, and a
            // glyph skipped above adds neither a quad nor a colour.
            glyphColors.push_back(GlPainter::PackColor(quad.color * tint));
        }
        const std::optional<Rect> box = PlaceShape(frame, project, Vector3(), tint);
        for (std::size_t i = 0; i < painted.size(); ++i)
            painted[i].color = glyphColors[i / 4];  // four corners a glyph, in the order they were added
        const GlMaterial look{texture, true, false, false, context.depth, context.matrix};
        context.painter.Draw(look, painted, shapeIndices, box ? &*box : nullptr);
    }
}

}  // namespace Engine::internal
