#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/world/RenderTextureDescriptor.h"
#include "engine/world/Texture.h"

namespace Engine {

/// A texture that something draws into: a camera's target, a video player's output.
///
/// Its pixel buffer (RGBA8, bottom row first, as every `Texture`) is allocated by `Create`, or on the first write,
/// and freed by `Release`; a released texture keeps its size and can be created again. Sizes must lie in
/// 1..`kMaxSize` per side; a texture made with another size has no pixels and logs an error. Main thread.
class RenderTexture final : public Texture {
public:
    static constexpr int kMaxSize = 8192;  ///< Largest width or height, in pixels.

    /// Describe a texture of `width` x `height` pixels and a depth buffer of `depthBits` (0, 16, 24 or 32; kept as
    /// a setting only). No memory is taken until `Create`.
    RenderTexture(int width, int height, int depthBits = 0);
    /// Describe a texture as `descriptor` says; no memory is taken until `Create`.
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);

    /// Return a new texture for short use, created at once (the pooled form of the original; here every call
    /// makes a fresh one). Null, with an error, for an invalid size.
    [[nodiscard]] static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
    /// `GetTemporary` for a texture made as `descriptor` says.
    [[nodiscard]] static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    /// Give back a texture from `GetTemporary`: its pixels are freed. Nothing for null.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    [[nodiscard]] int width() const override { return made.width; }
    [[nodiscard]] int height() const override { return made.height; }
    /// Return the depth buffer's bits.
    [[nodiscard]] int depth() const { return made.depthBufferBits; }
    /// Return how the texture was made.
    [[nodiscard]] const RenderTextureDescriptor& descriptor() const { return made; }
    [[nodiscard]] std::span<const std::uint8_t> rawPixels() const override { return buffer; }
    [[nodiscard]] std::uint64_t revision() const override { return changes; }

    /// Allocate the pixel buffer, cleared to transparent black; return whether the texture has pixels now (false
    /// for an invalid size). Nothing changes when it already has them.
    bool Create();
    /// Free the pixel buffer.
    void Release();
    /// Return whether the pixel buffer exists.
    [[nodiscard]] bool IsCreated() const { return !buffer.empty(); }

    /// Return the pixel buffer for writing (created when needed; empty for an invalid size). Call `MarkChanged`
    /// after writing through it.
    [[nodiscard]] std::span<std::uint8_t> pixels();
    /// Tell readers that the pixels changed.
    void MarkChanged() { ++changes; }
    /// Set every pixel to `color`.
    void Fill(Color32 color);
    /// Set one pixel (x right, y up from the bottom left); outside the texture nothing happens.
    void SetPixel(int x, int y, Color32 color);
    /// Return one pixel; transparent black outside the texture or before `Create`.
    [[nodiscard]] Color32 GetPixel(int x, int y) const;

private:
    [[nodiscard]] bool ValidSize() const;

    RenderTextureDescriptor made;
    std::uint64_t changes = 0;
    std::vector<std::uint8_t> buffer;
};

}  // namespace Engine
