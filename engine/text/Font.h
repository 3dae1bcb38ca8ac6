#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A font face read from a font file: its name, a stable id, and which characters it has glyphs for.
///
/// The glyph coverage is read once, when the font is loaded (through FreeType), so `HasCharacter` is a lookup that
/// any thread may make. Metrics and rendering come later. The engine's built-in default font, "Arial.ttf", is
/// DejaVu Sans here (`Builtin`).
class Font {
public:
    /// The name of the built-in default font.
    static constexpr std::string_view kDefaultFontName = "Arial.ttf";
    /// The face file the built-in default font is read from (Debian's fonts-dejavu-core).
    static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    /// Load the first face of a font file under `name`; null, with an error log, when the file cannot be read as
    /// a font.
    [[nodiscard]] static std::shared_ptr<Font> Load(std::string name, const std::filesystem::path& faceFile);
    /// Return the built-in font of this name ("Arial.ttf" is the only one): loaded on first request and kept in the
    /// resources registry as a `Font` of that name. Null, with an error log, for another name or a missing face
    /// file.
    [[nodiscard]] static std::shared_ptr<Font> Builtin(std::string_view name);

    /// Return the font's name.
    [[nodiscard]] const std::string& name() const { return fontName; }
    /// Return an id that stays the same for the font's life and is never given to another font in this process.
    [[nodiscard]] std::int64_t GetInstanceID() const { return instanceId; }
    /// Return whether the font has a glyph for the code point.
    [[nodiscard]] bool HasCharacter(char32_t character) const;
    /// Return the number of code points the font has glyphs for.
    [[nodiscard]] std::size_t CharacterCount() const { return coverage.size(); }

private:
    Font(std::string name, std::vector<char32_t> coverage);

    std::string fontName;
    std::int64_t instanceId;
    std::vector<char32_t> coverage;  // sorted
};

}  // namespace Engine
