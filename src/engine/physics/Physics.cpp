/*
 * Forwards the static physics calls to the single PhysicsWorld, which PhysicsWorld::Get builds on
 * first use, so even reading gravity can create it. Layer numbers, gravity and the step length are
 * checked here first: a bad value is logged and the call returns before the world is reached.
 * Query arguments pass through unchecked, put into the world's own parameter order, and the Ray
 * forms just unpack origin and direction. After a reset the next call that reaches Get starts on a
 * new world.
 */
#include "engine/physics/Physics.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// The comma expression discards what Register gives and yields true, so initialising this constant
// is what runs the registration. PhysicsWorld::Get registers Destroy too; destroying an absent
// world does nothing, so both may run.
const bool resetRegistered =
    (StaticResets::Register([] { Physics::ResetForTests(); }, StaticResets::kServicesPriority), true);

// The world indexes its collision matrix with the layer and shifts 1u by it, so -1 or 32 would be
// undefined behaviour there.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

Vector3 Physics::Gravity() { return PhysicsWorld::Get().Gravity(); }

void Physics::SetGravity(const Vector3& gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
    Log::Error("Physics.gravity must be finite");
    return;
  }
  PhysicsWorld::Get().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    Log::Error("Physics.IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layer1) +
               " and " + std::to_string(layer2));
    return;
  }
  PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    Log::Error("Physics.GetIgnoreLayerCollision: layers must be 0..31, got " +
               std::to_string(layer1) + " and " + std::to_string(layer2));
    // Means "not ignored", so a caller can't tell a bad layer from a pair that collides.
    return false;
  }
  // The matrix holds a set bit for layers that collide, the opposite of what is asked here.
  return !PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.Origin(), ray.Direction(), hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().RaycastAll(ray.Origin(), ray.Direction(), maxDistance, layerMask,
                                        triggers, results);
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().SphereCastAll(origin, radius, direction, maxDistance, layerMask,
                                           triggers, results);
}

int Physics::SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results,
                                float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) {
  return SphereCastNonAlloc(ray.Origin(), radius, ray.Direction(), results, maxDistance, layerMask,
                            triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius,
                                   std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers, results);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::span<Collider*> results, const Quaternion& orientation,
                                int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().OverlapBox(center, halfExtents, orientation, layerMask, triggers,
                                        results);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

void Physics::Simulate(float dt) {
  // Negated so that NaN, for which dt > 0 is false, is refused along with 0 and -0.02; infinity
  // passes that test and needs the second.
  if (!(dt > 0.0f) || !std::isfinite(dt)) {
    Log::Error("Physics.Simulate needs a step above 0, got " + std::to_string(dt));
    return;
  }
  PhysicsWorld::Get().Step(dt);
}

void Physics::ResetForTests() { PhysicsWorld::Destroy(); }

}  // namespace engine
