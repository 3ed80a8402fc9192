/*
 * Answers ray casts, sphere casts and overlap tests by moving the query into the shape's frame and
 * treating it as a point. Each shape is a core (a point, a segment or a box) rounded by a radius,
 * so a sphere cast becomes a ray against the same core with a larger radius. The public functions
 * first compare the distance to the core with that radius to settle a start inside, because the
 * ray helpers expect an origin outside. CastLocal then picks the helper for the shape, and the
 * local normal is rotated back to world space.
 */
#include "engine/physics/ShapeQueries.h"

#include <cmath>
#include <limits>

namespace engine::physics_detail {
namespace {

// Infinity loses every Min and exceeds a finite maxDistance, so a miss needs no flag of its own.
constexpr float kNoHit = std::numeric_limits<float>::infinity();
constexpr float kParallel = 1e-12f;

Vector3 AxisVector(int axis) {
  Vector3 v;
  v[axis] = 1.0f;
  return v;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float lengthSq = Vector3::Dot(ab, ab);
  // Both ends coincide, as in a capsule with no straight part; dividing by the length would give
  // NaN.
  if (lengthSq <= 0.0f) return a;
  const float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / lengthSq);
  return a + ab * t;
}

// Entry distance into a sphere about center from an origin outside it.
float RaySphere(const Vector3& o, const Vector3& d, const Vector3& center, float r) {
  // Solves t*t + 2*b*t + c = 0, whose leading factor is 1 only because d is unit length. From
  // (-5,0,0) along +x at a unit sphere about the origin: b = -5, c = 24, disc = 1, so t = 5 - 1 =
  // 4.
  const Vector3 oc = o - center;
  const float b = Vector3::Dot(oc, d);
  const float c = Vector3::Dot(oc, oc) - r * r;
  // Outside the sphere and heading away: both roots would lie behind the origin.
  if (c > 0.0f && b > 0.0f) return kNoHit;
  const float disc = b * b - c;
  if (disc < 0.0f) return kNoHit;
  const float t = -b - std::sqrt(disc);
  // Rounding can put an origin that touches the surface slightly past it; the entry is then at 0.
  return t < 0.0f ? 0.0f : t;
}

// Entry distance into the capsule around segment a-b from an origin outside
// it: the nearest of the side wall and the two end spheres (a hit on an end
// sphere inside the wall can never be the nearest).
float RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r) {
  float best = Mathf::Min(RaySphere(o, d, a, r), RaySphere(o, d, b, r));
  const Vector3 ba = b - a;
  const Vector3 oa = o - a;
  const float baba = Vector3::Dot(ba, ba);
  if (baba <= 0.0f) return best;
  const float bard = Vector3::Dot(ba, d);
  const float baoa = Vector3::Dot(ba, oa);
  const float rdoa = Vector3::Dot(d, oa);
  const float oaoa = Vector3::Dot(oa, oa);
  const float qa = baba - bard * bard;
  // qa falls to zero as the ray turns parallel to the segment. It then cannot enter through the
  // side wall, and the end spheres alone decide.
  if (qa > kParallel * baba) {
    const float qb = baba * rdoa - baoa * bard;
    const float qc = baba * oaoa - baoa * baoa - r * r * baba;
    const float h = qb * qb - qa * qc;
    if (h >= 0.0f) {
      const float t = (-qb - std::sqrt(h)) / qa;
      // Position of the hit along the segment, scaled so that a is 0 and b is baba. Outside that
      // range the infinite cylinder was hit beyond the capsule's straight part.
      const float y = baoa + t * bard;
      if (t >= 0.0f && y > 0.0f && y < baba) best = Mathf::Min(best, t);
    }
  }
  return best;
}

// Slab test against the box of half extents e about the origin. With
// allowInside, an origin inside gives distance 0 and axis -1.
bool RayBox(const Vector3& o, const Vector3& d, const Vector3& e, float maxDistance,
            bool allowInside, float& t, int& axis) {
  float tmin = 0.0f;
  // Starting from maxDistance makes a box entered later than that fail the tmin > tmax test.
  float tmax = maxDistance;
  axis = -1;
  for (int k = 0; k < 3; ++k) {
    // The ray runs along this slab and never crosses its planes, so it misses unless it already
    // lies between them.
    if (std::fabs(d[k]) < kParallel) {
      if (o[k] < -e[k] || o[k] > e[k]) return false;
      continue;
    }
    const float inv = 1.0f / d[k];
    float t1 = (-e[k] - o[k]) * inv;
    float t2 = (e[k] - o[k]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    // The slab entered last gives the entry face. With e = 1, o = -5 and d = 1 on an axis, t1 = 4
    // and t2 = 6.
    if (t1 > tmin) {
      tmin = t1;
      axis = k;
    }
    tmax = Mathf::Min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0 && !allowInside) return false;
  t = tmin;
  return true;
}

Vector3 ToLocal(const ShapePose& pose, const Vector3& point) {
  return Quaternion::Inverse(pose.rotation) * (point - pose.position);
}

Vector3 CapsuleEnd(const ShapeGeometry& shape, float sign) {
  return AxisVector(shape.axis) * (shape.size.y * sign);
}

// Distance from a local point to the unrounded core; it is 0 anywhere inside a box.
float DistanceToCore(const ShapeGeometry& shape, const Vector3& local) {
  switch (shape.kind) {
    case ShapeKind::Sphere: return local.Magnitude();
    case ShapeKind::Box: {
      const Vector3 clamped(Mathf::Clamp(local.x, -shape.size.x, shape.size.x),
                            Mathf::Clamp(local.y, -shape.size.y, shape.size.y),
                            Mathf::Clamp(local.z, -shape.size.z, shape.size.z));
      return (local - clamped).Magnitude();
    }
    case ShapeKind::Capsule:
      return (local - ClosestOnSegment(local, CapsuleEnd(shape, -1.0f), CapsuleEnd(shape, 1.0f)))
          .Magnitude();
  }
  return kNoHit;
}

// The radius rounding the core: the sphere's or capsule's own radius, 0 for a box.
float CoreRadius(const ShapeGeometry& shape) {
  return shape.kind == ShapeKind::Box ? 0.0f : shape.size.x;
}

// The corner of box e picked by the sign bits (bit k set: +e on axis k).
Vector3 Corner(const Vector3& e, int bits) {
  return Vector3((bits & 1) ? e.x : -e.x, (bits & 2) ? e.y : -e.y, (bits & 4) ? e.z : -e.z);
}

// A ray (a moving point) against the box of half extents e rounded by r, from
// an origin outside it (Ericson, Real-Time Collision Detection 5.5.7).
bool RayRoundedBox(const Vector3& o, const Vector3& d, const Vector3& e, float r, float maxDistance,
                   float& t, Vector3& normal) {
  // The grown box encloses the rounded one and matches it on the flat faces, so missing it is a
  // miss. Only near edges and corners does its surface stand too far out.
  const Vector3 grown = e + Vector3(r, r, r);
  int axis = -1;
  if (!RayBox(o, d, grown, maxDistance, true, t, axis)) return false;
  const Vector3 p = o + d * t;
  int below = 0;
  int above = 0;
  for (int k = 0; k < 3; ++k) {
    if (p[k] < -e[k]) below |= 1 << k;
    if (p[k] > e[k]) above |= 1 << k;
  }
  const int outside = below | above;
  // At most one bit set means the entry point lies over a flat face, where the grown box's hit is
  // exact.
  if ((outside & (outside - 1)) == 0) {
    // The origin is already within the grown box and no face was crossed; axis must not index the
    // normal as -1.
    if (axis < 0) return false;
    normal = Vector3();
    normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
  }
  float best = kNoHit;
  Vector3 bestA;
  Vector3 bestB;
  const auto tryEdge = [&](const Vector3& a, const Vector3& b) {
    const float hit = RayCapsule(o, d, a, b, r);
    if (hit < best) {
      best = hit;
      bestA = a;
      bestB = b;
    }
  };
  // Beyond the box on all three axes: the three edges meeting at that corner are tried, each as a
  // capsule. Flipping one bit of above gives an edge's far end.
  if (outside == 7) {
    const Vector3 corner = Corner(e, above);
    tryEdge(corner, Corner(e, above ^ 1));
    tryEdge(corner, Corner(e, above ^ 2));
    tryEdge(corner, Corner(e, above ^ 4));
  } else {
    // Beyond on two axes: the ends differ only in the third. With below = 1 (x) and above = 2 (y),
    // the bits are 6 and 2, the edge along z at -x, +y.
    tryEdge(Corner(e, below ^ 7), Corner(e, above));
  }
  if (best > maxDistance) return false;
  t = best;
  const Vector3 at = o + d * t;
  normal = (at - ClosestOnSegment(at, bestA, bestB)).Normalized();
  return true;
}

// The cast of a point against the shape grown by inflate, in the shape's frame.
bool CastLocal(const ShapeGeometry& shape, const Vector3& o, const Vector3& d, float inflate,
               float maxDistance, float& t, Vector3& normal) {
  switch (shape.kind) {
    case ShapeKind::Sphere: {
      t = RaySphere(o, d, Vector3(), shape.size.x + inflate);
      if (t > maxDistance) return false;
      normal = (o + d * t).Normalized();
      return true;
    }
    case ShapeKind::Box: {
      if (inflate > 0.0f) return RayRoundedBox(o, d, shape.size, inflate, maxDistance, t, normal);
      int axis = -1;
      if (!RayBox(o, d, shape.size, maxDistance, false, t, axis)) return false;
      normal = Vector3();
      normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
      return true;
    }
    case ShapeKind::Capsule: {
      const Vector3 a = CapsuleEnd(shape, -1.0f);
      const Vector3 b = CapsuleEnd(shape, 1.0f);
      t = RayCapsule(o, d, a, b, shape.size.x + inflate);
      if (t > maxDistance) return false;
      const Vector3 at = o + d * t;
      normal = (at - ClosestOnSegment(at, a, b)).Normalized();
      return true;
    }
  }
  return false;
}

}  // namespace

bool RayCast(const ShapeGeometry& shape, const ShapePose& pose, const Vector3& origin,
             const Vector3& direction, float maxDistance, CastHit& hit) {
  const Vector3 o = ToLocal(pose, origin);
  // An origin exactly on the surface counts as inside.
  if (DistanceToCore(shape, o) <= CoreRadius(shape)) return false;
  // Directions are rotated but not shifted. The pose has no scale, so t is the same distance in
  // both frames.
  const Vector3 d = Quaternion::Inverse(pose.rotation) * direction;
  float t = 0.0f;
  Vector3 normal;
  if (!CastLocal(shape, o, d, 0.0f, maxDistance, t, normal)) return false;
  hit.distance = t;
  hit.point = origin + direction * t;
  hit.normal = pose.rotation * normal;
  hit.startsInside = false;
  return true;
}

bool SphereCast(const ShapeGeometry& shape, const ShapePose& pose, const Vector3& origin,
                float radius, const Vector3& direction, float maxDistance, CastHit& hit) {
  const Vector3 o = ToLocal(pose, origin);
  if (DistanceToCore(shape, o) <= CoreRadius(shape) + radius) {
    hit.distance = 0.0f;
    // No single contact point exists for an overlapping start, so callers should check
    // startsInside before using point.
    hit.point = Vector3();
    hit.normal = -direction;
    hit.startsInside = true;
    return true;
  }
  const Vector3 d = Quaternion::Inverse(pose.rotation) * direction;
  float t = 0.0f;
  Vector3 normal;
  if (!CastLocal(shape, o, d, radius, maxDistance, t, normal)) return false;
  hit.distance = t;
  hit.normal = pose.rotation * normal;
  // Steps back from the sphere's centre to the touching point. A 0.5 sphere from x = -5 along +x
  // at a box of half extent 1 stops after 3.5 with its centre at -1.5; the point is at x = -1.
  hit.point = origin + direction * t - hit.normal * radius;
  hit.startsInside = false;
  return true;
}

bool SphereOverlaps(const ShapeGeometry& shape, const ShapePose& pose, const Vector3& center,
                    float radius) {
  return DistanceToCore(shape, ToLocal(pose, center)) <= CoreRadius(shape) + radius;
}

}  // namespace engine::physics_detail
