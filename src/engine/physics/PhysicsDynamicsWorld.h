#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsWorld;

// Bullet's dynamics world, with the bounds of the active objects at the
// start of each step worked out by our world, which knows the kinematic
// bodies that have not moved since their bounds were last worked out.
class PhysicsDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                       btCollisionConfiguration* configuration, PhysicsWorld& world);

  void updateAabbs() override;

 private:
  PhysicsWorld& world_;
};

}  // namespace engine
