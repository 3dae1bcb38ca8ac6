#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// A set of layers as a bit mask (bit n stands for layer n), and the project's table of layer names.
///
/// Every game object sits on one of 32 layers (`GameObject::layer`). Cameras draw, ray casts test and the physics
/// collision matrix pairs objects by layer. Layers 0, 1, 2, 4 and 5 carry the engine's built-in names ("Default",
/// "TransparentFX", "Ignore Raycast", "Water", "UI"); scene set-up names the others with `SetLayerName`, as the
/// project's layer settings would. The names reset when the engine shuts down. Main thread.
struct LayerMask {
    int value = 0;  ///< The mask: bit n set means layer n is in the set.

    static constexpr int kLayerCount = 32;         ///< Layers 0 to 31.
    static constexpr int kDefaultLayer = 0;        ///< Layer of new objects.
    static constexpr int kIgnoreRaycastLayer = 2;  ///< Skipped by ray casts with the default mask.
    static constexpr int kEverything = -1;         ///< All 32 layers.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);  ///< All layers but "Ignore Raycast".

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}    // NOLINT: implicit, as masks and ints mix freely
    constexpr operator int() const { return value; }  // NOLINT

    /// Return whether `layer` (0..31) is in the set; false for any other index.
    [[nodiscard]] constexpr bool Contains(int layer) const
    {
        return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }

    /// Return the index of the layer named `name`, or -1 when no layer has that name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    /// Return the name of `layer`, or "" when it has none or the index is outside 0..31.
    [[nodiscard]] static std::string LayerToName(int layer);
    /// Return the mask of the named layers; names that no layer has are skipped.
    [[nodiscard]] static int GetMask(std::initializer_list<std::string_view> names);
    /// Name a layer (empty: unnamed). Refused with an error for indices outside 0..31 and for the built-in layers.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace Engine
