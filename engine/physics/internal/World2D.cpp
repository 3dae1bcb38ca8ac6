// The flat half of the physics world: 2D bodies, 2D trigger pairs and 2D queries.

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/internal/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/IdOrderedList.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/world/internal/WorldState.h"

namespace Engine::internal {

namespace {

// Moves the 2D bodies, tracks which trigger pairs overlap, delivers their callbacks and answers
// ray and point queries. Step2D integrates the bodies first, then compares the new overlaps with
// pairs2D to produce enter, stay and exit events, which Deliver2D later sends to both sides.
// Handlers may destroy or remove colliders at any moment, so events hold Refs and are checked
// against pairs2D again before delivery. Removing a collider ends its pairs at once, outside the
// step. No contact is resolved here: pairs without a trigger are skipped.
constexpr float kMinMass2D = 1e-4f;

// The collider's body when that body takes part in 2D physics; null for a body that is off or not simulated.
Rigidbody2D* SimulatedBody(const Collider2D& collider, bool& excluded)
{
    Rigidbody2D* body = collider.attachedRigidbody();
    // Tells apart the two reasons for a null result: a collider without a body still takes part,
    // while one whose body is not simulated must be skipped by the caller.
    excluded = body != nullptr && !body->simulated;
    return excluded ? nullptr : body;
}

// Tells the handlers on self's object, then those on its body's object, that other entered (kind
// 0), stayed (1) or left (2). This lets a script beside the body hear about colliders on child
// objects.
void SendTrigger2D(Collider2D& self, Collider2D& other, int kind)
{
    const Ref<Collider2D> otherRef(other);
    GameObject* own = &self.gameObject();
    Rigidbody2D* body = self.attachedRigidbody();
    GameObject* bodyObject = body != nullptr ? &body->gameObject() : own;
    // When the collider sits on the body's own object the second entry is null, so no handler is
    // called twice.
    for (GameObject* object : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (object == nullptr || !object->activeInHierarchy()) continue;
        // Collected before calling, as handlers may add or remove components. Only the object's
        // activity is tested later, so a disabled behaviour on an active object is still called.
        std::vector<Ref<Behaviour>> receivers;
        for (const auto& component : object->Components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (behaviour != nullptr && dynamic_cast<ITriggerHandler2D*>(behaviour) != nullptr) {
                receivers.emplace_back(*behaviour);
            }
        }
        for (const Ref<Behaviour>& receiver : receivers) {
            Behaviour* behaviour = receiver.Get();
            // Looked up again for each receiver, because the previous handler may have destroyed
            // the other collider.
            Collider2D* alive = otherRef.Get();
            if (behaviour == nullptr || alive == nullptr) continue;
            // All receivers in this list share one object, so once it is inactive the rest can be
            // dropped; the body's object still gets its turn.
            if (!behaviour->gameObject().activeInHierarchy()) break;
            auto* handler = dynamic_cast<ITriggerHandler2D*>(behaviour);
            Hooks::Guard(behaviour, [&] {
                if (kind == 0) handler->OnTriggerEnter2D(*alive);
                if (kind == 1) handler->OnTriggerStay2D(*alive);
                if (kind == 2) handler->OnTriggerExit2D(*alive);
            });
        }
    }
}

// Measures where the rotated x axis points in the xy plane, from -180 to 180 degrees. A quarter
// turn about z gives the axis (0, 1), and atan2(1, 0) is 90 degrees.
float ZRotationDegrees(const Transform& transform)
{
    const Vector3 axis = transform.rotation() * Vector3::right;
    return std::atan2(axis.y, axis.x) * Mathf::Rad2Deg;
}

}  // namespace

Shape2D PhysicsWorld::ShapeOf(const Collider2D& collider)
{
    Shape2D shape;
    collider.BuildShape(shape);
    return shape;
}

// The list is kept in instance id order, which gives Step2D the same key for a pair in every step.
void PhysicsWorld::Add(Collider2D& collider)
{
    InsertById(colliders2D, collider);
}

// Takes the collider's pairs out of pairs2D before any callback runs, so enter and stay events
// still waiting for them are dropped by Deliver2D. The exit goes to the other collider's side
// only; the one being removed hears nothing.
void PhysicsWorld::Remove(Collider2D& collider)
{
    RemoveAndPrune(colliders2D, collider);
    const std::int64_t id = collider.GetInstanceID();
    std::vector<Pair2D> ended;
    for (auto it = pairs2D.begin(); it != pairs2D.end();) {
        if (it->first.first == id || it->first.second == id) {
            ended.push_back(it->second);
            it = pairs2D.erase(it);
        } else {
            ++it;
        }
    }
    if (!InFrame()) return;  // shutting down: see the 3D world
    const Ref<Collider2D> self(collider);
    for (const Pair2D& pair : ended) {
        Collider2D* a = pair.a.Get();
        Collider2D* b = pair.b.Get();
        Collider2D* stopping = self.Get();
        if (a == nullptr || b == nullptr || stopping == nullptr) continue;
        SendTrigger2D(a == stopping ? *b : *a, *stopping, 2);
    }
}

void PhysicsWorld::Add(Rigidbody2D& body)
{
    InsertById(bodies2D, body);
}

void PhysicsWorld::Remove(Rigidbody2D& body)
{
    RemoveAndPrune(bodies2D, body);
}

// Appends this step's trigger events to the given list and sorts the whole list. Compacting first
// is what allows the loops to dereference each Ref without a null test.
void PhysicsWorld::Step2D(float dt, std::vector<Event2D>& events)
{
    Compact(colliders2D);
    Compact(bodies2D);
    for (const Ref<Rigidbody2D>& ref : bodies2D) {
        Rigidbody2D& body = *ref.Get();
        Transform& transform = body.transform();
        // Kinematic bodies move too, by velocity or target, but skip the block below and so feel
        // no gravity, force or drag.
        const bool moves = body.simulated && body.bodyType != RigidbodyType2D::Static;
        if (moves && body.bodyType == RigidbodyType2D::Dynamic) {
            float inertia = 0.125f;  // a disc of radius 0.5, for bodies without colliders
            const float m = std::max(body.mass, kMinMass2D);
            for (const Ref<Collider2D>& colliderRef : colliders2D) {
                Collider2D* collider = colliderRef.Get();
                if (collider == nullptr || collider->attachedRigidbody() != &body) continue;
                const Shape2D shape = ShapeOf(*collider);
                // Inertia per unit of mass, taken from the first collider found on the body. A box
                // with half extents 0.5 and 0.5 gives 4 * 0.5 / 12, about 0.167, which is (w² +
                // h²) / 12 for a unit square.
                inertia = shape.kind == ShapeKind2D::Circle ? 0.5f * shape.radius * shape.radius
                                                            : (4.0f * shape.halfExtents.sqrMagnitude()) / 12.0f;
                break;
            }
            // The floor keeps the division below finite for a shape of zero size.
            inertia = std::max(inertia * m, 1e-6f);
            Vector2 v = body.linearVelocity;
            // Gravity is independent of mass, while the pending values are divided by it. With
            // mass 2 and dt 0.02, a pending acceleration of 10 adds 0.1 to the velocity, and a
            // pending velocity change of 10 adds 5 whatever the step length.
            v += (gravity2D * body.gravityScale + body.pendingAcceleration / m) * dt + body.pendingVelocityChange / m;
            // Dividing keeps the factor between 0 and 1 for any drag from zero up: drag 1000 at dt
            // 0.02 gives 1/21, where 1 - drag * dt would be -19 and reverse the motion.
            v *= 1.0f / (1.0f + body.drag * dt);
            // Torque over inertia comes out in radians, while spin is kept in degrees per second.
            float spin = body.spin + (body.pendingTorque * dt + body.pendingAngularImpulse) / inertia * Mathf::Rad2Deg;
            spin *= 1.0f / (1.0f + body.angularDrag * dt);
            if (HasConstraint(body.constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
            if (HasConstraint(body.constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
            if (HasConstraint(body.constraints, RigidbodyConstraints2D::FreezeRotation)) spin = 0.0f;
            body.linearVelocity = v;
            body.spin = spin;
        }
        // Cleared for bodies that did not move as well, so pushes on a static or unsimulated body
        // do not pile up and fire once it starts moving.
        body.pendingAcceleration = body.pendingVelocityChange = Vector2(0.0f, 0.0f);
        body.pendingTorque = body.pendingAngularImpulse = 0.0f;
        if (!moves) {
            body.moveTarget.reset();
            body.turnTarget.reset();
            continue;
        }
        const Vector3 position = transform.position();
        // A move target is reached in full within this step and replaces the velocity's movement.
        Vector2 next = body.moveTarget.value_or(Vector2(position.x, position.y) + body.linearVelocity * dt);
        // Kinematic bodies skipped the velocity constraints above, so frozen axes are held here as
        // well. An explicit target overrides the freeze.
        if (!body.moveTarget) {
            if (HasConstraint(body.constraints, RigidbodyConstraints2D::FreezePositionX)) next.x = position.x;
            if (HasConstraint(body.constraints, RigidbodyConstraints2D::FreezePositionY)) next.y = position.y;
        }
        if (next.x != position.x || next.y != position.y) transform.SetPosition(Vector3(next.x, next.y, position.z));
        if (body.turnTarget || body.spin != 0.0f) {
            // A turn target wins over spin. The rotation is rebuilt from the z angle alone and
            // left untouched while nothing turns the body.
            const float angle = body.turnTarget.value_or(ZRotationDegrees(transform) + body.spin * dt);
            transform.SetRotation(Quaternion::Euler(0.0f, 0.0f, angle));
        }
        body.moveTarget.reset();
        body.turnTarget.reset();
    }

    // A snapshot taken after all bodies have moved, so shape and bounds are computed once per
    // collider instead of once per pair.
    struct Entry {
        Collider2D* collider;
        std::int64_t id;
        const Rigidbody2D* body;
        Shape2D shape;
        Vector2 min;
        Vector2 max;
    };
    std::vector<Entry> entries;
    for (const Ref<Collider2D>& ref : colliders2D) {
        Collider2D& collider = *ref.Get();
        bool excluded = false;
        const Rigidbody2D* body = SimulatedBody(collider, excluded);
        if (excluded) continue;
        Entry entry{&collider, collider.GetInstanceID(), body, ShapeOf(collider), {}, {}};
        const Vector2 extents = Extents2D(entry.shape);
        entry.min = entry.shape.center - extents;
        entry.max = entry.shape.center + extents;
        entries.push_back(entry);
    }
    std::map<std::pair<std::int64_t, std::int64_t>, Pair2D> next;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const Entry& b = entries[j];
            // A pair counts only when at least one side is a trigger, at least one has a body, and
            // the two do not share the same body.
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (a.body == nullptr && b.body == nullptr) continue;
            if (a.body != nullptr && a.body == b.body) continue;
            // A cheap bounds test before the exact one. Boxes that merely touch pass on to
            // Overlap2D, since the comparisons are strict.
            if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y) continue;
            if (!Overlap2D(a.shape, b.shape)) continue;
            const std::pair<std::int64_t, std::int64_t> key{a.id, b.id};
            Pair2D pair{Ref<Collider2D>(*a.collider), Ref<Collider2D>(*b.collider)};
            // pairs2D still holds the previous step's pairs here and must not be replaced until
            // the exits below have been found.
            events.push_back({pairs2D.count(key) != 0 ? EventKind::Stay : EventKind::Enter, pair});
            next.emplace(key, pair);
        }
    }
    // This also ends pairs whose collider dropped out because its body stopped being simulated,
    // which never goes through Remove.
    for (const auto& [key, pair] : pairs2D) {
        if (next.count(key) == 0) events.push_back({EventKind::Exit, pair});
    }
    pairs2D = std::move(next);
    // Orders delivery by the ids of the pair, mixing exits with the rest. A destroyed collider
    // counts as id 0.
    std::stable_sort(events.begin(), events.end(), [](const Event2D& l, const Event2D& r) {
        const auto keyOf = [](const Event2D& e) {
            const Collider2D* a = e.pair.a.Get();
            const Collider2D* b = e.pair.b.Get();
            return std::pair(a != nullptr ? a->GetInstanceID() : 0, b != nullptr ? b->GetInstanceID() : 0);
        };
        return keyOf(l) < keyOf(r);
    });
}

void PhysicsWorld::Deliver2D(const Event2D& event)
{
    Collider2D* a = event.pair.a.Get();
    Collider2D* b = event.pair.b.Get();
    if (a == nullptr || b == nullptr) return;
    const std::pair<std::int64_t, std::int64_t> key{a->GetInstanceID(), b->GetInstanceID()};
    // Exits are exempt because their pair has already left pairs2D by the time they are delivered.
    if (event.kind != EventKind::Exit && pairs2D.count(key) == 0) return;  // ended inside an earlier callback
    const int kind = event.kind == EventKind::Enter ? 0 : event.kind == EventKind::Stay ? 1 : 2;
    SendTrigger2D(*a, *b, kind);
    // The first side's handlers may have destroyed either collider or ended the pair, so
    // everything is checked anew before the second side is told.
    a = event.pair.a.Get();
    b = event.pair.b.Get();
    if (a == nullptr || b == nullptr) return;
    if (event.kind != EventKind::Exit && pairs2D.count(key) == 0) return;
    SendTrigger2D(*b, *a, kind);
}

RaycastHit2D PhysicsWorld::Cast2D(const Vector2& origin, const Vector2& direction, float distance, int layerMask)
{
    Compact(colliders2D);
    RaycastHit2D best;
    const Vector2 unit = direction.normalized();
    const LayerMask mask(layerMask);
    // Written as a negation so that NaN is refused along with negative lengths.
    if (!(distance >= 0.0f)) return best;
    for (const Ref<Collider2D>& ref : colliders2D) {
        Collider2D& collider = *ref.Get();
        bool excluded = false;
        Rigidbody2D* body = SimulatedBody(collider, excluded);
        if (excluded || (collider.isTrigger && !queriesHitTriggers2D)) continue;
        if (!mask.Contains(collider.gameObject().layer)) continue;
        float at = 0.0f;
        Vector2 normal;
        if (!RayShape2D(ShapeOf(collider), origin, unit, distance, queriesStartInColliders2D, at, normal)) continue;
        // On equal distances the collider met first stays, which is the one with the lower id.
        if (best.collider != nullptr && !(at < best.distance)) continue;
        best.point = origin + unit * at;
        best.normal = normal;
        best.distance = at;
        // A hit at 2.5 on a cast of 10 gives 0.25; an unbounded or zero-length cast gives 0.
        best.fraction = distance < Physics2D::kInfinity && distance > 0.0f ? at / distance : 0.0f;
        best.collider = &collider;
        best.rigidbody = body;
        best.transform = body != nullptr ? &body->transform() : &collider.transform();
    }
    return best;
}

// Finds the nearest flat collider a 3D ray passes through, by crossing each collider's z plane and
// testing the point there. A ray from z -10 with direction (0, 0, 1) meets a shape at z 0 at t =
// 10. Planes behind the origin give a negative t and are skipped.
RaycastHit2D PhysicsWorld::RayIntersection2D(const Ray& ray, float distance, int layerMask)
{
    Compact(colliders2D);
    RaycastHit2D best;
    const LayerMask mask(layerMask);
    const Vector3& d = ray.direction();
    if (std::fabs(d.z) < 1e-6f) return best;  // parallel to every flat collider
    for (const Ref<Collider2D>& ref : colliders2D) {
        Collider2D& collider = *ref.Get();
        bool excluded = false;
        Rigidbody2D* body = SimulatedBody(collider, excluded);
        if (excluded || (collider.isTrigger && !queriesHitTriggers2D)) continue;
        if (!mask.Contains(collider.gameObject().layer)) continue;
        const Shape2D shape = ShapeOf(collider);
        const float t = (shape.z - ray.origin.z) / d.z;
        if (t < 0.0f || t > distance) continue;
        const Vector3 point = ray.GetPoint(t);
        if (!Contains2D(shape, Vector2(point.x, point.y))) continue;
        if (best.collider != nullptr && !(t < best.distance)) continue;
        best.point = Vector2(point.x, point.y);
        // The ray pierces the flat face instead of meeting an edge, so there is no 2D normal to
        // report.
        best.normal = Vector2(0.0f, 0.0f);
        best.distance = t;
        best.collider = &collider;
        best.rigidbody = body;
        best.transform = body != nullptr ? &body->transform() : &collider.transform();
    }
    return best;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint2D(const Vector2& point, int layerMask)
{
    Compact(colliders2D);
    std::vector<Collider2D*> found;
    const LayerMask mask(layerMask);
    for (const Ref<Collider2D>& ref : colliders2D) {
        Collider2D& collider = *ref.Get();
        bool excluded = false;
        // Called only for the excluded flag; the body itself is not needed.
        SimulatedBody(collider, excluded);
        if (excluded || (collider.isTrigger && !queriesHitTriggers2D)) continue;
        if (!mask.Contains(collider.gameObject().layer)) continue;
        if (Contains2D(ShapeOf(collider), point)) found.push_back(&collider);
    }
    return found;
}

}  // namespace Engine::internal
