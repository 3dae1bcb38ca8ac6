#pragma once

#include <string>
#include <tuple>

#include "engine/json/JsonUtility.h"

namespace Game {

/// One pack design of the catalogue (`CardDatabase.cardPackets`). The premium pack has the id "IAP". Packs are
/// shared (`std::shared_ptr`) and owned by the catalogue of the persistent `CardDatabase`. Main thread.
class CardPackMetaData {
public:
    /// The id of the premium pack.
    static constexpr const char* kPremiumId = "IAP";

    std::string id;                  ///< Key of the pack; cards keep it as their `packetID`.
    std::string packetTexture;       ///< Resource path of the pack's picture.
    std::string packetMaterial;      ///< Resource path of the material of the classic look.
    std::string packetMaterialAlt;   ///< Resource path of the material of the alternative look.
    int tier = 1;                    ///< From 1; indexes the balance data's pack list.
    int maxValueRarity = 1;          ///< Highest value rarity a card of this pack can roll.
    float shinyCardModifier = 0;     ///< Added to a required card's shiny chance in level-card progression.
    float firstEditionModifier = 0;  ///< Added to a required card's first-edition chance in level-card progression.

    /// Return whether the pack has been opened once: the preference "<id>.hasBeenOpened" is exactly 1.
    [[nodiscard]] bool hasBeenOpened() const;
    /// Store "<id>.hasBeenOpened" as 1 or 0.
    void SetHasBeenOpened(bool value) const;

    /// The authored form in the pack list (content/Game/Cards/packs.json).
    static constexpr auto JsonFields()
    {
        using P = CardPackMetaData;
        return std::tuple{Engine::JsonField{"id", &P::id},
                          Engine::JsonField{"packetTexture", &P::packetTexture},
                          Engine::JsonField{"packetMaterial", &P::packetMaterial},
                          Engine::JsonField{"packetMaterialAlt", &P::packetMaterialAlt},
                          Engine::JsonField{"tier", &P::tier},
                          Engine::JsonField{"maxValueRarity", &P::maxValueRarity},
                          Engine::JsonField{"shinyCardModifier", &P::shinyCardModifier},
                          Engine::JsonField{"firstEditionModifier", &P::firstEditionModifier}};
    }
};

}  // namespace Game
