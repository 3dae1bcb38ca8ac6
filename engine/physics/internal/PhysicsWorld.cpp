/*
 * Simulates rigid bodies in fixed steps with an impulse solver, reports touching pairs to game
 * code and answers ray casts. A step copies bodies and colliders into a shared scratch area, finds
 * pairs by a sweep and then exact tests, solves velocities, then positions, and writes the result
 * to the transforms. The stages must run in Step3D's order, as later ones read what earlier ones
 * left in the scratch. The map of touching pairs outlives the step; comparing it with the new
 * pairs yields enter, stay and exit events. Lists ordered by instance id keep results repeatable.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/internal/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/IdOrderedList.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/internal/RunState.h"
#include "engine/world/internal/WorldState.h"

namespace Engine::internal {

namespace {

constexpr float kContactOffset = 0.01f;   // shapes closer than this touch
constexpr float kSlop = 0.005f;           // overlap left alone, so resting contacts do not flicker
constexpr float kBounceThreshold = 2.0f;  // approach speeds below this do not bounce, metres per second
constexpr int kVelocityIterations = 10;
constexpr int kPositionIterations = 3;
constexpr float kProjectionRate = 0.4f;  // share of the remaining overlap removed per position pass
constexpr int kSleepSteps = 25;          // half a second of calm at the default step
constexpr float kMinMass = 1e-7f;

RunState<PhysicsWorld>& Slot()
{
    static RunState<PhysicsWorld> slot;
    return slot;
}

using Key = std::pair<std::int64_t, std::int64_t>;

// Puts the lower id first, so that a pair has one key whichever collider is named first.
Key KeyOf(std::int64_t a, std::int64_t b)
{
    return a < b ? Key{a, b} : Key{b, a};
}

// The working copy of one rigidbody for one step: ReadBodies fills it, the solver changes it and
// WriteBodies copies it back. `awake` is set only on dynamic bodies and `moving` only on kinematic
// ones, so at most one of them holds; with neither set, the body stands still for the step.
struct SolverBody {
    Rigidbody* rb = nullptr;
    bool dynamic = false;  // not kinematic
    bool awake = false;    // dynamic and integrating this step
    bool moving = false;   // kinematic with a move this step
    float invMass = 0.0f;
    Vector3 invInertia;  // local principal axes, taken as the object's axes
    Quaternion rotation;
    Vector3 com;
    // Centre of mass before the step's motion. SolvePositions subtracts it to learn how far the
    // body has moved since the contacts were found.
    Vector3 startCom;
    Vector3 scaledCom;  // centre of mass offset from the origin, in scaled local units
    Vector3 v;
    Vector3 w;
    Vector3 linearMask{1.0f, 1.0f, 1.0f};
    Vector3 angularMask{1.0f, 1.0f, 1.0f};
    std::optional<Vector3> targetCom;
    std::optional<Quaternion> targetRotation;
    float energyScale = 0.1f;  // mean inertia over mass, for the sleep test
    Bounds localBounds;
    int colliderCount = 0;
    bool onlySphere = false;
    float sphereRadius = 0.0f;

    std::array<Vector3, 3> invInertiaRows{};  // world inverse inertia with the frozen axes' rows cleared

    // Zero for kinematic and sleeping bodies, which makes them infinitely heavy to the solver:
    // they push others but are not pushed.
    [[nodiscard]] float InvMass() const { return awake ? invMass : 0.0f; }
    /// Set the world inverse inertia from the rotation, once per step: R diag(invInertia) R^T, masked.
    void UpdateInertia()
    {
        const Vector3 axes[3] = {rotation * Vector3::right, rotation * Vector3::up, rotation * Vector3::forward};
        for (int row = 0; row < 3; ++row) {
            Vector3 value;
            // Adds up the three principal axes' shares of this matrix row. Without rotation the
            // rows are just the diagonal of invInertia. Clearing a frozen axis's row means that no
            // impulse can produce spin about that world axis.
            for (int k = 0; k < 3; ++k)
                value += axes[k] * (axes[k][row] * invInertia[k]);
            invInertiaRows[static_cast<std::size_t>(row)] = value * angularMask[row];
        }
    }
    [[nodiscard]] Vector3 InvInertiaWorld(const Vector3& x) const
    {
        if (!awake) return Vector3::zero;
        return {Vector3::Dot(invInertiaRows[0], x), Vector3::Dot(invInertiaRows[1], x),
                Vector3::Dot(invInertiaRows[2], x)};
    }
    // Kinetic energy per unit of mass, so one sleep threshold suits light and heavy bodies. A body
    // sliding at 0.1 without spin has 0.5 * 0.01 = 0.005.
    [[nodiscard]] float Energy() const { return 0.5f * v.sqrMagnitude() + 0.5f * w.sqrMagnitude() * energyScale; }
};

struct ColliderEntry {
    Collider* collider = nullptr;
    std::int64_t id = 0;
    // Index into the scratch's bodies. It is -1 when the collider has no rigidbody or its
    // rigidbody is not in the world's list; such a collider is treated as static.
    int body = -1;
    Shape shape;
    Bounds box;  // expanded by the motion of this step
    // Estimate of how far the collider can travel in this step. It widens both the sweep box and
    // the margin for finding contacts, so a fast approach is seen before the shapes meet.
    float reach = 0.0f;
    bool trigger = false;
    int layer = 0;
};

// One contact point prepared for the solver. rA and rB run from the centres of mass to the point,
// n points from a to b, and t1 and t2 span the contact plane. A null body stands for a static
// collider.
struct SolverContact {
    SolverBody* a = nullptr;
    SolverBody* b = nullptr;
    Vector3 rA;
    Vector3 rB;
    Vector3 n;
    Vector3 t1;
    Vector3 t2;
    float normalMass = 0.0f;
    float tangentMass1 = 0.0f;
    float tangentMass2 = 0.0f;
    // Speed along n that the solver aims for: positive parts the bodies, and negative permits that
    // much approach.
    float target = 0.0f;
    float friction = 0.0f;
    float separation = 0.0f;
    // Impulses summed over the iterations. The solver limits these totals rather than the single
    // changes, so a later pass can take back what an earlier one gave too much.
    float pn = 0.0f;
    float pt1 = 0.0f;
    float pt2 = 0.0f;
    int found = 0;
};

struct FoundPair {
    int i = 0;
    int j = 0;
    bool trigger = false;
    Manifold manifold;
    Vector3 relativeVelocity;
    Vector3 impulseOnB;
    // Set at once for triggers. For collisions it waits until the velocities are solved, because a
    // pair found within reach may still pass without contact.
    bool touching = false;
};

Vector3 Masked(const Vector3& mask, const Vector3& value)
{
    return Vector3::Scale(mask, value);
}

Vector3 PointVelocity(const SolverBody* body, const Vector3& r)
{
    if (body == nullptr) return Vector3::zero;
    // A sleeper counts as still. A kinematic body falls through to its own velocity, and that is
    // how it carries or pushes what it touches.
    if (body->dynamic && !body->awake) return Vector3::zero;
    return body->v + Vector3::Cross(body->w, r);
}

// Impulse along the unit direction `d` that changes the relative speed at the contact by one. Each
// body adds its linear response and its turning response to k. A body of mass 2 hit through its
// centre against a static collider gives k = 0.5 and a result of 2. When neither side can move,
// the result is 0 and no impulse arises.
float EffectiveMass(const SolverBody* a, const SolverBody* b, const Vector3& rA, const Vector3& rB, const Vector3& d)
{
    float k = 0.0f;
    if (a != nullptr) {
        const Vector3 ra = Vector3::Cross(rA, d);
        k += a->InvMass() * Vector3::Dot(d, Masked(a->linearMask, d)) + Vector3::Dot(a->InvInertiaWorld(ra), ra);
    }
    if (b != nullptr) {
        const Vector3 rb = Vector3::Cross(rB, d);
        k += b->InvMass() * Vector3::Dot(d, Masked(b->linearMask, d)) + Vector3::Dot(b->InvInertiaWorld(rb), rb);
    }
    return k > 1e-12f ? 1.0f / k : 0.0f;
}

// `impulse` acts on b, and its opposite acts on a. Bodies that are not awake keep their
// velocities, and frozen axes drop their share of the change.
void ApplyImpulse(SolverBody* a, SolverBody* b, const Vector3& rA, const Vector3& rB, const Vector3& impulse)
{
    if (a != nullptr && a->awake) {
        a->v -= Masked(a->linearMask, impulse * a->invMass);
        a->w -= a->InvInertiaWorld(Vector3::Cross(rA, impulse));
    }
    if (b != nullptr && b->awake) {
        b->v += Masked(b->linearMask, impulse * b->invMass);
        b->w += b->InvInertiaWorld(Vector3::Cross(rB, impulse));
    }
}

void Tangents(const Vector3& n, Vector3& t1, Vector3& t2)
{
    // The cross product needs a helper that is not parallel to n. Below 1/sqrt(3) in x, n cannot
    // lie along the x axis; otherwise its y part is at most about 0.816, so it cannot lie along
    // the y axis.
    const Vector3 helper = std::fabs(n.x) < 0.57735f ? Vector3::right : Vector3::up;
    t1 = Vector3::Cross(n, helper).normalized();
    t2 = Vector3::Cross(n, t1);
}

// Turns three neighbouring flag bits, for x, y and z from `firstFlag` upwards, into factors: 0 for
// a frozen axis, 1 for a free one. With only the middle bit set the result is (1, 0, 1).
Vector3 Masks(RigidbodyConstraints constraints, int firstFlag)
{
    const int flags = static_cast<int>(constraints);
    return {(flags & firstFlag) != 0 ? 0.0f : 1.0f, (flags & (firstFlag << 1)) != 0 ? 0.0f : 1.0f,
            (flags & (firstFlag << 2)) != 0 ? 0.0f : 1.0f};
}

// Only the dynamic coefficients are combined, so one value serves resting and sliding contacts
// alike. A collider without a material uses a default one.
float CombinedFriction(const Collider& a, const Collider& b)
{
    static const PhysicMaterial kDefault;
    const PhysicMaterial& ma = a.material ? *a.material : kDefault;
    const PhysicMaterial& mb = b.material ? *b.material : kDefault;
    return PhysicMaterial::Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
}

float CombinedBounce(const Collider& a, const Collider& b)
{
    static const PhysicMaterial kDefault;
    const PhysicMaterial& ma = a.material ? *a.material : kDefault;
    const PhysicMaterial& mb = b.material ? *b.material : kDefault;
    return PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
}

// The shape in the body's frame, for the inertia estimate.
Shape ToBodyFrame(const Shape& shape, const Vector3& origin, const Quaternion& rotation)
{
    const Quaternion inverse = Quaternion::Inverse(rotation);
    Shape local = shape;
    local.center = inverse * (shape.center - origin);
    local.rotation = inverse * shape.rotation;
    local.segmentA = inverse * (shape.segmentA - origin);
    local.segmentB = inverse * (shape.segmentB - origin);
    return local;
}

Quaternion Integrate(const Quaternion& q, const Vector3& w, float dt)
{
    // Adds half of w * q * dt to q, a first-order step. The spin multiplies from the left because
    // w is given in world axes. The sum is slightly longer than a unit quaternion, so it must be
    // normalized or the error would grow with every step.
    const Quaternion spin(w.x * 0.5f * dt, w.y * 0.5f * dt, w.z * 0.5f * dt, 0.0f);
    const Quaternion delta = spin * q;
    return Quaternion(q.x + delta.x, q.y + delta.y, q.z + delta.z, q.w + delta.w).normalized();
}

// Return the behaviours of `object` that implement `Handler`, enabled or not; none when the object is inactive.
template <class Handler>
std::vector<Ref<Behaviour>> ReceiversOf(GameObject* object)
{
    // The receivers are gathered into a list of their own before any is called, so a handler may
    // add or remove components without disturbing the loop that calls them.
    std::vector<Ref<Behaviour>> receivers;
    if (object == nullptr || !object->activeInHierarchy()) return receivers;
    for (const auto& component : object->Components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour != nullptr && dynamic_cast<Handler*>(behaviour) != nullptr) receivers.emplace_back(*behaviour);
    }
    return receivers;
}

// Call `fn` on each of `receivers` (found on `object`) that is still there, while the object stays active.
template <class Handler, class Fn>
void SendTo(GameObject* object, const std::vector<Ref<Behaviour>>& receivers, const Fn& fn)
{
    if (receivers.empty()) return;
    const Ref<GameObject> target(object);
    // Every pass looks the object and the receiver up again, since the previous handler may have
    // destroyed or deactivated them. A lost receiver is skipped, while a lost or inactive object
    // ends the round.
    for (const Ref<Behaviour>& receiver : receivers) {
        GameObject* alive = target.Get();
        if (alive == nullptr || !alive->activeInHierarchy()) return;  // a receiver took the object away
        Behaviour* behaviour = receiver.Get();
        if (behaviour == nullptr) continue;
        Handler* handler = dynamic_cast<Handler*>(behaviour);
        Hooks::Guard(behaviour, [&] { fn(*handler); });
    }
}

GameObject* BodyOrOwnObject(const Collider& collider)
{
    Rigidbody* body = collider.attachedRigidbody();
    return body != nullptr ? &body->gameObject() : &collider.gameObject();
}

// Tell `self`'s side of a trigger pair about `other`: the collider's object, and its body's object when different.
void SendTrigger(Collider& self, Collider& other, int kind)
{
    // `kind` is 0 for enter, 1 for stay and 2 for exit, here and in SendCollision. The other
    // collider is held by a Ref because a handler may destroy it, after which the remaining
    // handlers are not told.
    const Ref<Collider> otherRef(other);
    GameObject* own = &self.gameObject();
    GameObject* bodyObject = BodyOrOwnObject(self);
    for (GameObject* object : {own, bodyObject == own ? nullptr : bodyObject}) {
        SendTo<ITriggerHandler>(object, ReceiversOf<ITriggerHandler>(object), [&](ITriggerHandler& handler) {
            Collider* alive = otherRef.Get();
            if (alive == nullptr) return;
            if (kind == 0) handler.OnTriggerEnter(*alive);
            if (kind == 1) handler.OnTriggerStay(*alive);
            if (kind == 2) handler.OnTriggerExit(*alive);
        });
    }
}

// Tell `self`'s side of a collision about `other`. Contacts arrive with normals from `self` to `other`, or from
// `other` to `self` when `flipped`.
void SendCollision(Collider& self, Collider& other, int kind, const std::vector<Contact>& contacts,
                   const Vector3& otherMinusSelfVelocity, const Vector3& impulseOnSelf, bool flipped = false)
{
    GameObject* target = BodyOrOwnObject(self);
    // Most objects have no handler: find them before building the collision.
    const std::vector<Ref<Behaviour>> receivers = ReceiversOf<ICollisionHandler>(target);
    if (receivers.empty()) return;
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = collision.rigidbody != nullptr ? &collision.rigidbody->gameObject() : &other.gameObject();
    collision.transform = &collision.gameObject->transform();
    collision.relativeVelocity = otherMinusSelfVelocity;
    collision.impulse = impulseOnSelf;
    // An exit carries no contact points, since the shapes have parted or one of them is stopping.
    if (kind != 2) {
        collision.contacts.reserve(contacts.size());
        for (const Contact& contact : contacts) {
            // Contact normals run from the pair's a to its b, and a receiver gets them pointing
            // towards itself. When self is a, the normal is turned round; when self is b
            // (`flipped`), it already points the right way.
            const Vector3 normal = flipped ? contact.normal : -contact.normal;
            collision.contacts.push_back({contact.point, normal, contact.separation, &self, &other});
        }
    }
    const Ref<Collider> otherRef(other);
    SendTo<ICollisionHandler>(target, receivers, [&](ICollisionHandler& handler) {
        if (otherRef.Get() == nullptr) return;
        if (kind == 0) handler.OnCollisionEnter(collision);
        if (kind == 1) handler.OnCollisionStay(collision);
        if (kind == 2) handler.OnCollisionExit(collision);
    });
}

}  // namespace

// Working lists of a step, kept between steps so that their memory is reused. `bodies` gets its
// size once, in ReadBodies, and must not grow later in the step, because contacts hold pointers
// into it.
struct PhysicsWorld::StepScratch {
    std::vector<SolverBody> bodies;               // one per enabled body, in the order of `PhysicsWorld::bodies`
    std::vector<ColliderEntry> entries;           // one per enabled collider, sorted by instance id
    std::vector<int> order;                       // entries by the low x of their boxes, for the sweep
    std::vector<std::pair<int, int>> candidates;  // entry indices, lower first, sorted
    std::vector<FoundPair> found;                 // the candidates that overlap or come within reach
    std::vector<SolverContact> contacts;          // the contact points of the found collisions

    /// Return the solver body of `entry`, or null for a static collider.
    [[nodiscard]] SolverBody* BodyOf(const ColliderEntry& entry)
    {
        return entry.body >= 0 ? &bodies[static_cast<std::size_t>(entry.body)] : nullptr;
    }
    /// Return whether body `index` moves this step (awake, or kinematic with a move); false for none (-1).
    [[nodiscard]] bool IsActive(int index) const
    {
        if (index < 0) return false;
        const SolverBody& body = bodies[static_cast<std::size_t>(index)];
        return body.awake || body.moving;
    }
    /// Return the entry of collider `id`, or null when it is not enabled.
    [[nodiscard]] const ColliderEntry* EntryOf(std::int64_t id) const
    {
        // A binary search, valid because ReadColliders fills `entries` from the id-ordered
        // collider list.
        auto at = std::lower_bound(entries.begin(), entries.end(), id,
                                   [](const ColliderEntry& entry, std::int64_t v) { return entry.id < v; });
        return at != entries.end() && at->id == id ? &*at : nullptr;
    }
};

bool InFrame()
{
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr && runtime->Clock().InFrame();
}

PhysicsWorld::PhysicsWorld() : scratch(std::make_unique<StepScratch>())
{
    AddSystem(
        FramePhase::FixedStep, [this] { Step(static_cast<float>(Time::fixedDeltaTime)); }, Physics::kFixedStepOrder);
    // Presses the user interface left alone reach the colliders under the pointer.
    EventSystem::SetWorldPointerHandler(
        [this](const PointerEventData& pointer, WorldPointerPhase phase) { HandlePointer(pointer, phase); });
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& ThePhysicsWorld()
{
    return Slot().Get();
}

PhysicsWorld* FindPhysicsWorld()
{
    return Slot().Find();
}

Shape PhysicsWorld::ShapeOf(const Collider& collider)
{
    Shape shape;
    collider.BuildShape(shape);
    return shape;
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const
{
    // Layers outside 0 to 31 have no bit in the table and collide with everything; the check also
    // keeps the index and the shift in range. Only layerA's row is read, and which collider comes
    // first depends on the ids, so both rows must hold the same answer for a pair of layers.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return true;
    return (ignoredLayers[static_cast<std::size_t>(layerA)] >> layerB & 1u) == 0;
}

void PhysicsWorld::Add(Collider& collider)
{
    InsertById(colliders, collider);
}

void PhysicsWorld::Remove(Collider& collider)
{
    RemoveAndPrune(colliders, collider);
    // The colliders still touching this one hear of it now, while it is still there to name.
    const std::int64_t id = collider.GetInstanceID();
    // The ended pairs leave the map before any handler runs. A handler may stop further colliders
    // and so change the map, and Deliver takes a missing key as a sign that the exit was already
    // sent.
    std::vector<PairState> ended;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.first == id || it->first.second == id) {
            ended.push_back(std::move(it->second));
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    // Outside a frame the engine is shutting down: no game code should run for objects being torn down.
    if (!InFrame()) return;
    const Ref<Collider> self(collider);
    for (const PairState& pair : ended) {
        Collider* a = pair.a.Get();
        Collider* b = pair.b.Get();
        Collider* stopping = self.Get();
        // Handlers called for an earlier pair may have destroyed any of these, so each pair is
        // checked afresh.
        if (a == nullptr || b == nullptr || stopping == nullptr) continue;
        Collider& other = a == stopping ? *b : *a;
        if (pair.trigger) {
            SendTrigger(other, *stopping, 2);
        } else if (&other == b) {
            // The stored velocity is b's minus a's and the stored impulse is the one on b. When b
            // is the listener its view of the velocity is the negative, while the impulse fits as
            // it is; for a it is the other way round.
            SendCollision(*b, *a, 2, {}, -pair.relativeVelocity, pair.impulseOnB);
        } else {
            SendCollision(*a, *b, 2, {}, pair.relativeVelocity, -pair.impulseOnB);
        }
    }
}

void PhysicsWorld::Add(Rigidbody& body)
{
    // Taking the current flags as already seen keeps the next step from mistaking them for a
    // change and waking the body.
    body.seenKinematic = body.isKinematic;
    body.seenUseGravity = body.useGravity;
    InsertById(bodies, body);
}

void PhysicsWorld::Remove(Rigidbody& body)
{
    RemoveAndPrune(bodies, body);
}

void PhysicsWorld::Forget(const Collider& collider)
{
    // Drops the collider's ignore entries. Remove leaves them in place, so ignored pairs survive a
    // collider that merely stops and is added again.
    const std::int64_t id = collider.GetInstanceID();
    std::erase_if(ignoredPairs, [id](const Key& key) { return key.first == id || key.second == id; });
}

void PhysicsWorld::Step(float dt)
{
    // Later stages divide by dt, so a step without length must not get through.
    if (dt <= 0.0f) return;
    // Both simulations finish before the first handler runs. Handlers may add, remove or move
    // objects, which would upset the lists and indices still in use during a step.
    std::vector<PairEvent> events;
    Step3D(dt, events);
    std::vector<Event2D> events2D;
    Step2D(dt, events2D);
    for (const PairEvent& event : events)
        Deliver(event);
    for (const Event2D& event : events2D)
        Deliver2D(event);
}

void PhysicsWorld::Step3D(float dt, std::vector<PairEvent>& events)
{
    // Dead entries go first, because the stages below dereference the entries of both lists
    // without checking them.
    Compact(colliders);
    Compact(bodies);
    ReadBodies(dt);
    ReadColliders();
    ComputeInertia();
    IntegrateVelocities(dt);
    BroadPhase(dt);
    NarrowPhase();
    PrepareContacts(dt);
    SolveVelocities();
    IntegratePositions(dt);
    SolvePositions();
    WriteBodies();
    UpdatePairs(events);
}

void PhysicsWorld::ReadBodies(float dt)
{
    std::vector<SolverBody>& solverBodies = scratch->bodies;
    // Body i here matches entry i of the world's list, and ReadColliders relies on this when it
    // turns a list position into a body index.
    solverBodies.assign(bodies.size(), SolverBody{});
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody& rb = *bodies[i].Get();
        SolverBody& body = solverBodies[i];
        body.rb = &rb;
        Transform& transform = rb.transform();
        // The flags are compared with those seen by the last step, so a sleeping body reacts to a
        // plain write to isKinematic or useGravity.
        if (rb.isKinematic != rb.seenKinematic || rb.useGravity != rb.seenUseGravity) rb.WakeUp();
        Vector3 position = transform.position();
        Quaternion rotation = transform.rotation();
        if ((rb.writtenPosition && !(position == *rb.writtenPosition)) ||
            (rb.writtenRotation && !(rotation == *rb.writtenRotation))) {
            rb.WakeUp();  // the game moved the transform
        }
        body.dynamic = !rb.isKinematic;
        if (body.dynamic) {
            // For a dynamic body a pending move or turn is a jump: it is applied to the transform
            // at once and adds no velocity. Position and rotation are read again afterwards so
            // that the step starts from the new place.
            if (rb.moveTarget) transform.SetPosition(*rb.moveTarget);
            if (rb.turnTarget) transform.SetRotation(*rb.turnTarget);
            rb.moveTarget.reset();
            rb.turnTarget.reset();
            position = transform.position();
            rotation = transform.rotation();
        }
        // Must follow the wake-ups above, which would otherwise take effect a step late.
        body.awake = body.dynamic && !rb.sleeping;
        body.scaledCom = Vector3::Scale(transform.lossyScale(), rb.centerOfMass);
        body.rotation = rotation;
        body.com = position + rotation * body.scaledCom;
        body.startCom = body.com;
        body.linearMask = Masks(rb.constraints, static_cast<int>(RigidbodyConstraints::FreezePositionX));
        body.angularMask = Masks(rb.constraints, static_cast<int>(RigidbodyConstraints::FreezeRotationX));
        if (body.dynamic) {
            // The lower limit keeps a mass of zero from causing a division by zero.
            body.invMass = 1.0f / std::max(rb.mass, kMinMass);
            body.v = rb.linearVelocity;
            body.w = rb.spin;
        } else {
            // A kinematic body moves where the game sends it; its speed there is what it pushes with.
            if (rb.turnTarget) {
                body.targetRotation = rb.turnTarget->normalized();
                float angle = 0.0f;
                Vector3 axis;
                (*body.targetRotation * Quaternion::Inverse(rotation)).ToAngleAxis(angle, axis);
                // Takes the shorter way round: 270 degrees becomes -90. With dt = 0.02 that is
                // -1.571 / 0.02, about -78.5 radians per second about the axis.
                if (angle > 180.0f) angle -= 360.0f;
                body.w = axis * (angle * Mathf::Deg2Rad / dt);
                body.moving = true;
            }
            if (rb.moveTarget) {
                // The turn is read first because the centre of mass target depends on the final
                // rotation. This way the object's origin, not its centre of mass, lands on the
                // move target.
                const Quaternion finalRotation = body.targetRotation.value_or(rotation);
                body.targetCom = *rb.moveTarget + finalRotation * body.scaledCom;
                body.v = (*body.targetCom - body.com) / dt;
                body.moving = true;
            }
            rb.moveTarget.reset();
            rb.turnTarget.reset();
        }
    }
}

void PhysicsWorld::ReadColliders()
{
    std::vector<SolverBody>& solverBodies = scratch->bodies;
    auto bodyIndex = [&](const Rigidbody* rb) {
        if (rb == nullptr) return -1;
        const std::int64_t id = rb->GetInstanceID();
        auto at = std::lower_bound(bodies.begin(), bodies.end(), id, [](const Ref<Rigidbody>& entry, std::int64_t v) {
            return entry->GetInstanceID() < v;
        });
        // The search can stop at another body's entry, so the object itself is compared. A
        // rigidbody that is not in the list gives -1.
        return at != bodies.end() && at->Get() == rb ? static_cast<int>(at - bodies.begin()) : -1;
    };
    std::vector<ColliderEntry>& entries = scratch->entries;
    entries.clear();
    entries.reserve(colliders.size());
    for (const Ref<Collider>& ref : colliders) {
        Collider& collider = *ref.Get();
        ColliderEntry entry;
        entry.collider = &collider;
        entry.id = collider.GetInstanceID();
        entry.body = bodyIndex(collider.attachedRigidbody());
        entry.shape = ShapeOf(collider);
        entry.trigger = collider.isTrigger;
        entry.layer = collider.gameObject().layer;
        // Triggers are left out: they add nothing to the body's size and so do not change how it
        // turns.
        if (entry.body >= 0 && !collider.isTrigger) {
            SolverBody& body = solverBodies[static_cast<std::size_t>(entry.body)];
            const Bounds local = ShapeBounds(ToBodyFrame(entry.shape, body.com, body.rotation));
            if (body.colliderCount == 0) {
                body.localBounds = local;
            } else {
                body.localBounds.Encapsulate(local);
            }
            // Has to come before the count goes up. A first collider that is a sphere sets the
            // flag, and any further collider clears it.
            body.onlySphere = body.colliderCount == 0 && entry.shape.kind == ShapeKind::Sphere;
            body.sphereRadius = entry.shape.radius;
            ++body.colliderCount;
        }
        entries.push_back(entry);
    }
}

void PhysicsWorld::ComputeInertia()
{
    for (SolverBody& body : scratch->bodies) {
        if (!body.dynamic) continue;
        const float m = 1.0f / body.invMass;
        // A body without solid colliders keeps this value, which equals that of a solid sphere of
        // radius 0.5: 0.4 * 0.25 * m.
        Vector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);
        if (body.colliderCount == 1 && body.onlySphere) {
            const float i = 0.4f * m * body.sphereRadius * body.sphereRadius;
            inertia = Vector3(i, i, i);
        } else if (body.colliderCount > 0) {
            // Several colliders, or one that is no sphere, are treated as a solid box of their
            // common bounds. For mass 12 and size (1, 2, 3) the inertia is (13, 10, 5).
            const Vector3 s = body.localBounds.size();
            inertia = Vector3(m / 12.0f * (s.y * s.y + s.z * s.z), m / 12.0f * (s.x * s.x + s.z * s.z),
                              m / 12.0f * (s.x * s.x + s.y * s.y));
        }
        // Keeps the inverse finite when the bounds or the radius shrink to nothing.
        const float floor = 1e-6f * m;
        inertia = Vector3(std::max(inertia.x, floor), std::max(inertia.y, floor), std::max(inertia.z, floor));
        body.invInertia = Vector3(1.0f / inertia.x, 1.0f / inertia.y, 1.0f / inertia.z);
        body.energyScale = (inertia.x + inertia.y + inertia.z) / (3.0f * m);
        body.UpdateInertia();
    }
}

void PhysicsWorld::IntegrateVelocities(float dt)
{
    const Vector3 g = gravity;
    for (SolverBody& body : scratch->bodies) {
        Rigidbody& rb = *body.rb;
        if (body.awake) {
            Vector3 v = body.v;
            // Gravity and accelerations are scaled by dt, while velocity changes count in full.
            // Torque and angular impulse still have to pass through the inverse inertia, which is
            // why ComputeInertia runs first.
            v += (rb.useGravity ? g : Vector3::zero) * dt + rb.pendingAcceleration * dt + rb.pendingVelocityChange;
            Vector3 w = body.w + rb.pendingAngularAcceleration * dt + rb.pendingAngularVelocityChange;
            w += body.InvInertiaWorld(rb.pendingTorque * dt + rb.pendingAngularImpulse);
            // This form of damping slows but cannot reverse the motion for a drag of zero or more.
            // With drag 100 and dt 0.02 the factor is 1/3, where 1 - drag * dt would give -1.
            v *= 1.0f / (1.0f + rb.drag * dt);
            w *= 1.0f / (1.0f + rb.angularDrag * dt);
            body.v = Masked(body.linearMask, v);
            body.w = Masked(body.angularMask, w);
            const float speed = body.w.magnitude();
            // A negative limit means no limit. With a limit of zero or more, speed is above zero
            // here, so the division is valid.
            if (rb.maxAngularVelocity >= 0.0f && speed > rb.maxAngularVelocity) body.w *= rb.maxAngularVelocity / speed;
        }
        // Cleared for every body, awake or not, so that input given to a sleeping or kinematic
        // body does not pile up and burst out later.
        rb.pendingAcceleration = rb.pendingVelocityChange = Vector3::zero;
        rb.pendingTorque = rb.pendingAngularImpulse = Vector3::zero;
        rb.pendingAngularAcceleration = rb.pendingAngularVelocityChange = Vector3::zero;
    }
}

void PhysicsWorld::BroadPhase(float dt)
{
    std::vector<ColliderEntry>& entries = scratch->entries;
    for (ColliderEntry& entry : entries) {
        entry.box = ShapeBounds(entry.shape);
        if (entry.body >= 0) {
            const SolverBody& body = scratch->bodies[static_cast<std::size_t>(entry.body)];
            if (body.awake || body.moving) {
                // Travel of the centre plus the sweep of the box's half diagonal as it turns. At
                // speed 10 without spin and dt 0.02 the reach is 0.2.
                entry.reach = (body.v.magnitude() + body.w.magnitude() * entry.box.extents.magnitude()) * dt;
            }
        }
        entry.box.Expand(2.0f * (entry.reach + kContactOffset));
    }
    // Sweep along x: after sorting by the boxes' low x, each box meets only the boxes that start before it ends.
    std::vector<int>& order = scratch->order;
    order.resize(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int l, int r) {
        const float lx = entries[static_cast<std::size_t>(l)].box.min().x;
        const float rx = entries[static_cast<std::size_t>(r)].box.min().x;
        // The index breaks ties, which gives boxes with equal starts a fixed order.
        return lx < rx || (lx == rx && l < r);
    });
    std::vector<std::pair<int, int>>& candidates = scratch->candidates;
    candidates.clear();
    for (std::size_t k = 0; k < order.size(); ++k) {
        const ColliderEntry& first = entries[static_cast<std::size_t>(order[k])];
        const float maxX = first.box.max().x;
        for (std::size_t m = k + 1; m < order.size(); ++m) {
            const ColliderEntry& second = entries[static_cast<std::size_t>(order[m])];
            // Later boxes start even further right, so none of them can meet this one.
            if (second.box.min().x > maxX) break;
            if (first.body >= 0 && first.body == second.body) continue;
            if (first.body < 0 && second.body < 0) continue;  // static against static
            if (!first.box.Intersects(second.box)) continue;
            candidates.emplace_back(std::min(order[k], order[m]), std::max(order[k], order[m]));
        }
    }
    // The sweep yields pairs in order of position. Sorting by index, and so by id, fixes the order
    // in which the solver handles contacts, on which its result depends, and lets UpdatePairs
    // append to its map in key order.
    std::sort(candidates.begin(), candidates.end());
}

void PhysicsWorld::NarrowPhase()
{
    StepScratch& s = *scratch;
    std::vector<FoundPair>& found = s.found;
    found.clear();
    for (const auto& [i, j] : s.candidates) {
        const ColliderEntry& a = s.entries[static_cast<std::size_t>(i)];
        const ColliderEntry& b = s.entries[static_cast<std::size_t>(j)];
        if (!LayersCollide(a.layer, b.layer) || ignoredPairs.count(KeyOf(a.id, b.id)) != 0) continue;
        SolverBody* ba = s.BodyOf(a);
        SolverBody* bb = s.BodyOf(b);
        FoundPair pair;
        pair.i = i;
        pair.j = j;
        // Triggers are tested for true overlap only, without the motion margin, and whether or not
        // a body is awake. They produce no contacts and wake nobody.
        if (a.trigger || b.trigger) {
            if (!Overlap(a.shape, b.shape)) continue;
            pair.trigger = true;
            pair.touching = true;
            found.push_back(pair);
            continue;
        }
        // A collision needs at least one dynamic body, since nothing else can respond to an
        // impulse.
        if (!(ba != nullptr && ba->dynamic) && !(bb != nullptr && bb->dynamic)) continue;
        if ((ba != nullptr && !ba->rb->detectCollisions) || (bb != nullptr && !bb->rb->detectCollisions)) continue;
        if (!s.IsActive(a.body) && !s.IsActive(b.body)) continue;  // everything here sleeps or stands still
        // The margin covers what both colliders may travel, so contacts exist before the shapes
        // touch and the solver can stop a fast body at the surface.
        if (!Collide(a.shape, b.shape, kContactOffset + a.reach + b.reach, pair.manifold)) continue;
        // A sleeper is woken by what hits it hard enough, or by a moving kinematic body; otherwise it holds still.
        for (auto [sleeper, other] : {std::pair{ba, bb}, std::pair{bb, ba}}) {
            if (sleeper == nullptr || !sleeper->dynamic || sleeper->awake || other == nullptr) continue;
            const bool pushes = other->moving || (other->awake && other->Energy() > sleeper->rb->sleepThreshold);
            if (!pushes) continue;
            // Waking takes effect at once, so the sleeper answers this hit in the same step.
            // Velocities were integrated before this point, so it starts from rest and feels
            // gravity from the next step on.
            sleeper->awake = true;
            sleeper->rb->WakeUp();
            sleeper->v = sleeper->w = Vector3::zero;
        }
        found.push_back(pair);
    }
}

void PhysicsWorld::PrepareContacts(float dt)
{
    StepScratch& s = *scratch;
    std::vector<SolverContact>& contacts = s.contacts;
    contacts.clear();
    for (std::size_t f = 0; f < s.found.size(); ++f) {
        FoundPair& pair = s.found[f];
        if (pair.trigger) continue;
        const ColliderEntry& a = s.entries[static_cast<std::size_t>(pair.i)];
        const ColliderEntry& b = s.entries[static_cast<std::size_t>(pair.j)];
        SolverBody* ba = s.BodyOf(a);
        SolverBody* bb = s.BodyOf(b);
        const float friction = CombinedFriction(*a.collider, *b.collider);
        const float bounce = CombinedBounce(*a.collider, *b.collider);
        for (int k = 0; k < pair.manifold.count; ++k) {
            const Contact& contact = pair.manifold.contacts[static_cast<std::size_t>(k)];
            SolverContact c;
            c.a = ba;
            c.b = bb;
            c.found = static_cast<int>(f);
            c.n = contact.normal;
            c.rA = ba != nullptr ? contact.point - ba->com : Vector3::zero;
            c.rB = bb != nullptr ? contact.point - bb->com : Vector3::zero;
            Tangents(c.n, c.t1, c.t2);
            c.normalMass = EffectiveMass(ba, bb, c.rA, c.rB, c.n);
            c.tangentMass1 = EffectiveMass(ba, bb, c.rA, c.rB, c.t1);
            c.tangentMass2 = EffectiveMass(ba, bb, c.rA, c.rB, c.t2);
            c.friction = friction;
            c.separation = contact.separation;
            const Vector3 relative = PointVelocity(bb, c.rB) - PointVelocity(ba, c.rA);
            // The first contact point speaks for the whole pair in the events. It is read before
            // solving, so handlers see the speed of the impact and not what is left afterwards.
            if (k == 0) pair.relativeVelocity = relative;
            const float approach = Vector3::Dot(relative, c.n);
            const bool bounces = approach < -kBounceThreshold && bounce > 0.0f;
            // The relative velocity is b's minus a's, so a negative `approach` means closing in.
            // With gap 0.1, dt 0.02, bounce 0.5 and approach -10, the gap would close (0.2 > 0.1)
            // and the target becomes +5. At approach -3 only 0.06 is covered, so the target is
            // -0.1 / 0.02 = -5 and the body may go on unhindered.
            if (contact.separation > 0.0f) {
                // Not touching yet: allow the approach that closes the gap within this step, no more.
                c.target =
                    bounces && -approach * dt > contact.separation ? -bounce * approach : -contact.separation / dt;
            } else {
                c.target = bounces ? -bounce * approach : 0.0f;
            }
            contacts.push_back(c);
        }
    }
}

void PhysicsWorld::SolveVelocities()
{
    std::vector<SolverContact>& contacts = scratch->contacts;
    // Solving one contact disturbs its neighbours, so the whole list is repeated to let stacks and
    // multi-point contacts settle towards a common answer.
    for (int iteration = 0; iteration < kVelocityIterations; ++iteration) {
        for (SolverContact& c : contacts) {
            SolverBody* ba = c.a;
            SolverBody* bb = c.b;
            Vector3 relative = PointVelocity(bb, c.rB) - PointVelocity(ba, c.rA);
            const float vn = Vector3::Dot(relative, c.n);
            const float previous = c.pn;
            // The total may not fall below zero, as contacts push and do not pull. With mass 1,
            // target 0 and vn = -3 the total becomes 3; if a later pass finds vn = +1, it drops to
            // 2 and -1 is applied.
            c.pn = std::max(previous + c.normalMass * (c.target - vn), 0.0f);
            ApplyImpulse(ba, bb, c.rA, c.rB, c.n * (c.pn - previous));

            // Measured again because the normal impulse just changed the velocities. Friction
            // comes second since its limit follows from the current normal total: 3 with
            // coefficient 0.5 allows 1.5 along each tangent.
            relative = PointVelocity(bb, c.rB) - PointVelocity(ba, c.rA);
            const float limit = c.friction * c.pn;
            const float old1 = c.pt1;
            c.pt1 = std::clamp(old1 - c.tangentMass1 * Vector3::Dot(relative, c.t1), -limit, limit);
            const float old2 = c.pt2;
            c.pt2 = std::clamp(old2 - c.tangentMass2 * Vector3::Dot(relative, c.t2), -limit, limit);
            ApplyImpulse(ba, bb, c.rA, c.rB, c.t1 * (c.pt1 - old1) + c.t2 * (c.pt2 - old2));
        }
    }
    // Sum the impulses for the pairs' events; a contact still apart counts as touching once it pushed.
    for (const SolverContact& c : contacts) {
        FoundPair& pair = scratch->found[static_cast<std::size_t>(c.found)];
        pair.impulseOnB += c.n * c.pn + c.t1 * c.pt1 + c.t2 * c.pt2;
        // Contacts were also gathered for shapes further apart than the offset. Without this test
        // a near miss would be reported as a collision.
        if (c.separation <= kContactOffset || c.pn > 0.0f) pair.touching = true;
    }
}

void PhysicsWorld::IntegratePositions(float dt)
{
    for (SolverBody& body : scratch->bodies) {
        if (body.awake) {
            // Uses the solved velocity, so the motion already respects the contacts.
            body.com += body.v * dt;
            body.rotation = Integrate(body.rotation, body.w, dt);
        } else if (body.moving) {
            // A kinematic body is set exactly on its target instead of being integrated, which
            // avoids rounding drift.
            body.com = body.targetCom.value_or(body.com + body.v * dt);
            body.rotation = body.targetRotation.value_or(body.rotation);
        }
    }
}

void PhysicsWorld::SolvePositions()
{
    const std::vector<SolverContact>& contacts = scratch->contacts;
    for (int iteration = 0; iteration < kPositionIterations; ++iteration) {
        for (const SolverContact& c : contacts) {
            SolverBody* ba = c.a;
            SolverBody* bb = c.b;
            // The gap is estimated from how far the centres moved along the normal; shapes are not
            // tested again and turning is ignored.
            const Vector3 moveA = ba != nullptr ? ba->com - ba->startCom : Vector3::zero;
            const Vector3 moveB = bb != nullptr ? bb->com - bb->startCom : Vector3::zero;
            const float separation = c.separation + Vector3::Dot(moveB - moveA, c.n);
            if (separation >= -kSlop) continue;
            const float weightA = ba != nullptr ? ba->InvMass() * Vector3::Dot(c.n, Masked(ba->linearMask, c.n)) : 0.0f;
            const float weightB = bb != nullptr ? bb->InvMass() * Vector3::Dot(c.n, Masked(bb->linearMask, c.n)) : 0.0f;
            const float total = weightA + weightB;
            if (total <= 0.0f) continue;
            // An overlap of 0.025 exceeds the slop by 0.02, so a pass removes 0.4 * 0.02 = 0.008,
            // shared by inverse mass. Only positions change, so pushing bodies apart adds no
            // speed.
            const float correction = (-separation - kSlop) * kProjectionRate / total;
            if (weightA > 0.0f) ba->com -= Masked(ba->linearMask, c.n * (correction * ba->InvMass()));
            if (weightB > 0.0f) bb->com += Masked(bb->linearMask, c.n * (correction * bb->InvMass()));
        }
    }
}

void PhysicsWorld::WriteBodies()
{
    for (SolverBody& body : scratch->bodies) {
        Rigidbody& rb = *body.rb;
        Transform& transform = rb.transform();
        if (body.awake || body.moving) {
            transform.SetRotation(body.rotation);
            // Takes the turned offset off the centre of mass, undoing the sum made in ReadBodies.
            transform.SetPosition(body.com - body.rotation * body.scaledCom);
        }
        if (body.awake) {
            rb.linearVelocity = Masked(body.linearMask, body.v);
            rb.spin = Masked(body.angularMask, body.w);
            if (body.Energy() < rb.sleepThreshold) {
                // The calm steps must follow one another: a single step at or above the threshold
                // starts the count again.
                if (++rb.calmSteps >= kSleepSteps) rb.Sleep();
            } else {
                rb.calmSteps = 0;
            }
        }
        // Read back from the transform rather than taken from the solver, because ReadBodies
        // compares exactly and rounding inside the transform would otherwise look like a move by
        // the game.
        rb.writtenPosition = transform.position();
        rb.writtenRotation = transform.rotation();
        rb.seenKinematic = rb.isKinematic;
        rb.seenUseGravity = rb.useGravity;
    }
}

void PhysicsWorld::UpdatePairs(std::vector<PairEvent>& events)
{
    const StepScratch& s = *scratch;
    std::map<Key, PairState> next;
    for (const FoundPair& pair : s.found) {
        if (!pair.touching) continue;
        const ColliderEntry& a = s.entries[static_cast<std::size_t>(pair.i)];
        const ColliderEntry& b = s.entries[static_cast<std::size_t>(pair.j)];
        const Key key{a.id, b.id};  // entries are sorted by id, so a's is the lower
        PairState state;
        state.a = Ref<Collider>(*a.collider);
        state.b = Ref<Collider>(*b.collider);
        state.trigger = pair.trigger;
        state.relativeVelocity = pair.relativeVelocity;
        state.impulseOnB = pair.impulseOnB;
        // Only the events carry the contacts: the pair map never hands them out.
        const bool known = pairs.count(key) != 0;
        // Trigger pairs report a stay on every step, even when both sides are at rest.
        if (!known || pair.trigger || s.IsActive(a.body) || s.IsActive(b.body)) {
            PairEvent& event = events.emplace_back(PairEvent{known ? EventKind::Stay : EventKind::Enter, key, state});
            event.state.contacts.assign(pair.manifold.contacts.begin(),
                                        pair.manifold.contacts.begin() + pair.manifold.count);
        }
        next.emplace_hint(next.end(), key, std::move(state));
    }
    for (auto& [key, state] : pairs) {
        if (next.count(key) != 0) continue;
        // A pair not found again has either parted, lost a collider or fallen asleep. A collider
        // no longer enabled has no entry, so its pair cannot hold.
        const ColliderEntry* a = s.EntryOf(key.first);
        const ColliderEntry* b = s.EntryOf(key.second);
        // A collision between sleepers (or a sleeper and a static collider) holds without news.
        bool holds = !state.trigger && a != nullptr && b != nullptr && !s.IsActive(a->body) && !s.IsActive(b->body);
        if (holds) {
            const bool sleeperA = a->body >= 0 && s.bodies[static_cast<std::size_t>(a->body)].dynamic;
            const bool sleeperB = b->body >= 0 && s.bodies[static_cast<std::size_t>(b->body)].dynamic;
            holds = sleeperA || sleeperB;
        }
        if (holds) {
            // Carried over unchanged, so that when the bodies wake still touching, the pair
            // continues with a stay instead of a second enter.
            next.emplace(key, std::move(state));
        } else {
            state.contacts.clear();
            events.push_back({EventKind::Exit, key, std::move(state)});
        }
    }
    // The map has to be current before delivery, since Deliver looks pairs up in it and Remove
    // takes them out while handlers run.
    pairs = std::move(next);
    // Exits were appended after the other events, so sorting by key merges them into one order
    // that does not depend on how each event arose.
    std::stable_sort(events.begin(), events.end(),
                     [](const PairEvent& l, const PairEvent& r) { return l.key < r.key; });
}

void PhysicsWorld::Deliver(const PairEvent& event)
{
    const int kind = event.kind == EventKind::Enter ? 0 : event.kind == EventKind::Stay ? 1 : 2;
    // A pair that an earlier callback ended (a collider stopped) has already had its exit.
    if (event.kind != EventKind::Exit && pairs.count(event.key) == 0) return;
    Collider* a = event.state.a.Get();
    Collider* b = event.state.b.Get();
    if (a == nullptr || b == nullptr) return;
    if (event.state.trigger) {
        SendTrigger(*a, *b, kind);
        // The first side's handlers may have destroyed or stopped either collider, so both are
        // fetched and the pair is looked up again before the second side hears of it.
        a = event.state.a.Get();
        b = event.state.b.Get();
        if (a == nullptr || b == nullptr) return;
        if (event.kind != EventKind::Exit && pairs.count(event.key) == 0) return;
        SendTrigger(*b, *a, kind);
        return;
    }
    SendCollision(*a, *b, kind, event.state.contacts, event.state.relativeVelocity, -event.state.impulseOnB);
    a = event.state.a.Get();
    b = event.state.b.Get();
    if (a == nullptr || b == nullptr) return;
    if (event.kind != EventKind::Exit && pairs.count(event.key) == 0) return;
    SendCollision(*b, *a, kind, event.state.contacts, -event.state.relativeVelocity, event.state.impulseOnB, true);
}

std::vector<RaycastHit> PhysicsWorld::Cast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers, bool nearestOnly)
{
    // Also makes every entry below valid to dereference. Shapes are then built from the current
    // transforms, so a cast sees objects moved since the last step.
    Compact(colliders);
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    const LayerMask mask(layerMask);
    std::vector<RaycastHit> hits;
    // Written as a negation so that a NaN distance is turned away along with negative ones.
    if (!(maxDistance >= 0.0f)) return hits;
    for (const Ref<Collider>& ref : colliders) {
        Collider& collider = *ref.Get();
        if (collider.isTrigger && !hitTriggers) continue;
        if (!mask.Contains(collider.gameObject().layer)) continue;
        float distance = 0.0f;
        Vector3 normal;
        if (!RayShape(ShapeOf(collider), ray, maxDistance, distance, normal)) continue;
        // Keeps a single best hit. Only a strictly smaller distance replaces it, so on a tie the
        // collider with the lower id stays, in agreement with the stable sort below.
        if (nearestOnly && !hits.empty() && !(distance < hits.front().distance)) continue;
        RaycastHit hit;
        hit.point = ray.GetPoint(distance);
        hit.normal = normal;
        hit.distance = distance;
        hit.collider = &collider;
        hit.rigidbody = collider.attachedRigidbody();
        hit.transform = hit.rigidbody != nullptr ? &hit.rigidbody->transform() : &collider.transform();
        if (nearestOnly) hits.clear();
        hits.push_back(hit);
    }
    // Equal distances keep creation order: the sort is stable over the id-ordered list.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& l, const RaycastHit& r) { return l.distance < r.distance; });
    return hits;
}

}  // namespace Engine::internal
