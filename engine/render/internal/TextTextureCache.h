#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/internal/GlHandles.h"

namespace Engine::internal {

/// Text blocks drawn into OpenGL textures, kept by a key that holds everything that shapes them (text, font, size,
/// colour, wrap width, style), at most 1024 of them: the least recently used goes first. A block's texture holds its
/// surface's rows top first, premultiplied by alpha. The context must be current. Main thread.
class TextTextureCache {
public:
    /// A drawn block: its texture and size in pixels.
    struct Block {
        GlTextureName texture;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };

    /// Return the block of `key`, or null when it was not drawn yet (or was freed).
    [[nodiscard]] Block* Find(const std::string& key);
    /// Keep `surface` (32-bit ARGB, straight alpha) drawn into a texture under `key`; null when it is empty.
    Block* Store(const std::string& key, const SDL_Surface* surface);
    /// Return the number of blocks kept.
    [[nodiscard]] std::size_t size() const { return blocks.size(); }
    /// Free blocks not used in the last frames, and count a frame.
    void EndFrame();

private:
    std::map<std::string, Block> blocks;
    std::vector<std::uint8_t> scratch;
    long frame = 0;
};

}  // namespace Engine::internal
