/*
 * Keeps the object tree and each object's pose. Local position, rotation and scale are the stored
 * truth; world values are derived by walking up the parents, and world setters convert back to
 * local ones. The local-to-world matrix is cached and must be invalidated for the whole subtree
 * whenever a pose or a parent changes. Parent pointers and child lists mirror each other, and
 * objects without a parent are listed as roots of their scene instead, so relinking has to update
 * both sides.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/internal/Runtime.h"

namespace Engine {

namespace {

Vector3 Divide(const Vector3& a, const Vector3& b)
{
    // A zero scale on an axis has no inverse, so that axis gives 0 instead of infinity or NaN: 6 /
    // 2 is 3, but 6 / 0 is 0.
    auto safe = [](float x, float y) { return std::fabs(y) < 1e-12f ? 0.0f : x / y; };
    return Vector3(safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z));
}

Vector3 Multiply(const Vector3& a, const Vector3& b)
{
    return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
}

}  // namespace

Transform::Transform()
{
    HierarchyChanged();
}

Transform::~Transform()
{
    HierarchyChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parentTransform) return;
    // `IsChildOf` counts the transform itself, so this also refuses self-parenting. A cycle would
    // make every walk up the parents endless.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Debug::LogError("Cannot make '" + Name() + "' a child of itself or of one of its descendants", this);
        return;
    }
    // These depend on the current parent chain, so they must be read before the links change.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    auto& runtime = internal::Runtime::Get();
    auto& scenes = runtime.Scenes();
    GameObject& object = gameObject();
    if (parentTransform != nullptr) {
        std::erase(parentTransform->children, this);
    } else {
        scenes.RemoveRoot(object);
    }
    parentTransform = newParent;
    HierarchyChanged();
    // The local values haven't changed, but the chain above them has, so cached matrices in the
    // whole subtree are stale even when the world pose isn't kept.
    InvalidateWorld();
    if (newParent != nullptr) {
        newParent->children.push_back(this);
        GameObject& parentObject = newParent->gameObject();
        internal::SceneTable::MoveSubtree(object, parentObject.sceneHandle, parentObject.templatePrototype);
    } else {
        // A part detached from a prototype starts from the invalid handle 0 and so falls through
        // to the scene for new objects. Passing false below then clears its prototype mark, making
        // it an ordinary object.
        int scene = object.templatePrototype ? 0 : object.sceneHandle;
        if (scenes.Find(scene) == nullptr) scene = scenes.TargetForNewObjects();
        internal::SceneTable::MoveSubtree(object, scene, false);
        scenes.AddRoot(object, scene);
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3(1, 1, 1);
        // Undoes the product in `lossyScale`: world scale 6 under a parent scale of 2 becomes
        // local 3. Under a parent scale of 0 the world scale can't be kept.
        SetLocalScale(Divide(worldScale, parentScale));
    }
    Changed();
    // A new parent can change whether the object is active in the hierarchy. This comes last, when
    // links, scene and pose are already settled.
    runtime.Objects().ObjectActivationChanged(object);
}

Transform& Transform::root() const
{
    const Transform* at = this;
    while (at->parentTransform != nullptr)
        at = at->parentTransform;
    return const_cast<Transform&>(*at);
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const
{
    if (parentTransform != nullptr) {
        auto& siblings = parentTransform->children;
        // An item that is not in the list would yield the list's size, not -1.
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    auto* runtime = internal::Runtime::Current();
    internal::SceneData* scene = runtime != nullptr ? runtime->Scenes().Find(gameObject().sceneHandle) : nullptr;
    if (scene == nullptr) return 0;
    auto& roots = scene->roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index)
{
    // Works for both child lists and scene root lists; an item not found leaves the list
    // untouched.
    auto move = [index](auto& list, auto* item) {
        auto at = std::find(list.begin(), list.end(), item);
        if (at == list.end()) return;
        list.erase(at);
        // The item is already removed, so the index is its final position: moving A to 1 in A, B,
        // C gives B, A, C. Negative values go to the front, large ones to the end.
        std::size_t target = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(target), item);
        HierarchyChanged();
    };
    if (parentTransform != nullptr) {
        move(parentTransform->children, this);
        return;
    }
    auto* runtime = internal::Runtime::Current();
    if (internal::SceneData* scene = runtime != nullptr ? runtime->Scenes().Find(gameObject().sceneHandle) : nullptr) {
        move(scene->roots, &gameObject());
    }
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty segments are skipped, so "/Arm//Hand" means the same as "Arm/Hand".
        if (segment.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : at->children) {
            // The first child with the name wins and there is no backtracking: if two children are
            // called "Arm" and only the second has "Hand", "Arm/Hand" finds nothing.
            if (child->gameObject().name == segment) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
    }
    // A path without any real segment, such as "" or "/", never leaves the start and gives null,
    // not this transform.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* at = this; at != nullptr; at = at->parentTransform) {
        if (at == &other) return true;
    }
    return false;
}

void Transform::DetachChildren()
{
    // `SetParent` erases the child from this list, so a range loop would be invalidated. Taking
    // the last one each time shrinks the list until it is empty.
    while (!children.empty())
        children.back()->SetParent(nullptr, true);
}

void Transform::SetLocalPosition(const Vector3& value)
{
    localPositionValue = value;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& value)
{
    // Normalizing keeps the stored rotation at unit length, however the caller computed it, so
    // errors from repeated turns don't build up.
    localRotationValue = Quaternion::Normalize(value);
    Changed();
}

void Transform::SetLocalScale(const Vector3& value)
{
    localScaleValue = value;
    Changed();
}

Vector3 Transform::position() const
{
    if (parentTransform == nullptr) return localPositionValue;
    return parentTransform->localToWorldMatrix().MultiplyPoint3x4(localPositionValue);
}

void Transform::SetPosition(const Vector3& value)
{
    // The parent's inverse matrix maps world to local: under an unrotated parent at x = 10 with
    // scale 2, world x = 14 is stored as 2.
    SetLocalPosition(parentTransform == nullptr ? value
                                                : parentTransform->worldToLocalMatrix().MultiplyPoint3x4(value));
}

Quaternion Transform::rotation() const
{
    if (parentTransform == nullptr) return localRotationValue;
    return parentTransform->rotation() * localRotationValue;
}

void Transform::SetRotation(const Quaternion& value)
{
    // `rotation` is parent times local, so the parent's inverse goes on the left; quaternion
    // products depend on order.
    SetLocalRotation(parentTransform == nullptr ? value : Quaternion::Inverse(parentTransform->rotation()) * value);
}

Vector3 Transform::lossyScale() const
{
    if (parentTransform == nullptr) return localScaleValue;
    // Multiplies axis by axis and ignores rotation, so it's only approximate when a rotated child
    // sits under an unevenly scaled parent.
    return Multiply(parentTransform->lossyScale(), localScaleValue);
}

Vector3 Transform::forward() const
{
    return rotation() * Vector3(0, 0, 1);
}

Vector3 Transform::right() const
{
    return rotation() * Vector3(1, 0, 0);
}

Vector3 Transform::up() const
{
    return rotation() * Vector3(0, 1, 0);
}

Matrix4x4 Transform::localToWorldMatrix() const
{
    if (!worldMatrixValid) {
        Matrix4x4 local = Matrix4x4::TRS(localPositionValue, localRotationValue, localScaleValue);
        // The recursion fills the caches of all ancestors first, so a valid matrix implies valid
        // matrices all the way up. `InvalidateWorld` relies on this.
        worldMatrix = parentTransform == nullptr ? local : parentTransform->localToWorldMatrix() * local;
        worldMatrixValid = true;
    }
    return worldMatrix;
}

void Transform::InvalidateWorld(bool force)
{
    ++worldCounter;
    // If this matrix is already invalid, so are those of all descendants, and the walk can stop.
    // `force` is for when that rule may not hold.
    if (!worldMatrixValid && !force) return;
    worldMatrixValid = false;
    worldStampValue = worldCounter;
    for (Transform* child : children)
        child->InvalidateWorld(force);
}

Matrix4x4 Transform::worldToLocalMatrix() const
{
    // The inverse isn't cached; keep the result when converting many points.
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(const Vector3& point) const
{
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const
{
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const
{
    // Applies rotation only, so length is kept. With a scale of 2 and no rotation, (1, 0, 0) stays
    // as it is here, while `TransformVector` gives (2, 0, 0).
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const
{
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const
{
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const
{
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo)
{
    // `Space::Self` turns the offset along the object's axes without scaling it, so distances stay
    // in world units.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo)
{
    Quaternion turn = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the world
        // axes.
        SetLocalRotation(localRotationValue * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp)
{
    Vector3 direction = worldPosition - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation is
    // left alone.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::AdoptFrom(Transform& old)
{
    parentTransform = old.parentTransform;
    children = std::move(old.children);
    old.children.clear();
    for (Transform* child : children)
        child->parentTransform = this;
    // Replacing the pointer in place keeps the sibling position, which erasing and appending would
    // lose.
    if (parentTransform != nullptr)
        std::replace(parentTransform->children.begin(), parentTransform->children.end(), &old, this);
    localPositionValue = old.localPositionValue;
    localRotationValue = old.localRotationValue;
    localScaleValue = old.localScaleValue;
    HierarchyChanged();
    // Adopted children may hold valid matrices while this transform's own is still invalid, and an
    // unforced call would then stop before reaching them.
    InvalidateWorld(true);
}

}  // namespace Engine
