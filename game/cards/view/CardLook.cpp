/*
 * Turns the authored JSON record of card assets into materials, textures, colours and fonts ready
 * for use. `Shipped` asks the resources registry first and calls `Load` only when the look is not
 * there yet; `Load` maps the text to a `LookRecord` and passes its fields one by one through a
 * `Reader`. A bad field adds a line to the caller's fault list and yields a substitute, so the
 * remaining fields are still read. `Shipped` logs those lines and registers the look even if it
 * has faults, which is why the reading and the logging are not repeated on later calls.
 */
#include "game/cards/view/CardLook.h"

#include <filesystem>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/json/JsonUtility.h"
#include "engine/world/Texture2D.h"

namespace Game {

namespace {

// The authored form: resource paths of textures, HTML colours and face file names.
struct LookRecord {
    std::string normalCardMaterial;
    std::string shinyCardMaterial;
    std::string goldCardMaterial;
    std::string goldborderMaterial;
    std::string normalBorderMaterial;
    std::string firstEditionBorderMaterial;
    std::string cardBackMaterial;
    std::string commonBackTexture;
    std::string rareBackTexture;
    std::string epicBackTexture;
    std::string legendaryBackTexture;
    std::string commonColor;
    std::string rareColor;
    std::string epicColor;
    std::string legendaryColor;
    std::string commonBorderColor;
    std::string rareBorderColor;
    std::string epicBorderColor;
    std::string legendaryBorderColor;
    std::string silhouetteColor;
    std::string nonShinyValueFont;
    std::string shinyValueFont;

    // Pairs each JSON key with the member that receives it. A new asset needs a member, an entry
    // here and a line in `CardLook::Load`; the key must match the spelling in the authored file.
    static constexpr auto JsonFields()
    {
        using R = LookRecord;
        return std::tuple{Engine::JsonField{"normalCardMaterial", &R::normalCardMaterial},
                          Engine::JsonField{"shinyCardMaterial", &R::shinyCardMaterial},
                          Engine::JsonField{"goldCardMaterial", &R::goldCardMaterial},
                          Engine::JsonField{"goldborderMaterial", &R::goldborderMaterial},
                          Engine::JsonField{"normalBorderMaterial", &R::normalBorderMaterial},
                          Engine::JsonField{"firstEditionBorderMaterial", &R::firstEditionBorderMaterial},
                          Engine::JsonField{"cardBackMaterial", &R::cardBackMaterial},
                          Engine::JsonField{"commonBackTexture", &R::commonBackTexture},
                          Engine::JsonField{"rareBackTexture", &R::rareBackTexture},
                          Engine::JsonField{"epicBackTexture", &R::epicBackTexture},
                          Engine::JsonField{"legendaryBackTexture", &R::legendaryBackTexture},
                          Engine::JsonField{"commonColor", &R::commonColor},
                          Engine::JsonField{"rareColor", &R::rareColor},
                          Engine::JsonField{"epicColor", &R::epicColor},
                          Engine::JsonField{"legendaryColor", &R::legendaryColor},
                          Engine::JsonField{"commonBorderColor", &R::commonBorderColor},
                          Engine::JsonField{"rareBorderColor", &R::rareBorderColor},
                          Engine::JsonField{"epicBorderColor", &R::epicBorderColor},
                          Engine::JsonField{"legendaryBorderColor", &R::legendaryBorderColor},
                          Engine::JsonField{"silhouetteColor", &R::silhouetteColor},
                          Engine::JsonField{"nonShinyValueFont", &R::nonShinyValueFont},
                          Engine::JsonField{"shinyValueFont", &R::shinyValueFont}};
    }
};

// Resolves one authored string at a time. It keeps a reference to the caller's fault list, so it
// must not outlive that list. The `field` argument labels the faults and, for materials, also
// becomes the material's name.
class Reader {
public:
    explicit Reader(std::vector<std::string>& faults) : faults(faults) {}

    std::shared_ptr<Engine::Texture> Texture(const char* field, const std::string& path)
    {
        // An empty path skips the lookup but is still a fault, so an unset field is reported as
        // `commonBackTexture: no texture ""` and gives null.
        std::shared_ptr<Engine::Texture2D> texture =
            path.empty() ? nullptr : Engine::Resources::Load<Engine::Texture2D>(path);
        if (!texture) faults.push_back(std::string(field) + ": no texture \"" + path + "\"");
        return texture;
    }

    // A material of the standard shader named after its field, showing the texture at `path`.
    std::shared_ptr<Engine::Material> Material(const char* field, const std::string& path)
    {
        auto material = std::make_shared<Engine::Material>();
        material->name = field;
        // The material is created whether or not the texture loads, so the result is non-null even
        // after a fault, which `Texture` has then recorded under the same field name.
        material->SetMainTexture(Texture(field, path));
        return material;
    }

    Engine::Color Colour(const char* field, const std::string& text, Engine::Color fallback)
    {
        if (const std::optional<Engine::Color> colour = Engine::Color::TryParseHtmlString(text)) return *colour;
        faults.push_back(std::string(field) + ": \"" + text + "\" is not a colour");
        return fallback;
    }

    // A face of the folder the engine's default font comes from, kept under its file name for the run.
    std::shared_ptr<Engine::Font> Font(const char* field, const std::string& file)
    {
        // The name is joined to a folder below, so it must be a bare file name: a slash could lead
        // into another folder, and an absolute path on the right of `/` would replace the folder
        // altogether. The test for ".." looks anywhere in the text, so a name like `a..ttf` is
        // refused too.
        if (file.empty() || file.find('/') != std::string::npos || file.find("..") != std::string::npos) {
            faults.push_back(std::string(field) + ": \"" + file + "\" is not a font file name");
            return nullptr;
        }
        // The registry key is the file name alone, so two fields that name the same file share one
        // font: the first reads it, the second finds it here.
        if (auto known = Engine::Resources::Load<Engine::Font>(file)) return known;
        const std::filesystem::path folder = std::filesystem::path(Engine::Font::kDefaultFontFile).parent_path();
        std::shared_ptr<Engine::Font> font = Engine::Font::Load(file, folder / file);
        // A failed face is not registered, so a second field naming the same file tries again and
        // adds a fault of its own.
        if (!font) {
            faults.push_back(std::string(field) + ": the face \"" + file + "\" cannot be read");
            return nullptr;
        }
        Engine::Resources::Register<Engine::Font>(file, font);
        return font;
    }

private:
    std::vector<std::string>& faults;
};

}  // namespace

// Appends to `faults` without clearing it, and does not register the look; that is left to
// `Shipped`. If the text is missing or cannot be mapped, the result is a default `CardLook`, whose
// materials, textures and fonts are null, unlike a look with single bad fields, whose materials
// all exist.
CardLook CardLook::Load(std::string_view resource, std::vector<std::string>& faults)
{
    CardLook look;
    const std::optional<std::string> text = Engine::Resources::LoadText(resource);
    if (!text) {
        faults.push_back("resource \"" + std::string(resource) + "\" is missing");
        return look;
    }
    LookRecord record;
    // Only a mapping error becomes a fault; an exception of another type passes on to the caller.
    try {
        record = Engine::JsonUtility::FromJson<LookRecord>(*text);
    } catch (const Engine::JsonMappingError& error) {
        faults.push_back("resource \"" + std::string(resource) + "\": " + error.what());
        return look;
    }
    Reader read(faults);
    look.normalCardMaterial = read.Material("normalCardMaterial", record.normalCardMaterial);
    look.shinyCardMaterial = read.Material("shinyCardMaterial", record.shinyCardMaterial);
    look.goldCardMaterial = read.Material("goldCardMaterial", record.goldCardMaterial);
    look.goldborderMaterial = read.Material("goldborderMaterial", record.goldborderMaterial);
    look.normalBorderMaterial = read.Material("normalBorderMaterial", record.normalBorderMaterial);
    look.firstEditionBorderMaterial = read.Material("firstEditionBorderMaterial", record.firstEditionBorderMaterial);
    look.cardBackMaterial = read.Material("cardBackMaterial", record.cardBackMaterial);
    look.commonBackTexture = read.Texture("commonBackTexture", record.commonBackTexture);
    look.rareBackTexture = read.Texture("rareBackTexture", record.rareBackTexture);
    look.epicBackTexture = read.Texture("epicBackTexture", record.epicBackTexture);
    look.legendaryBackTexture = read.Texture("legendaryBackTexture", record.legendaryBackTexture);
    // The fallbacks, white here and black for the silhouette, equal the member defaults in
    // `CardLook`, so a bad colour ends up the same as one that was never read.
    look.commonColor = read.Colour("commonColor", record.commonColor, Engine::Color::white);
    look.rareColor = read.Colour("rareColor", record.rareColor, Engine::Color::white);
    look.epicColor = read.Colour("epicColor", record.epicColor, Engine::Color::white);
    look.legendaryColor = read.Colour("legendaryColor", record.legendaryColor, Engine::Color::white);
    look.commonBorderColor = read.Colour("commonBorderColor", record.commonBorderColor, Engine::Color::white);
    look.rareBorderColor = read.Colour("rareBorderColor", record.rareBorderColor, Engine::Color::white);
    look.epicBorderColor = read.Colour("epicBorderColor", record.epicBorderColor, Engine::Color::white);
    look.legendaryBorderColor = read.Colour("legendaryBorderColor", record.legendaryBorderColor, Engine::Color::white);
    look.silhouetteColor = read.Colour("silhouetteColor", record.silhouetteColor, Engine::Color::black);
    look.nonShinyValueFont = read.Font("nonShinyValueFont", record.nonShinyValueFont);
    look.shinyValueFont = read.Font("shinyValueFont", record.shinyValueFont);
    return look;
}

const CardLook& CardLook::Shipped()
{
    const std::string name(kResource);
    // `known` is a local share that ends with this call; the returned reference relies on the
    // share the registry holds.
    if (auto known = Engine::Resources::Load<CardLook>(name)) return *known;
    std::vector<std::string> faults;
    auto look = std::make_shared<CardLook>(Load(kResource, faults));
    for (const std::string& fault : faults)
        Engine::Debug::LogError("Card look: " + fault);
    // Without this step each call would read and log again, and the returned reference would
    // dangle as soon as `look` goes out of scope.
    Engine::Resources::Register<CardLook>(name, look);
    return *look;
}

}  // namespace Game
