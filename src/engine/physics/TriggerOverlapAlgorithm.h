#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>

namespace engine {

// The narrow phase of a box trigger against a box or a ball. A trigger pair
// only needs to know whether the two overlap, so a separating-axis or
// closest-point test stands in for the contact generation the solver needs:
// an overlap leaves one point at zero distance in the pair's manifold, no
// overlap leaves it empty.
class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
 public:
  TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info);
  ~TriggerOverlapAlgorithm() override;
  TriggerOverlapAlgorithm(const TriggerOverlapAlgorithm&) = delete;
  TriggerOverlapAlgorithm& operator=(const TriggerOverlapAlgorithm&) = delete;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                 const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // Whether the two shapes, placed as given, overlap; a touch counts.
  static bool BoxesOverlap(const btVector3& halfA, const btTransform& a, const btVector3& halfB,
                           const btTransform& b);
  static bool BoxAndBallOverlap(const btVector3& half, const btTransform& box, const btVector3& centre,
                                btScalar radius);

  // Gives the dispatcher this algorithm for box triggers against boxes and
  // balls; every other pair of those shape types keeps the algorithm the
  // configuration would give it.
  class Installer {
   public:
    Installer(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
    ~Installer();
    Installer(const Installer&) = delete;
    Installer& operator=(const Installer&) = delete;

   private:
    struct CreateFunc;
    std::array<std::unique_ptr<CreateFunc>, 3> funcs_;
  };

 private:
  btPersistentManifold* manifold_ = nullptr;
};

}  // namespace engine
