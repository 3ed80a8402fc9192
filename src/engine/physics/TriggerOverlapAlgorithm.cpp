#include "engine/physics/TriggerOverlapAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <new>

namespace engine {
namespace {

// Keeps an axis made of two nearly parallel edges from reading as separating
// through rounding alone.
constexpr btScalar kParallelSlack = 1e-6f;

bool IsBoxTrigger(const btCollisionObjectWrapper* wrap) {
  return wrap->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
         (wrap->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

btVector3 HalfExtents(const btCollisionShape* shape) {
  return static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
}

// Against a ball a box counts as its core rounded by its margin, as Bullet's
// own sphere-box test has it, so corners touch where they always did.
bool BoxAndBallTouch(const btCollisionShape* boxShape, const btTransform& box, const btVector3& centre,
                     btScalar radius) {
  const auto* shape = static_cast<const btBoxShape*>(boxShape);
  return TriggerOverlapAlgorithm::BoxAndBallOverlap(shape->getHalfExtentsWithoutMargin(), box, centre,
                                                    radius + shape->getMargin());
}

// The other object's bounds, as the broadphase holds them this step (they
// hold all of its shapes), lie inside the box, which keeps the world's axes:
// then the two overlap, and the full test would only say so at length. A
// large still volume holding small objects is the common case.
bool BoundsInsideBox(const btCollisionShape* boxShape, const btTransform& box, const btCollisionObject& other) {
  const btBroadphaseProxy* proxy = other.getBroadphaseHandle();
  const btMatrix3x3& basis = box.getBasis();
  if (proxy == nullptr || basis[0][0] != 1 || basis[1][1] != 1 || basis[2][2] != 1 || basis[0][1] != 0 ||
      basis[0][2] != 0 || basis[1][0] != 0 || basis[1][2] != 0 || basis[2][0] != 0 || basis[2][1] != 0) {
    return false;
  }
  const btVector3 half = static_cast<const btBoxShape*>(boxShape)->getHalfExtentsWithoutMargin();
  const btVector3 low = box.getOrigin() - half;
  const btVector3 high = box.getOrigin() + half;
  for (int i = 0; i < 3; ++i) {
    if (proxy->m_aabbMin[i] < low[i] || proxy->m_aabbMax[i] > high[i]) return false;
  }
  return true;
}

}  // namespace

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
    : btCollisionAlgorithm(info) {}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() {
  if (manifold_ != nullptr) m_dispatcher->releaseManifold(manifold_);
}

bool TriggerOverlapAlgorithm::BoxesOverlap(const btVector3& halfA, const btTransform& a, const btVector3& halfB,
                                           const btTransform& b) {
  // B's axes and centre in A's frame.
  const btMatrix3x3 rotation = a.getBasis().transposeTimes(b.getBasis());
  const btVector3 t = a.getBasis().transpose() * (b.getOrigin() - a.getOrigin());
  btMatrix3x3 absolute;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) absolute[i][j] = btFabs(rotation[i][j]) + kParallelSlack;
  }
  // A's faces, then B's.
  for (int i = 0; i < 3; ++i) {
    const btScalar rb = halfB[0] * absolute[i][0] + halfB[1] * absolute[i][1] + halfB[2] * absolute[i][2];
    if (btFabs(t[i]) > halfA[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = halfA[0] * absolute[0][j] + halfA[1] * absolute[1][j] + halfA[2] * absolute[2][j];
    const btScalar along = t[0] * rotation[0][j] + t[1] * rotation[1][j] + t[2] * rotation[2][j];
    if (btFabs(along) > ra + halfB[j]) return false;
  }
  // The nine axes across an edge of each.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const btScalar ra = halfA[i1] * absolute[i2][j] + halfA[i2] * absolute[i1][j];
      const btScalar rb = halfB[j1] * absolute[i][j2] + halfB[j2] * absolute[i][j1];
      const btScalar along = t[i2] * rotation[i1][j] - t[i1] * rotation[i2][j];
      if (btFabs(along) > ra + rb) return false;
    }
  }
  return true;
}

bool TriggerOverlapAlgorithm::BoxAndBallOverlap(const btVector3& half, const btTransform& box,
                                                const btVector3& centre, btScalar radius) {
  const btVector3 local = box.invXform(centre);
  btVector3 closest = local;
  for (int i = 0; i < 3; ++i) closest[i] = btMax(-half[i], btMin(half[i], local[i]));
  // A root taken as Bullet takes it, so a graze reads the same to the last bit.
  return (local - closest).length() - radius <= 0;
}

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1,
                                               const btDispatcherInfo& /*dispatchInfo*/, btManifoldResult* result) {
  const btCollisionShape* shape0 = body0->getCollisionShape();
  const btCollisionShape* shape1 = body1->getCollisionShape();
  const btTransform& pose0 = body0->getWorldTransform();
  const btTransform& pose1 = body1->getWorldTransform();
  bool overlap = false;
  if (shape0->getShapeType() == BOX_SHAPE_PROXYTYPE && shape1->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    overlap = BoundsInsideBox(shape0, pose0, *body1->getCollisionObject()) ||
              BoundsInsideBox(shape1, pose1, *body0->getCollisionObject()) ||
              BoxesOverlap(HalfExtents(shape0), pose0, HalfExtents(shape1), pose1);
  } else if (shape0->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const auto* ball = static_cast<const btSphereShape*>(shape1);
    overlap = BoundsInsideBox(shape0, pose0, *body1->getCollisionObject()) ||
              BoxAndBallTouch(shape0, pose0, pose1.getOrigin(), ball->getRadius());
  } else {
    const auto* ball = static_cast<const btSphereShape*>(shape0);
    overlap = BoundsInsideBox(shape1, pose1, *body0->getCollisionObject()) ||
              BoxAndBallTouch(shape1, pose1, pose0.getOrigin(), ball->getRadius());
  }
  if (!overlap) {
    if (manifold_ != nullptr) manifold_->clearManifold();
    return;
  }
  // Its own manifold, never a shared one: only this pair's point is ever in it.
  if (manifold_ == nullptr) {
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
  }
  // Where the point lies does not matter to a trigger; zero distance marks
  // the touch. The point of an overlap that holds only follows the objects,
  // just as the one made afresh would lie.
  const btVector3 normal(0, 1, 0);
  const btVector3& where = pose1.getOrigin();
  if (manifold_->getNumContacts() == 1) {
    btManifoldPoint& point = manifold_->getContactPoint(0);
    const btVector3 onA = where + normal * btScalar(0);
    const bool swapped = manifold_->getBody0() != body0->getCollisionObject();
    const btCollisionObject* objectA = swapped ? body1->getCollisionObject() : body0->getCollisionObject();
    const btCollisionObject* objectB = swapped ? body0->getCollisionObject() : body1->getCollisionObject();
    point.m_localPointA = objectA->getWorldTransform().invXform(onA);
    point.m_localPointB = objectB->getWorldTransform().invXform(where);
    point.m_positionWorldOnA = onA;
    point.m_positionWorldOnB = where;
    return;
  }
  manifold_->clearManifold();
  result->setPersistentManifold(manifold_);
  result->addContactPoint(normal, where, 0);
}

btScalar TriggerOverlapAlgorithm::calculateTimeOfImpact(btCollisionObject* /*body0*/, btCollisionObject* /*body1*/,
                                                        const btDispatcherInfo& /*dispatchInfo*/,
                                                        btManifoldResult* /*result*/) {
  return 1;
}

void TriggerOverlapAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_ != nullptr) manifolds.push_back(manifold_);
}

struct TriggerOverlapAlgorithm::Installer::CreateFunc : btCollisionAlgorithmCreateFunc {
  explicit CreateFunc(btCollisionAlgorithmCreateFunc* usual) : fallback(usual) {}

  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override {
    if (IsBoxTrigger(body0) || IsBoxTrigger(body1)) {
      void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
      return new (memory) TriggerOverlapAlgorithm(info);
    }
    return fallback->CreateCollisionAlgorithm(info, body0, body1);
  }

  btCollisionAlgorithmCreateFunc* fallback;
};

TriggerOverlapAlgorithm::Installer::Installer(btCollisionDispatcher& dispatcher,
                                              btCollisionConfiguration& configuration) {
  constexpr int kPairs[3][2] = {{BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                                {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE},
                                {SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE}};
  for (std::size_t i = 0; i < funcs_.size(); ++i) {
    const int type0 = kPairs[i][0];
    const int type1 = kPairs[i][1];
    funcs_[i] = std::make_unique<CreateFunc>(configuration.getCollisionAlgorithmCreateFunc(type0, type1));
    dispatcher.registerCollisionCreateFunc(type0, type1, funcs_[i].get());
  }
}

TriggerOverlapAlgorithm::Installer::~Installer() = default;

}  // namespace engine
