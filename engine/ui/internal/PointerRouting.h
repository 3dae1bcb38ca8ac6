#pragma once

#include <map>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {
class GraphicRaycaster;
}

namespace Engine::internal {

/// What the router keeps of one pointer between frames.
struct PointerState {
    PointerEventData data;
    Ref<GameObject> lastPress;  // receiver of the previous press, for click counts
    bool worldPress = false;    // the current press went to the world
};

/// The pointers of one engine run and the world's receiver of what the user interface left.
struct PointerRouting {
    PointerRouting();
    PointerRouting(const PointerRouting&) = delete;
    PointerRouting& operator=(const PointerRouting&) = delete;

    std::map<int, PointerState> pointers;  // by pointer id; fingers leave once lifted
    EventSystem::WorldPointerHandler worldHandler;
    std::vector<Ref<GraphicRaycaster>> raycasters;  // enabled ones, in enable order
};

/// Return this run's pointer routing, making it (and attaching the per-frame routing system) on first use; the
/// engine must run.
PointerRouting& Pointers();
/// Return this run's pointer routing, or null when nothing made it.
PointerRouting* FindPointers();
/// Route this frame's mouse and touches: UI events through `system` (null: none, everything goes to the world),
/// then the world handler.
void RoutePointers(EventSystem* system);

}  // namespace Engine::internal
