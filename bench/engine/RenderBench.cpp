#include <benchmark/benchmark.h>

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

namespace {

// Parts of the scene, the second argument: bits of these.
constexpr std::int64_t kCards = 1;   // 20 opaque cards through a perspective camera
constexpr std::int64_t kImages = 2;  // two thirds of the widgets: translucent plain images
constexpr std::int64_t kLabels = 4;  // one third: labels whose texts stay the same, as most do between frames

// A phone screen of cards behind a canvas of widgets, drawn by SDL's software renderer on a 1080 x 1920 offscreen
// target (a window draws through the GPU when it has one).
void RenderFrameOfWidgets(benchmark::State& state)
{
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

}  // namespace
