#pragma once

#include <map>
#include <string>

#include "engine/render/internal/SdlHandles.h"

namespace Engine::internal {

/// Text blocks drawn into SDL textures, kept by a key that holds everything that shapes them (text, font, size,
/// colour, wrap width, style), at most 1024 of them: the least recently used goes first.
class TextTextureCache {
public:
    /// A drawn block: its texture and size in pixels.
    struct Block {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };

    /// Return the block of `key`, or null when it was not drawn yet (or was freed).
    [[nodiscard]] Block* Find(const std::string& key);
    /// Keep `surface` drawn into a texture under `key`; null when SDL cannot make the texture.
    Block* Store(SDL_Renderer* renderer, const std::string& key, SDL_Surface* surface);
    /// Return the number of blocks kept.
    [[nodiscard]] std::size_t size() const { return blocks.size(); }
    /// Free blocks not used in the last frames, and count a frame.
    void EndFrame();

private:
    std::map<std::string, Block> blocks;
    long frame = 0;
};

}  // namespace Engine::internal
