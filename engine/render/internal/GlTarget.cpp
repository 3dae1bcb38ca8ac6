/*
 * Builds an off-screen target out of three OpenGL framebuffers and moves its colour between them.
 * Make allocates the storage and checks the framebuffers before handing the target out. Draws
 * bound as Samples reach the texture only through Resolve, while draws bound as Resolved or
 * ResolvedColour land in it directly. BlitToWindow and ReadPixels read that texture's side, so
 * they must follow Resolve when the frame was multisampled. Bind leaves its framebuffer bound for
 * the draws that follow; the other operations end with framebuffer 0 on the bindings they changed.
 */
#include "engine/render/internal/GlTarget.h"

#include <algorithm>

namespace Engine::internal {

namespace {

// Each phrase completes the size message that Make writes into its error. A status without a
// phrase keeps its decimal number, so it can still be told apart.
std::string StatusText(GLenum status)
{
    switch (status) {
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
            return "an incomplete attachment";
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
            return "a missing attachment";
        case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
            return "mismatched sample counts";
        case GL_FRAMEBUFFER_UNSUPPORTED:
            return "an unsupported format";
        default:
            return "GL status " + std::to_string(status);
    }
}

}  // namespace

GlTarget::~GlTarget() = default;

std::unique_ptr<GlTarget> GlTarget::Make(int width, int height, std::string& error, GLuint resolveTexture)
{
    std::unique_ptr<GlTarget> target(new GlTarget());
    // A width of 0 becomes 1 and one of 9000 becomes 8192. Everything below, the error texts
    // included, uses the clamped size, which callers read back through width() and height().
    target->sizeX = std::clamp(width, 1, kMaxSide);
    target->sizeY = std::clamp(height, 1, kMaxSide);
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    target->sampleCount = std::clamp(maxSamples, 1, kSamples);
    // Zero asks GL for ordinary single-sample storage, so a limit of 1 gives 0 here while
    // sampleCount still reports 1. Colour and depth take the same value because attachments with
    // differing sample counts make a framebuffer incomplete.
    const GLsizei samples = target->sampleCount > 1 ? target->sampleCount : 0;

    target->colorSamples = GlRenderbufferName::Make();
    glBindRenderbuffer(GL_RENDERBUFFER, target->colorSamples.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, target->sizeX, target->sizeY);
    target->depthStencil = GlRenderbufferName::Make();
    glBindRenderbuffer(GL_RENDERBUFFER, target->depthStencil.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, target->sizeX, target->sizeY);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    target->drawn = GlFramebufferName::Make();
    glBindFramebuffer(GL_FRAMEBUFFER, target->drawn.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->colorSamples.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target->depthStencil.get());
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        error = "no framebuffer of " + std::to_string(target->sizeX) + " x " + std::to_string(target->sizeY) + ": " +
                StatusText(status);
        return nullptr;
    }

    // The texture's immutable storage has a single level and cannot be respecified, so later
    // uploads may only replace its texels. A texture passed in is attached as it is and never
    // stored in ownTexture.
    if (resolveTexture == 0) {
        target->ownTexture = GlTextureName::Make();
        glBindTexture(GL_TEXTURE_2D, target->ownTexture.get());
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, target->sizeX, target->sizeY);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        resolveTexture = target->ownTexture.get();
    }
    target->resolveTexture = resolveTexture;
    // The multisampled depth buffer cannot be attached beside the single-sample texture, so direct
    // drawing gets its own.
    target->directDepthStencil = GlRenderbufferName::Make();
    glBindRenderbuffer(GL_RENDERBUFFER, target->directDepthStencil.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target->sizeX, target->sizeY);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    target->resolved = GlFramebufferName::Make();
    glBindFramebuffer(GL_FRAMEBUFFER, target->resolved.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              target->directDepthStencil.get());
    status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The colour-only framebuffer is tried only after the first is complete. Status then holds
    // whichever check came last, so one failure branch below serves both.
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        target->resolvedColour = GlFramebufferName::Make();
        glBindFramebuffer(GL_FRAMEBUFFER, target->resolvedColour.get());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture, 0);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "no resolve framebuffer of " + std::to_string(target->sizeX) + " x " + std::to_string(target->sizeY) +
                ": " + StatusText(status);
        return nullptr;
    }
    return target;
}

void GlTarget::Bind(GlBuffers buffers) const
{
    // The last branch takes every value other than Samples and Resolved.
    const GLuint framebuffer = buffers == GlBuffers::Samples    ? drawn.get()
                               : buffers == GlBuffers::Resolved ? resolved.get()
                                                                : resolvedColour.get();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The viewport is context state and does not follow the framebuffer, so without this line
    // draws would keep the extent of whatever was bound before.
    glViewport(0, 0, sizeX, sizeY);
}

void GlTarget::Resolve(bool keepSamples) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.get());
    // Source and destination rectangles are equal because a blit from multisampled storage cannot
    // scale; any scaling waits for BlitToWindow. Only colour is copied, so the depth drawn with
    // the samples is not available to later direct draws.
    glBlitFramebuffer(0, 0, sizeX, sizeY, 0, 0, sizeX, sizeY, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (!keepSamples) {
        // A tiled or software rasterizer may then skip writing the samples back.
        const GLenum discarded[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
        // This must come after the blit, since the invalidated contents become undefined. The next
        // pass into Samples then has to clear or cover them.
        glBindFramebuffer(GL_FRAMEBUFFER, drawn.get());
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, discarded);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlTarget::BlitToWindow(int width, int height) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal size each pixel maps to exactly one, so nearest copies it unchanged; any other size
    // is smoothed by the linear filter.
    glBlitFramebuffer(0, 0, sizeX, sizeY, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      width == sizeX && height == sizeY ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> GlTarget::ReadPixels() const
{
    // The product is widened before multiplying, so it is not computed in int. A 100 x 50 target
    // needs 20000 bytes, and an empty result fails the size comparison in
    // GlTextureCache::ReadBack, which then leaves the engine's pixels alone.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(sizeX) * sizeY * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.get());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, sizeX, sizeY, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) pixels.clear();
    return pixels;
}

}  // namespace Engine::internal
