/*
 * Picks the chunk to empty from a running count, not from the colours: with 5 chunks and 2
 * emptied, 3 remain and index 2 is painted.
 */
#include "game/foundation/widgets/UIHealthChunkBar.h"

#include <cstddef>

#include "engine/ui/Image.h"

namespace Game {

namespace {

void Paint(const Engine::Ref<Engine::Image>& chunk, const Engine::Color& color)
{
    if (Engine::Image* image = chunk.Get()) {
        image->color = color;
        image->SetDirty();
    }
}

}  // namespace

void UIHealthChunkBar::Start()
{
    for (const Engine::Ref<Engine::Image>& chunk : healthBarChunks)
        Paint(chunk, healthBarColorFull);
}

void UIHealthChunkBar::TakeHealthChunk()
{
    const int remaining = remainingChunks();
    if (remaining <= 0) return;
    // A negative currentChunk makes the remainder exceed the chunk count, which would index past
    // the end.
    if (remaining <= totalChunks())
        Paint(healthBarChunks[static_cast<std::size_t>(remaining - 1)], healthBarColorEmpty);
    ++currentChunk;
}

}  // namespace Game
