#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/world/Screen.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr int kPanels = 50;        // vertical lists side by side
constexpr int kRowsPerPanel = 10;  // each row: an icon, a label and a button: 4 widgets
constexpr int kProbes = 100;       // raycast points per iteration

/// A screen of nested panels in layout groups: about 2,000 widgets.
struct Screenful {
    Engine::TestEngine engine;
    Engine::EventSystem* events = nullptr;
    Engine::RectTransform* root = nullptr;
    int widgets = 0;
    Engine::Text* firstLabel = nullptr;

    Screenful()
    {
        Engine::GameObject& canvas = Engine::UiKit::CreateOverlayCanvas("Canvas").gameObject();
        Engine::HorizontalLayoutGroup& columns = Engine::UiKit::AddHorizontalList(canvas, "Columns");
        root = &Engine::UiKit::Stretch(columns.gameObject());
        for (int p = 0; p < kPanels; ++p) {
            Engine::VerticalLayoutGroup& panel =
                Engine::UiKit::AddVerticalList(columns.gameObject(), "Panel" + std::to_string(p), 4.0f);
            panel.gameObject().AddComponent<Engine::Image>();
            ++widgets;
            for (int r = 0; r < kRowsPerPanel; ++r) {
                Engine::GameObject& row =
                    Engine::UiKit::AddHorizontalList(panel.gameObject(), "Row" + std::to_string(r), 2.0f).gameObject();
                Engine::UiKit::AddImage(row, "Icon");
                Engine::Text& label = Engine::UiKit::AddLabel(row, "Label", "Item " + std::to_string(r));
                // The shape measured before the kit: labels at the text's own size, hit by rays.
                label.fontSize = 14;
                label.raycastTarget = true;
                if (firstLabel == nullptr) firstLabel = &label;
                Engine::UiKit::AddButton(row, "Button");
                widgets += 4;
            }
        }
        engine.StepFrames(2);
        events = Engine::EventSystem::current();
    }
};

void UiLayoutRebuild(benchmark::State& state)
{
    Screenful screen;
    for (auto _ : state)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*screen.root);
    state.counters["widgets"] = screen.widgets;
}
BENCHMARK(UiLayoutRebuild)->Unit(benchmark::kMicrosecond);

// The frame's UI pass over a screen where nothing changed: canvases driven, layouts checked, none rebuilt.
void UiFramePassUnchanged(benchmark::State& state)
{
    Screenful screen;
    Engine::Canvas::ForceUpdateCanvases();
    for (auto _ : state)
        Engine::Canvas::ForceUpdateCanvases();
    state.counters["widgets"] = screen.widgets;
}
BENCHMARK(UiFramePassUnchanged)->Unit(benchmark::kMicrosecond);

// The frame's UI pass after one label's text changed: its layout root is rebuilt.
void UiFramePassOneTextChanged(benchmark::State& state)
{
    Screenful screen;
    Engine::Canvas::ForceUpdateCanvases();
    int frame = 0;
    for (auto _ : state) {
        screen.firstLabel->text = (++frame % 2 == 0) ? "Item" : "A longer item";
        Engine::Canvas::ForceUpdateCanvases();
    }
    state.counters["widgets"] = screen.widgets;
}
BENCHMARK(UiFramePassOneTextChanged)->Unit(benchmark::kMicrosecond);

void UiRaycastHundredPoints(benchmark::State& state)
{
    Screenful screen;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*screen.root);
    std::vector<Engine::PointerEventData> probes(kProbes);
    for (int i = 0; i < kProbes; ++i) {  // a grid of points over the screen
        probes[static_cast<std::size_t>(i)].position = {
            (static_cast<float>(i % 10) + 0.5f) * Engine::Screen::width() / 10,
            (static_cast<float>(i / 10) + 0.5f) * Engine::Screen::height() / 10};
    }
    std::vector<Engine::RaycastResult> results;
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const Engine::PointerEventData& probe : probes) {
            screen.events->RaycastAll(probe, results);
            hits += results.size();
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["widgets"] = screen.widgets;
    state.SetItemsProcessed(state.iterations() * kProbes);
}
BENCHMARK(UiRaycastHundredPoints)->Unit(benchmark::kMicrosecond);

}  // namespace
