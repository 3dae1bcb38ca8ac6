/*
 * Loads font faces through FreeType and answers questions about their characters and sizes. Load
 * opens a face and lists the characters it covers; the constructor then reads its names and line
 * height. Metrics are computed on demand by LoadCharacterInfo and cached by size and character,
 * with faceLock guarding both the cache and the FreeType face during these lookups.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/runtime/Utf.h"

namespace Engine {

namespace {

constexpr int kMaxPixelSize = 4096;  // beyond any label; keeps FreeType's 26.6 arithmetic far from overflow

// Shared by both constructors; the atomic step gives fonts made on different threads different
// ids.
std::atomic<std::int64_t> nextFontId{1};

// 26.6 fixed point to whole pixels, rounded.
int Pixels(FT_Pos value)
{
    // Adding 32, half a pixel, makes the shift round: 100 (1.56 px) gives 132 >> 6 = 2. Halves go
    // up, so -96 (-1.5 px) gives -1.
    return static_cast<int>((value + 32) >> 6);
}

}  // namespace

// Owns one FreeType library and the face opened from it. Either may still be null when loading
// stopped halfway, and the face must go first because closing the library destroys its faces too.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face()
    {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

// Leaves `face` null, so such a font gives no metrics and fails requests for characters.
Font::Font(std::string name) : fontName(std::move(name)), instanceId(nextFontId.fetch_add(1)) {}

Font::Font(std::string name, std::unique_ptr<Face> loaded, std::vector<char32_t> coverage)
    : fontName(std::move(name)),
      instanceId(nextFontId.fetch_add(1)),
      coverage(std::move(coverage)),
      face(std::move(loaded))
{
    const FT_Face ft = face->face;
    if (ft->family_name != nullptr) faceFamilyName = ft->family_name;
    if (ft->style_name != nullptr) faceStyleName = ft->style_name;
    scalable = FT_IS_SCALABLE(ft);
    if (scalable) {
        if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(designSize)) == 0)
            faceLineHeight = static_cast<float>(ft->size->metrics.height) / 64.0f;
    } else if (ft->num_fixed_sizes > 0) {
        // A bitmap face is designed at its first strike.
        if (FT_Select_Size(ft, 0) == 0) {
            // y_ppem is in whole pixels, so it is shifted to 26.6 for Pixels; the minimum of 1
            // keeps the design size usable as a default.
            designSize = std::max(1, Pixels(ft->size->metrics.y_ppem << 6));
            faceLineHeight = static_cast<float>(ft->size->metrics.height) / 64.0f;
        }
    }
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(std::string name, const std::filesystem::path& faceFile)
{
    auto loaded = std::make_unique<Face>();
    // The steps stop at the first failure, and Face's destructor then releases what was opened.
    // Selecting the Unicode charmap matters later: both the coverage walk and FT_Load_Char look
    // characters up through it.
    bool ok = FT_Init_FreeType(&loaded->library) == 0 &&
              FT_New_Face(loaded->library, faceFile.c_str(), 0, &loaded->face) == 0 &&
              FT_Select_Charmap(loaded->face, FT_ENCODING_UNICODE) == 0;
    if (!ok) {
        Debug::LogError("Font '" + name + "' could not be read from " + faceFile.string());
        return nullptr;
    }
    std::vector<char32_t> coverage;
    FT_UInt glyph = 0;
    // FreeType reports the end of the charmap with glyph index 0, so an empty charmap gives empty
    // coverage.
    for (FT_ULong code = FT_Get_First_Char(loaded->face, &glyph); glyph != 0;
         code = FT_Get_Next_Char(loaded->face, code, &glyph))
        coverage.push_back(static_cast<char32_t>(code));
    // HasCharacter does a binary search and needs this order.
    std::sort(coverage.begin(), coverage.end());
    return std::shared_ptr<Font>(new Font(std::move(name), std::move(loaded), std::move(coverage)));
}

std::shared_ptr<Font> Font::Builtin(std::string_view name)
{
    if (name != kDefaultFontName) {
        Debug::LogError("There is no built-in font named '" + std::string(name) + "'");
        return nullptr;
    }
    // A font registered earlier is shared. A failed load isn't registered, so the next call tries
    // the file again.
    if (auto loaded = Resources::Load<Font>(name)) return loaded;
    auto font = Load(std::string(name), kDefaultFontFile);
    if (font) Resources::Register<Font>(std::string(name), font);
    return font;
}

bool Font::HasCharacter(char32_t character) const
{
    return std::binary_search(coverage.begin(), coverage.end(), character);
}

float Font::lineHeight() const
{
    return faceLineHeight;
}

std::optional<Font::CharacterInfo> Font::GetCharacterInfo(char32_t character, int size, FontStyle) const
{
    if (size == 0) size = designSize;
    if (face == nullptr || size < 0 || size > kMaxPixelSize || !HasCharacter(character)) return std::nullopt;
    // Needed even for a cache miss alone, since loading changes the face's current size and glyph
    // slot.
    std::lock_guard lock(faceLock);
    const auto key = std::make_pair(size, character);
    if (const auto found = metrics.find(key); found != metrics.end()) return found->second;
    // A failed load is stored as well, so asking again returns none without another try.
    return metrics.emplace(key, LoadCharacterInfo(character, size)).first->second;
}

// Fills the cache ahead of use. One character that fails to load makes the result false, but the
// rest are still processed.
bool Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle) const
{
    if (size == 0) size = designSize;
    if (face == nullptr || size < 0 || size > kMaxPixelSize) return false;
    std::lock_guard lock(faceLock);
    bool ok = true;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const char32_t character = Utf::DecodeUtf8(text, offset);
        const auto key = std::make_pair(size, character);
        if (metrics.contains(key)) continue;
        std::optional<CharacterInfo> info = LoadCharacterInfo(character, size);
        if (!info) {
            ok = false;
            continue;
        }
        // Only characters the font has are kept: the others answer none from `GetCharacterInfo` anyway.
        if (HasCharacter(character)) metrics.emplace(key, info);
    }
    return ok;
}

// Call with faceLock held and `face` set: this resizes the shared face and overwrites its glyph
// slot. A bitmap face uses its first strike whatever `size` says.
std::optional<Font::CharacterInfo> Font::LoadCharacterInfo(char32_t character, int size) const
{
    const FT_Face ft = face->face;
    const FT_Error sized = scalable ? FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(size)) : FT_Select_Size(ft, 0);
    if (sized != 0 || FT_Load_Char(ft, character, FT_LOAD_DEFAULT) != 0) return std::nullopt;
    const FT_Glyph_Metrics& glyph = ft->glyph->metrics;
    CharacterInfo info;
    info.advance = Pixels(ft->glyph->advance.x);
    info.maxY = Pixels(glyph.horiBearingY);
    // The bearing is the glyph's top above the baseline, so taking off the height gives its
    // bottom, negative for descenders: 640 - 832 = -192, or -3 px.
    info.minY = Pixels(glyph.horiBearingY - glyph.height);
    return info;
}

}  // namespace Engine
