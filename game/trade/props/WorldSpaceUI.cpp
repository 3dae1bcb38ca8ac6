/*
 * Projects a world target onto a canvas each frame and moves an element there, then settles
 * conflicts with other elements. Awake and OnDestroy keep a shared list of live instances, and
 * Start fills the references that Update depends on. Update places the element, clamped to the
 * canvas if asked, and only then compares it with the others in the list, moving it far away if a
 * nearer one overlaps it.
 */
#include "game/trade/props/WorldSpaceUI.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/trade/internal/RunScoped.h"

namespace Game {

namespace {

struct WorldSpaceUIRun {
    std::vector<Engine::Ref<WorldSpaceUI>> objects;
};

std::vector<Engine::Ref<WorldSpaceUI>>& Live()
{
    return internal::RunScoped<WorldSpaceUIRun>().objects;
}

// Whether two elements overlap, each a rect of its size about its local position.
bool Overlap(const Engine::RectTransform& a, const Engine::RectTransform& b)
{
    // Local positions are compared directly, so the result is meaningful for elements whose
    // parents share one space. Rects that merely touch do not overlap.
    const Engine::Vector3 pa = a.localPosition();
    const Engine::Vector3 pb = b.localPosition();
    const Engine::Vector2 sa = a.rect().size();
    const Engine::Vector2 sb = b.rect().size();
    return std::abs(pa.x - pb.x) < (sa.x + sb.x) / 2 && std::abs(pa.y - pb.y) < (sa.y + sb.y) / 2;
}

// Keep one coordinate `extent` wide at least `padding` inside a canvas `size` wide centred on 0.
float Clamp(float value, float extent, float padding, float size)
{
    float kept = value;
    // On a canvas 1000 wide with extent 200 and padding 40, the limit is 500 - 100 - 40 = 360, so
    // a value of 450 becomes 360.
    if (value + extent / 2 + padding > size / 2) kept = size / 2 - extent / 2 - padding;
    if (value - extent / 2 - padding < -size / 2) kept = padding + extent / 2 - size / 2;  // tested unclamped, wins
    return kept;
}

}  // namespace

const std::vector<Engine::Ref<WorldSpaceUI>>& WorldSpaceUI::objects()
{
    return Live();
}

void WorldSpaceUI::Awake()
{
    Live().emplace_back(*this);
}

void WorldSpaceUI::OnDestroy()
{
    // Entries whose element is already gone are swept out along with this one.
    std::erase_if(Live(),
                  [this](const Engine::Ref<WorldSpaceUI>& element) { return !element || element.Get() == this; });
}

void WorldSpaceUI::Start()
{
    // Only empty references are filled, so those set before Start are kept.
    if (!camera) camera = Engine::Camera::main();
    if (!canvas) {
        if (Engine::Canvas* enclosing = GetComponentInParent<Engine::Canvas>())
            canvas = enclosing->transform().AsRectTransform();
    }
    if (!ui) ui = transform().AsRectTransform();
    if (!keepOnScreenRect) {
        if (Engine::Transform* first = transform().GetChild(0)) keepOnScreenRect = first->AsRectTransform();
    }
}

void WorldSpaceUI::Update()
{
    const Engine::Transform* followed = target.Get();
    const Engine::Camera* viewer = camera.Get();
    const Engine::RectTransform* area = canvas.Get();
    Engine::RectTransform* element = ui.Get();
    // Without all four the element stays where it was last put. HiddenByNearer relies on this
    // check, as it uses the camera and target without testing them.
    if (followed == nullptr || viewer == nullptr || area == nullptr || element == nullptr) return;
    const Engine::Vector2 size = area->rect().size();
    const Engine::Vector3 viewport = viewer->WorldToViewportPoint(followed->position() + offset3D);
    // The viewport runs from 0 to 1 and the anchored position from the centre: on a canvas 1000
    // wide, viewport x 0.75 gives 750 - 500 = 250.
    Engine::Vector2 position{viewport.x * size.x - size.x / 2 + offset2D.x,
                             viewport.y * size.y - size.y / 2 + offset2D.y};
    if (keepOnScreen) position = KeptOnScreen(position, size);
    element->SetAnchoredPosition(position);
    // The real position must be set first, because the overlap test reads it back from the
    // element. This also lets a hidden element return as soon as nothing nearer covers it.
    if (hideOverlapping && HiddenByNearer(*element)) element->SetAnchoredPosition({kOffScreen, kOffScreen});
}

Engine::Vector2 WorldSpaceUI::KeptOnScreen(Engine::Vector2 position, Engine::Vector2 canvasSize) const
{
    const Engine::RectTransform* measured = keepOnScreenRect.Get();
    // With nothing to measure, the element counts as a point and only the padding is kept.
    const Engine::Vector2 extent = measured != nullptr ? measured->rect().size() : Engine::Vector2{0, 0};
    return {Clamp(position.x, extent.x, keepOnScreenPadding, canvasSize.x),
            Clamp(position.y, extent.y, keepOnScreenPadding, canvasSize.y)};
}

bool WorldSpaceUI::HiddenByNearer(const Engine::RectTransform& element) const
{
    const Engine::Vector3 eye = camera->transform().position();
    // Squared distances order the same way as true ones and need no root. At equal distances
    // neither element hides the other.
    const float distance = (target->position() - eye).sqrMagnitude();
    for (const Engine::Ref<WorldSpaceUI>& entry : Live()) {
        const WorldSpaceUI* other = entry.Get();
        if (other == nullptr || other == this) continue;
        const Engine::RectTransform* otherElement = other->ui.Get();
        const Engine::Transform* otherTarget = other->target.Get();
        if (otherElement == nullptr || !Overlap(element, *otherElement)) continue;
        // An element without a target stands nowhere, so nothing is nearer than it.
        if (otherTarget != nullptr && distance > (otherTarget->position() - eye).sqrMagnitude()) return true;
    }
    return false;
}

}  // namespace Game
