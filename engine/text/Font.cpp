#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

#include "engine/Debug.h"
#include "engine/Resources.h"

namespace Engine {

namespace {

std::atomic<std::int64_t> nextFontId{1};

// Read every code point of the face's Unicode character map; none when the file is no readable font.
std::optional<std::vector<char32_t>> ReadCoverage(const std::filesystem::path& faceFile)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    std::optional<std::vector<char32_t>> coverage;
    FT_Face face = nullptr;
    if (FT_New_Face(library, faceFile.c_str(), 0, &face) == 0) {
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
            coverage.emplace();
            FT_UInt glyph = 0;
            for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
                 code = FT_Get_Next_Char(face, code, &glyph))
                coverage->push_back(static_cast<char32_t>(code));
            std::sort(coverage->begin(), coverage->end());
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return coverage;
}

}  // namespace

Font::Font(std::string name, std::vector<char32_t> coverage)
    : fontName(std::move(name)), instanceId(nextFontId.fetch_add(1)), coverage(std::move(coverage))
{
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(std::string name, const std::filesystem::path& faceFile)
{
    auto coverage = ReadCoverage(faceFile);
    if (!coverage) {
        Debug::LogError("Font '" + name + "' could not be read from " + faceFile.string());
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(name), std::move(*coverage)));
}

std::shared_ptr<Font> Font::Builtin(std::string_view name)
{
    if (name != kDefaultFontName) {
        Debug::LogError("There is no built-in font named '" + std::string(name) + "'");
        return nullptr;
    }
    if (auto loaded = Resources::Load<Font>(name)) return loaded;
    auto font = Load(std::string(name), kDefaultFontFile);
    if (font) Resources::Register<Font>(std::string(name), font);
    return font;
}

bool Font::HasCharacter(char32_t character) const
{
    return std::binary_search(coverage.begin(), coverage.end(), character);
}

}  // namespace Engine
