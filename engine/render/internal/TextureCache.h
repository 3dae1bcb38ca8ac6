#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/internal/SdlHandles.h"

namespace Engine {
class Texture;
}

namespace Engine::internal {

/// The SDL copies of the engine's textures for one SDL renderer, uploaded on first use and again whenever a
/// texture's revision changes. Copies of textures that died or went unused for a while are freed by `EndFrame`.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer(renderer) {}

    /// Return the SDL copy of `texture` (rows flipped to SDL's top-first order; its blend mode is none when every
    /// pixel is opaque, which SDL's software renderer draws far faster, else blending), or null for a texture without
    /// pixels, with a pixel buffer of the wrong size, or when SDL cannot make it.
    [[nodiscard]] SDL_Texture* Get(const std::shared_ptr<const Texture>& texture);
    /// Free copies that were not used in the last frames or whose texture is gone, and count a frame.
    void EndFrame();

private:
    struct Entry {
        std::weak_ptr<const Texture> source;  // tells a dead texture from a new one at the same address
        std::uint64_t revision = 0;
        TexturePtr copy;
        long lastUsed = 0;
    };

    SDL_Renderer* renderer;
    std::map<const Texture*, Entry> entries;
    long frame = 0;
};

}  // namespace Engine::internal
