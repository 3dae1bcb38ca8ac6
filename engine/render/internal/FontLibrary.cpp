#include "engine/render/internal/FontLibrary.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Debug.h"
#include "engine/text/Font.h"

namespace Engine::internal {

namespace {

constexpr int kMaxPixelSize = 512;  // larger text is drawn at this size, so one face cannot take all memory

std::filesystem::path BoldFaceFile()
{
    return std::filesystem::path(Font::kDefaultFontFile).parent_path() / "DejaVuSans-Bold.ttf";
}

}  // namespace

FontLibrary::FontLibrary()
{
    started = TTF_Init() == 0;
    if (!started) Debug::LogError("Renderer: SDL_ttf did not start: " + SdlError());
}

FontLibrary::~FontLibrary()
{
    faces.clear();
    if (started) TTF_Quit();
}

TTF_Font* FontLibrary::Face(int pixelSize, bool bold, bool italic)
{
    if (!started) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_tuple(pixelSize, bold, italic);
    if (auto found = faces.find(key); found != faces.end()) return found->second.get();

    std::error_code error;
    const bool boldFace = bold && std::filesystem::is_regular_file(BoldFaceFile(), error);
    const std::string file = boldFace ? BoldFaceFile().string() : std::string(Font::kDefaultFontFile);
    FontPtr face(TTF_OpenFont(file.c_str(), pixelSize));
    if (face == nullptr) {
        if (!reported) Debug::LogError("Renderer: cannot open the font face " + file + ": " + SdlError());
        reported = true;
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    if (bold && !boldFace) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(face.get(), style);
    TTF_SetFontHinting(face.get(), TTF_HINTING_LIGHT);
    return faces.emplace(key, std::move(face)).first->second.get();
}

}  // namespace Engine::internal
