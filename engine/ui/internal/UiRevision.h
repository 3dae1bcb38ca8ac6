#pragma once

#include <cstdint>

#include "engine/Transform.h"

namespace Engine::internal {

/// Counters that the user interface's caches compare instead of searching the hierarchy again. Main thread.
struct UiRevision {
    /// Grows when a graphic, canvas, raycaster, layout element or layout controller is made or destroyed.
    static inline std::uint64_t components = 1;
    /// Grows whenever any RectTransform's rectangle values change (anchors, pivot, size, or its parent's).
    static inline std::uint64_t rects = 1;
    /// Unique stamps for rectangle revisions and cached rectangles: a new object never repeats an old one's.
    static inline std::uint64_t stamps = 1;

    static void ComponentsChanged() { ++components; }
    /// Return a key that changes whenever the hierarchy or the set of UI components may have changed. Enabled
    /// states are not part of it: caches keep every candidate and read those states on use.
    [[nodiscard]] static std::uint64_t StructureKey() { return Transform::hierarchyRevision() + components; }
};

}  // namespace Engine::internal
