/*
 * Answers the ray, sphere-cast and overlap queries in two stages: the broadphase proposes objects
 * by their boxes, then an exact shape test decides for each collider. A query first turns down
 * unusable arguments, then calls SyncIfDirty so that poses match the scene, then has
 * VisitRayCandidates or VisitCandidates unpack Bullet objects into colliders, which Accepts
 * filters before the exact test. Queries with several results gather them in the world's scratch
 * vectors and sort them before cutting to the caller's span. Those vectors are shared, so one
 * query must finish before another starts.
 */
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/physics/SplitBroadphase.h"
#include "engine/scene/GameObject.h"

namespace engine {

using physics_detail::CastHit;
using physics_detail::FromBt;
using physics_detail::ShapePose;
using physics_detail::ToBt;

namespace {

// Beyond this the broadphase ray is cut; the exact tests have no limit.
constexpr float kLongestQuery = 1.0e5f;
// Overlap tests count shapes this close as touching.
constexpr float kTouching = 1.0e-5f;

// Lets a callable receive what Bullet's virtual callback reports. It holds a reference, so the
// callable must outlive the visitor.
template <class Visit>
class AabbVisitor : public btBroadphaseAabbCallback {
 public:
  explicit AabbVisitor(Visit& visit) : visit_(visit) {}
  bool process(const btBroadphaseProxy* proxy) override {
    visit_(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  Visit& visit_;
};

// Works out in its constructor the inverse direction, signs and length that Bullet's ray walk
// reads from the callback, so they are ready before the walk starts. From (0, 0, 0) to (0, 0, 10)
// the inverse is (BT_LARGE_FLOAT, BT_LARGE_FLOAT, 1), the signs are all 0 and the length is 10.
template <class Visit>
class RayVisitor : public btBroadphaseRayCallback {
 public:
  RayVisitor(Visit& visit, const btVector3& from, const btVector3& to) : visit_(visit) {
    btVector3 direction = to - from;
    const btScalar length = direction.length();
    // A cast of distance zero is allowed and has equal ends; its direction stays zero instead of
    // being divided by zero.
    if (length > 0) direction /= length;
    for (int k = 0; k < 3; ++k) {
      m_rayDirectionInverse[k] =
          direction[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[k];
      m_signs[k] = m_rayDirectionInverse[k] < 0.0f;
    }
    // With a unit direction this is the ray's length, so the box tests measure along the ray in
    // world units.
    m_lambda_max = direction.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    visit_(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  Visit& visit_;
};

// A direction too short to normalise (its unit is zero) casts nowhere.
bool ValidCast(const Vector3& unit, float maxDistance) {
  // Written so that a NaN distance fails the comparison and is refused; zero and infinity pass.
  return unit.SqrMagnitude() > 0.0f && maxDistance >= 0.0f;
}

}  // namespace

// Visits the colliders of each object whose broadphase box meets the given one. A body yields all
// its solids, even those outside the box or the mask, so the visitor must filter and test each one
// itself. Index -1 asks for the collider of an object that is no compound.
template <class Visit>
void PhysicsWorld::VisitCandidates(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int layerMask, Visit&& visit) {
  const auto each = [&](const btCollisionObject* object) {
    if (const BodyProxy* body = BodyOf(object)) {
      for (ColliderProxy* child : body->solids) visit(*child);
    } else if (ColliderProxy* collider = ColliderOf(object, -1)) {
      visit(*collider);
    }
  };
  AabbVisitor<decltype(each)> visitor(each);
  broadphase_->AabbTest(aabbMin, aabbMax, visitor, static_cast<std::uint32_t>(layerMask));
}

// Visits the colliders whose boxes a ray, or a box of half size expand moved along it, may meet.
// It takes Bullet's tree or the short per-layer lists, and promises no order by distance, so
// callers must look at every candidate. As with VisitCandidates, a body yields all its solids.
template <class Visit>
void PhysicsWorld::VisitRayCandidates(const btVector3& from, const btVector3& to,
                                      const btVector3& expand, int layerMask, Visit&& visit) {
  const auto each = [&](const btCollisionObject* object) {
    if (const BodyProxy* body = BodyOf(object)) {
      for (ColliderProxy* child : body->solids) visit(*child);
    } else if (ColliderProxy* collider = ColliderOf(object, -1)) {
      visit(*collider);
    }
  };
  RayVisitor<decltype(each)> visitor(each, from, to);
  const auto layers = static_cast<std::uint32_t>(layerMask);
  if (!LayersListed(layers)) {
    broadphase_->RayTest(from, to, visitor, -expand, expand, layers);
    return;
  }
  // The same test Bullet's tree applies at its leaves, on the same boxes, so
  // exactly the objects the walk would reach are visited.
  ++counts_.listedCasts;
  const btVector3 aabbMin = -expand;
  const btVector3 aabbMax = expand;
  // Takes the lowest set bit and clears it: layers 1 and 3 for a mask of binary 1010.
  for (std::uint32_t bits = layers; bits != 0; bits &= bits - 1) {
    const int layer = std::countr_zero(bits);
    const LayerObjects& list = layerObjects_[static_cast<std::size_t>(layer)];
    // Count is a valid bound for the array only while the list is whole, which LayersListed has
    // just made sure of.
    for (int i = 0; i < list.count; ++i) {
      const btCollisionObject* object = list.objects[static_cast<std::size_t>(i)];
      const auto* proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
      // An object in several of the mask's layers is visited once, from the lowest.
      const auto group = static_cast<std::uint32_t>(proxy->m_collisionFilterGroup);
      // With group and mask both binary 0110, the object is visited at layer 1 and skipped at
      // layer 2.
      if (std::countr_zero(group & layers) != layer) continue;
      // Growing the target's box lets a thin ray stand for the moving box: with an expand of 0.5,
      // a side from 2 to 3 becomes 1.5 to 3.5.
      btVector3 bounds[2] = {proxy->leaf->volume.Mins() - aabbMax, proxy->leaf->volume.Maxs() - aabbMin};
      btScalar tmin = 1.0f;
      if (btRayAabb2(from, visitor.m_rayDirectionInverse, visitor.m_signs, bounds, tmin, 0.0f,
                     visitor.m_lambda_max)) {
        each(object);
      }
    }
  }
}

// The broadphase mask is not enough for a body, whose group joins the layers of all its solids: a
// body with solids on layers 2 and 5 is reached by a mask of layer 2 alone, and the solid on layer
// 5 is turned away here. Triggers pass only with Collide.
bool PhysicsWorld::Accepts(const ColliderProxy& proxy, int layerMask,
                           QueryTriggerInteraction triggers) const {
  if (!proxy.live) return false;
  if ((static_cast<std::uint32_t>(layerMask) >> proxy.layer & 1u) == 0) return false;
  return triggers == QueryTriggerInteraction::Collide || !proxy.trigger;
}

// Fills in who was hit; point, normal and distance are the caller's to set. The rigidbody is null
// for a collider that no body carries.
void PhysicsWorld::FillHit(const ColliderProxy& proxy, RaycastHit& hit) const {
  hit.collider = proxy.owner;
  hit.gameObject = proxy.owner->GetGameObject();
  hit.rigidbody = proxy.body ? proxy.body->owner : nullptr;
}

// Sorts before cutting, so a short span gets the nearest hits: distances 5, 2 and 9 with room for
// two give 2 and 5. Equal distances go by id, which is registration order, so the result does not
// depend on the order of the visits.
int PhysicsWorld::WriteHits(std::span<RaycastHit> results) {
  std::sort(queryHits_.begin(), queryHits_.end(), [](const QueryHit& a, const QueryHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
  });
  const std::size_t count = std::min(queryHits_.size(), results.size());
  for (std::size_t i = 0; i < count; ++i) results[i] = queryHits_[i].hit;
  queryHits_.clear();
  return static_cast<int>(count);
}

// Keeps the nearest hit while visiting, without the scratch vectors. On a miss the caller's hit is
// left as it was.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers, RaycastHit& hit) {
  const Vector3 unit = direction.Normalized();
  if (!ValidCast(unit, maxDistance)) return false;
  SyncIfDirty();
  const btVector3 from = ToBt(origin);
  // The cut also keeps the end finite: an infinite distance times a zero component of the
  // direction would be NaN.
  const btVector3 to = ToBt(origin + unit * Mathf::Min(maxDistance, kLongestQuery));
  bool found = false;
  float bestDistance = 0.0f;
  std::uint32_t bestId = 0;
  VisitRayCandidates(from, to, btVector3(0, 0, 0), layerMask, [&](ColliderProxy& proxy) {
    if (!Accepts(proxy, layerMask, triggers)) return;
    CastHit cast;
    if (!physics_detail::RayCast(proxy.shape->Geometry(),
                                 ShapePose{proxy.worldPosition, proxy.worldRotation}, origin, unit,
                                 maxDistance, cast)) {
      return;
    }
    // At equal distances the lower id wins: of ids 7 and 4, both at distance 3, 4 is kept
    // whichever is visited first.
    if (found &&
        (cast.distance > bestDistance || (cast.distance == bestDistance && proxy.id > bestId))) {
      return;
    }
    found = true;
    bestDistance = cast.distance;
    bestId = proxy.id;
    hit.point = cast.point;
    hit.normal = cast.normal;
    hit.distance = cast.distance;
    FillHit(proxy, hit);
  });
  return found;
}

// Reports at most one hit per collider, nearest first.
int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers,
                             std::span<RaycastHit> results) {
  const Vector3 unit = direction.Normalized();
  if (!ValidCast(unit, maxDistance) || results.empty()) return 0;
  SyncIfDirty();
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * Mathf::Min(maxDistance, kLongestQuery));
  queryHits_.clear();
  VisitRayCandidates(from, to, btVector3(0, 0, 0), layerMask, [&](ColliderProxy& proxy) {
    if (!Accepts(proxy, layerMask, triggers)) return;
    CastHit cast;
    if (!physics_detail::RayCast(proxy.shape->Geometry(),
                                 ShapePose{proxy.worldPosition, proxy.worldRotation}, origin, unit,
                                 maxDistance, cast)) {
      return;
    }
    QueryHit entry{cast.distance, proxy.id, RaycastHit{}};
    entry.hit.point = cast.point;
    entry.hit.normal = cast.normal;
    entry.hit.distance = cast.distance;
    FillHit(proxy, entry.hit);
    // Hits are kept beyond the room in results, because a later candidate may be nearer.
    queryHits_.push_back(entry);
  });
  return WriteHits(results);
}

int PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                                std::span<RaycastHit> results) {
  const Vector3 unit = direction.Normalized();
  // The negated comparison refuses a NaN radius as well as a negative one; zero is allowed.
  if (!ValidCast(unit, maxDistance) || !(radius >= 0.0f) || results.empty()) return 0;
  SyncIfDirty();
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * Mathf::Min(maxDistance, kLongestQuery));
  queryHits_.clear();
  // Growing by the radius on every axis covers the sphere's whole path; boxes met only by the
  // corners of that cube are sorted out by the exact test.
  VisitRayCandidates(from, to, btVector3(radius, radius, radius), layerMask, [&](ColliderProxy& proxy) {
    if (!Accepts(proxy, layerMask, triggers)) return;
    CastHit cast;
    if (!physics_detail::SphereCast(proxy.shape->Geometry(),
                                    ShapePose{proxy.worldPosition, proxy.worldRotation}, origin,
                                    radius, unit, maxDistance, cast)) {
      return;
    }
    QueryHit entry{cast.distance, proxy.id, RaycastHit{}};
    entry.hit.point = cast.point;
    entry.hit.normal = cast.normal;
    entry.hit.distance = cast.distance;
    FillHit(proxy, entry.hit);
    queryHits_.push_back(entry);
  });
  return WriteHits(results);
}

// Results come in id order, not by distance, so a span that is too short gets the colliders
// registered first.
int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                QueryTriggerInteraction triggers, std::span<Collider*> results) {
  if (!(radius >= 0.0f) || results.empty()) return 0;
  SyncIfDirty();
  queryOverlaps_.clear();
  const btVector3 c = ToBt(center);
  const btVector3 r(radius, radius, radius);
  // The cube around the sphere is only a first pick: for radius 1, the point (0.9, 0.9, 0.9) lies
  // inside it but about 1.56 from the centre.
  VisitCandidates(c - r, c + r, layerMask, [&](ColliderProxy& proxy) {
    if (!Accepts(proxy, layerMask, triggers)) return;
    if (physics_detail::SphereOverlaps(proxy.shape->Geometry(),
                                       ShapePose{proxy.worldPosition, proxy.worldRotation}, center,
                                       radius)) {
      queryOverlaps_.push_back(&proxy);
    }
  });
  std::sort(queryOverlaps_.begin(), queryOverlaps_.end(),
            [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
  const std::size_t count = std::min(queryOverlaps_.size(), results.size());
  for (std::size_t i = 0; i < count; ++i) results[i] = queryOverlaps_[i]->owner;
  queryOverlaps_.clear();
  return static_cast<int>(count);
}

// Tests the box against each candidate's Bullet shape with GJK, and orders and cuts the results as
// OverlapSphere does.
int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                             const Quaternion& rotation, int layerMask,
                             QueryTriggerInteraction triggers, std::span<Collider*> results) {
  if (!(halfExtents.x >= 0.0f && halfExtents.y >= 0.0f && halfExtents.z >= 0.0f) ||
      results.empty()) {
    return 0;
  }
  SyncIfDirty();
  queryOverlaps_.clear();
  btBoxShape box(ToBt(halfExtents));
  // Without a margin the box is tested at its stated size with sharp edges, not as a smaller core
  // rounded out by Bullet's default margin.
  box.setMargin(0.0f);
  const btTransform boxPose = ToBt(center, rotation.Normalized());
  btVector3 aabbMin;
  btVector3 aabbMax;
  // The upright box around the turned one: half extents of 1 turned 45 degrees about y reach about
  // 1.414 on x and z.
  box.getAabb(boxPose, aabbMin, aabbMax);
  VisitCandidates(aabbMin, aabbMax, layerMask, [&](ColliderProxy& proxy) {
    if (!Accepts(proxy, layerMask, triggers)) return;
    btVoronoiSimplexSolver simplex;
    // Used when the shapes overlap, where plain GJK finds no separation; the depth then comes out
    // as a negative distance.
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector detector(&box, proxy.shape->Get(), &simplex, &depth);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = boxPose;
    input.m_transformB = ToBt(proxy.worldPosition, proxy.worldRotation);
    // No distance limit here; the comparison with kTouching below decides.
    input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    // An overlap (negative distance) and a gap of 0.000005 both count; a gap of 0.001 does not.
    if (result.m_hasResult && result.m_distance <= kTouching) queryOverlaps_.push_back(&proxy);
  });
  std::sort(queryOverlaps_.begin(), queryOverlaps_.end(),
            [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
  const std::size_t count = std::min(queryOverlaps_.size(), results.size());
  for (std::size_t i = 0; i < count; ++i) results[i] = queryOverlaps_[i]->owner;
  queryOverlaps_.clear();
  return static_cast<int>(count);
}

}  // namespace engine
