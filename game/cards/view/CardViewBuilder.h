#pragma once

#include <string>

#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Game {

class Card;
class UnownedCard;

/// The layout a card view is built with: the classic look (materials on the card mesh) or the alternative look
/// (coloured frame, generation stars, outline).
enum class CardLayout { Classic, Alternative };

/// Builds card views in code, as the scenes of the shop, the trade table and the screens need them: a card mesh
/// (`kCardSize`, a slab whose border, back and face are material slots 0, 1 and 2) with a box collider for taps, and
/// a face canvas in front of its face (-z side) holding the pictures, texts, badges and banners of `Card`. Every
/// field of the view is wired to what was built and given the shared assets of `CardLook::Shipped`.
///
/// The face canvas is `kFaceSize` canvas units on the card, so one unit is a thousandth of a world unit. Badges and
/// banners start hidden; a card shows its face once bound. Every object built is put on `layer`. Main thread, with a
/// running engine.
class CardViewBuilder {
public:
    /// World size of a card: width, height and thickness.
    static constexpr Engine::Vector3 kCardSize{0.63f, 0.88f, 0.012f};
    /// Size of the face canvas, in canvas units.
    static constexpr Engine::Vector2 kFaceSize{630.0f, 880.0f};
    /// World units per canvas unit of the world-space canvases on cards and in the binder.
    static constexpr float kUnitsPerCanvasUnit = 0.001f;
    /// Name of the mesh object and of the face canvas's object, below the card's root.
    static constexpr const char* kMeshName = "CardMesh";
    static constexpr const char* kFaceName = "Face";

    CardViewBuilder() = delete;

    /// Build a card view named `name` under `parent` (null: a root of the active scene) and return it.
    static Card& Build(Engine::Transform* parent, std::string name, CardLayout layout, int layer = 0);
    /// Build an unowned card's silhouette view named `name` under `parent` and return it.
    static UnownedCard& BuildUnowned(Engine::Transform* parent, std::string name, int layer = 0);
    /// Put `object` and everything below it on `layer`.
    static void SetLayer(Engine::Transform& object, int layer);
};

}  // namespace Game
