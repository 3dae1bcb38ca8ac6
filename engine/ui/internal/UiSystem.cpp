#include "engine/ui/internal/UiSystem.h"

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::internal {

namespace {

bool& Attached()
{
    static bool attached = false;
    return attached;
}

}  // namespace

void EnsureUiSystem()
{
    if (Attached() || !IsRunning()) return;
    Attached() = true;
    AddSystem(FramePhase::LateUpdate, &RunUiPass, kUiLateOrder);
    OnShutdown([] { Attached() = false; });
}

void RunUiPass()
{
    const std::vector<Canvas*> canvases = Canvas::allCanvases();
    for (Canvas* canvas : canvases) {
        for (CanvasScaler* scaler : canvas->gameObject().GetComponents<CanvasScaler>()) {
            if (scaler->isActiveAndEnabled()) scaler->Apply();
        }
    }
    for (Canvas* canvas : canvases) {
        if (canvas->isRootCanvas()) canvas->Drive();
    }
    LayoutRebuilder::RebuildAll();
}

}  // namespace Engine::internal
