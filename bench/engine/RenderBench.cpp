#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/render/FrameRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Camera.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Sprite.h"
#include "engine/world/Texture2D.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestSprites.h"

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

// The budget of a frame this renderer aims at: a third of a 60 fps frame, in milliseconds.
constexpr double kBudgetMilliseconds = 1000.0 / 60.0 / 3.0;

// Draw frames for every iteration and report the mean frame time on the wall clock (the renderer's own threads
// work while the main thread waits) beside the budget.
template <class Prepare>
void MeasureFrames(benchmark::State& state, Prepare prepare)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        prepare();
        Engine::FrameRenderer::RenderFrame();
    }
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double frame = state.iterations() > 0 ? milliseconds / static_cast<double>(state.iterations()) : 0.0;
    state.counters["frame_ms"] = frame;
    state.counters["budget_ratio"] = frame / kBudgetMilliseconds;
}

// A table of cards under a perspective camera; 20 opaque cards lie on it.
void AddTableOfCards(Engine::TestEngine& engine)
{
    Engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.transform().SetPosition(Engine::Vector3(0, 6, -8));
    cameraObject.transform().SetEulerAngles(Engine::Vector3(40, 0, 0));
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    auto cloth = std::make_shared<Engine::Material>();
    cloth->SetMainTexture(Engine::RoundedSprite(128, 1, Engine::Color(0.1f, 0.4f, 0.2f))->texture);
    Engine::GameObject& table = engine.CreateObject("Table");
    table.transform().SetEulerAngles(Engine::Vector3(90, 0, 0));
    table.AddComponent<Engine::MeshFilter>().sharedMesh = Engine::Mesh::Quad(Engine::Vector2(12, 12));
    table.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(cloth);
    auto face = std::make_shared<Engine::Material>();
    face->SetMainTexture(Engine::RoundedSprite(64, 1, Engine::Color(0.9f, 0.8f, 0.6f))->texture);
    for (int i = 0; i < 20; ++i) {
        Engine::GameObject& card = engine.CreateObject("Card");
        card.transform().SetPosition(
            Engine::Vector3(static_cast<float>(i % 5) * 2.0f - 4.0f, 0.01f, static_cast<float>(i / 5) * 2.5f - 3.0f));
        card.transform().SetEulerAngles(Engine::Vector3(90, static_cast<float>(i * 7 % 30) - 15.0f, 0));
        card.AddComponent<Engine::MeshFilter>().sharedMesh = Engine::Mesh::Quad(Engine::Vector2(1.6f, 2.2f));
        card.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(face);
    }
}

// The shop: 20 cards on a table behind a canvas of 300 widgets (two thirds sliced panels with rounded corners and
// an opaque middle, one third labels that stay the same) and a popup over a dimmed backdrop; 1080 x 1920 offscreen.
void RenderShopScreen(benchmark::State& state)
{
    Engine::TestEngine engine;
    if (!Engine::FrameRenderer::EnableOffscreen(1080, 1920)) {
        state.SkipWithError("no offscreen target");
        return;
    }
    AddTableOfCards(engine);
    const std::shared_ptr<Engine::Sprite> panel = Engine::RoundedSprite(48, 12, Engine::Color(0.85f, 0.88f, 0.95f));
    Engine::GameObject& root = Engine::UiKit::CreateOverlayCanvas("Shop").gameObject();
    for (int i = 0; i < 300; ++i) {
        const Engine::Vector2 at(static_cast<float>(i % 6) * 170 - 425, static_cast<float>(i / 6 % 30) * 62 - 900);
        if (i % 3 == 0) {
            Engine::Text& label = Engine::UiKit::AddLabel(root, "Label", "Item " + std::to_string(i), 28);
            Engine::UiKit::Place(label, Engine::UiKit::Anchor::MiddleCenter, Engine::Vector2(160, 60), at);
        } else {
            Engine::Image& image = Engine::UiKit::AddImage(root, "Panel");
            image.sprite = panel;
            image.type = Engine::ImageType::Sliced;
            Engine::UiKit::Place(image, Engine::UiKit::Anchor::MiddleCenter, Engine::Vector2(160, 60), at);
        }
    }
    Engine::GameObject& popupRoot = Engine::UiKit::CreateOverlayCanvas("Popup", 1).gameObject();
    Engine::UiKit::Stretch(Engine::UiKit::AddImage(popupRoot, "Backdrop", Engine::Color(0, 0, 0, 0.6f)));
    Engine::Image& popup = Engine::UiKit::AddImage(popupRoot, "Window");
    popup.sprite = panel;
    popup.type = Engine::ImageType::Sliced;
    Engine::UiKit::Place(popup, Engine::UiKit::Anchor::MiddleCenter, Engine::Vector2(900, 700));
    Engine::UiKit::Place(Engine::UiKit::AddLabel(popup.gameObject(), "Title", "Buy 5 packs?", 56),
                         Engine::UiKit::Anchor::TopCenter, Engine::Vector2(800, 100), Engine::Vector2(0, -40));
    Engine::UiKit::Place(Engine::UiKit::AddButton(popup.gameObject(), "Buy", "Buy for 500"),
                         Engine::UiKit::Anchor::BottomCenter, Engine::Vector2(400, 120), Engine::Vector2(0, 60));
    engine.StepFrames(2);
    MeasureFrames(state, [] {});
}
BENCHMARK(RenderShopScreen)->UseRealTime()->Unit(benchmark::kMillisecond);

// A list of 30 rows (a sliced background, an icon, a name and a price each) in a viewport masked by a rounded
// image, scrolled a little every frame; 1080 x 1920 offscreen.
void RenderMaskedList(benchmark::State& state)
{
    Engine::TestEngine engine;
    if (!Engine::FrameRenderer::EnableOffscreen(1080, 1920)) {
        state.SkipWithError("no offscreen target");
        return;
    }
    Engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.AddComponent<Engine::Camera>().clearFlags = Engine::CameraClearFlags::SolidColor;
    const std::shared_ptr<Engine::Sprite> rounded = Engine::RoundedSprite(48, 16, Engine::Color(0.95f, 0.95f, 0.9f));
    Engine::GameObject& root = Engine::UiKit::CreateOverlayCanvas("List").gameObject();
    Engine::UiKit::Stretch(Engine::UiKit::AddImage(root, "Backdrop", Engine::Color(0.2f, 0.25f, 0.35f)));
    Engine::Image& viewport = Engine::UiKit::AddImage(root, "Viewport");
    viewport.sprite = rounded;
    viewport.type = Engine::ImageType::Sliced;
    viewport.gameObject().AddComponent<Engine::Mask>();
    Engine::UiKit::Stretch(viewport, {.left = 40, .right = 40, .top = 200, .bottom = 200});
    Engine::GameObject& content = viewport.gameObject().CreateChild("Content");
    Engine::RectTransform& contentRect =
        Engine::UiKit::Place(content, Engine::UiKit::Anchor::TopStretch, Engine::Vector2(0, 30 * 150));
    for (int row = 0; row < 30; ++row) {
        Engine::Image& background = Engine::UiKit::AddImage(content, "Row " + std::to_string(row));
        background.sprite = rounded;
        background.type = Engine::ImageType::Sliced;
        background.color = Engine::Color(0.8f, 0.85f, 1.0f);
        Engine::UiKit::Place(background, Engine::UiKit::Anchor::TopStretch, Engine::Vector2(-20, 140),
                             Engine::Vector2(0, static_cast<float>(-row * 150 - 5)));
        Engine::GameObject& item = background.gameObject();
        Engine::Image& icon = Engine::UiKit::AddImage(item, "Icon", Engine::Color(0.9f, 0.5f, 0.2f));
        icon.sprite = rounded;
        Engine::UiKit::Place(icon, Engine::UiKit::Anchor::MiddleLeft, Engine::Vector2(110, 110),
                             Engine::Vector2(15, 0));
        Engine::UiKit::Place(Engine::UiKit::AddLabel(item, "Name", "Booster pack " + std::to_string(row + 1), 40),
                             Engine::UiKit::Anchor::MiddleLeft, Engine::Vector2(500, 60), Engine::Vector2(140, 0));
        Engine::UiKit::Place(Engine::UiKit::AddLabel(item, "Price", std::to_string(100 + row * 25) + " coins", 36),
                             Engine::UiKit::Anchor::MiddleRight, Engine::Vector2(260, 60), Engine::Vector2(-20, 0));
    }
    engine.StepFrames(2);
    int frame = 0;
    MeasureFrames(state, [&] {
        // Scrolled by whole canvas units, so the labels stay the same and only the layout moves.
        contentRect.SetAnchoredPosition(Engine::Vector2(0, static_cast<float>(frame++ % 1200)));
    });
}
BENCHMARK(RenderMaskedList)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
