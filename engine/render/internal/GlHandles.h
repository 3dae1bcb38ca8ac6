#pragma once

// OpenGL ES 3 by its folder, linked directly (libGLESv2): no loader is needed for the core functions.
#include <GLES3/gl3.h>

#include <utility>

namespace Engine::internal {

/// The kinds of OpenGL object a `GlName` owns, each with its own release call.
enum class GlKind { Texture, Buffer, Framebuffer, Renderbuffer, VertexArray, Program, Shader };

/// Owns one OpenGL object name and deletes it with the call of its kind. Move-only; 0 is no object. The context
/// that made the object must be current when it goes.
template <GlKind Kind>
class GlName {
public:
    GlName() = default;
    /// Take ownership of `name`.
    explicit GlName(GLuint name) : id(name) {}
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    GlName(GlName&& other) noexcept : id(std::exchange(other.id, 0)) {}
    GlName& operator=(GlName&& other) noexcept
    {
        if (this != &other) Reset(std::exchange(other.id, 0));
        return *this;
    }
    ~GlName() { Reset(); }

    /// Return the name, 0 for none.
    [[nodiscard]] GLuint get() const { return id; }
    /// Delete the object held and take `name` instead.
    void Reset(GLuint name = 0)
    {
        if (id != 0) Delete(id);
        id = name;
    }

    /// Return a new object of this kind (not for programs and shaders, which are made by their own calls).
    [[nodiscard]] static GlName Make()
    {
        GLuint name = 0;
        if constexpr (Kind == GlKind::Texture) glGenTextures(1, &name);
        if constexpr (Kind == GlKind::Buffer) glGenBuffers(1, &name);
        if constexpr (Kind == GlKind::Framebuffer) glGenFramebuffers(1, &name);
        if constexpr (Kind == GlKind::Renderbuffer) glGenRenderbuffers(1, &name);
        if constexpr (Kind == GlKind::VertexArray) glGenVertexArrays(1, &name);
        return GlName(name);
    }

private:
    static void Delete(GLuint name)
    {
        if constexpr (Kind == GlKind::Texture) glDeleteTextures(1, &name);
        if constexpr (Kind == GlKind::Buffer) glDeleteBuffers(1, &name);
        if constexpr (Kind == GlKind::Framebuffer) glDeleteFramebuffers(1, &name);
        if constexpr (Kind == GlKind::Renderbuffer) glDeleteRenderbuffers(1, &name);
        if constexpr (Kind == GlKind::VertexArray) glDeleteVertexArrays(1, &name);
        if constexpr (Kind == GlKind::Program) glDeleteProgram(name);
        if constexpr (Kind == GlKind::Shader) glDeleteShader(name);
    }

    GLuint id = 0;
};

using GlTextureName = GlName<GlKind::Texture>;
using GlBufferName = GlName<GlKind::Buffer>;
using GlFramebufferName = GlName<GlKind::Framebuffer>;
using GlRenderbufferName = GlName<GlKind::Renderbuffer>;
using GlVertexArrayName = GlName<GlKind::VertexArray>;
using GlProgramName = GlName<GlKind::Program>;
using GlShaderName = GlName<GlKind::Shader>;

}  // namespace Engine::internal
