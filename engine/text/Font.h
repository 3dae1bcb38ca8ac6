#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/FontStyle.h"

namespace Engine {

/// A font face read from a font file: its name, a stable id, which characters it has glyphs for, and glyph
/// metrics at a pixel size.
///
/// The glyph coverage is read once, when the font is loaded (through FreeType), so `HasCharacter` is a lookup that
/// any thread may make. Metrics are read from the face on request and kept per character and pixel size; the
/// face is guarded, so any thread may ask for them too. The engine's built-in default font, "Arial.ttf", is DejaVu
/// Sans here (`Builtin`).
///
/// Tests derive fakes from it (fixed advances, recorded queries) through the protected constructor; every query
/// is virtual for that reason.
class Font {
public:
    /// The name of the built-in default font.
    static constexpr std::string_view kDefaultFontName = "Arial.ttf";
    /// The face file the built-in default font is read from (Debian's fonts-dejavu-core).
    static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// The pixel size a loaded font is designed at (`fontSize`), and the size metrics use when asked for size 0.
    static constexpr int kDefaultFontSize = 16;

    /// Metrics of one glyph at one pixel size, in whole pixels, y up from the baseline.
    struct CharacterInfo {
        int advance = 0;  ///< Horizontal distance to the next glyph's origin.
        int minY = 0;     ///< Bottom of the glyph's box (negative below the baseline).
        int maxY = 0;     ///< Top of the glyph's box.
    };

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    virtual ~Font();

    /// Load the first face of a font file under `name`; null, with an error log, when the file cannot be read as
    /// a font.
    [[nodiscard]] static std::shared_ptr<Font> Load(std::string name, const std::filesystem::path& faceFile);
    /// Return the built-in font of this name ("Arial.ttf" is the only one): loaded on first request and kept in the
    /// resources registry as a `Font` of that name. Null, with an error log, for another name or a missing face
    /// file.
    [[nodiscard]] static std::shared_ptr<Font> Builtin(std::string_view name);

    /// Return the font's name.
    [[nodiscard]] const std::string& name() const { return fontName; }
    /// Return the face's family name as the file states it ("DejaVu Sans"); empty for a font without a face.
    [[nodiscard]] const std::string& familyName() const { return faceFamilyName; }
    /// Return the face's style name as the file states it ("Book", "Bold", "Oblique"); empty for a font without a face.
    [[nodiscard]] const std::string& styleName() const { return faceStyleName; }
    /// Return whether the face is a bold one ("Bold" in its style name): text in this font draws bold.
    [[nodiscard]] bool isBoldFace() const { return faceStyleName.find("Bold") != std::string::npos; }
    /// Return whether the face is a slanted one ("Oblique" or "Italic" in its style name): text in it draws slanted.
    [[nodiscard]] bool isItalicFace() const
    {
        return faceStyleName.find("Oblique") != std::string::npos || faceStyleName.find("Italic") != std::string::npos;
    }
    /// Return an id that stays the same for the font's life and is never given to another font in this process.
    [[nodiscard]] std::int64_t GetInstanceID() const { return instanceId; }
    /// Return whether the font has a glyph for the code point.
    [[nodiscard]] virtual bool HasCharacter(char32_t character) const;
    /// Return the number of code points the font has glyphs for.
    [[nodiscard]] virtual std::size_t CharacterCount() const { return coverage.size(); }

    /// Return the pixel size the font is designed at: metrics asked for size 0 are at this size.
    [[nodiscard]] virtual int fontSize() const { return designSize; }
    /// Return the distance between two baselines, in pixels at `fontSize` (the face's own line spacing).
    [[nodiscard]] virtual float lineHeight() const;
    /// Return whether the face is scalable, so glyphs can be made at any size on request.
    [[nodiscard]] virtual bool dynamic() const { return scalable; }
    /// Return the metrics of the character's glyph at `size` pixels (0: `fontSize`); none when the font has no
    /// glyph for it, the size is negative or beyond 4096, or the face cannot load it. The style does not change
    /// the metrics: one face file serves every style.
    [[nodiscard]] virtual std::optional<CharacterInfo> GetCharacterInfo(char32_t character, int size = 0,
                                                                        FontStyle style = FontStyle::Normal) const;
    /// Load every glyph of the UTF-8 text at `size` pixels (0: `fontSize`) so later metric queries are lookups;
    /// false when the face fails to load any of them (characters the font lacks load its missing-glyph box).
    virtual bool RequestCharactersInTexture(std::string_view text, int size = 0,
                                            FontStyle style = FontStyle::Normal) const;

protected:
    /// Make a font without a face, for test fakes that answer every query themselves.
    explicit Font(std::string name);

private:
    struct Face;  // the FreeType library and face, guarded by `faceLock`

    Font(std::string name, std::unique_ptr<Face> face, std::vector<char32_t> coverage);
    std::optional<CharacterInfo> LoadCharacterInfo(char32_t character, int size) const;  // faceLock held

    std::string fontName;
    std::string faceFamilyName;
    std::string faceStyleName;
    std::int64_t instanceId;
    std::vector<char32_t> coverage;  // sorted
    int designSize = kDefaultFontSize;
    bool scalable = false;
    float faceLineHeight = 0;  // pixels at designSize
    std::unique_ptr<Face> face;
    mutable std::mutex faceLock;
    // Metrics already read, by (pixel size, character); none for a glyph the face could not load.
    mutable std::map<std::pair<int, char32_t>, std::optional<CharacterInfo>> metrics;
};

}  // namespace Engine
