#pragma once

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/math/Vector3.h"

namespace Game {

/// Static scene utilities: the pointer-over-UI test, object bounds, placing an object on a floor and scaling it to
/// a world size, and two text utilities. Main thread.
///
/// An object's bounds are the union of the world bounds of every renderer on it and its active children. Without a
/// renderer an object has no bounds: its size reads as the zero vector, and the placing and sizing functions leave
/// it as it is, with a warning; so do the sizing functions when the size on the deciding axis is 0, where the
/// factor would be infinite.
class GameUtil {
public:
    GameUtil() = delete;

    /// Return whether the pointer is over a user-interface element: the mouse, or a touch that began this frame,
    /// as the current event system saw it; false without an event system.
    [[nodiscard]] static bool IsPointerOverUI();
    /// Destroy `o` at the end of the frame while the game runs, at once otherwise.
    static void SafeDestroy(Engine::Object& o);

    /// Return the size of the bounds of `obj`; the zero vector without a renderer.
    [[nodiscard]] static Engine::Vector3 GetObjectBoundingBoxSize(const Engine::GameObject& obj);
    /// Move `obj` so that its bounds stand centred on `floorPos` with their bottom on it (world up).
    static void PositionObjectOnFloor(Engine::GameObject& obj, const Engine::Vector3& floorPos);

    /// Scale `obj` uniformly so that the largest axis of its bounds measures `maxWorldSize`; when the largest
    /// size is shared, the later of those axes decides (z for 2 × 1 × 2, y for 2 × 2 × 1).
    static void SizeObjectToFixedWorldSize(Engine::GameObject& obj, float maxWorldSize);
    /// Scale `obj` uniformly so that the largest axis of its bounds, chosen as above, measures that axis of
    /// `maxWorldSize`.
    static void SizeObjectToFixedWorldSize(Engine::GameObject& obj, const Engine::Vector3& maxWorldSize);
    /// Scale `obj` uniformly so that x measures `maxWorldSize` when it is wider than deep, else z.
    static void SizeObjectToFixedWorldSizeXZ(Engine::GameObject& obj, float maxWorldSize);
    /// Scale `obj` uniformly so that its bounds measure `maxWorldSize` along x.
    static void SizeObjectToFixedWorldSizeX(Engine::GameObject& obj, float maxWorldSize);
    /// Scale `obj` uniformly so that its bounds measure `maxWorldSize` along y.
    static void SizeObjectToFixedWorldSizeY(Engine::GameObject& obj, float maxWorldSize);
    /// Scale `obj` uniformly so that its bounds measure `maxWorldSize` along z.
    static void SizeObjectToFixedWorldSizeZ(Engine::GameObject& obj, float maxWorldSize);

    /// Return `text` with its first code point in upper case and the rest in lower case (invariant rules); a text
    /// of fewer than two code points unchanged.
    [[nodiscard]] static std::string CapitlizeFirstLetter(std::string_view text);
    /// Return `text` when `number` is 1; else `text` followed by "'s" when it ends in "s", otherwise by "s".
    [[nodiscard]] static std::string PluralString(std::string_view text, double number);
};

}  // namespace Game
