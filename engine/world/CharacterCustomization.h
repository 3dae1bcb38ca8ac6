#pragma once

#include <array>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Color.h"
#include "engine/world/Renderer.h"

namespace Engine {

/// A figure dressed from preset parts, as a character-customisation package gives one: for each slot (accessory,
/// beard, hair, hat, shoes, shirt, trousers) a list of part objects of which one, or none, is shown; a body that
/// widens with its fat and muscles; and skin, hair and eye colours on the renderers that carry them.
///
/// `Apply` dresses the figure in a look. A preset index outside the slot's parts shows none of them (a warning
/// names the slot); a body value outside 0..100 is clamped. Parts, renderers and the body are scene references; one
/// that reads none is skipped. Main thread.
class CharacterCustomization final : public Behaviour {
public:
    /// The slots a look chooses a preset for.
    enum class Slot { Accessory = 0, Beard = 1, Hair = 2, Hat = 3, Shoes = 4, Shirt = 5, Trousers = 6 };
    static constexpr int kSlotCount = 7;
    /// Widening of the body at 100 fat and at 100 muscles, as a fraction of its built width.
    static constexpr float kFatWidening = 0.4f;
    static constexpr float kMuscleWidening = 0.2f;

    /// A look: a preset index per slot (-1: none), body fat and muscles (0..100) and three colours.
    struct Look {
        std::array<int, kSlotCount> presets{-1, -1, -1, -1, -1, -1, -1};
        int bodyFat = 0;
        int muscles = 0;
        Color skinColor{1, 1, 1, 1};
        Color hairColor{1, 1, 1, 1};
        Color eyeColor{1, 1, 1, 1};

        /// Return the preset of `slot`.
        [[nodiscard]] int Preset(Slot slot) const { return presets[static_cast<std::size_t>(slot)]; }
        /// Set the preset of `slot`.
        void SetPreset(Slot slot, int index) { presets[static_cast<std::size_t>(slot)] = index; }
        bool operator==(const Look&) const = default;
    };

    std::array<std::vector<Ref<GameObject>>, kSlotCount> parts;  ///< The preset parts of each slot, by index.
    std::vector<Ref<Renderer>> skinRenderers;                    ///< Coloured with the skin colour.
    std::vector<Ref<Renderer>> hairRenderers;                    ///< Coloured with the hair colour (hair, beard).
    std::vector<Ref<Renderer>> eyeRenderers;                     ///< Coloured with the eye colour.
    Ref<Transform> body;  ///< Widened along its local x and z by fat and muscles; none: the shape stays.

    /// Return the number of presets of `slot` (its parts).
    [[nodiscard]] int PresetCount(Slot slot) const;
    /// Dress the figure in `look` (see the block above).
    void Apply(const Look& look);
    /// Return the look last applied.
    [[nodiscard]] const Look& look() const { return applied; }

protected:
    /// Note the body's built scale, which the look widens.
    void Awake() override;

private:
    Look applied;
    Vector3 bodyScale{1, 1, 1};
    bool notedBody = false;
};

}  // namespace Engine
