#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/Font.h"
#include "engine/world/Material.h"
#include "engine/world/Texture.h"

namespace Game {

/// The shared assets of the card views, authored in content/Game/Cards/cardLook.json: the six materials of the
/// classic look and the card's own back, the backs of shiny cards by value rarity, the rarity tag's and border
/// colours, both value fonts and the tint of an unowned card's silhouette. Materials are made from the generated
/// textures in content/Game/Cards/Art; the fonts are faces of the system's DejaVu family.
///
/// `Shipped` reads the content once per engine run and keeps it in the resources registry, so every view shares one
/// set of assets; faults (a missing texture or face, a colour that does not parse) are logged once then and leave
/// the asset empty or white. Main thread.
struct CardLook {
    /// The resource path of the authored look.
    static constexpr std::string_view kResource = "Game/Cards/cardLook";

    std::shared_ptr<Engine::Material> normalCardMaterial;  ///< Face of a plain card.
    std::shared_ptr<Engine::Material> shinyCardMaterial;   ///< Face of a shiny card.
    std::shared_ptr<Engine::Material> goldCardMaterial;    ///< Face and back of a gold card.
    std::shared_ptr<Engine::Material> goldborderMaterial;
    std::shared_ptr<Engine::Material> normalBorderMaterial;
    std::shared_ptr<Engine::Material> firstEditionBorderMaterial;
    std::shared_ptr<Engine::Material> cardBackMaterial;  ///< The back every card is built with.
    std::shared_ptr<Engine::Texture> commonBackTexture;  ///< Backs of shiny cards, value rarity 1..4.
    std::shared_ptr<Engine::Texture> rareBackTexture;
    std::shared_ptr<Engine::Texture> epicBackTexture;
    std::shared_ptr<Engine::Texture> legendaryBackTexture;
    Engine::Color commonColor = Engine::Color::white;  ///< Rarity tag colours, value rarity 1..4.
    Engine::Color rareColor = Engine::Color::white;
    Engine::Color epicColor = Engine::Color::white;
    Engine::Color legendaryColor = Engine::Color::white;
    Engine::Color commonBorderColor = Engine::Color::white;
    Engine::Color rareBorderColor = Engine::Color::white;
    Engine::Color epicBorderColor = Engine::Color::white;
    Engine::Color legendaryBorderColor = Engine::Color::white;
    Engine::Color silhouetteColor = Engine::Color::black;  ///< Tint of an unowned card's picture.
    std::shared_ptr<Engine::Font> nonShinyValueFont;
    std::shared_ptr<Engine::Font> shinyValueFont;

    /// Return the shipped look, read on first use in this engine run.
    [[nodiscard]] static const CardLook& Shipped();
    /// Read the look authored at `resource`, adding one line to `faults` for each fault.
    [[nodiscard]] static CardLook Load(std::string_view resource, std::vector<std::string>& faults);
};

}  // namespace Game
