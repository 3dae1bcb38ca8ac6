/*
 * Turns styles, sizes and characters into pixel metrics and packed glyph bitmaps through FreeType.
 * Queries first resolve the style to an open face with FaceIndex; Sized then makes the wanted size
 * the active one, and Load renders a glyph into the slot that FreeType keeps for the face. Glyph
 * copies the metrics out of that slot, while Pack hands its bitmap to the atlas. Active size and
 * slot are shared state of a face, so each load selects its size again and its result must be used
 * before the next load.
 */
#include "engine/render/internal/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>

#include "engine/Debug.h"
#include "engine/text/Font.h"

namespace Engine::internal {

namespace {

constexpr int kMaxPixelSize = 512;
constexpr std::size_t kMaxAtlasPages = 8;          // 8 MiB of coverage before the atlas starts over
constexpr std::size_t kMaxGlyphMetrics = 1 << 16;  // about 2 MiB of metrics before they are read again

// Face files by FontStyle: Normal, Bold, Italic, BoldAndItalic.
constexpr std::array<const char*, 4> kFaceFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                                   "DejaVuSans-BoldOblique.ttf"};
constexpr std::array<const char*, 4> kStyleNames = {"regular", "bold", "oblique", "bold oblique"};

// Light hinting: crisp horizontal stems, advances and shapes as designed.
constexpr FT_Int32 kLoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;

int ClampSize(int pixelSize)
{
    return std::clamp(pixelSize, 1, kMaxPixelSize);
}

// 26.6 fixed point to whole pixels, rounded (down at a half below zero, as FreeType rounds).
int Pixels(FT_Pos value)
{
    // Adding 32, half a pixel, before the shift rounds to the nearest: 96 (1.5 pixels) gives 2,
    // and -96 gives -1.
    return static_cast<int>((value + 32) >> 6);
}

}  // namespace

std::filesystem::path FontLibrary::DefaultFaceFolder()
{
    return std::filesystem::path(Font::kDefaultFontFile).parent_path();
}

FontLibrary::FontLibrary(std::filesystem::path faceFolder) : folder(std::move(faceFolder))
{
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        Debug::LogError("Renderer: FreeType did not start; text is not drawn.");
        return;
    }
    // Marked as tried whatever the outcome, so FaceIndex never opens the regular face a second
    // time.
    faces[0].tried = true;
    const std::filesystem::path file = folder / kFaceFiles[0];
    if (FT_New_Face(library, file.c_str(), 0, &faces[0].face) != 0) {
        faces[0].face = nullptr;
        Debug::LogError("Renderer: cannot open the font face " + file.string() + "; text is not drawn.");
    }
}

FontLibrary::~FontLibrary()
{
    // Faces go before the library they were opened from.
    for (Face& face : faces)
        if (face.face != nullptr) FT_Done_Face(face.face);  // frees its sizes too
    if (library != nullptr) FT_Done_FreeType(library);
}

// Opens a style's file on the first request and remembers a failure, so a missing file costs one
// attempt and one warning. Callers must handle -1 before using the result as an index.
int FontLibrary::FaceIndex(FontStyle style)
{
    if (!ready()) return -1;
    const auto index = static_cast<std::size_t>(style);
    // A style value outside the four faces draws with the regular one.
    if (index >= faces.size()) return 0;
    Face& face = faces[index];
    if (!face.tried) {
        face.tried = true;
        const std::filesystem::path file = folder / kFaceFiles[index];
        if (FT_New_Face(library, file.c_str(), 0, &face.face) != 0) {
            face.face = nullptr;
            Debug::LogWarning("Renderer: cannot open the " + std::string(kStyleNames[index]) + " font face " +
                              file.string() + "; that style is drawn with the regular face.");
        }
    }
    return face.face != nullptr ? static_cast<int>(index) : 0;
}

// Without an open face the -1 is raised to 0, which is Normal.
FontStyle FontLibrary::FaceOf(FontStyle style)
{
    return static_cast<FontStyle>(std::max(0, FaceIndex(style)));
}

std::optional<FontLibrary::FaceNames> FontLibrary::Names(FontStyle style)
{
    const int index = FaceIndex(style);
    if (index < 0) return std::nullopt;
    const FT_Face face = faces[static_cast<std::size_t>(index)].face;
    return FaceNames{face->family_name != nullptr ? face->family_name : "",
                     face->style_name != nullptr ? face->style_name : ""};
}

// Returns the cached size of a face, or creates it, and leaves it active on the face. The pixel
// size must already be clamped, as it is part of the key.
FontLibrary::SizedFace* FontLibrary::Sized(int face, int pixelSize)
{
    const auto key = std::make_pair(face, pixelSize);
    if (auto found = sizes.find(key); found != sizes.end()) {
        // Another size may have been active since this one was made, and glyph loading uses
        // whichever is active.
        FT_Activate_Size(found->second.size);
        return &found->second;
    }
    const FT_Face ft = faces[static_cast<std::size_t>(face)].face;
    SizedFace sized;
    if (FT_New_Size(ft, &sized.size) != 0) return nullptr;
    // The new size must be active before its pixel size is set, because FT_Set_Pixel_Sizes changes
    // the active size.
    if (FT_Activate_Size(sized.size) != 0 || FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        FT_Done_Size(sized.size);
        return nullptr;
    }
    const FT_Size_Metrics& m = sized.size->metrics;
    // Both values round up to whole pixels so that lines get enough room: an ascender of 897 (just
    // over 14 pixels) becomes 15.
    sized.metrics.ascent = static_cast<int>((m.ascender + 63) >> 6);
    sized.metrics.lineSkip = static_cast<int>((m.height + 63) >> 6);
    sized.xScale = m.x_scale;
    // Map nodes do not move, so the returned pointer survives later insertions.
    return &sizes.emplace(key, sized).first->second;
}

const FontLibrary::SizeMetrics* FontLibrary::Size(FontStyle style, int pixelSize)
{
    const int face = FaceIndex(style);
    if (face < 0) return nullptr;
    const SizedFace* sized = Sized(face, ClampSize(pixelSize));
    return sized != nullptr ? &sized->metrics : nullptr;
}

// Fails when the size or glyph cannot be loaded, or when the bitmap is not in gray rows from the
// top; a glyph without ink succeeds.
bool FontLibrary::Load(int face, int pixelSize, std::uint32_t glyph)
{
    if (Sized(face, pixelSize) == nullptr) return false;
    const FT_Face ft = faces[static_cast<std::size_t>(face)].face;
    if (FT_Load_Glyph(ft, glyph, kLoadFlags) != 0) return false;
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    // The gray renderer writes rows top first; anything else (a monochrome strike) would need converting.
    return bitmap.rows == 0 || bitmap.width == 0 || (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.pitch > 0);
}

const FontLibrary::GlyphMetrics* FontLibrary::Glyph(FontStyle style, int pixelSize, char32_t code)
{
    const int face = FaceIndex(style);
    if (face < 0) return nullptr;
    pixelSize = ClampSize(pixelSize);
    // Keyed by the face that really draws, so a style that falls back shares its entries with the
    // regular face.
    const GlyphKey key{static_cast<FontStyle>(face), pixelSize, static_cast<std::uint32_t>(code)};
    if (auto found = metrics.find(key); found != metrics.end()) return &found->second;

    const FT_Face ft = faces[static_cast<std::size_t>(face)].face;
    const std::uint32_t index = FT_Get_Char_Index(ft, code);
    // A character the face lacks has index 0, which loads the missing-glyph box like any other
    // glyph.
    if (!Load(face, pixelSize, index)) return nullptr;
    const FT_GlyphSlot slot = ft->glyph;
    GlyphMetrics glyph;
    glyph.index = index;
    glyph.advance = Pixels(slot->advance.x);
    // A glyph without ink, such as a space, keeps zero bounds but still has its advance.
    if (slot->bitmap.width > 0 && slot->bitmap.rows > 0) {
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(slot->bitmap.width);
        glyph.height = static_cast<int>(slot->bitmap.rows);
    }
    return &metrics.emplace(key, glyph).first->second;
}

int FontLibrary::Kerning(FontStyle style, int pixelSize, std::uint32_t left, std::uint32_t right)
{
    const int face = FaceIndex(style);
    // Index 0 is the missing-glyph box, which takes no kerning.
    if (face < 0 || left == 0 || right == 0) return 0;
    const FT_Face ft = faces[static_cast<std::size_t>(face)].face;
    if (!FT_HAS_KERNING(ft)) return 0;
    const SizedFace* sized = Sized(face, ClampSize(pixelSize));
    FT_Vector kerning{0, 0};
    // Kerning is read in font units and scaled here, so it is rounded only once. At 16 pixels with
    // 2048 units to the em, -150 units become -75 in 26.6, which rounds to -1 pixel.
    if (sized == nullptr || FT_Get_Kerning(ft, left, right, FT_KERNING_UNSCALED, &kerning) != 0) return 0;
    return Pixels(FT_MulFix(kerning.x, sized->xScale));
}

const AtlasSlot* FontLibrary::Pack(FontStyle style, int pixelSize, const GlyphMetrics& glyph)
{
    const int face = FaceIndex(style);
    if (face < 0) return nullptr;
    pixelSize = ClampSize(pixelSize);
    // Keyed by glyph index, unlike the metrics, so characters that share a glyph share one slot.
    const GlyphKey key{static_cast<FontStyle>(face), pixelSize, glyph.index};
    if (const AtlasSlot* packed = glyphs.Find(key)) return packed;
    // An inkless glyph gets an empty slot, so later calls find it without loading anything.
    if (glyph.width == 0 || glyph.height == 0) return &glyphs.Insert(key, 0, 0, nullptr, 0);
    // Rendered again because other loads may have replaced the slot's bitmap since Glyph measured
    // it.
    if (!Load(face, pixelSize, glyph.index)) return nullptr;
    const FT_Bitmap& bitmap = faces[static_cast<std::size_t>(face)].face->glyph->bitmap;
    return &glyphs.Insert(key, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.buffer,
                          bitmap.pitch);
}

bool FontLibrary::Trim()
{
    // Clearing the metrics also voids pointers from Glyph, yet does not affect the return value,
    // which speaks only of the atlas.
    if (metrics.size() > kMaxGlyphMetrics) metrics.clear();
    // Eight pages are still kept; the ninth triggers the drop.
    if (glyphs.PageCount() <= kMaxAtlasPages) return false;
    glyphs.Clear();
    return true;
}

}  // namespace Engine::internal
