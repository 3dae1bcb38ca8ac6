/*
 * Creates GL contexts with and without a window and checks the result. A failed creation must
 * return null and fill the error string. The window test follows one frame through: clear a target
 * to red, copy it to the window, read a pixel back, then present.
 */
#include "engine/render/internal/GlContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/internal/GlPainter.h"
#include "engine/render/internal/GlTarget.h"

namespace {

using Engine::internal::GlContext;
using Engine::internal::GlPainter;
using Engine::internal::GlTarget;

TEST(GlContextTest, SurfacelessDisplayGivesAnEs3Context)
{
    std::string error;
    const auto context = GlContext::Offscreen(error);
    ASSERT_NE(context, nullptr) << error;
    EXPECT_EQ(context->window(), nullptr);
    EXPECT_TRUE(error.empty()) << error;
}

TEST(GlContextTest, MissingDisplayIsNamedWithTheCallThatFailed)
{
    std::string error;
    // The requested platform number must reappear in the message; the error after "failed with "
    // is left open.
    EXPECT_EQ(GlContext::Offscreen(error, 0x1234), nullptr);
    EXPECT_TRUE(error.starts_with("no EGL display (platform 0x1234): eglGetPlatformDisplayEXT failed with ")) << error;
}

// Needs a display; scripts/test runs it once under a virtual X display.
TEST(GlContextTest, WindowShowsWhatIsCopiedIntoIt)
{
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display to open a window on (DISPLAY is not set)";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // Leaving this block destroys target, painter and context, in that order, before SDL's
        // video subsystem is shut down.
        std::string error;
        const auto context = GlContext::Window("GlContextTest", 64, 48, error);
        ASSERT_NE(context, nullptr) << error;
        int width = 0, height = 0;
        // The drawable can differ from the requested 64 x 48, as on high-density displays, so
        // target, clear and probe use the measured size.
        context->DrawableSize(width, height);
        ASSERT_GT(width, 0);
        const auto painter = GlPainter::Make(error);
        const auto target = GlTarget::Make(width, height, error);
        ASSERT_NE(target, nullptr) << error;
        painter->Begin(*target);
        const Engine::Color red(1, 0, 0);
        painter->Clear(Engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), &red);
        painter->End(false);
        target->BlitToWindow(width, height);
        // The window's back buffer holds the frame until it is shown.
        std::uint8_t pixel[4] = {};
        glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], 255);
        EXPECT_EQ(pixel[1], 0);
        EXPECT_EQ(pixel[2], 0);
        context->Present();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
