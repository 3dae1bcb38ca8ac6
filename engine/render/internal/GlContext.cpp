/*
 * Creates an OpenGL ES 3 context, either on an EGL display without surfaces or in an SDL window,
 * and releases it again. Both factories fill a new object step by step, make its context current
 * and only then check the version, which can be read from a current context alone. When a step
 * fails they set the error text and return null, and the destructor releases whatever the object
 * already held. Afterwards the presence of a window decides how DrawableSize and Present behave.
 */
#include "engine/render/internal/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace Engine::internal {

namespace {

// Gives an EGL error a readable name for the log; codes not listed appear in hexadecimal, so
// EGL_CONTEXT_LOST reads 0x300E.
std::string EglErrorName(EGLint code)
{
    switch (code) {
        case EGL_SUCCESS:
            // EGL can return no display without raising an error, so the message has to make sense
            // for success too.
            return "no error code";
        case EGL_NOT_INITIALIZED:
            return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ACCESS:
            return "EGL_BAD_ACCESS";
        case EGL_BAD_ALLOC:
            return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE:
            return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG:
            return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT:
            return "EGL_BAD_CONTEXT";
        case EGL_BAD_DISPLAY:
            return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH:
            return "EGL_BAD_MATCH";
        case EGL_BAD_PARAMETER:
            return "EGL_BAD_PARAMETER";
        default: {
            char text[16];
            std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(code));
            return text;
        }
    }
}

std::string PlatformName(std::uint32_t platform)
{
    if (platform == GlContext::kSurfacelessPlatform) return "EGL_PLATFORM_SURFACELESS_MESA";
    char text[32];
    std::snprintf(text, sizeof text, "platform 0x%04X", static_cast<unsigned>(platform));
    return text;
}

// Looks for a whole word in a list separated by spaces, as EGL reports its extensions. A plain
// substring search would also accept a longer name that merely contains the word. A null list,
// which EGL returns on failure, contains nothing.
bool HasWord(const char* list, std::string_view word)
{
    if (list == nullptr) return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        // The last word has no space after it, so its end is the end of the text.
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == word) return true;
        // Skips the word and its space; the limit matters after the last word, where end + 1 would
        // lie past the end.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

// Return whether the current context is OpenGL ES 3 or later, from its version text ("OpenGL ES 3.2 Mesa ...").
bool IsEs3(std::string& version)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    version = text != nullptr ? text : "no version";
    constexpr std::string_view kPrefix = "OpenGL ES ";
    // The prefix has ten characters, so in "OpenGL ES 3.2 Mesa" the digit tested is the 3 at index
    // 10. An ES 1 text such as "OpenGL ES-CM 1.1" already fails the prefix.
    return version.starts_with(kPrefix) && version.size() > kPrefix.size() && version[kPrefix.size()] >= '3' &&
           version[kPrefix.size()] <= '9';
}

}  // namespace

// Defined here so that the header needs no EGL types.
struct GlContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

// Defaulted here rather than in the header, because the unique_ptr member needs the complete Egl
// type.
GlContext::GlContext() = default;

GlContext::~GlContext()
{
    if (egl != nullptr) {
        if (egl->context != EGL_NO_CONTEXT) {
            // Unbound first, since EGL puts off destroying a context for as long as it is current.
            eglMakeCurrent(egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(egl->display, egl->context);
        }
        // The display stays initialized for the rest of the process (EGL keeps one per platform): initializing it
        // loads and sets up the driver, a good part of a second with llvmpipe, for every renderer enabled; and
        // terminating it unloads the driver, whose own long-lived allocations then look leaked to a leak checker.
        eglReleaseThread();
    }
    if (sdlContext != nullptr) {
        // The context is unbound and deleted while its window still exists.
        SDL_GL_MakeCurrent(sdlWindow.get(), nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext));
    }
    sdlWindow.reset();
}

std::unique_ptr<GlContext> GlContext::Offscreen(std::string& error, std::uint32_t platform)
{
    const std::string noDisplay = "no EGL display (" + PlatformName(platform) + "): ";
    // The platform entry point is an extension of the client library, present only when the Mesa vendor is.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // eglGetProcAddress may return an address even for a function that is not supported, so the
    // pointer alone proves nothing and the extension list is checked as well.
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!HasWord(clientExtensions, "EGL_EXT_platform_base") || getPlatformDisplay == nullptr) {
        error = noDisplay + "the EGL client library offers no EGL_EXT_platform_base (is libegl-mesa0 installed?)";
        return nullptr;
    }
    // Only the surfaceless platform has its own extension checked; for another platform number the
    // display call below decides.
    if (platform == kSurfacelessPlatform && !HasWord(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error =
            noDisplay + "the EGL client library offers no EGL_MESA_platform_surfaceless (is libegl-mesa0 installed?)";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it. From here on an early return
    // destroys this object and releases what it holds.
    std::unique_ptr<GlContext> made(new GlContext());
    made->egl = std::make_unique<Egl>();
    Egl& egl = *made->egl;
    egl.display = getPlatformDisplay(platform, EGL_DEFAULT_DISPLAY, nullptr);
    if (egl.display == EGL_NO_DISPLAY) {
        // The error code must be read right after the failing call, as the next EGL call replaces
        // it.
        error = noDisplay + "eglGetPlatformDisplayEXT failed with " + EglErrorName(eglGetError());
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (eglInitialize(egl.display, &major, &minor) != EGL_TRUE) {
        error =
            noDisplay + "eglInitialize failed with " + EglErrorName(eglGetError()) + " (is libgl1-mesa-dri installed?)";
        egl.display = EGL_NO_DISPLAY;
        return nullptr;
    }
    const std::string noContext = "no OpenGL ES 3 context: ";
    // Without surfaces no config is needed; framebuffer objects carry every format.
    if (!HasWord(eglQueryString(egl.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context") ||
        !HasWord(eglQueryString(egl.display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
        error = noContext + "the EGL display offers no surfaceless, config-less contexts";
        return nullptr;
    }
    // eglCreateContext makes a context for the API bound to this thread, so the binding has to
    // come first.
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        error = noContext + "eglBindAPI(EGL_OPENGL_ES_API) failed with " + EglErrorName(eglGetError());
        return nullptr;
    }
    // This asks for at least 3.0; the driver may give a later compatible version, which IsEs3
    // accepts.
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    egl.context = eglCreateContext(egl.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (egl.context == EGL_NO_CONTEXT) {
        error = noContext + "eglCreateContext failed with " + EglErrorName(eglGetError());
        return nullptr;
    }
    // Binding without any surface relies on the surfaceless extension checked above; drawing then
    // needs a framebuffer object.
    if (eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl.context) != EGL_TRUE) {
        error = noContext + "eglMakeCurrent failed with " + EglErrorName(eglGetError());
        return nullptr;
    }
    std::string version;
    if (!IsEs3(version)) {
        error = noContext + "the context is " + version;
        return nullptr;
    }
    return made;
}

std::unique_ptr<GlContext> GlContext::Window(const std::string& title, int width, int height, std::string& error)
{
    // SDL keeps these attributes globally, so earlier settings are cleared first. They must be set
    // before the window is created, because its pixel format is chosen from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame is drawn into framebuffer objects and copied in: the window's own buffer needs no depth or stencil.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    std::unique_ptr<GlContext> made(new GlContext());
    // With high density allowed, the drawable may have more pixels than the size passed here;
    // DrawableSize reports the real number.
    made->sdlWindow.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                           SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (made->sdlWindow == nullptr) {
        error = "no window: " + SdlError();
        return nullptr;
    }
    made->sdlContext = SDL_GL_CreateContext(made->sdlWindow.get());
    if (made->sdlContext == nullptr) {
        error = "no OpenGL ES 3 context for the window: " + SdlError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(made->sdlWindow.get(), static_cast<SDL_GLContext>(made->sdlContext)) != 0) {
        error = "no OpenGL ES 3 context for the window: " + SdlError();
        return nullptr;
    }
    std::string version;
    // The requested version is no guarantee of the one received, so the current context itself is
    // asked.
    if (!IsEs3(version)) {
        error = "no OpenGL ES 3 context for the window: the context is " + version;
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);  // a refusal (a virtual display) only means frames are not paced
    return made;
}

void GlContext::DrawableSize(int& width, int& height) const
{
    // Zeroed first, so that both values are defined even without a window.
    width = height = 0;
    if (sdlWindow != nullptr) SDL_GL_GetDrawableSize(sdlWindow.get(), &width, &height);
}

void GlContext::Present()
{
    if (sdlWindow != nullptr)
        SDL_GL_SwapWindow(sdlWindow.get());
    else
        glFlush();
}

}  // namespace Engine::internal
