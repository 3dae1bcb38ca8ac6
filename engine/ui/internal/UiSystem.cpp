#include "engine/ui/internal/UiSystem.h"

#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/internal/UiRevision.h"

namespace Engine::internal {

namespace {

bool& Attached()
{
    static bool attached = false;
    return attached;
}

// Every canvas of the active objects, in scene and hierarchy order, searched again only when the hierarchy or the
// set of canvases changed; enabled states are read every pass.
struct CanvasList {
    std::uint64_t key = 0;
    std::vector<GameObject*> sceneRoots;
    std::vector<Canvas*> candidates;
    std::vector<Canvas*> enabled;
};

const std::vector<Canvas*>& EnabledCanvases()
{
    static CanvasList list;
    std::vector<GameObject*> sceneRoots = RootsOfLoadedScenes();
    const std::uint64_t key = UiRevision::StructureKey();
    if (key != list.key || sceneRoots != list.sceneRoots) {
        list.key = key;
        list.sceneRoots = std::move(sceneRoots);
        list.candidates = FindObjectsOfType<Canvas>();
    }
    list.enabled.clear();
    for (Canvas* canvas : list.candidates) {
        if (canvas->isActiveAndEnabled()) list.enabled.push_back(canvas);
    }
    return list.enabled;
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
    const std::vector<Canvas*> canvases = EnabledCanvases();  // a copy: a scaler may change the hierarchy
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
