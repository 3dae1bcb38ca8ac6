#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/render/internal/FontLibrary.h"
#include "engine/render/internal/TextRasterizer.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr float kPixelSize = 28;
constexpr float kWrapWidth = 980;  // a text page's box on a 1080-pixel-wide phone screen

// About a phone screen of text: some 40 wrapped lines with a few styled runs.
std::string PageOfText()
{
    const std::string paragraph =
        "Trade your doubles at the table, open a fresh pack in the shop, and watch the <b>rarest cards</b> of the "
        "season slide across the felt while the other players bid for them with <i>coins and favours</i>. ";
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += paragraph + (i % 2 == 1 ? "\n" : "");
    return text;
}

double Seconds(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

// Each iteration lays a page out and turns it into atlas quads (what the renderer draws), then draws the same page
// into a surface with `RasterizeText` and with SDL_ttf's own wrapped rendering, so all three see the same machine
// load. The reported time is the quads'; `vs_rasterize` and `vs_sdl_ttf` are the quads' time over the others'.
void PageOfTextAsQuads(benchmark::State& state)
{
    Engine::TestEngine engine;
    Engine::internal::FontLibrary fonts;
    if (!fonts.ready() || TTF_Init() != 0) {
        state.SkipWithError("no font face");
        return;
    }
    Engine::internal::FontPtr sdlFont(
        TTF_OpenFont((Engine::internal::FontLibrary::DefaultFaceFolder() / "DejaVuSans.ttf").c_str(), 28));
    TTF_SetFontHinting(sdlFont.get(), TTF_HINTING_LIGHT);
    Engine::internal::TextRequest request;
    request.text = PageOfText();
    request.pixelSize = kPixelSize;
    request.wrapWidth = kWrapWidth;
    std::string plain;  // the same page without its tags, for SDL_ttf
    for (const auto& line : Engine::internal::LayoutText(fonts, request).lines) {
        for (const auto& segment : line.segments)
            plain += segment.text;
        plain += '\n';
    }

    double quadSeconds = 0, rasterSeconds = 0, sdlSeconds = 0;
    std::size_t quads = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Engine::internal::TextLayout layout = Engine::internal::LayoutText(fonts, request);
        const auto glyphs = Engine::internal::LayoutQuads(fonts, layout, request, std::nullopt);
        benchmark::DoNotOptimize(glyphs.data());
        const auto quadsDone = std::chrono::steady_clock::now();
        Engine::internal::SurfacePtr block =
            Engine::internal::RasterizeText(fonts, Engine::internal::LayoutText(fonts, request), request, std::nullopt);
        benchmark::DoNotOptimize(block.get());
        const auto rasterDone = std::chrono::steady_clock::now();
        Engine::internal::SurfacePtr sdl(TTF_RenderUTF8_Blended_Wrapped(
            sdlFont.get(), plain.c_str(), SDL_Color{0, 0, 0, 255}, static_cast<Uint32>(kWrapWidth)));
        benchmark::DoNotOptimize(sdl.get());
        const auto sdlDone = std::chrono::steady_clock::now();
        quadSeconds += Seconds(quadsDone - start);
        rasterSeconds += Seconds(rasterDone - quadsDone);
        sdlSeconds += Seconds(sdlDone - rasterDone);
        state.SetIterationTime(Seconds(quadsDone - start));
        quads = glyphs.size();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["quads_us"] = quadSeconds * 1e6 / iterations;
    state.counters["rasterize_us"] = rasterSeconds * 1e6 / iterations;
    state.counters["sdl_ttf_us"] = sdlSeconds * 1e6 / iterations;
    state.counters["vs_rasterize"] = rasterSeconds > 0 ? quadSeconds / rasterSeconds : 0.0;
    state.counters["vs_sdl_ttf"] = sdlSeconds > 0 ? quadSeconds / sdlSeconds : 0.0;
    sdlFont.reset();
    TTF_Quit();
}
BENCHMARK(PageOfTextAsQuads)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
