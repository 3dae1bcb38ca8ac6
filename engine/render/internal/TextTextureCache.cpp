#include "engine/render/internal/TextTextureCache.h"

#include <algorithm>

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

TextTextureCache::Block* TextTextureCache::Store(SDL_Renderer* renderer, const std::string& key, SDL_Surface* surface)
{
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface));
    if (texture == nullptr) return nullptr;
    if (blocks.size() >= kMaxBlocks && blocks.find(key) == blocks.end()) {
        auto oldest = std::min_element(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        blocks.erase(oldest);
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Block& block = blocks[key];
    block = Block{std::move(texture), surface->w, surface->h, frame};
    return &block;
}

void TextTextureCache::EndFrame()
{
    std::erase_if(blocks, [this](const auto& item) { return frame - item.second.lastUsed > kKeepFrames; });
    ++frame;
}

}  // namespace Engine::internal
