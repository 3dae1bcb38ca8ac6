#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
        Engine::GameObject& system = engine.CreateObject("EventSystem");
        events = &system.AddComponent<Engine::EventSystem>();
        Engine::GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject& columns = canvas.CreateChild("Columns");
        root = &columns.AddComponent<Engine::RectTransform>();
        root->SetAnchorMin({0.0f, 0.0f});
        root->SetAnchorMax({1.0f, 1.0f});
        root->SetSizeDelta({0.0f, 0.0f});
        columns.AddComponent<Engine::HorizontalLayoutGroup>();
        for (int p = 0; p < kPanels; ++p) {
            Engine::GameObject& panel = columns.CreateChild("Panel" + std::to_string(p));
            panel.AddComponent<Engine::Image>();
            panel.AddComponent<Engine::VerticalLayoutGroup>().spacing = 4.0f;
            ++widgets;
            for (int r = 0; r < kRowsPerPanel; ++r) {
                Engine::GameObject& row = panel.CreateChild("Row" + std::to_string(r));
                row.AddComponent<Engine::RectTransform>();
                row.AddComponent<Engine::HorizontalLayoutGroup>().spacing = 2.0f;
                row.CreateChild("Icon").AddComponent<Engine::Image>();
                auto& label = row.CreateChild("Label").AddComponent<Engine::Text>();
                label.text = "Item " + std::to_string(r);
                if (firstLabel == nullptr) firstLabel = &label;
                Engine::GameObject& button = row.CreateChild("Button");
                button.AddComponent<Engine::Image>();
                button.AddComponent<Engine::Button>();
                widgets += 4;
            }
        }
        engine.StepFrames(2);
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
