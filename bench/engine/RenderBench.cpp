#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Texture2D.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestScreens.h"

namespace {

// Mesa's software rasterizer draws with a thread per core it sees; the budget is for 8 cores, so it gets 8 threads
// unless LP_NUM_THREADS says otherwise.
void UseEightCores()
{
    setenv("LP_NUM_THREADS", "8", 0);
}

// Parts of the scene, the second argument: bits of these.
constexpr std::int64_t kCards = 1;   // 20 opaque cards through a perspective camera
constexpr std::int64_t kImages = 2;  // two thirds of the widgets: translucent plain images
constexpr std::int64_t kLabels = 4;  // one third: labels whose texts stay the same, as most do between frames

// A phone screen of cards behind a canvas of widgets on a 1080 x 1920 offscreen target.
void RenderFrameOfWidgets(benchmark::State& state)
{
    UseEightCores();
    Engine::TestEngine engine;
    if (!Engine::FrameRenderer::EnableOffscreen(1080, 1920)) {
        state.SkipWithError("no offscreen target");
        return;
    }
    Engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.transform().SetPosition(Engine::Vector3(0, 0, -10));
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    auto texture = std::make_shared<Engine::Texture2D>(64, 96);  // an opaque card face
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x)
            texture->SetPixel(x, y, Engine::Color(0.9f, 0.8f, 0.6f));
    texture->Apply();
    auto material = std::make_shared<Engine::Material>();
    material->SetMainTexture(texture);
    const auto parts = state.range(1);
    for (int i = 0; i < ((parts & kCards) != 0 ? 20 : 0); ++i) {
        Engine::GameObject& card = engine.CreateObject("Card");
        card.transform().SetPosition(
            Engine::Vector3(static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5) - 2.0f, 0));
        card.AddComponent<Engine::MeshFilter>().sharedMesh = Engine::Mesh::Quad(Engine::Vector2(0.8f, 1.2f));
        card.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
    }

    Engine::GameObject& canvasObject = engine.CreateObject("Canvas");
    canvasObject.AddComponent<Engine::Canvas>();
    const auto count = state.range(0);
    for (std::int64_t i = 0; i < count; ++i) {
        Engine::GameObject& widget = canvasObject.CreateChild("Widget");
        auto& rect = widget.AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta(Engine::Vector2(160, 60));
        rect.SetAnchoredPosition(
            Engine::Vector2(static_cast<float>(i % 6) * 170 - 425, static_cast<float>(i / 6 % 30) * 62 - 900));
        if (i % 3 == 0) {
            if ((parts & kLabels) == 0) continue;
            auto& text = widget.AddComponent<Engine::Text>();
            text.text = "Label " + std::to_string(i);
            text.fontSize = 28;
        } else {
            if ((parts & kImages) == 0) continue;
            widget.AddComponent<Engine::Image>().color = Engine::Color(0.2f, 0.4f, 0.8f, 0.9f);
        }
    }
    engine.StepFrames(2);
    for (auto _ : state)
        Engine::FrameRenderer::RenderFrame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RenderFrameOfWidgets)
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({300, 2})
    ->Args({300, 4})
    ->Args({300, 7})
    ->Unit(benchmark::kMillisecond);

// The budget of a frame this renderer aims at: a third of a 60 fps frame, in milliseconds.
constexpr double kBudgetMilliseconds = 1000.0 / 60.0 / 3.0;

// The same screens' frame times with the renderer before this one (SDL2's software renderer, on the main thread
// alone): this benchmark built at that renderer's last version and run beside this one on a shared 15-core machine,
// median of 3 twice; `vs_sdl` divides them by this run's, so it holds for like machines only.
constexpr double kSdlShopMilliseconds = 112.0;
constexpr double kSdlListMilliseconds = 67.0;

// CPU time of every thread of the process (the rasterizer's included), in milliseconds.
double ProcessCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Draw frames for every iteration and report the mean frame time on the wall clock (the renderer's own threads
// work while the main thread waits) beside the budget, and the CPU time all threads spent on a frame (the work,
// whatever else the machine runs).
template <class Prepare>
void MeasureFrames(benchmark::State& state, double sdlMilliseconds, Prepare prepare)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuMilliseconds();
    for (auto _ : state) {
        prepare();
        Engine::FrameRenderer::RenderFrame();
    }
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double frames = std::max(static_cast<double>(state.iterations()), 1.0);
    const double frame = milliseconds / frames;
    state.counters["frame_ms"] = frame;
    state.counters["budget_ratio"] = frame / kBudgetMilliseconds;
    state.counters["cpu_ms"] = (ProcessCpuMilliseconds() - cpuStart) / frames;
    state.counters["vs_sdl"] = frame > 0.0 ? sdlMilliseconds / frame : 0.0;
}

// The shop: 20 cards on a table behind a canvas of 300 widgets (two thirds sliced panels with rounded corners and
// an opaque middle, one third labels that stay the same) and a popup over a dimmed backdrop; 1080 x 1920 offscreen.
void RenderShopScreen(benchmark::State& state)
{
    UseEightCores();
    Engine::TestEngine engine;
    if (!Engine::FrameRenderer::EnableOffscreen(1080, 1920)) {
        state.SkipWithError("no offscreen target");
        return;
    }
    Engine::TestScreens::AddShop(engine);
    engine.StepFrames(2);
    MeasureFrames(state, kSdlShopMilliseconds, [] {});
}
BENCHMARK(RenderShopScreen)->UseRealTime()->Unit(benchmark::kMillisecond);

// A list of 30 rows (a sliced background, an icon, a name and a price each) in a viewport masked by a rounded
// image, scrolled a little every frame; 1080 x 1920 offscreen.
void RenderMaskedList(benchmark::State& state)
{
    UseEightCores();
    Engine::TestEngine engine;
    if (!Engine::FrameRenderer::EnableOffscreen(1080, 1920)) {
        state.SkipWithError("no offscreen target");
        return;
    }
    Engine::RectTransform& content = *Engine::TestScreens::AddMaskedList(engine).content;
    engine.StepFrames(2);
    int frame = 0;
    MeasureFrames(state, kSdlListMilliseconds, [&] {
        // Scrolled by whole canvas units, so the labels stay the same and only the layout moves.
        content.SetAnchoredPosition(Engine::Vector2(0, static_cast<float>(frame++ % 1200)));
    });
}
BENCHMARK(RenderMaskedList)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
