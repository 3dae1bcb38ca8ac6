#include "engine/render/FrameRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/render/internal/CameraView.h"
#include "engine/render/internal/FontLibrary.h"
#include "engine/render/internal/Painter.h"
#include "engine/render/internal/RenderTarget.h"
#include "engine/render/internal/TextTextureCache.h"
#include "engine/render/internal/TextureCache.h"
#include "engine/render/internal/UiPass.h"
#include "engine/render/internal/WindowEvents.h"
#include "engine/render/internal/WorldPass.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderTexture.h"
#include "engine/world/Screen.h"
#include "engine/world/internal/RunState.h"

namespace Engine {

namespace {

using internal::CameraView;
using internal::Painter;
using internal::RenderTarget;

constexpr int kRenderOrder = 1000;  // after whatever else runs in the render step (canvas updates first)
constexpr int kInputOrder = -1000;  // before the UI's dispatch in the input step
constexpr long kKeepTextureTargetFrames = 120;

// A target and the SDL copies of textures and text made for its renderer, which only it can draw with.
struct Surface {
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<internal::TextureCache> textures;
    std::unique_ptr<internal::TextTextureCache> texts;

    Surface() = default;
    Surface(Surface&&) = default;
    Surface& operator=(Surface&&) = default;
    ~Surface() { Reset(); }

    void Reset()
    {
        texts.reset();  // the copies go before the renderer that owns them
        textures.reset();
        target.reset();
    }
    void Adopt(std::unique_ptr<RenderTarget> made)
    {
        Reset();
        target = std::move(made);
        if (target == nullptr) return;
        textures = std::make_unique<internal::TextureCache>(target->renderer());
        texts = std::make_unique<internal::TextTextureCache>();
    }
    void EndFrame()
    {
        if (textures) textures->EndFrame();
        if (texts) texts->EndFrame();
    }
};

// A camera's target texture and the offscreen image it is drawn in.
struct TextureSurface {
    std::weak_ptr<RenderTexture> texture;
    Surface surface;
    long lastUsed = 0;
};

struct RenderState {
    RenderState() = default;
    RenderState(const RenderState&) = delete;
    RenderState& operator=(const RenderState&) = delete;
    ~RenderState() { Close(true); }

    // Release everything; while the engine shuts down the audio facade forgets its output by itself.
    void Close(bool engineShuttingDown)
    {
        if (audio != nullptr && !engineShuttingDown && AudioOutput::Current() == audio.get())
            AudioOutput::Install(nullptr);
        audio.reset();
        if (renderSystem != 0) RemoveSystem(renderSystem);
        if (inputSystem != 0) RemoveSystem(inputSystem);
        renderSystem = inputSystem = 0;
        textureSurfaces.clear();
        main.Reset();
        fonts.reset();
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
    }

    Surface main;
    std::map<const RenderTexture*, TextureSurface> textureSurfaces;
    std::unique_ptr<internal::FontLibrary> fonts;
    std::shared_ptr<SdlAudioOutput> audio;  // with a window only
    internal::WorldPass world;
    internal::UiPass ui;
    internal::WindowEvents events;
    std::vector<Camera*> cameras;
    SystemId renderSystem = 0;
    SystemId inputSystem = 0;
    bool videoStarted = false;
    long frame = 0;
};

internal::RunState<RenderState>& States()
{
    static internal::RunState<RenderState> states;
    return states;
}

RenderState* Active()
{
    RenderState* state = States().Find();
    return state != nullptr && state->main.target != nullptr ? state : nullptr;
}

// Clear `camera`'s viewport as its flags say, then draw its world objects and the canvases it shows.
void DrawCamera(RenderState& state, Surface& surface, const Camera& camera, bool keepAlpha)
{
    RenderTarget& target = *surface.target;
    const CameraView view(camera, target.height());
    Painter painter(target.renderer());
    if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor) {
        Color background = camera.backgroundColor;
        if (!keepAlpha) background.a = 1.0f;  // a screen shows no transparency
        painter.Fill(view.viewport(), background);
    }
    painter.PushClip(view.viewport());
    state.world.Draw(painter, *surface.textures, camera, view);
    internal::UiContext context{painter, *surface.textures, *surface.texts, *state.fonts, target.renderer()};
    state.ui.DrawForCamera(context, camera, view);
    painter.PopClip();
}

Surface* TextureSurfaceFor(RenderState& state, const std::shared_ptr<RenderTexture>& texture)
{
    if (texture->width() <= 0 || texture->height() <= 0 || !texture->Create()) return nullptr;
    TextureSurface& entry = state.textureSurfaces[texture.get()];
    const bool stale = entry.texture.lock() != texture || entry.surface.target == nullptr ||
                       entry.surface.target->width() != texture->width() ||
                       entry.surface.target->height() != texture->height();
    if (stale) {
        entry.texture = texture;
        entry.surface.Adopt(RenderTarget::Offscreen(texture->width(), texture->height()));
    }
    entry.lastUsed = state.frame;
    return entry.surface.target != nullptr ? &entry.surface : nullptr;
}

// Copy an offscreen image into its texture: SDL's rows run top down, the texture's bottom up.
void CopyToTexture(const RenderTarget& target, RenderTexture& texture)
{
    SDL_RenderFlush(target.renderer());
    const SDL_Surface* image = target.offscreenSurface();
    const std::span<std::uint8_t> pixels = texture.pixels();
    if (image == nullptr || image->w != texture.width() || image->h != texture.height() ||
        pixels.size() != static_cast<std::size_t>(image->w) * image->h * 4)
        return;
    const std::size_t rowBytes = static_cast<std::size_t>(image->w) * 4;
    const auto* source = static_cast<const std::uint8_t*>(image->pixels);
    for (int row = 0; row < image->h; ++row)
        std::memcpy(pixels.data() + rowBytes * (image->h - 1 - row),
                    source + static_cast<std::size_t>(image->pitch) * row, rowBytes);
    texture.MarkChanged();
}

// Draw the frame; with `capture`, keep a copy of it, taken before a window shows it (its back buffer is undefined
// afterwards).
void DrawFrame(RenderState& state, internal::SurfacePtr* capture = nullptr)
{
    // An offscreen image follows the screen's size (a test turning the phone); a window sets that size instead.
    const int wantedWidth = std::clamp(Screen::width(), 1, RenderTarget::kMaxSide);
    const int wantedHeight = std::clamp(Screen::height(), 1, RenderTarget::kMaxSide);
    if (state.main.target->window() == nullptr &&
        (state.main.target->width() != wantedWidth || state.main.target->height() != wantedHeight)) {
        auto resized = RenderTarget::Offscreen(wantedWidth, wantedHeight);
        if (resized == nullptr) return;
        state.main.Adopt(std::move(resized));
    }
    state.world.Gather();
    state.ui.Gather();
    state.cameras = Camera::allCameras();

    // Cameras with a target texture first, so that this frame's screen can show what they drew.
    for (Camera* camera : state.cameras) {
        const std::shared_ptr<RenderTexture> texture = camera->targetTexture;
        if (texture == nullptr) continue;
        Surface* surface = TextureSurfaceFor(state, texture);
        if (surface == nullptr) continue;
        DrawCamera(state, *surface, *camera, true);
        CopyToTexture(*surface->target, *texture);
    }

    Surface& main = state.main;
    {
        Painter painter(main.target->renderer());
        painter.Clear(Color::black);  // what no camera covers
    }
    for (Camera* camera : state.cameras) {
        if (camera->targetTexture == nullptr) DrawCamera(state, main, *camera, false);
    }
    {
        Painter painter(main.target->renderer());
        internal::UiContext context{painter, *main.textures, *main.texts, *state.fonts, main.target->renderer()};
        state.ui.DrawOverlay(context, main.target->height());
    }
    if (capture != nullptr) *capture = main.target->Capture();
    main.target->Present();

    main.EndFrame();
    for (auto& [key, entry] : state.textureSurfaces)
        entry.surface.EndFrame();
    std::erase_if(state.textureSurfaces, [&state](const auto& item) {
        return item.second.texture.expired() || state.frame - item.second.lastUsed > kKeepTextureTargetFrames;
    });
    ++state.frame;
}

bool Adopt(std::unique_ptr<RenderTarget> target)
{
    if (target == nullptr) return false;
    RenderState& state = States().Get();
    state.main.Adopt(std::move(target));
    if (state.fonts == nullptr) state.fonts = std::make_unique<internal::FontLibrary>();
    Screen::SetResolution(state.main.target->width(), state.main.target->height());
    if (state.renderSystem == 0) {
        state.renderSystem = AddSystem(
            FramePhase::Render,
            [] {
                if (RenderState* active = Active()) DrawFrame(*active);
            },
            kRenderOrder);
    }
    return true;
}

}  // namespace

bool FrameRenderer::EnableWindow(const std::string& title, int width, int height)
{
    if (!IsRunning()) {
        Debug::LogError("FrameRenderer: the engine is not running");
        return false;
    }
    Disable();
    RenderState& state = States().Get();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError("FrameRenderer: no video: " + internal::SdlError());
        return false;
    }
    state.videoStarted = true;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are touches; Input makes the first one the mouse
    if (!Adopt(RenderTarget::Window(title, width, height))) {
        Disable();
        return false;
    }
    SDL_StartTextInput();
    state.audio = SdlAudioOutput::Open();
    if (state.audio != nullptr) AudioOutput::Install(state.audio);
    state.inputSystem = AddSystem(
        FramePhase::Input, [] { FrameRenderer::PumpEvents(); }, kInputOrder);
    return true;
}

bool FrameRenderer::EnableOffscreen(int width, int height)
{
    if (!IsRunning()) {
        Debug::LogError("FrameRenderer: the engine is not running");
        return false;
    }
    Disable();
    return Adopt(RenderTarget::Offscreen(width, height));
}

void FrameRenderer::Disable()
{
    if (RenderState* state = States().Find()) state->Close(false);
}

bool FrameRenderer::enabled()
{
    return Active() != nullptr;
}

bool FrameRenderer::windowOpen()
{
    RenderState* state = Active();
    return state != nullptr && state->main.target->window() != nullptr;
}

void FrameRenderer::RenderFrame()
{
    RenderState* state = Active();
    if (state == nullptr) return;
    Canvas::ForceUpdateCanvases();
    DrawFrame(*state);
}

bool FrameRenderer::Screenshot(const std::filesystem::path& path)
{
    const bool temporary = !enabled();
    if (temporary && !EnableOffscreen(Screen::width(), Screen::height())) return false;
    internal::SurfacePtr picture;
    if (RenderState* state = Active()) {
        Canvas::ForceUpdateCanvases();
        DrawFrame(*state, &picture);
    }
    bool written = false;
    if (picture != nullptr) {
        written = IMG_SavePNG(picture.get(), path.string().c_str()) == 0;
        if (!written)
            Debug::LogError("FrameRenderer: cannot write the screenshot " + path.string() + ": " + IMG_GetError());
    }
    if (temporary) Disable();
    return written;
}

std::optional<Color32> FrameRenderer::ReadPixel(int x, int y)
{
    RenderState* state = Active();
    if (state == nullptr) return std::nullopt;
    const RenderTarget& target = *state->main.target;
    if (x < 0 || y < 0 || x >= target.width() || y >= target.height()) return std::nullopt;
    const SDL_Rect pixel{x, target.height() - 1 - y, 1, 1};
    std::uint8_t rgba[4] = {0, 0, 0, 0};
    if (SDL_RenderReadPixels(target.renderer(), &pixel, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) return std::nullopt;
    return Color32(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void FrameRenderer::PumpEvents()
{
    RenderState* state = Active();
    if (state == nullptr || state->main.target->window() == nullptr) return;
    state->events.Pump(state->main.target->window());
}

}  // namespace Engine
