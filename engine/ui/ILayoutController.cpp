#include "engine/ui/ILayoutController.h"

#include "engine/ui/internal/UiRevision.h"

namespace Engine {

// Layout caches keep each object's controllers: they collect them again after any controller is made or destroyed.
ILayoutController::ILayoutController()
{
    internal::UiRevision::ComponentsChanged();
}

ILayoutController::~ILayoutController()
{
    internal::UiRevision::ComponentsChanged();
}

}  // namespace Engine
