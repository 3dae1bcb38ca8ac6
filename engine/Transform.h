#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RectTransform;

namespace internal {
class ObjectRegistry;
}

/// Frame of reference for `Translate` and `Rotate`.
enum class Space { World, Self };

/// Position, rotation and scale of an object, and its place in the hierarchy. Every object has exactly one, as its
/// first component. Local values are stored; world values are derived from the parent chain on every read.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// Return this transform as a RectTransform, or null for a plain one (a cast-free type check for the UI).
    [[nodiscard]] virtual RectTransform* AsRectTransform() { return nullptr; }
    [[nodiscard]] virtual const RectTransform* AsRectTransform() const { return nullptr; }

    /// Return a number that grows whenever any object's place in the hierarchy may have changed: a transform made,
    /// destroyed, re-parented, replaced or moved among its siblings, an object activated or deactivated. Caches of
    /// hierarchy order compare it (moving a root to another scene leaves it alone).
    [[nodiscard]] static std::uint64_t hierarchyRevision() { return hierarchyCounter; }

    /// Return the parent, or null for a root object.
    [[nodiscard]] Transform* parent() const { return parentTransform; }
    /// Re-parent under `newParent` (null: make it a root of its scene). With `worldPositionStays` the world
    /// position, rotation and scale are kept; otherwise the local values are. Parenting to itself or a descendant
    /// is refused with an error log. Moving under an object of another scene moves the whole subtree there.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    /// Return the topmost ancestor (itself for a root).
    [[nodiscard]] Transform& root() const;
    /// Return the number of children.
    [[nodiscard]] int childCount() const { return static_cast<int>(children.size()); }
    /// Return the child at `index`, or null when out of range.
    [[nodiscard]] Transform* GetChild(int index) const;
    /// Return the index among its siblings (among the scene's roots for a root object).
    [[nodiscard]] int GetSiblingIndex() const;
    /// Move to `index` among its siblings (clamped).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// Return the descendant at the "/"-separated path of child names ("a/b"), or null. Empty segments are skipped.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    /// Return whether this is `other` or one of its descendants.
    [[nodiscard]] bool IsChildOf(const Transform& other) const;
    /// Make every child a root of the scene, keeping world values.
    void DetachChildren();

    [[nodiscard]] Vector3 localPosition() const { return localPositionValue; }
    void SetLocalPosition(const Vector3& value);
    [[nodiscard]] Quaternion localRotation() const { return localRotationValue; }
    void SetLocalRotation(const Quaternion& value);
    [[nodiscard]] Vector3 localScale() const { return localScaleValue; }
    void SetLocalScale(const Vector3& value);
    /// Return the local rotation as Euler angles in degrees, each in [0, 360).
    [[nodiscard]] Vector3 localEulerAngles() const { return localRotationValue.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    /// Return the world position.
    [[nodiscard]] Vector3 position() const;
    void SetPosition(const Vector3& value);
    /// Return the world rotation.
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// Return the world scale, approximated as the product of the local scales (exact without rotated parents).
    [[nodiscard]] Vector3 lossyScale() const;
    /// Return the world directions of the local axes.
    [[nodiscard]] Vector3 forward() const;
    [[nodiscard]] Vector3 right() const;
    [[nodiscard]] Vector3 up() const;

    /// Return the matrix from local to world space.
    [[nodiscard]] Matrix4x4 localToWorldMatrix() const;
    /// Return a number that changes whenever this transform's world placement may have changed (its own local
    /// values or any ancestor's, or its parent); caches of world-space data compare it.
    [[nodiscard]] std::uint64_t worldStamp() const
    {
        if (!worldMatrixValid) (void)localToWorldMatrix();  // only a valid matrix is sure to be invalidated
        return worldStampValue;
    }
    /// Return the matrix from world to local space.
    [[nodiscard]] Matrix4x4 worldToLocalMatrix() const;
    [[nodiscard]] Vector3 TransformPoint(const Vector3& point) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& point) const;
    /// Rotate a direction (no scale).
    [[nodiscard]] Vector3 TransformDirection(const Vector3& direction) const;
    [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& direction) const;
    /// Rotate and scale a vector (no translation).
    [[nodiscard]] Vector3 TransformVector(const Vector3& vector) const;
    [[nodiscard]] Vector3 InverseTransformVector(const Vector3& vector) const;

    /// Move by `translation`, in local axes (`Space::Self`) or world axes.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    /// Rotate by Euler angles in degrees, in local axes (`Space::Self`) or world axes.
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    /// Turn so that forward points at `worldPosition`.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));

    bool hasChanged = false;  ///< Set by every change of the local values; cleared by whoever reads it.

private:
    friend class GameObject;
    friend class internal::ObjectRegistry;

    void AdoptFrom(Transform& old);
    void Changed()
    {
        hasChanged = true;
        InvalidateWorld();
    }
    // Forget the cached world matrix of this transform and its descendants. An invalid transform's descendants
    // are invalid too, so the walk stops at the first one already invalid; `force` walks the whole subtree, for
    // when children were attached without going through `SetParent`.
    void InvalidateWorld(bool force = false);
    static void HierarchyChanged() { ++hierarchyCounter; }

    static inline std::uint64_t hierarchyCounter = 1;
    static inline std::uint64_t worldCounter = 1;  // source of world stamps

    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    Vector3 localPositionValue{0, 0, 0};
    Quaternion localRotationValue{0, 0, 0, 1};
    Vector3 localScaleValue{1, 1, 1};
    // UI and world queries read world matrices far more often than transforms move.
    mutable Matrix4x4 worldMatrix;
    mutable bool worldMatrixValid = false;
    std::uint64_t worldStampValue = 0;
};

}  // namespace Engine
