/*
 * Hands the event system on its own object to the shared pointer routing.
 */
#include "engine/ui/StandaloneInputModule.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/internal/PointerRouting.h"

namespace Engine {

void StandaloneInputModule::Process()
{
    internal::RoutePointers(GetComponent<EventSystem>());
}

}  // namespace Engine
