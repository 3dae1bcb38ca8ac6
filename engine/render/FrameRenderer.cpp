/*
 * Draws the running engine's cameras and canvases through OpenGL into a main target, copies it to
 * an SDL window when there is one, and serves screenshots and single pixels from it. EnableWindow
 * and EnableOffscreen each create a context and hand it to Adopt, which fills the RenderState and
 * registers the render system. From then on DrawFrame runs in the render step, or directly from
 * RenderFrame and Screenshot. A non-null main target marks the renderer as active, and teardown
 * goes through RenderState::Close.
 */
#include "engine/render/FrameRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/render/internal/CameraView.h"
#include "engine/render/internal/FontLibrary.h"
#include "engine/render/internal/GlContext.h"
#include "engine/render/internal/GlPainter.h"
#include "engine/render/internal/GlTarget.h"
#include "engine/render/internal/GlTextureCache.h"
#include "engine/render/internal/TextTextureCache.h"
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
using internal::GlPainter;
using internal::GlTarget;

constexpr int kRenderOrder = 1000;  // after whatever else runs in the render step (canvas updates first)
constexpr int kInputOrder = -1000;  // before the UI's dispatch in the input step

struct RenderState {
    RenderState() = default;
    RenderState(const RenderState&) = delete;
    RenderState& operator=(const RenderState&) = delete;
    ~RenderState() { Close(true); }

    // Release everything; while the engine shuts down the audio facade forgets its output by itself.
    void Close(bool engineShuttingDown)
    {
        // Uninstalls the audio output only if it is still this one, so an output installed by
        // someone else since then stays in place.
        if (audio != nullptr && !engineShuttingDown && AudioOutput::Current() == audio.get())
            AudioOutput::Install(nullptr);
        audio.reset();
        if (renderSystem != 0) RemoveSystem(renderSystem);
        if (inputSystem != 0) RemoveSystem(inputSystem);
        // Each member returns to its empty state, so Close can run twice, as it does when the
        // destructor follows Disable.
        renderSystem = inputSystem = 0;
        frame.clear();
        // GL's objects go before the context they live in.
        texts.reset();
        textures.reset();
        main.reset();
        painter.reset();
        context.reset();
        fonts.reset();
        // Comes after the context, whose window needs the video subsystem. SDL counts these
        // starts, so only a start made here is paired with a quit.
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
        reportedTargetFailure = false;
    }

    std::unique_ptr<internal::GlContext> context;
    std::unique_ptr<GlPainter> painter;
    std::unique_ptr<internal::GlTextureCache> textures;
    std::unique_ptr<internal::TextTextureCache> texts;
    // Doubles as the sign that setup is complete; see Active.
    std::unique_ptr<GlTarget> main;
    std::vector<std::uint8_t> frame;  // the last frame's pixels, read back on the first `ReadPixel` after it
    std::unique_ptr<internal::FontLibrary> fonts;
    std::shared_ptr<SdlAudioOutput> audio;  // with a window only
    internal::WorldPass world;
    internal::UiPass ui;
    internal::WindowEvents events;
    // Refilled by each DrawFrame; the raw pointers are meant for that frame only.
    std::vector<Camera*> cameras;
    SystemId renderSystem = 0;
    SystemId inputSystem = 0;
    bool videoStarted = false;
    // Limits the log to one message about failing target textures, instead of one per camera and
    // frame, until the renderer is closed.
    bool reportedTargetFailure = false;
};

internal::RunState<RenderState>& States()
{
    static internal::RunState<RenderState> states;
    return states;
}

// A state can exist while setup is still under way or after it failed, with no painter or target
// to draw with. Testing main hides such a state from callers.
RenderState* Active()
{
    RenderState* state = States().Find();
    return state != nullptr && state->main != nullptr ? state : nullptr;
}

// Clear `camera`'s viewport as its flags say, then draw its world objects and the canvases it shows.
void DrawCamera(RenderState& state, const GlTarget& target, const Camera& camera, bool keepAlpha)
{
    const CameraView view(camera, target.width(), target.height());
    GlPainter& painter = *state.painter;
    if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor) {
        Color background = camera.backgroundColor;
        if (!keepAlpha) background.a = 1.0f;  // a screen shows no transparency
        painter.Clear(view.viewport(), &background);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        // No colour is passed, so what earlier cameras drew stays visible behind this one.
        painter.Clear(view.viewport(), nullptr);
    }
    // Confines both the world and the canvases to the camera's viewport; the matching pop must
    // follow before the next camera draws.
    painter.PushClip(view.viewport());
    state.world.Draw(painter, *state.textures, camera, view);
    internal::UiContext context{painter, *state.textures, *state.texts, *state.fonts};
    state.ui.DrawForCamera(context, camera, view);
    painter.PopClip();
}

// Draw the cameras that have a target texture into it and copy the result into the texture's pixels.
void DrawTextureCameras(RenderState& state)
{
    for (Camera* camera : state.cameras) {
        // Holding a shared pointer keeps the texture alive through the drawing and the read back.
        const std::shared_ptr<RenderTexture> texture = camera->targetTexture;
        if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0 || !texture->Create()) continue;
        std::string error;
        GlTarget* target = state.textures->Target(texture, error);
        if (target == nullptr) {
            if (!state.reportedTargetFailure) Debug::LogError("FrameRenderer: " + error);
            state.reportedTargetFailure = true;
            continue;
        }
        state.painter->Begin(*target);
        DrawCamera(state, *target, *camera, true);
        state.painter->End(true);  // a camera that does not clear draws over what it drew before
        state.textures->ReadBack(*texture);
    }
}

// Draw the frame; with `capture`, keep a copy of its pixels (rows bottom first).
void DrawFrame(RenderState& state, std::vector<std::uint8_t>* capture = nullptr)
{
    // An offscreen target follows the screen's size (a test turning the phone); a window's follows its drawable.
    int wantedWidth = std::clamp(Screen::width(), 1, GlTarget::kMaxSide);
    int wantedHeight = std::clamp(Screen::height(), 1, GlTarget::kMaxSide);
    if (state.context->window() != nullptr) {
        state.context->DrawableSize(wantedWidth, wantedHeight);
        wantedWidth = std::clamp(wantedWidth, 1, GlTarget::kMaxSide);
        wantedHeight = std::clamp(wantedHeight, 1, GlTarget::kMaxSide);
    }
    if (state.main->width() != wantedWidth || state.main->height() != wantedHeight) {
        std::string error;
        // The new target is made before the old one is let go. If that fails, this frame is
        // skipped and the old target, with any pixels cached from it, remains usable.
        auto resized = GlTarget::Make(wantedWidth, wantedHeight, error);
        if (resized == nullptr) {
            Debug::LogError("FrameRenderer: " + error);
            return;
        }
        state.main = std::move(resized);
    }
    // The cached pixels belong to the previous frame; emptying them makes the next ReadPixel fetch
    // new ones.
    state.frame.clear();
    state.world.Gather();
    state.ui.Gather();
    state.cameras = Camera::allCameras();

    // Cameras with a target texture first, so that this frame's screen can show what they drew.
    DrawTextureCameras(state);

    GlTarget& main = *state.main;
    GlPainter& painter = *state.painter;
    painter.Begin(main);
    const Color black = Color::black;  // what no camera covers
    painter.Clear(Rect(0, 0, static_cast<float>(main.width()), static_cast<float>(main.height())), &black);
    for (Camera* camera : state.cameras) {
        // Cameras with a texture were drawn above. Passing false makes the background opaque.
        if (camera->targetTexture == nullptr) DrawCamera(state, main, *camera, false);
    }
    painter.StartOverlay();
    internal::UiContext context{painter, *state.textures, *state.texts, *state.fonts};
    state.ui.DrawOverlay(context);
    painter.End(false);
    // Taken from the main target before it is presented, so it works the same with and without a
    // window. Without a capture the read from the GPU is skipped.
    if (capture != nullptr) *capture = main.ReadPixels();
    if (state.context->window() != nullptr) {
        int width = 0, height = 0;
        state.context->DrawableSize(width, height);
        main.BlitToWindow(width, height);
    }
    state.context->Present();
    // The caches end their frame only after all drawing that uses their textures.
    state.textures->EndFrame();
    state.texts->EndFrame(*state.fonts);
}

// Take `context` as the renderer's and make what draws with it, for a target of `width` x `height` pixels.
bool Adopt(std::unique_ptr<internal::GlContext> context, int width, int height)
{
    RenderState& state = States().Get();
    // Stored before anything else is made, because the painter and target need a GL context. Both
    // callers run Disable first, so main is still null here.
    state.context = std::move(context);
    std::string error;
    state.painter = GlPainter::Make(error);
    // If the painter failed, main stays null, so the single test below covers both failures and
    // error holds the matching message.
    if (state.painter != nullptr) state.main = GlTarget::Make(width, height, error);
    if (state.main == nullptr) {
        Debug::LogError("FrameRenderer: " + error);
        state.Close(false);
        return false;
    }
    state.textures = std::make_unique<internal::GlTextureCache>();
    state.texts = std::make_unique<internal::TextTextureCache>();
    if (state.fonts == nullptr) state.fonts = std::make_unique<internal::FontLibrary>();
    Screen::SetResolution(state.main->width(), state.main->height());
    if (state.renderSystem == 0) {
        state.renderSystem = AddSystem(
            FramePhase::Render,
            [] {
                // Looks the state up on each run instead of capturing it, so a closed renderer is
                // simply skipped.
                if (RenderState* active = Active()) DrawFrame(*active);
            },
            kRenderOrder);
    }
    return true;
}

}  // namespace

// Replaces any renderer already enabled. On failure it returns false with the renderer off, not
// with the earlier one restored.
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
    // Set right after the start succeeds, so that Disable on the later failure paths also stops
    // the video subsystem.
    state.videoStarted = true;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are touches; Input makes the first one the mouse
    std::string error;
    std::unique_ptr<internal::GlContext> context = internal::GlContext::Window(title, width, height, error);
    if (context == nullptr) {
        Debug::LogError("FrameRenderer: " + error);
        Disable();
        return false;
    }
    int drawableWidth = 0, drawableHeight = 0;
    // The target is sized in drawable pixels, which can exceed the window's own units: an 800 x
    // 600 window at double density needs 1600 x 1200.
    context->DrawableSize(drawableWidth, drawableHeight);
    if (!Adopt(std::move(context), drawableWidth, drawableHeight)) {
        Disable();
        return false;
    }
    SDL_StartTextInput();
    state.audio = SdlAudioOutput::Open();
    // Sound is optional: when no output could be opened, the window still works and the current
    // output is left alone.
    if (state.audio != nullptr) AudioOutput::Install(state.audio);
    state.inputSystem = AddSystem(
        FramePhase::Input, [] { FrameRenderer::PumpEvents(); }, kInputOrder);
    return true;
}

// Sets up drawing without a window, and therefore without audio output or an input system.
bool FrameRenderer::EnableOffscreen(int width, int height)
{
    if (!IsRunning()) {
        Debug::LogError("FrameRenderer: the engine is not running");
        return false;
    }
    Disable();
    std::string error;
    std::unique_ptr<internal::GlContext> context = internal::GlContext::Offscreen(error);
    if (context == nullptr) {
        Debug::LogError("FrameRenderer: " + error);
        return false;
    }
    return Adopt(std::move(context), width, height);
}

void FrameRenderer::Disable()
{
    // Find instead of Get, so that disabling a renderer that was never enabled does not create a
    // state.
    if (RenderState* state = States().Find()) state->Close(false);
}

bool FrameRenderer::enabled()
{
    return Active() != nullptr;
}

bool FrameRenderer::windowOpen()
{
    RenderState* state = Active();
    return state != nullptr && state->context->window() != nullptr;
}

void FrameRenderer::RenderFrame()
{
    RenderState* state = Active();
    if (state == nullptr) return;
    // A direct call skips the systems that would have updated the canvases earlier in the render
    // step, so that is done here.
    Canvas::ForceUpdateCanvases();
    DrawFrame(*state);
}

// Works with the renderer off as well, by enabling an offscreen one for this single picture and
// disabling it again. Returns true only when the file was written.
bool FrameRenderer::Screenshot(const std::filesystem::path& path)
{
    const bool temporary = !enabled();
    if (temporary && !EnableOffscreen(Screen::width(), Screen::height())) return false;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    if (RenderState* state = Active()) {
        Canvas::ForceUpdateCanvases();
        DrawFrame(*state, &pixels);
        width = state->main->width();
        height = state->main->height();
    }
    // PNG rows run top first; the frame's run bottom first.
    internal::SurfacePtr picture;
    if (!pixels.empty()) picture.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    // Pixels are also empty when DrawFrame gave up because the target could not be resized.
    if (pixels.empty() || picture == nullptr) Debug::LogError("FrameRenderer: could not read the drawn frame");
    bool written = false;
    if (picture != nullptr) {
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
        for (int row = 0; row < height; ++row)
            std::memcpy(static_cast<std::uint8_t*>(picture->pixels) + static_cast<std::ptrdiff_t>(row) * picture->pitch,
                        pixels.data() + rowBytes * (height - 1 - row), rowBytes);
        written = IMG_SavePNG(picture.get(), path.string().c_str()) == 0;
        if (!written)
            Debug::LogError("FrameRenderer: cannot write the screenshot " + path.string() + ": " + IMG_GetError());
    }
    if (temporary) Disable();
    return written;
}

// Counts y from the bottom row up. Gives no value when the renderer is off or the position lies
// outside the target.
std::optional<Color32> FrameRenderer::ReadPixel(int x, int y)
{
    RenderState* state = Active();
    if (state == nullptr) return std::nullopt;
    const GlTarget& target = *state->main;
    if (x < 0 || y < 0 || x >= target.width() || y >= target.height()) return std::nullopt;
    // The whole frame is read once and kept, so further reads of the same frame cost no transfer
    // from the GPU.
    if (state->frame.empty()) state->frame = target.ReadPixels();
    // Four bytes per pixel: at width 100, x 3 and y 2 this is (200 + 3) * 4 = 812.
    const std::size_t at = (static_cast<std::size_t>(y) * target.width() + x) * 4;
    // Covers a read back that came up empty or short.
    if (at + 4 > state->frame.size()) return std::nullopt;
    const std::uint8_t* rgba = state->frame.data() + at;
    return Color32(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// Runs from the input system registered by EnableWindow, ahead of the UI's dispatch, and does
// nothing when there is no window.
void FrameRenderer::PumpEvents()
{
    RenderState* state = Active();
    if (state == nullptr || state->context->window() == nullptr) return;
    state->events.Pump(state->context->window());
}

}  // namespace Engine
