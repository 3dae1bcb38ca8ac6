#include "engine/render/internal/TextureCache.h"

#include <cstring>
#include <vector>

#include "engine/world/Texture.h"
#include "engine/world/Texture2D.h"

namespace Engine::internal {

namespace {

constexpr long kKeepFrames = 120;  // a copy unused this long is freed; screens that come back upload again

}  // namespace

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Texture>& texture)
{
    if (texture == nullptr) return nullptr;
    const int width = texture->width(), height = texture->height();
    const auto pixels = texture->rawPixels();
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) return nullptr;

    Entry& entry = entries[texture.get()];
    entry.lastUsed = frame;
    const bool same = !entry.source.expired() && entry.source.lock() == texture;
    const auto* image = dynamic_cast<const Texture2D*>(texture.get());
    const SDL_ScaleMode scaleMode =
        image != nullptr && image->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (same && entry.copy != nullptr && entry.revision == texture->revision()) {
        SDL_SetTextureScaleMode(entry.copy.get(), scaleMode);  // a field any code may change between frames
        return entry.copy.get();
    }

    int copyWidth = 0, copyHeight = 0;
    if (entry.copy != nullptr) SDL_QueryTexture(entry.copy.get(), nullptr, nullptr, &copyWidth, &copyHeight);
    if (entry.copy == nullptr || copyWidth != width || copyHeight != height) {
        entry.copy.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
        if (entry.copy == nullptr) {
            entries.erase(texture.get());
            return nullptr;
        }
    }
    SDL_SetTextureScaleMode(entry.copy.get(), scaleMode);
    // The engine stores the bottom row first; SDL wants the top row first.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int row = 0; row < height; ++row)
        std::memcpy(flipped.data() + rowBytes * row, pixels.data() + rowBytes * (height - 1 - row), rowBytes);
    SDL_UpdateTexture(entry.copy.get(), nullptr, flipped.data(), static_cast<int>(rowBytes));
    // An opaque image needs no blending; the painter turns it on again for translucent tints.
    bool opaque = true;
    for (std::size_t at = 3; at < pixels.size() && opaque; at += 4)
        opaque = pixels[at] == 255;
    SDL_SetTextureBlendMode(entry.copy.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    entry.source = texture;
    entry.revision = texture->revision();
    return entry.copy.get();
}

void TextureCache::EndFrame()
{
    std::erase_if(entries, [this](const auto& item) {
        return item.second.source.expired() || frame - item.second.lastUsed > kKeepFrames;
    });
    ++frame;
}

}  // namespace Engine::internal
