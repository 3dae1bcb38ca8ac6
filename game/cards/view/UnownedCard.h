#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/text/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Material.h"
#include "engine/world/Renderer.h"

namespace Game {

class CardMetaData;

/// Shows a card the player does not own yet as a silhouette of its picture with its name, and a label for the finish
/// that is missing (shiny, first edition): the empty sleeves of the binder and the set screen. The fields are scene
/// data; `isShiny` and `isFirstEdition` are set by the screen before it binds. Main thread.
class UnownedCard : public Engine::Behaviour {
public:
    bool isShiny = false;         ///< The missing card is shiny: `SetMetaData` shows `shinyLabel`.
    bool isFirstEdition = false;  ///< The missing card is a first edition: `SetMetaData` shows `firstEditionLabel`.
    Engine::Ref<Engine::Renderer> cardFront;
    Engine::Ref<Engine::Image> icon;  ///< The silhouette: the design's picture in one dark tint.
    Engine::Ref<Engine::Text> nameLabel;
    Engine::Ref<Engine::Text> shinyLabel;
    Engine::Ref<Engine::Text> firstEditionLabel;
    std::shared_ptr<Engine::Font> nonShinyValueFont;
    std::shared_ptr<Engine::Font> shinyValueFont;
    std::shared_ptr<Engine::Material> normalCardMaterial;
    std::shared_ptr<Engine::Material> shinyCardMaterial;
    std::shared_ptr<CardMetaData> metaData;  ///< The design shown, or none.

    /// Show `card`: the icon enabled with its picture, the name label with its name, the shiny label exactly when
    /// `isShiny` and the first-edition label exactly when `isFirstEdition`. With no design the icon is disabled and
    /// every label hidden: an empty silhouette.
    void SetMetaData(const std::shared_ptr<CardMetaData>& card);
};

}  // namespace Game
