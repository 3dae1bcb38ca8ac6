#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "tests/support/TestEngine.h"

namespace Engine::UiTest {

/// A plain rectangle that rays can hit.
class Panel final : public Graphic {};

/// Base of the recording handlers: writes "<object>:<event>" lines into a shared log.
class Recorder : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<int> pointerIds;  ///< Pointer id of every event received.

protected:
    void Note(const char* event, const PointerEventData& data)
    {
        pointerIds.push_back(data.pointerId);
        if (log != nullptr) log->push_back(gameObject().name + ":" + event);
    }
};

/// Records press, release and click, as a button does.
class PressRecorder final : public Recorder,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData& data) override { Note("Down", data); }
    void OnPointerUp(PointerEventData& data) override { Note("Up", data); }
    void OnPointerClick(PointerEventData& data) override { Note("Click", data); }
};

/// Records the drag events, as a scroll view does.
class DragRecorder final : public Recorder,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData& data) override { Note("Potential", data); }
    void OnBeginDrag(PointerEventData& data) override { Note("BeginDrag", data); }
    void OnDrag(PointerEventData& data) override { Note("Drag", data); }
    void OnEndDrag(PointerEventData& data) override { Note("EndDrag", data); }
};

/// Records enter and exit.
class HoverRecorder final : public Recorder, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData& data) override { Note("Enter", data); }
    void OnPointerExit(PointerEventData& data) override { Note("Exit", data); }
};

/// Builds user interfaces for tests on a test engine: screen-overlay canvases, so points are screen pixels.
class UiBuilder {
public:
    explicit UiBuilder(TestEngine& engine) : engine(engine) {}

    /// Make a root overlay canvas with a raycaster.
    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        GameObject& object = engine.CreateObject(name);
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        object.AddComponent<GraphicRaycaster>();
        return object;
    }

    /// Make a panel at `area` (pixels from its parent's bottom left) under `parent`.
    GameObject& MakePanel(GameObject& parent, const std::string& name, const Rect& area, bool graphic = true)
    {
        GameObject& object = parent.CreateChild(name);
        UiKit::Place(object, UiKit::Anchor::BottomLeft, {area.width, area.height}, {area.x, area.y});
        if (graphic) object.AddComponent<Panel>();
        return object;
    }

    /// Add a recorder of type R writing into `log`.
    template <class R>
    R& Record(GameObject& object, std::vector<std::string>& log)
    {
        R& recorder = object.AddComponent<R>();
        recorder.log = &log;
        return recorder;
    }

private:
    TestEngine& engine;
};

}  // namespace Engine::UiTest
