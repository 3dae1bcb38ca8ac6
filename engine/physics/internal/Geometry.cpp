/*
 * Finds contacts, ray hits, bounds and closest points for balls, boxes and capsules given in world
 * space. Collide picks a routine by the two kinds and fills a manifold whose normals point from
 * the first shape to the second; separation is negative where they penetrate, and contacts up to
 * the margin apart are kept too. Capsules are reduced to balls, so the ball routines serve them as
 * well. Overlap builds on Collide, while the ray, bounds and closest point functions treat one
 * shape at a time. Nothing is remembered between calls.
 */
#include "engine/physics/internal/Geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/RaySlab.h"

namespace Engine::internal {

namespace {

// Compared mainly with squared lengths, so a length under about 1e-6 counts as zero.
constexpr float kTiny = 1e-12f;
// An edge-edge axis must beat the best face axis by this much to be chosen: faces give steadier manifolds.
constexpr float kEdgeAxisBias = 1e-3f;

// Gives the box's local x, y or z axis in world space for index 0, 1 or 2; it has unit length as
// long as the rotation is normalised.
Vector3 Axis(const Quaternion& rotation, int index)
{
    return rotation * (index == 0 ? Vector3::right : index == 1 ? Vector3::up : Vector3::forward);
}

float Component(const Vector3& v, int index)
{
    return index == 0 ? v.x : index == 1 ? v.y : v.z;
}

void SphereSphere(const Vector3& ca, float ra, const Vector3& cb, float rb, float margin, Manifold& out)
{
    const Vector3 d = cb - ca;
    const float distanceSquared = d.sqrMagnitude();
    const float reach = ra + rb + margin;
    if (distanceSquared > reach * reach) return;
    const float distance = std::sqrt(distanceSquared);
    // Balls with the same centre have no direction between them, so up stands in and the division
    // by zero is avoided.
    const Vector3 normal = distance > 1e-6f ? d / distance : Vector3::up;
    const float separation = distance - ra - rb;
    const Vector3 onA = ca + normal * ra;
    const Vector3 onB = cb - normal * rb;
    // The contact lies midway between the two surface points. Two balls of radius 1 with centres
    // 1.5 apart have surface points at 1 and 0.5 along the normal, so the contact is at 0.75 with
    // separation -0.5.
    out.Add({(onA + onB) * 0.5f, normal, separation});
}

// Contact of a ball against a box, normal from the ball to the box.
void SphereBox(const Vector3& center, float radius, const Shape& box, float margin, Manifold& out)
{
    const Quaternion inverse = Quaternion::Inverse(box.rotation);
    // In the box's own frame its faces line up with the axes, so the closest point is a clamp per
    // axis.
    const Vector3 local = inverse * (center - box.center);
    const Vector3& h = box.halfExtents;
    // Half extents must not be negative, because std::clamp needs its low bound no greater than
    // its high one.
    const Vector3 clamped(std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                          std::clamp(local.z, -h.z, h.z));
    Vector3 outward;  // from the box towards the ball, local
    float separation = 0.0f;
    Vector3 surface = clamped;
    const Vector3 gap = local - clamped;
    const float gapSquared = gap.sqrMagnitude();
    // A gap means that the centre is outside the box. With a half extent of 1 and a ball of radius
    // 0.5 centred at x = 1.3, the gap is 0.3 and the separation -0.2.
    if (gapSquared > kTiny) {
        const float distance = std::sqrt(gapSquared);
        if (distance - radius > margin) return;
        outward = gap / distance;
        separation = distance - radius;
    } else {
        // Centre inside: leave through the nearest face.
        int best = 0;
        float bestDepth = h.x - std::fabs(local.x);
        for (int i = 1; i < 3; ++i) {
            const float depth = Component(h, i) - std::fabs(Component(local, i));
            // On a tie the earlier axis stays, so the choice is repeatable.
            if (depth < bestDepth) {
                bestDepth = depth;
                best = i;
            }
        }
        // A centre exactly in the middle leaves through the positive face, so the normal is never
        // zero.
        const float sign = Component(local, best) < 0.0f ? -1.0f : 1.0f;
        outward = best == 0 ? Vector3(sign, 0, 0) : best == 1 ? Vector3(0, sign, 0) : Vector3(0, 0, sign);
        surface[best] = sign * Component(h, best);
        // The ball must travel the depth to the face plus its own radius to get clear: 0.2 deep
        // with radius 0.5 gives -0.7.
        separation = -bestDepth - radius;
    }
    const Vector3 normalWorld = box.rotation * outward;
    const Vector3 onBox = box.center + box.rotation * surface;
    const Vector3 onBall = center - normalWorld * radius;
    // Outward runs from box to ball, so it is negated to give the promised direction.
    out.Add({(onBox + onBall) * 0.5f, -normalWorld, separation});
}

// Closest points of segments [p1, q1] and [p2, q2].
void ClosestSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                     Vector3& c2)
{
    // The answers are p1 + d1 * s and p2 + d2 * t with s and t in [0, 1]. For (0,0,0)-(2,0,0)
    // against (3,1,0)-(3,5,0), s is first 1.5 and clamps to 1, t comes out as -0.25 and clamps to
    // 0, and the closest points are (2,0,0) and (3,1,0).
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = Vector3::Dot(d1, d1);
    const float e = Vector3::Dot(d2, d2);
    const float f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // Both segments are points; this must come first because the later branches divide by a or e.
    if (a <= kTiny && e <= kTiny) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= kTiny) {
        // The first segment is a point, so it is projected onto the second.
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denominator = a * e - b * b;
            // The denominator is the squared length of the cross product of d1 and d2. It vanishes
            // for parallel segments, where many pairs are equally close, and s = 0 is as good a
            // start as another.
            s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t falls off an end it is pinned there, and s must be solved again for that end
            // point; the old s belonged to the unclamped t.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Clip polygon `points` (count n) to the half space dot(normal, x) <= offset.
int ClipPolygon(const std::array<Vector3, 8>& in, int n, const Vector3& normal, float offset,
                std::array<Vector3, 8>& out)
{
    // Walks the edges a to b, keeping each corner inside and adding a point where an edge crosses
    // the plane. The input and output arrays must differ, since corners are still read after
    // others are written. An empty polygon stays empty.
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const Vector3& a = in[static_cast<std::size_t>(i)];
        const Vector3& b = in[static_cast<std::size_t>((i + 1) % n)];
        const float da = Vector3::Dot(normal, a) - offset;
        const float db = Vector3::Dot(normal, b) - offset;
        // A corner exactly on the plane is kept here and adds no crossing below, so it is not
        // doubled. Each clip of a convex polygon adds at most one corner, so four corners cut by
        // four planes fit in 8.
        if (da <= 0.0f && count < 8) out[static_cast<std::size_t>(count++)] = a;
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) {
            // With da = -1 and db = 3 the crossing is a quarter of the way from a to b.
            if (count < 8) out[static_cast<std::size_t>(count++)] = a + (b - a) * (da / (da - db));
        }
    }
    return count;
}

// Face contacts: `reference` is the box whose face `axis` (pointing at the other box along `normal`) is the
// reference face. Contacts carry `contactNormal` (from a to b of the caller).
void FaceContacts(const Shape& reference, int axis, const Vector3& normal, const Shape& incident, float margin,
                  const Vector3& contactNormal, Manifold& out)
{
    const Vector3 faceCenter = reference.center + normal * Component(reference.halfExtents, axis);
    // The two other axes span the face: for axis 1 they are 2 and 0.
    const int uIndex = (axis + 1) % 3;
    const int vIndex = (axis + 2) % 3;
    const Vector3 u = Axis(reference.rotation, uIndex);
    const Vector3 v = Axis(reference.rotation, vIndex);
    const float hu = Component(reference.halfExtents, uIndex);
    const float hv = Component(reference.halfExtents, vIndex);

    // The incident face is the face of the other box that looks most against the reference normal.
    int incidentAxis = 0;
    float most = -1.0f;
    for (int i = 0; i < 3; ++i) {
        const float alignment = std::fabs(Vector3::Dot(Axis(incident.rotation, i), normal));
        if (alignment > most) {
            most = alignment;
            incidentAxis = i;
        }
    }
    const Vector3 incidentAxisVector = Axis(incident.rotation, incidentAxis);
    // Picks the side of the box that faces back towards the reference box.
    const float sign = Vector3::Dot(incidentAxisVector, normal) > 0.0f ? -1.0f : 1.0f;
    const Vector3 incidentCenter =
        incident.center + incidentAxisVector * (sign * Component(incident.halfExtents, incidentAxis));
    const int iu = (incidentAxis + 1) % 3;
    const int iv = (incidentAxis + 2) % 3;
    const Vector3 a = Axis(incident.rotation, iu) * Component(incident.halfExtents, iu);
    const Vector3 b = Axis(incident.rotation, iv) * Component(incident.halfExtents, iv);
    // The corners run around the face in order, because the clipper treats neighbours in the array
    // as edges.
    std::array<Vector3, 8> polygon{incidentCenter + a + b, incidentCenter - a + b, incidentCenter - a - b,
                                   incidentCenter + a - b};
    int count = 4;
    std::array<Vector3, 8> clipped{};
    const float uc = Vector3::Dot(u, faceCenter);
    const float vc = Vector3::Dot(v, faceCenter);
    // Cuts the incident face to the four side planes of the reference face. The two arrays swap
    // roles at each cut, and the fourth result lands back in polygon, which the loop below reads.
    count = ClipPolygon(polygon, count, u, uc + hu, clipped);
    count = ClipPolygon(clipped, count, -u, -uc + hu, polygon);
    count = ClipPolygon(polygon, count, v, vc + hv, clipped);
    count = ClipPolygon(clipped, count, -v, -vc + hv, polygon);
    for (int i = 0; i < count; ++i) {
        const Vector3& point = polygon[static_cast<std::size_t>(i)];
        const float separation = Vector3::Dot(point - faceCenter, normal);
        // Corners of a tilted face can lie well off the reference face; those beyond the margin
        // are no contacts, so the manifold may even stay empty.
        if (separation > margin) continue;
        // The corner lies on the incident face; moving it back by half the separation puts the
        // contact midway between the surfaces.
        out.Add({point - normal * (separation * 0.5f), contactNormal, separation});
    }
}

// Separating axis test: the boxes are apart if their shadows are apart on one candidate axis. If
// none separates them, the axis with the largest separation, so the least penetration, gives the
// contact normal.
void BoxBox(const Shape& a, const Shape& b, float margin, Manifold& out)
{
    std::array<Vector3, 3> axesA{Axis(a.rotation, 0), Axis(a.rotation, 1), Axis(a.rotation, 2)};
    std::array<Vector3, 3> axesB{Axis(b.rotation, 0), Axis(b.rotation, 1), Axis(b.rotation, 2)};
    const Vector3 offset = b.center - a.center;
    // Half the length of a box's shadow on a unit axis.
    auto project = [](const std::array<Vector3, 3>& axes, const Vector3& h, const Vector3& axis) {
        return h.x * std::fabs(Vector3::Dot(axes[0], axis)) + h.y * std::fabs(Vector3::Dot(axes[1], axis)) +
               h.z * std::fabs(Vector3::Dot(axes[2], axis));
    };
    // Largest separation over the candidate axes: faces of a (0-2), faces of b (3-5), edge pairs (6-14).
    float bestFace = -3.4e38f;
    int bestFaceIndex = -1;
    Vector3 bestFaceNormal;
    for (int i = 0; i < 6; ++i) {
        const Vector3 axis = i < 3 ? axesA[static_cast<std::size_t>(i)] : axesB[static_cast<std::size_t>(i - 3)];
        const float distance = Vector3::Dot(offset, axis);
        const float separation =
            std::fabs(distance) - project(axesA, a.halfExtents, axis) - project(axesB, b.halfExtents, axis);
        // One axis with a gap above the margin proves that there is no contact, so the remaining
        // axes need no test.
        if (separation > margin) return;
        // With half extents of 1, no rotation and an offset of (1.5, 0.2, 0), x gives -0.5 and y
        // gives -1.8, so x wins. Ties keep the earlier axis, which favours the faces of a.
        if (separation > bestFace) {
            bestFace = separation;
            bestFaceIndex = i;
            // Turned to point from a to b, as the contacts need.
            bestFaceNormal = distance < 0.0f ? -axis : axis;
        }
    }
    float bestEdge = -3.4e38f;
    int edgeA = -1;
    int edgeB = -1;
    Vector3 bestEdgeNormal;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Vector3 axis = Vector3::Cross(axesA[static_cast<std::size_t>(i)], axesB[static_cast<std::size_t>(j)]);
            const float length = axis.magnitude();
            if (length < 1e-4f) continue;  // parallel edges: the face axes cover them
            // Without unit length the separation would be scaled and could not be compared with
            // those of the faces.
            axis /= length;
            const float distance = Vector3::Dot(offset, axis);
            const float separation =
                std::fabs(distance) - project(axesA, a.halfExtents, axis) - project(axesB, b.halfExtents, axis);
            if (separation > margin) return;
            if (separation > bestEdge) {
                bestEdge = separation;
                edgeA = i;
                edgeB = j;
                bestEdgeNormal = distance < 0.0f ? -axis : axis;
            }
        }
    }
    if (edgeA >= 0 && bestEdge > bestFace + kEdgeAxisBias) {
        // Edge against edge: one contact between the two supporting edges.
        Vector3 pointA = a.center;
        Vector3 pointB = b.center;
        // Moves from each centre to the middle of the edge nearest the other box. The edge's own
        // axis is skipped; the other two go towards the other box, along the normal for a and
        // against it for b.
        for (int k = 0; k < 3; ++k) {
            if (k != edgeA) {
                const Vector3& axis = axesA[static_cast<std::size_t>(k)];
                pointA +=
                    axis * (Component(a.halfExtents, k) * (Vector3::Dot(axis, bestEdgeNormal) > 0.0f ? 1.0f : -1.0f));
            }
            if (k != edgeB) {
                const Vector3& axis = axesB[static_cast<std::size_t>(k)];
                pointB +=
                    axis * (Component(b.halfExtents, k) * (Vector3::Dot(axis, bestEdgeNormal) > 0.0f ? -1.0f : 1.0f));
            }
        }
        const Vector3 da = axesA[static_cast<std::size_t>(edgeA)] * Component(a.halfExtents, edgeA);
        const Vector3 db = axesB[static_cast<std::size_t>(edgeB)] * Component(b.halfExtents, edgeB);
        Vector3 onA;
        Vector3 onB;
        // Each edge runs half its length either way from its middle, and the contact sits between
        // the closest points of the two.
        ClosestSegments(pointA - da, pointA + da, pointB - db, pointB + db, onA, onB);
        out.Add({(onA + onB) * 0.5f, bestEdgeNormal, bestEdge});
        return;
    }
    if (bestFaceIndex < 3) {
        FaceContacts(a, bestFaceIndex, bestFaceNormal, b, margin, bestFaceNormal, out);
    } else {
        // Here b is the reference, so the clipping normal is reversed to point from b to a, while
        // the contact normal still runs from a to b.
        FaceContacts(b, bestFaceIndex - 3, -bestFaceNormal, a, margin, bestFaceNormal, out);
    }
}

// Balls along a capsule's segment, enough that their union covers the capsule's side within a few per cent.
int CapsuleBalls(const Shape& capsule, std::array<Vector3, 8>& centers)
{
    const float length = (capsule.segmentB - capsule.segmentA).magnitude();
    // A segment of length 2 with radius 0.5 gets 5 balls, 0.5 apart. The radius floor avoids a
    // division by zero, and at least 2 balls keep count - 1 from being zero below, even for a
    // segment of no length.
    const int count = std::clamp(static_cast<int>(std::ceil(length / std::max(capsule.radius, 1e-4f))) + 1, 2, 8);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        centers[static_cast<std::size_t>(i)] = Vector3::LerpUnclamped(capsule.segmentA, capsule.segmentB, t);
    }
    return count;
}

// Reverses the normals of the contacts from index `from` on, for pairs computed in the opposite
// order.
void Flip(Manifold& manifold, int from)
{
    for (int i = from; i < manifold.count; ++i) {
        Contact& contact = manifold.contacts[static_cast<std::size_t>(i)];
        contact.normal = -contact.normal;
    }
}

// Solves t * t + 2 * b * t + c = 0 for the first crossing, which holds only for a unit direction.
// Returns -1 for a miss or a start inside, and `inside` tells the two apart.
float RaySphere(const Vector3& center, float radius, const Ray& ray, bool& inside)
{
    const Vector3 m = ray.origin - center;
    const float c = Vector3::Dot(m, m) - radius * radius;
    inside = c < 0.0f;
    if (inside) return -1.0f;
    const float b = Vector3::Dot(m, ray.direction());
    // The origin is outside and the ray leads away from the centre.
    if (b > 0.0f) return -1.0f;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return -1.0f;
    // A ball of radius 1 centred 5 ahead gives b = -5, c = 24 and a hit at 4. The max absorbs
    // rounding when the ray starts on the surface.
    return std::max(0.0f, -b - std::sqrt(discriminant));
}

}  // namespace

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& point)
{
    const Vector3 ab = b - a;
    const float lengthSquared = ab.sqrMagnitude();
    if (lengthSquared <= kTiny) return a;
    // The clamp holds points beyond an end at that end: on a segment of length 4, a point 6 along
    // gives 1.5, which becomes 1.
    const float t = std::clamp(Vector3::Dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

Bounds ShapeBounds(const Shape& shape)
{
    Bounds bounds;
    switch (shape.kind) {
        case ShapeKind::Sphere:
            bounds.center = shape.center;
            bounds.extents = Vector3(shape.radius, shape.radius, shape.radius);
            break;
        case ShapeKind::Box: {
            Vector3 extents;
            for (int i = 0; i < 3; ++i) {
                const Vector3 axis = Axis(shape.rotation, i) * Component(shape.halfExtents, i);
                // The reach along a world axis is the sum of what each box axis contributes. A box
                // with half extents of 1 turned 45 degrees about z reaches about 1.414 in x and y.
                extents += Vector3(std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z));
            }
            bounds.center = shape.center;
            bounds.extents = extents;
            break;
        }
        case ShapeKind::Capsule: {
            const Vector3 r(shape.radius, shape.radius, shape.radius);
            bounds.SetMinMax(Vector3::Min(shape.segmentA, shape.segmentB) - r,
                             Vector3::Max(shape.segmentA, shape.segmentB) + r);
            break;
        }
    }
    return bounds;
}

bool Collide(const Shape& a, const Shape& b, float margin, Manifold& out)
{
    // Old contacts are dropped first, so a manifold can be reused between calls.
    out.count = 0;
    using K = ShapeKind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        SphereSphere(a.center, a.radius, b.center, b.radius, margin, out);
    } else if (a.kind == K::Sphere && b.kind == K::Box) {
        SphereBox(a.center, a.radius, b, margin, out);
    } else if (a.kind == K::Box && b.kind == K::Sphere) {
        SphereBox(b.center, b.radius, a, margin, out);
        // SphereBox gives normals from ball to box, but here the box is the first shape.
        Flip(out, 0);
    } else if (a.kind == K::Box && b.kind == K::Box) {
        BoxBox(a, b, margin, out);
    } else if (a.kind == K::Capsule && b.kind == K::Sphere) {
        // The capsule acts as one ball at the point of its segment nearest the other centre, which
        // is exact for this pair.
        SphereSphere(ClosestOnSegment(a.segmentA, a.segmentB, b.center), a.radius, b.center, b.radius, margin, out);
    } else if (a.kind == K::Sphere && b.kind == K::Capsule) {
        SphereSphere(a.center, a.radius, ClosestOnSegment(b.segmentA, b.segmentB, a.center), b.radius, margin, out);
    } else if (a.kind == K::Capsule && b.kind == K::Capsule) {
        Vector3 onA;
        Vector3 onB;
        // Two capsules touch where their segments are closest, so this pair yields at most one
        // contact, even when they lie parallel.
        ClosestSegments(a.segmentA, a.segmentB, b.segmentA, b.segmentB, onA, onB);
        SphereSphere(onA, a.radius, onB, b.radius, margin, out);
    } else {
        // Capsule against box: the capsule as a row of balls.
        const bool capsuleFirst = a.kind == K::Capsule;
        const Shape& capsule = capsuleFirst ? a : b;
        const Shape& box = capsuleFirst ? b : a;
        std::array<Vector3, 8> centers{};
        const int count = CapsuleBalls(capsule, centers);
        // Each ball can add its own contact, so a capsule lying on a face is held at several
        // points and not just one.
        for (int i = 0; i < count; ++i)
            SphereBox(centers[static_cast<std::size_t>(i)], capsule.radius, box, margin, out);
        if (!capsuleFirst) Flip(out, 0);
    }
    return out.count > 0;
}

bool Overlap(const Shape& a, const Shape& b)
{
    Manifold manifold;
    if (!Collide(a, b, 0.0f, manifold)) return false;
    for (int i = 0; i < manifold.count; ++i) {
        // Shapes that just touch, with separation 0, count as overlapping.
        if (manifold.contacts[static_cast<std::size_t>(i)].separation <= 0.0f) return true;
    }
    return false;
}

// Distance and normal are written only when the result is true. A ray that starts inside the shape
// reports no hit, and one that hits at exactly maxDistance does.
bool RayShape(const Shape& shape, const Ray& ray, float maxDistance, float& distance, Vector3& normal)
{
    if (ray.direction().sqrMagnitude() < 0.5f) return false;  // a degenerate ray hits nothing
    switch (shape.kind) {
        case ShapeKind::Sphere: {
            bool inside = false;
            const float t = RaySphere(shape.center, shape.radius, ray, inside);
            // The -1 for a miss or a start inside is turned away here too.
            if (t < 0.0f || t > maxDistance) return false;
            distance = t;
            normal = (ray.GetPoint(t) - shape.center).normalized();
            return true;
        }
        case ShapeKind::Box: {
            // Moving the ray into the box's frame changes no lengths, so the distance found there
            // is also the world distance.
            const Quaternion inverse = Quaternion::Inverse(shape.rotation);
            const Vector3 origin = inverse * (ray.origin - shape.center);
            const Vector3 direction = inverse * ray.direction();
            const Vector3& h = shape.halfExtents;
            SlabEntry entry;
            if (!ClipRaySlabs<3>({origin.x, origin.y, origin.z}, {direction.x, direction.y, direction.z},
                                 {h.x, h.y, h.z}, entry)) {
                return false;
            }
            // Inside, behind or too far.
            if (entry.axis < 0 || entry.distance < 0.0f || entry.distance > maxDistance) return false;
            distance = entry.distance;
            Vector3 local;
            // The normal is that of the face where the ray enters, turned back to world space.
            local[entry.axis] = entry.sign;
            normal = shape.rotation * local;
            return true;
        }
        case ShapeKind::Capsule: {
            const Vector3 axis = shape.segmentB - shape.segmentA;
            const float axisLength = axis.magnitude();
            // Tested before the parts, because a start inside the side but outside both end balls
            // could otherwise report a hit on an inner ball surface.
            if ((ClosestOnSegment(shape.segmentA, shape.segmentB, ray.origin) - ray.origin).sqrMagnitude() <
                shape.radius * shape.radius) {
                return false;
            }
            float best = -1.0f;
            bool inside = false;
            // The capsule is the union of two end balls and a cylinder, so from outside the
            // nearest hit on a part is the hit on the whole.
            for (const Vector3& end : {shape.segmentA, shape.segmentB}) {
                const float t = RaySphere(end, shape.radius, ray, inside);
                if (t >= 0.0f && (best < 0.0f || t < best)) best = t;
            }
            if (axisLength > 1e-6f) {
                // The side: the ray against the infinite cylinder, kept where it lies between the ends.
                const Vector3 n = axis / axisLength;
                const Vector3 m = ray.origin - shape.segmentA;
                // Without their share along the axis, the direction and the offset leave a ray
                // against a circle.
                const Vector3 d = ray.direction() - n * Vector3::Dot(ray.direction(), n);
                const Vector3 q = m - n * Vector3::Dot(m, n);
                const float qa = Vector3::Dot(d, d);
                const float qb = 2.0f * Vector3::Dot(d, q);
                const float qc = Vector3::Dot(q, q) - shape.radius * shape.radius;
                const float discriminant = qb * qb - 4.0f * qa * qc;
                // A qa near zero means that the ray runs along the axis, where only the end balls
                // can be hit first.
                if (qa > 1e-12f && discriminant >= 0.0f) {
                    // The smaller root is the entry. For a segment from (0,0,0) to (0,2,0) with
                    // radius 1 and a ray from (3,1,0) towards -x, qa = 1, qb = -6 and qc = 8 give
                    // t = 2, with 1 along the axis, inside its length.
                    const float t = (-qb - std::sqrt(discriminant)) / (2.0f * qa);
                    const float along = Vector3::Dot(m + ray.direction() * t, n);
                    if (t >= 0.0f && along >= 0.0f && along <= axisLength && (best < 0.0f || t < best)) best = t;
                }
            }
            if (best < 0.0f || best > maxDistance) return false;
            distance = best;
            const Vector3 point = ray.GetPoint(best);
            // Measured from the nearest point of the segment, so the same formula suits the side
            // and the round ends.
            normal = (point - ClosestOnSegment(shape.segmentA, shape.segmentB, point)).normalized();
            return true;
        }
    }
    return false;
}

Vector3 ClosestPointOnShape(const Shape& shape, const Vector3& point)
{
    switch (shape.kind) {
        case ShapeKind::Sphere: {
            const Vector3 d = point - shape.center;
            // A point inside is its own closest point; returning early also avoids normalising a
            // zero vector at the centre.
            if (d.sqrMagnitude() <= shape.radius * shape.radius) return point;
            return shape.center + d.normalized() * shape.radius;
        }
        case ShapeKind::Box: {
            const Vector3 local = Quaternion::Inverse(shape.rotation) * (point - shape.center);
            const Vector3& h = shape.halfExtents;
            // The clamp leaves a point inside the box where it is, so it needs no separate test.
            const Vector3 clamped(std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                                  std::clamp(local.z, -h.z, h.z));
            return shape.center + shape.rotation * clamped;
        }
        case ShapeKind::Capsule: {
            const Vector3 onSegment = ClosestOnSegment(shape.segmentA, shape.segmentB, point);
            const Vector3 d = point - onSegment;
            // Same rule as for the ball, taken about the nearest point of the segment.
            if (d.sqrMagnitude() <= shape.radius * shape.radius) return point;
            return onSegment + d.normalized() * shape.radius;
        }
    }
    return point;
}

}  // namespace Engine::internal
