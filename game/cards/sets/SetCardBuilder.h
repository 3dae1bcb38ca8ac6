#pragma once

#include <memory>

namespace Engine {
class Template;
class Transform;
}  // namespace Engine

namespace Game {

class SetCard;

/// Builds the card-set screen's tiles: a `SetCard` with the owned card in both looks and the silhouette of a
/// missing card (all from `CardViewBuilder`), side by side in one place, and an animator whose "IsNew" state plays
/// on real time. Main thread, with a running engine.
class SetCardBuilder {
public:
    /// The registered name of the tile template.
    static constexpr const char* kTemplateName = "Game/Cards/SetCard";
    /// Scale of the card views below a tile, which sits in a canvas of canvas units: a card is 300 units wide.
    static constexpr float kCardScale = 300.0f / 0.63f;

    SetCardBuilder() = delete;

    /// Return the tile template, registered at first use in an engine run.
    [[nodiscard]] static std::shared_ptr<Engine::Template> Template();
    /// Build an inactive tile from the template under `parent`, for a screen's `setCardTemplate`, and return it.
    static SetCard& BuildTemplate(Engine::Transform& parent);
};

}  // namespace Game
