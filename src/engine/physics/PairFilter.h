#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsWorld;

// Keeps pairs out of Bullet's pair cache that can never touch while the
// objects keep their layers and owners (the world re-adds an object whose
// layer, trigger flag or owner changes, so its pairs are found anew, and its
// proxy's group and mask bits are those of its layers then).
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& world) : world_(world) {}

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  const PhysicsWorld& world_;
};

}  // namespace engine
