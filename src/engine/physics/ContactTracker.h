#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/ContactPoint.h"

class btDispatcher;

namespace engine {

class PhysicsWorld;
struct ColliderProxy;

// Keeps the set of touching collider pairs from one step to the next and
// turns the differences into enter, stay and exit calls. Pairs are keyed and
// ordered by the two collider ids, so the calls come in the same order on
// every run.
//
// A pair whose collider is disabled, deactivated or destroyed while touching
// is dropped without an exit call on either side; if it comes back while
// still touching, it enters again. Calls go to the
// collider's own object and to its rigid body's object when that is another
// one, and only while both colliders are still enabled on active objects.
class ContactTracker {
 public:
  ContactTracker();

  // Reads the touching pairs from the dispatcher's manifolds after a step.
  void Gather(btDispatcher& dispatcher, const PhysicsWorld& world);
  // Exits first, then enters and stays, each in pair order.
  void Dispatch(const PhysicsWorld& world);
  // The collider is going away: no call may name it any more.
  void Forget(const ColliderProxy* proxy);
  void Clear();

  // Solid pairs count as touching within this contact offset; triggers only
  // when they overlap.
  static constexpr float kContactOffset = 0.01f;

 private:
  struct PointEntry {
    std::uint64_t key;
    ColliderProxy* a;
    ColliderProxy* b;
    bool trigger;
    // Seen from a: the normal points from b toward a.
    ContactPoint point;
  };
  struct Pair {
    std::uint64_t key;
    ColliderProxy* a;
    ColliderProxy* b;
    // The colliders' enable counts when the pair was seen: a collider switched
    // off and on in between starts a new contact.
    std::uint32_t enablesA;
    std::uint32_t enablesB;
    bool trigger;
    int firstPoint;
    int pointCount;
  };
  // An entry's place in the gathered list, under its pair's key.
  struct Place {
    std::uint64_t key;
    std::uint32_t entry;
  };
  enum class Phase { Enter, Stay, Exit };

  void Send(const PhysicsWorld& world, const Pair& pair, Phase phase, bool fromCurrent);
  static bool StillTouchable(const Pair& pair);
  // A stay call would reach a component on one side or the other.
  static bool AnyListensForStay(const Pair& pair);

  std::vector<PointEntry> entries_;
  std::vector<Place> order_;
  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  // Contact points of the current solid pairs, seen from a and from b
  // (trigger calls carry none).
  std::vector<ContactPoint> pointsA_;
  std::vector<ContactPoint> pointsB_;
};

}  // namespace engine
