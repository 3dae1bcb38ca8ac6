/*
 * Keeps an image in a byte vector that is allocated late and can be dropped and rebuilt.
 * Construction only stores the descriptor and logs a bad size; `Create` does the allocating, and
 * the writing methods go through it first. An empty vector is the sole mark of "no pixels", so
 * reads and `Release` test for that. Changes made here raise the revision counter, which tells
 * readers to fetch the pixels again.
 */
#include "engine/world/RenderTexture.h"

#include <string>

#include "engine/Debug.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : RenderTexture(RenderTextureDescriptor{.width = width, .height = height, .depthBufferBits = depthBits})
{
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : made(descriptor)
{
    if (!ValidSize()) {
        Debug::LogError("RenderTexture: " + std::to_string(made.width) + " x " + std::to_string(made.height) +
                        " is outside 1.." + std::to_string(kMaxSize) + " per side; it has no pixels");
    }
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits)
{
    return GetTemporary(RenderTextureDescriptor{.width = width, .height = height, .depthBufferBits = depthBits});
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor)
{
    auto texture = std::make_shared<RenderTexture>(descriptor);
    // The constructor has already logged an invalid size, so the failure is only passed on as
    // null.
    if (!texture->Create()) return nullptr;
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture)
{
    if (texture) texture->Release();
}

bool RenderTexture::ValidSize() const
{
    return made.width >= 1 && made.height >= 1 && made.width <= kMaxSize && made.height <= kMaxSize;
}

bool RenderTexture::Create()
{
    if (!ValidSize()) return false;
    if (buffer.empty()) {
        buffer.assign(static_cast<std::size_t>(made.width) * static_cast<std::size_t>(made.height) * 4, 0);
        MarkChanged();
    }
    return true;
}

void RenderTexture::Release()
{
    if (buffer.empty()) return;
    // Swapping with an empty vector gives the memory back; `clear` would keep the capacity
    // allocated.
    std::vector<std::uint8_t>().swap(buffer);
    MarkChanged();
}

std::span<std::uint8_t> RenderTexture::pixels()
{
    // The result can be ignored: after a failure the buffer is empty, and so is the returned span.
    // `Release` ends the span's validity.
    Create();
    return buffer;
}

void RenderTexture::Fill(Color32 color)
{
    if (!Create()) return;
    for (std::size_t at = 0; at < buffer.size(); at += 4) {
        buffer[at] = color.r;
        buffer[at + 1] = color.g;
        buffer[at + 2] = color.b;
        buffer[at + 3] = color.a;
    }
    MarkChanged();
}

void RenderTexture::SetPixel(int x, int y, Color32 color)
{
    // `Create` is tested last, so a write outside the texture allocates nothing.
    if (x < 0 || y < 0 || x >= made.width || y >= made.height || !Create()) return;
    // Four bytes per pixel, bottom row first: in a texture 4 wide, pixel (1, 2) starts at byte (2
    // * 4 + 1) * 4 = 36.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(made.width) + static_cast<std::size_t>(x)) * 4;
    buffer[at] = color.r;
    buffer[at + 1] = color.g;
    buffer[at + 2] = color.b;
    buffer[at + 3] = color.a;
    MarkChanged();
}

Color32 RenderTexture::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= made.width || y >= made.height || buffer.empty()) return {};
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(made.width) + static_cast<std::size_t>(x)) * 4;
    return {buffer[at], buffer[at + 1], buffer[at + 2], buffer[at + 3]};
}

}  // namespace Engine
