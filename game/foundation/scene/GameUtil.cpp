/*
 * Measures, places and resizes scene objects by their rendered bounds, and adds a pointer test, a
 * destroy call and text helpers that work on their own. The sizing functions all run through
 * `SizeTo`, which takes the object's current world bounds, lets a chooser pick one axis and
 * multiplies the local scale by target over size on that axis. Placement uses the same bounds.
 * Nothing is cached between calls, so each result depends on the object's transform and renderers
 * at that moment.
 */
#include "game/foundation/scene/GameUtil.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/runtime/TextCase.h"
#include "engine/runtime/Utf.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Renderer.h"

namespace Game {

namespace {

// The union of the world bounds of the renderers on `obj` and its active children, or none without one.
std::optional<Engine::Bounds> ObjectBounds(const Engine::GameObject& obj)
{
    const std::vector<Engine::Renderer*> renderers = obj.GetComponentsInChildren<Engine::Renderer>();
    if (renderers.empty()) return std::nullopt;
    // Starts from a real renderer's box, since a union begun from an empty box at the origin would
    // stretch to include the origin.
    Engine::Bounds bounds = renderers.front()->bounds();
    for (std::size_t i = 1; i < renderers.size(); ++i)
        bounds.Encapsulate(renderers[i]->bounds());
    return bounds;
}

float Component(const Engine::Vector3& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// The axis of the largest size; of equal largest sizes, the later axis.
int LargestAxis(const Engine::Vector3& size)
{
    int axis = 0;
    for (int candidate = 1; candidate < 3; ++candidate) {
        // With `>=` a later axis wins a tie: 1 × 1 × 1 gives z. The choice matters when the target
        // has a different value for each axis.
        if (Component(size, candidate) >= Component(size, axis)) axis = candidate;
    }
    return axis;
}

// Scale `obj` uniformly so that the size on the axis `chooseAxis` picks becomes that axis of `target`.
template <class ChooseAxis>
void SizeTo(Engine::GameObject& obj, const Engine::Vector3& target, const char* function, ChooseAxis chooseAxis)
{
    const std::optional<Engine::Bounds> bounds = ObjectBounds(obj);
    if (!bounds) {
        Engine::Debug::LogWarning(
            std::string(function) + ": '" + obj.name + "' has no renderer; its scale is unchanged.", &obj);
        return;
    }
    const Engine::Vector3 size = bounds->size();
    const int axis = chooseAxis(size);
    // A size of 4 with a target of 2 gives 0.5. The 0 only avoids a division by zero; the test
    // below rejects that case.
    const float factor = Component(size, axis) > 0 ? Component(target, axis) / Component(size, axis) : 0;
    // The size is tested again because the substituted 0 is itself finite. Written as `!(size >
    // 0)`, the test also catches NaN, and `isfinite` catches a quotient that overflows.
    if (!(Component(size, axis) > 0) || !std::isfinite(factor)) {
        Engine::Debug::LogWarning(std::string(function) + ": '" + obj.name + "' has no size along " +
                                      "xyz"[static_cast<std::size_t>(axis)] + "; its scale is unchanged.",
                                  &obj);
        return;
    }
    Engine::Transform& transform = obj.transform();
    // Multiplying the present local scale, instead of assigning the factor, keeps the object's own
    // proportions: (1, 2, 1) with factor 0.5 becomes (0.5, 1, 0.5).
    transform.SetLocalScale(transform.localScale() * factor);
}

Engine::Vector3 All(float value)
{
    return Engine::Vector3(value, value, value);
}

}  // namespace

bool GameUtil::IsPointerOverUI()
{
    const Engine::EventSystem* eventSystem = Engine::EventSystem::current();
    if (eventSystem == nullptr) return false;
    if (eventSystem->IsPointerOverGameObject()) return true;
    if (Engine::Input::touchCount() == 0) return false;
    // Reached only with at least one touch, so index 0 exists. Further fingers are not looked at.
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    return touch.phase == Engine::TouchPhase::Began && eventSystem->IsPointerOverGameObject(touch.fingerId);
}

// Callers must not use `o` afterwards: outside play mode it is already destroyed when this
// returns.
void GameUtil::SafeDestroy(Engine::Object& o)
{
    if (Engine::Application::isPlaying()) {
        Engine::Destroy(o);
    } else {
        Engine::DestroyImmediate(o);
    }
}

Engine::Vector3 GameUtil::GetObjectBoundingBoxSize(const Engine::GameObject& obj)
{
    const std::optional<Engine::Bounds> bounds = ObjectBounds(obj);
    // A zero result can mean no renderer or bounds without extent; callers cannot tell the two
    // apart.
    return bounds ? bounds->size() : Engine::Vector3();
}

void GameUtil::PositionObjectOnFloor(Engine::GameObject& obj, const Engine::Vector3& floorPos)
{
    Engine::Transform& transform = obj.transform();
    // Moving before the bounds test means that an object without a renderer still ends up at
    // `floorPos`.
    transform.SetPosition(floorPos);
    const std::optional<Engine::Bounds> bounds = ObjectBounds(obj);
    if (!bounds) {
        Engine::Debug::LogWarning("PositionObjectOnFloor: '" + obj.name + "' has no renderer; it stands at the point.",
                                  &obj);
        return;
    }
    // Subtracting the offset from pivot to bounds centre puts the centre on the point, and adding
    // half the height lifts the bottom to it. With the floor at y 0, a centre 3 above the pivot
    // and a half height of 1, the pivot goes to -2 and the bottom to -2 + 3 - 1 = 0.
    transform.SetPosition(floorPos - (bounds->center - transform.position()) +
                          Engine::Vector3(0, 1, 0) * bounds->extents.y);
}

void GameUtil::SizeObjectToFixedWorldSize(Engine::GameObject& obj, float maxWorldSize)
{
    SizeTo(obj, All(maxWorldSize), "SizeObjectToFixedWorldSize", LargestAxis);
}

void GameUtil::SizeObjectToFixedWorldSize(Engine::GameObject& obj, const Engine::Vector3& maxWorldSize)
{
    // Only the target component of the chosen axis counts: size (3, 4, 1) with target (3, 8, 6)
    // picks y, factor 2, and ends as (6, 8, 2), so other axes may exceed theirs.
    SizeTo(obj, maxWorldSize, "SizeObjectToFixedWorldSize", LargestAxis);
}

void GameUtil::SizeObjectToFixedWorldSizeXZ(Engine::GameObject& obj, float maxWorldSize)
{
    // Height plays no part: (1, 5, 2) with a target of 4 picks z and becomes (2, 10, 4). Equal x
    // and z pick z.
    SizeTo(obj, All(maxWorldSize), "SizeObjectToFixedWorldSizeXZ",
           [](const Engine::Vector3& size) { return size.x > size.z ? 0 : 2; });
}

void GameUtil::SizeObjectToFixedWorldSizeX(Engine::GameObject& obj, float maxWorldSize)
{
    SizeTo(obj, All(maxWorldSize), "SizeObjectToFixedWorldSizeX", [](const Engine::Vector3&) { return 0; });
}

void GameUtil::SizeObjectToFixedWorldSizeY(Engine::GameObject& obj, float maxWorldSize)
{
    SizeTo(obj, All(maxWorldSize), "SizeObjectToFixedWorldSizeY", [](const Engine::Vector3&) { return 1; });
}

void GameUtil::SizeObjectToFixedWorldSizeZ(Engine::GameObject& obj, float maxWorldSize)
{
    SizeTo(obj, All(maxWorldSize), "SizeObjectToFixedWorldSizeZ", [](const Engine::Vector3&) { return 2; });
}

std::string GameUtil::CapitlizeFirstLetter(std::string_view text)
{
    std::size_t offset = 0;
    // Decoding moves `offset` past the whole first code point, so the split below never cuts a
    // multi-byte character: for "éCOLE" it is 2, and the result is "École".
    if (!text.empty()) (void)Engine::Utf::DecodeUtf8(text, offset);
    if (offset >= text.size()) return std::string(text);  // fewer than two code points
    return Engine::TextCase::ToUpperInvariant(text.substr(0, offset)) +
           Engine::TextCase::ToLowerInvariant(text.substr(offset));
}

std::string GameUtil::PluralString(std::string_view text, double number)
{
    // The comparison is exact, so 0, 1.5 and -1 all take the suffix.
    if (number == 1) return std::string(text);
    // The empty test must come first, as `back()` on an empty view is undefined; an empty text
    // yields "s".
    return std::string(text) + (!text.empty() && text.back() == 's' ? "'s" : "s");
}

}  // namespace Game
