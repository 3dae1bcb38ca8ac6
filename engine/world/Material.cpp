/*
 * Stores a material's values in one sorted table per value type, plus a sorted set of enabled
 * keywords. The typed setters and getters share two helpers, one that inserts or overwrites and
 * one that falls back to a default value. The tables are independent, so one name can hold a
 * colour and a float at the same time.
 */
#include "engine/world/Material.h"

#include <utility>

namespace Engine {

namespace {

// Looks the key up as a view first, so a `std::string` is built only when the property is new.
template <class Map, class V>
void Put(Map& map, std::string_view property, V value)
{
    auto found = map.find(property);
    if (found != map.end()) {
        found->second = std::move(value);
    } else {
        map.emplace(std::string(property), std::move(value));
    }
}

// Returns by value and leaves the table alone, so reading an unset property does not make
// `HasProperty` true for it.
template <class Map>
auto Read(const Map& map, std::string_view property) -> typename Map::mapped_type
{
    auto found = map.find(property);
    return found != map.end() ? found->second : typename Map::mapped_type{};
}

}  // namespace

Material::Material(std::string shader) : shaderName(std::move(shader))
{
    colors.emplace(std::string(kColor), Color::white);
}

bool Material::HasProperty(std::string_view property) const
{
    return textures.contains(property) || colors.contains(property) || floats.contains(property) ||
           vectors.contains(property);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture)
{
    // Null erases the entry instead of storing it, which keeps the texture table free of nulls:
    // `HasProperty` and `GetTexturePropertyNames` can then go by the keys alone.
    if (!texture) {
        auto found = textures.find(property);
        if (found != textures.end()) textures.erase(found);
        return;
    }
    Put(textures, property, std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const
{
    return Read(textures, property);
}

std::vector<std::string> Material::GetTexturePropertyNames() const
{
    std::vector<std::string> names;
    names.reserve(textures.size());
    for (const auto& [property, texture] : textures)
        names.push_back(property);
    return names;
}

void Material::SetColor(std::string_view property, const Color& value)
{
    Put(colors, property, value);
}

Color Material::GetColor(std::string_view property) const
{
    return Read(colors, property);
}

void Material::SetFloat(std::string_view property, float value)
{
    Put(floats, property, value);
}

float Material::GetFloat(std::string_view property) const
{
    return Read(floats, property);
}

void Material::SetVector(std::string_view property, const Vector4& value)
{
    Put(vectors, property, value);
}

Vector4 Material::GetVector(std::string_view property) const
{
    return Read(vectors, property);
}

void Material::EnableKeyword(std::string_view keyword)
{
    // An empty name is ignored, and the lookup by view avoids building a string for a keyword that
    // is already on.
    if (!keyword.empty() && !keywords.contains(keyword)) keywords.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword)
{
    if (auto found = keywords.find(keyword); found != keywords.end()) keywords.erase(found);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return keywords.contains(keyword);
}

std::vector<std::string> Material::shaderKeywords() const
{
    // The set iterates in key order, which gives the sorted result.
    return {keywords.begin(), keywords.end()};
}

}  // namespace Engine
