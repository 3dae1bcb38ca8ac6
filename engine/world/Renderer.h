#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/world/Material.h"

namespace Engine {

/// Base of the components that draw an object in the world: an array of material slots and a world box.
///
/// Slot i colours sub-mesh i of the mesh drawn. The shared materials are the assets as assigned; `material()` and
/// `materials()` give this renderer its own copies, made on first access and kept afterwards (named
/// "<name> (Instance)"), so that changing a texture or colour through them changes this renderer only, as in the
/// original engine. Assigning through `SetMaterial`/`SetMaterials` stores what is given; a later `material()`
/// copies it again unless it already is one of this renderer's copies. A renderer draws while it is enabled and
/// its object active.
class Renderer : public Behaviour {
public:
    int sortingOrder = 0;  ///< Order among renderers at the same depth (higher drawn later, on top).

    /// Return the shared material of slot 0, or null when there are no slots.
    [[nodiscard]] std::shared_ptr<Material> sharedMaterial() const;
    /// Set slot 0 (making one slot when there are none).
    void SetSharedMaterial(std::shared_ptr<Material> value);
    /// Return every slot as assigned.
    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots; }
    /// Replace every slot.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);

    /// Return this renderer's own copy of slot 0 (made now if needed), or null when slot 0 is empty.
    [[nodiscard]] std::shared_ptr<Material> material();
    /// Set slot 0, as `SetSharedMaterial` does.
    void SetMaterial(std::shared_ptr<Material> value) { SetSharedMaterial(std::move(value)); }
    /// Return this renderer's own copy of slot `slot` alone (made now if needed), leaving the other slots as
    /// assigned: what writing one element of the original's `materials` array does to that element. Null when the
    /// slot is empty or beyond the slots.
    [[nodiscard]] std::shared_ptr<Material> material(std::size_t slot);
    /// Return this renderer's own copies of every slot (made now where needed; empty slots stay null).
    [[nodiscard]] std::vector<std::shared_ptr<Material>> materials();
    /// Replace every slot, as `SetSharedMaterials` does.
    void SetMaterials(std::vector<std::shared_ptr<Material>> value) { SetSharedMaterials(std::move(value)); }

    /// Return the world-space box around what is drawn; a point at the object's position when nothing is.
    [[nodiscard]] Bounds bounds() const;
    /// Return the box around what is drawn in the object's own space; an empty box at the origin by default.
    [[nodiscard]] virtual Bounds localBounds() const { return Bounds(); }

protected:
    Renderer() = default;

private:
    std::shared_ptr<Material> OwnCopy(std::size_t slot);  // also called for its effect alone

    std::vector<std::shared_ptr<Material>> slots;
    std::vector<std::shared_ptr<Material>> copies;  // the instances this renderer made
};

}  // namespace Engine
