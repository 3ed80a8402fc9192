#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's sequential impulse solver with its per-step arrays made at their
// working size up front: grown one step at a time in play, each growth would
// be a fresh heap block in the middle of the first match.
class PhysicsSolver : public btSequentialImpulseConstraintSolver {
 public:
  // Bodies that can take part in one step's contacts (actors, awake fish and
  // units, the kinematic walls), and contact points.
  static constexpr int kBodies = 1024;
  static constexpr int kContacts = 2048;

  PhysicsSolver();
};

}  // namespace engine
