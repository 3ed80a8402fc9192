#include "engine/physics/PhysicsSolver.h"

namespace engine {

PhysicsSolver::PhysicsSolver() {
  m_tmpSolverBodyPool.reserve(kBodies);
  m_tmpSolverContactConstraintPool.reserve(kContacts);
  m_orderTmpConstraintPool.reserve(kContacts);
  // One friction row per contact point, two with anisotropic friction.
  m_tmpSolverContactFrictionConstraintPool.reserve(kContacts * 2);
  m_orderFrictionConstraintPool.reserve(kContacts * 2);
}

}  // namespace engine
