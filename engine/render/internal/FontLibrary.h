#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/render/internal/GlyphAtlas.h"
#include "engine/text/FontStyle.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_SizeRec_;

namespace Engine::internal {

/// The faces text is drawn with, read through FreeType: their metrics per pixel size, glyph metrics, kerning, and
/// the atlas their glyph bitmaps are packed into.
///
/// Every font draws as DejaVu Sans: the engine's `Font` keeps only a name, its coverage and its face's style (a font
/// read from a bold or slanted face draws in that style), and the built-in default is that face. Each style is a face
/// file of its own (Sans, Sans-Bold, Sans-Oblique, Sans-BoldOblique), opened on first use; a style whose file is
/// missing draws with the regular face, with one warning. Sizes are em sizes in pixels, clamped to [1, 512] so that one
/// face cannot take all memory. Glyphs are hinted lightly and placed on whole pixels, so a run measured here is exactly
/// as wide as drawn. Main thread.
class FontLibrary {
public:
    /// Metrics of one face at one pixel size, in whole pixels.
    struct SizeMetrics {
        int ascent = 0;    ///< From the top of a line to the baseline.
        int lineSkip = 0;  ///< From one baseline to the next.
    };
    /// One glyph of one face at one pixel size, in whole pixels, y up from the baseline.
    struct GlyphMetrics {
        std::uint32_t index = 0;  ///< The face's glyph index (0: its missing-glyph box).
        int advance = 0;          ///< From this glyph's origin to the next one's, before kerning.
        int left = 0;             ///< From the origin to the bitmap's left edge.
        int top = 0;              ///< From the baseline up to the bitmap's top edge.
        int width = 0;            ///< Bitmap width; 0 for a glyph without ink.
        int height = 0;           ///< Bitmap height; 0 for a glyph without ink.
    };
    /// The names a face file gives itself.
    struct FaceNames {
        std::string family;  ///< "DejaVu Sans"
        std::string style;   ///< "Book", "Bold", "Oblique", "Bold Oblique"
    };

    /// Return the folder the faces are read from by default: that of the built-in default font's file.
    [[nodiscard]] static std::filesystem::path DefaultFaceFolder();

    /// Start FreeType and open the regular face from `faceFolder`; with one error log when either fails.
    explicit FontLibrary(std::filesystem::path faceFolder = DefaultFaceFolder());
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    /// Close every face and stop FreeType.
    ~FontLibrary();

    /// Return whether the regular face is open; when it is not, every query answers null or nothing.
    [[nodiscard]] bool ready() const { return faces[0].face != nullptr; }
    /// Return the style whose face draws `style`: itself, or `Normal` when its file is missing.
    [[nodiscard]] FontStyle FaceOf(FontStyle style);
    /// Return the names the face that draws `style` gives itself; none when no face is open.
    [[nodiscard]] std::optional<FaceNames> Names(FontStyle style);
    /// Return the metrics of the face of `style` at `pixelSize`; null when it cannot be sized.
    [[nodiscard]] const SizeMetrics* Size(FontStyle style, int pixelSize);
    /// Return the metrics of the glyph `code` maps to (the missing-glyph box for a code point the face lacks); null
    /// when the face cannot load it. The bitmap is not packed yet: measuring costs no atlas room.
    [[nodiscard]] const GlyphMetrics* Glyph(FontStyle style, int pixelSize, char32_t code);
    /// Return the kerning between two glyph indices of one face, in whole pixels (negative: closer).
    [[nodiscard]] int Kerning(FontStyle style, int pixelSize, std::uint32_t left, std::uint32_t right);
    /// Return the atlas slot of a glyph from `Glyph`, packing its bitmap on first use; null when it cannot be drawn.
    const AtlasSlot* Pack(FontStyle style, int pixelSize, const GlyphMetrics& glyph);
    /// Return the atlas glyphs are packed into.
    [[nodiscard]] const GlyphAtlas& atlas() const { return glyphs; }
    /// Drop the packed glyphs once the atlas holds more than 8 pages, and the glyph metrics once they are many, so
    /// text in ever new sizes cannot fill memory; return whether the glyphs were dropped. Call it only where no slot
    /// from `Pack` is still in use (between frames): slots and quads made before a drop are void.
    bool Trim();

private:
    struct Face {
        FT_FaceRec_* face = nullptr;
        bool tried = false;  // opening was attempted (a failed style falls back to the regular face)
    };
    struct SizedFace {
        FT_SizeRec_* size = nullptr;  // owned by its face
        SizeMetrics metrics;
        long xScale = 0;  // font units to 26.6 pixels, 16.16 fixed point
    };

    int FaceIndex(FontStyle style);  // the open face that draws `style`, or -1
    SizedFace* Sized(int face, int pixelSize);
    bool Load(int face, int pixelSize, std::uint32_t glyph);  // into the face's glyph slot, rendered

    std::filesystem::path folder;
    FT_LibraryRec_* library = nullptr;
    std::array<Face, 4> faces;                                         // by FontStyle
    std::map<std::pair<int, int>, SizedFace> sizes;                    // by (face, pixel size)
    std::unordered_map<GlyphKey, GlyphMetrics, GlyphKeyHash> metrics;  // keyed by code point, not glyph index
    GlyphAtlas glyphs;
};

}  // namespace Engine::internal
