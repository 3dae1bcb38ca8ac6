#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/world/Texture.h"

namespace Engine {

/// How a surface looks: a shader name, the named values it reads (textures, colours, floats, vectors) and the
/// shader keywords that pick its variant.
///
/// Property names follow the original shaders: "_MainTex" is the main texture and "_Color" the tint, which a new
/// material sets to white. A material is an asset shared by every renderer that uses it; a renderer's
/// `material()` gives that renderer its own copy, so changing the copy leaves the others alone. Reading a property
/// that was never set returns the neutral value (no texture, clear colour, 0). Main thread.
class Material {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";  ///< Property of `mainTexture`.
    static constexpr std::string_view kColor = "_Color";          ///< Property of `color`.

    /// Make a material for the shader named `shader` ("Standard" by default; the renderer may pick its drawing by
    /// it), with a white "_Color".
    explicit Material(std::string shader = "Standard");
    /// Make a copy of `source` with all its values: the copy the original's `new Material(source)` makes.
    Material(const Material& source) = default;
    Material& operator=(const Material& source) = default;

    std::string name;                       ///< Asset name.
    std::string shaderName;                 ///< Name of the shader that draws it.
    int renderQueue = 2000;                 ///< Draw order class: 2000 opaque, 3000 transparent (drawn later).
    Vector2 mainTextureOffset{0.0f, 0.0f};  ///< Offset of the main texture's coordinates.
    Vector2 mainTextureScale{1.0f, 1.0f};   ///< Tiling of the main texture's coordinates.

    /// Return the main texture ("_MainTex"), or null.
    [[nodiscard]] std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTexture); }
    /// Set the main texture ("_MainTex"); null removes it.
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }
    /// Return the tint ("_Color").
    [[nodiscard]] Color color() const { return GetColor(kColor); }
    /// Set the tint ("_Color").
    void SetColor(const Color& value) { SetColor(kColor, value); }

    /// Return whether any property of that name is set.
    [[nodiscard]] bool HasProperty(std::string_view property) const;

    /// Set a texture property; null removes it.
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    /// Return a texture property, or null when unset.
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    /// Return the names of the texture properties that hold a texture, sorted.
    [[nodiscard]] std::vector<std::string> GetTexturePropertyNames() const;

    /// Set a colour property.
    void SetColor(std::string_view property, const Color& value);
    /// Return a colour property; clear when unset.
    [[nodiscard]] Color GetColor(std::string_view property) const;

    /// Set a float property.
    void SetFloat(std::string_view property, float value);
    /// Return a float property; 0 when unset.
    [[nodiscard]] float GetFloat(std::string_view property) const;

    /// Set an integer property (stored as a float, as the original's shaders do).
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    /// Return an integer property (the float truncated); 0 when unset.
    [[nodiscard]] int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }

    /// Set a vector property.
    void SetVector(std::string_view property, const Vector4& value);
    /// Return a vector property; zero when unset.
    [[nodiscard]] Vector4 GetVector(std::string_view property) const;

    /// Switch a shader keyword on (a variant of the shader, such as "_EMISSION"); nothing for an empty name.
    void EnableKeyword(std::string_view keyword);
    /// Switch a shader keyword off.
    void DisableKeyword(std::string_view keyword);
    /// Return whether a shader keyword is on.
    [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const;
    /// Return the keywords that are on, sorted.
    [[nodiscard]] std::vector<std::string> shaderKeywords() const;

private:
    template <class V>
    using Table = std::map<std::string, V, std::less<>>;

    Table<std::shared_ptr<Texture>> textures;
    Table<Color> colors;
    Table<float> floats;
    Table<Vector4> vectors;
    std::set<std::string, std::less<>> keywords;
};

}  // namespace Engine
