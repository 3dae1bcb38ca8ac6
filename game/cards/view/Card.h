#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/world/Material.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/Renderer.h"
#include "engine/world/Texture.h"
#include "game/cards/model/CardInstanceData.h"

namespace Game {

class CardMetaData;
class CardPackMetaData;

// The card view
// =============
//
// `Card` shows one card as a 3D card with a face canvas: in the pack viewer, the binder, the trade table, the set
// screen, the VIP offer and the daily reward. `SetMetaData` binds it to a design and an instance and overwrites every
// face element: materials, family colours, rarity tag, value text, face texts, badges. It also rolls the instance's
// `power`, and writes `packet`, `packetID`, `power` and `savedValue` into the instance itself, which is shared with
// the lists that hold it, so the next save of those lists stores them; a caller that must leave a saved card as it
// is binds a copy.
//
// Two looks, chosen by the remote parameter "isAlternativecards" at every bind: the classic look puts materials on
// the card mesh (slot 0 the border, 1 the back, 2 the face); the alternative look colours a frame from the catalogue
// design's palette entry, shows one generation star and turns an outline on for shiny and gold cards.
//
// Every field is scene data that the builder sets (`CardViewBuilder` builds both looks); a field left empty is
// skipped. Main thread.

/// One card on screen: binds a design and an instance to its mesh and face canvas.
class Card : public Engine::Behaviour {
public:
    bool forceNew = false;                       ///< Price the card as new (x1.25) in the value text.
    Engine::Ref<Engine::Canvas> canvas;          ///< The face canvas.
    Engine::Ref<Engine::Renderer> cardFront;     ///< The card mesh: slot 0 border, 1 back, 2 face.
    Engine::Ref<Engine::Image> cardColourImage;  ///< The alternative look's face colour; absent in the classic look.
    Engine::Ref<Engine::Image> BGImage;
    Engine::Ref<Engine::Image> genInner;  ///< The generation ring, inside and outside.
    Engine::Ref<Engine::Image> genOuter;
    Engine::Ref<Engine::Image> iconBG;  ///< Behind the picture: white, or the rarity colour.
    Engine::Ref<Engine::Image> icon;    ///< The design's picture; an `Outline` on its object is "the icon's outline".
    Engine::Ref<Engine::Image> elementIcon;
    Engine::Ref<Engine::Image> rarityTagImage;
    Engine::Ref<Engine::Text> name;
    Engine::Ref<Engine::Text> subtitle;
    Engine::Ref<Engine::Text> skill1;
    Engine::Ref<Engine::Text> skill1Subtitle;
    Engine::Ref<Engine::Text> skill2;
    Engine::Ref<Engine::Text> skill2Subtitle;
    Engine::Ref<Engine::Text> health;
    Engine::Ref<Engine::Text> defense;
    Engine::Ref<Engine::Text> attack;
    std::vector<Engine::Ref<Engine::Text>> power;  ///< Power labels; the game does not fill them.
    Engine::Ref<Engine::Text> rarity;              ///< Not filled by the game.
    Engine::Ref<Engine::Text> cost;                ///< The value text.
    Engine::Ref<Engine::Text> rarityLabel;         ///< The rarity tag's text ("RARE x1.5").
    std::shared_ptr<Engine::Font> nonShinyValueFont;
    std::shared_ptr<Engine::Font> shinyValueFont;
    /// The back of a shiny card, by value rarity 1..4.
    std::shared_ptr<Engine::Texture> commonBackTexture;
    std::shared_ptr<Engine::Texture> rareBackTexture;
    std::shared_ptr<Engine::Texture> epicBackTexture;
    std::shared_ptr<Engine::Texture> legendaryBackTexture;
    /// The rarity tag's colours, by value rarity 1..4.
    Engine::Color commonColor;
    Engine::Color rareColor;
    Engine::Color epicColor;
    Engine::Color legendaryColor;
    /// Border colours; not read by the game.
    Engine::Color commonBorderColor;
    Engine::Color rareBorderColor;
    Engine::Color epicBorderColor;
    Engine::Color legendaryBorderColor;
    std::shared_ptr<Engine::Material> normalCardMaterial;
    std::shared_ptr<Engine::Material> shinyCardMaterial;
    std::shared_ptr<Engine::Material> goldCardMaterial;
    std::shared_ptr<Engine::Material> goldborderMaterial;
    std::shared_ptr<Engine::Material> normalBorderMaterial;
    std::shared_ptr<Engine::Material> firstEditionBorderMaterial;
    /// Played by the pack viewer and the trade table.
    Engine::Ref<Engine::ParticleSystem> needCardBorder;
    Engine::Ref<Engine::ParticleSystem> firstEditionEffect;
    /// Badges and banners.
    Engine::Ref<Engine::GameObject> firstEdition;
    Engine::Ref<Engine::GameObject> newCard;
    Engine::Ref<Engine::GameObject> newCardOverlay;
    Engine::Ref<Engine::GameObject> shinyCard;
    Engine::Ref<Engine::GameObject> needItGlow;
    Engine::Ref<Engine::GameObject> firstEditionCard;
    Engine::Ref<Engine::GameObject> topTrumpCard;
    Engine::Ref<Engine::GameObject> duplicateBanner;
    Engine::Ref<Engine::GameObject> cardAddedSetBanner;
    Engine::Ref<Engine::GameObject> rarityTag;
    std::vector<Engine::Ref<Engine::GameObject>> altGenStars;  ///< Generation stars of the alternative look (0, 1, 2).
    Engine::Ref<Engine::Outline> outline;                      ///< Outline of the alternative look.
    Engine::Ref<Engine::GameObject> shinyValueBG;  ///< Value background of a shiny card in the alternative look.

    std::shared_ptr<CardMetaData> metaData;  ///< The bound design; shared with the catalogue.
    bool isNew = false;                      ///< Set by the pack viewer.
    bool isNewForSet = false;                ///< Not used by the game.
    /// The bound instance, shared with the lists that hold it (a fresh instance until the first bind).
    std::shared_ptr<CardInstanceData> instance = std::make_shared<CardInstanceData>();
    bool isBattleCard = false;  ///< Set by the pack viewer for the cards it builds.

    /// Icon scale of a plain card in the alternative look, and of a shiny or gold one.
    static constexpr float kAltIconScale = 0.8f;
    static constexpr float kAltHighlightIconScale = 0.95f;

    /// Bind the view to `card` and `instance` from `packet` (see the block above). Without a pack the instance keeps
    /// its `packet` and `packetID` (a warning), and the value finds its pack as `GetValue` does. Null `card` or
    /// `instance` is refused with an error and changes nothing.
    void SetMetaData(const std::shared_ptr<CardPackMetaData>& packet, const std::shared_ptr<CardMetaData>& card,
                     const std::shared_ptr<CardInstanceData>& instanceData);
    /// Return the bound card's coin value (`CardInstanceData::GetValue`); an instance without a pack takes
    /// `CardGameManager.selectedPacket` first. 0 before a design is bound.
    double GetValue(bool forceNewValue);
    /// Return whether the bound card counts as new this round (`CardInstanceData::IsNew`); false before a bind.
    bool IsNew();

    /// The alternative look of a plain card: the normal face, icon at 0.8 without its outline, the colour frame on,
    /// no shiny value background, the outline off and the name and value texts black.
    void ResetToNormalAlt();
    /// The alternative look of a shiny card: the shiny face (the normal one for an instance that is not shiny), icon
    /// at 0.95 with its outline, the colour frame off, the shiny value background, the outline on and white texts.
    void SetShinyForAlt();
    /// The alternative look of a gold card: the gold face (the normal one for a design that is not gold), icon at
    /// 0.95 with its outline, the colour frame off, the outline on and white texts.
    void SetGoldForAlt();

    /// Return the rarity's display name: "Common", "Rare", "Unique", "Legendary" for 1 to 4, else "=" and the
    /// number. The game does not call it.
    [[nodiscard]] static std::string GetRarity(int valueRarity);

private:
    void ApplyClassicMaterials(bool gold);
    void ApplyPalette();
    void ApplyBack();
    void ApplyRarityTag();
    void Highlight(const std::shared_ptr<Engine::Material>& face, bool showShinyValue);
    void SetFace(const std::shared_ptr<Engine::Material>& face);

    std::shared_ptr<Engine::Material> authoredBack;  // slot 1 as the builder left it, put back for plain cards
    bool notedBack = false;
};

}  // namespace Game
