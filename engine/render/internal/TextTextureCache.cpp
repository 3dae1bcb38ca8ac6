#include "engine/render/internal/TextTextureCache.h"

#include <algorithm>
#include <cstdint>

namespace Engine::internal {

namespace {

constexpr long kKeepFrames = 120;         // a block unused this long is freed; texts that come back are drawn again
constexpr std::size_t kMaxBlocks = 1024;  // a screen of counters that change every frame cannot fill memory

}  // namespace

TextTextureCache::Block* TextTextureCache::Find(const std::string& key)
{
    auto found = blocks.find(key);
    if (found == blocks.end()) return nullptr;
    found->second.lastUsed = frame;
    return &found->second;
}

TextTextureCache::Block* TextTextureCache::Store(const std::string& key, const SDL_Surface* surface)
{
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0 || surface->format->BytesPerPixel != 4) return nullptr;
    if (blocks.size() >= kMaxBlocks && blocks.find(key) == blocks.end()) {
        auto oldest = std::min_element(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        blocks.erase(oldest);
    }
    // 0xAARRGGBB words become premultiplied RGBA bytes.
    const int width = surface->w, height = surface->h;
    scratch.resize(static_cast<std::size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                  static_cast<std::ptrdiff_t>(row) * surface->pitch);
        std::uint8_t* out = scratch.data() + static_cast<std::size_t>(row) * width * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = line[x];
            const unsigned alpha = pixel >> 24;
            out[x * 4] = static_cast<std::uint8_t>((((pixel >> 16) & 0xFFu) * alpha + 127) / 255);
            out[x * 4 + 1] = static_cast<std::uint8_t>((((pixel >> 8) & 0xFFu) * alpha + 127) / 255);
            out[x * 4 + 2] = static_cast<std::uint8_t>(((pixel & 0xFFu) * alpha + 127) / 255);
            out[x * 4 + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
    Block& block = blocks[key];
    if (block.texture.get() == 0) block.texture = GlTextureName::Make();
    glBindTexture(GL_TEXTURE_2D, block.texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    block.width = width;
    block.height = height;
    block.lastUsed = frame;
    return &block;
}

void TextTextureCache::EndFrame()
{
    std::erase_if(blocks, [this](const auto& item) { return frame - item.second.lastUsed > kKeepFrames; });
    ++frame;
}

}  // namespace Engine::internal
