#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/internal/Geometry.h"
#include "engine/physics/internal/Geometry2D.h"
#include "engine/ui/WorldPointerPhase.h"

namespace Engine {
class Collider;
class Collider2D;
class GameObject;
class Rigidbody;
class Rigidbody2D;
struct PointerEventData;
}  // namespace Engine

namespace Engine::internal {

/// The physics of one engine run: settings, the enabled colliders and bodies (3D and 2D), the touching pairs and
/// the pointer state. Made on first use (a component enabled, a setting changed), which attaches the fixed-step
/// system and the pointer system; dropped at shutdown.
///
/// Everything is kept in vectors sorted by instance id and in ordered maps, so a step visits the same things in the
/// same order in every run of the same scene.
class PhysicsWorld {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // Settings
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    std::array<std::uint32_t, 32> ignoredLayers{};  // bit b of row a: layers a and b pass through each other
    std::set<std::pair<std::int64_t, std::int64_t>> ignoredPairs;  // collider instance ids, lower first
    Vector2 gravity2D{0.0f, -9.81f};
    bool queriesHitTriggers2D = true;
    bool queriesStartInColliders2D = true;

    // Membership, from the components' OnEnable and OnDisable
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Forget(const Collider& collider);  // destroyed: drop its ignore pairs

    /// Run one fixed step of both worlds and send the callbacks.
    void Step(float dt);

    /// Return the hits of `ray` on enabled colliders, nearest first; with `nearestOnly` at most one.
    [[nodiscard]] std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers, bool nearestOnly);
    /// Return the nearest 2D hit of a 2D ray (`distance` in world units), or an empty hit.
    [[nodiscard]] RaycastHit2D Cast2D(const Vector2& origin, const Vector2& direction, float distance, int layerMask);
    /// Return the nearest 2D collider where a 3D ray crosses its plane, or an empty hit; `distance` along the ray.
    [[nodiscard]] RaycastHit2D RayIntersection2D(const Ray& ray, float distance, int layerMask);
    /// Return the enabled 2D colliders containing `point`, in creation order.
    [[nodiscard]] std::vector<Collider2D*> OverlapPoint2D(const Vector2& point, int layerMask);

    /// Send the collider pointer callbacks for what the user interface left of one pointer this frame.
    void HandlePointer(const PointerEventData& pointer, WorldPointerPhase phase);

    [[nodiscard]] static Shape ShapeOf(const Collider& collider);
    [[nodiscard]] static Shape2D ShapeOf(const Collider2D& collider);

private:
    struct PairState {
        Ref<Collider> a;  // lower instance id
        Ref<Collider> b;
        bool trigger = false;
        std::vector<Contact> contacts;  // normals from a to b; only events carry them, the pair map does not
        Vector3 relativeVelocity;       // b minus a
        Vector3 impulseOnB;
    };
    struct Pair2D {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };
    enum class EventKind { Enter, Stay, Exit };
    struct PairEvent {
        EventKind kind;
        std::pair<std::int64_t, std::int64_t> key;
        PairState state;
    };
    struct Event2D {
        EventKind kind;
        Pair2D pair;
    };

    struct StepScratch;  // the step's working buffers, kept between steps so a step does not allocate them anew

    /// Run one fixed step of the 3D world, as the phases below in their order, and add the pair events it found.
    void Step3D(float dt, std::vector<PairEvent>& events);

    // The phases of a 3D step. Each reads what the ones before it left in `scratch` and leaves its own result there.
    /// Read the bodies' poses and velocities into the solver; take the game's moves and notice its teleports.
    void ReadBodies(float dt);
    /// Read the colliders' world shapes, and the local bounds they give their bodies.
    void ReadColliders();
    /// Set the mass properties of the dynamic bodies from their colliders.
    void ComputeInertia();
    /// Add gravity, the forces of this step and drag to the awake bodies' velocities; clear every pending force.
    void IntegrateVelocities(float dt);
    /// Find the candidate pairs: boxes grown by this step's motion, swept along x.
    void BroadPhase(float dt);
    /// Keep the candidates that overlap (triggers) or come within reach (collisions); wake the sleepers pushed.
    void NarrowPhase();
    /// Make the solver's contacts of the colliding pairs, with the speed each contact aims for.
    void PrepareContacts(float dt);
    /// Solve the contacts' impulses on the velocities, and sum them per pair.
    void SolveVelocities();
    /// Move the awake bodies by their velocities and the kinematic bodies to their targets.
    void IntegratePositions(float dt);
    /// Push apart what still overlaps after the move.
    void SolvePositions();
    /// Write poses and velocities back to the bodies; let calm bodies sleep.
    void WriteBodies();
    /// Replace the touching pairs with this step's and add the events of what began, goes on and ended.
    void UpdatePairs(std::vector<PairEvent>& events);

    void Step2D(float dt, std::vector<Event2D>& events);
    void Deliver(const PairEvent& event);
    void Deliver2D(const Event2D& event);
    [[nodiscard]] GameObject* UnderPointer(const Vector2& screenPosition);
    [[nodiscard]] bool LayersCollide(int layerA, int layerB) const;

    std::vector<Ref<Collider>> colliders;  // sorted by instance id
    std::vector<Ref<Rigidbody>> bodies;
    std::vector<Ref<Collider2D>> colliders2D;
    std::vector<Ref<Rigidbody2D>> bodies2D;
    std::map<std::pair<std::int64_t, std::int64_t>, PairState> pairs;
    std::map<std::pair<std::int64_t, std::int64_t>, Pair2D> pairs2D;
    Ref<GameObject> hovered;
    Ref<GameObject> pressed;
    std::unique_ptr<StepScratch> scratch;
};

/// Return whether a frame is running (false while the engine shuts down).
[[nodiscard]] bool InFrame();
/// Return this run's physics, making it on first use (the engine must run).
PhysicsWorld& ThePhysicsWorld();
/// Return this run's physics, or null when nothing made it.
PhysicsWorld* FindPhysicsWorld();

}  // namespace Engine::internal
