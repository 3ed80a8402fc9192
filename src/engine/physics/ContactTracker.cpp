/*
 * Turns Bullet's contact manifolds into ordered enter, stay and exit calls. Gather flattens the
 * allowed points into entries, sorts them by pair key, moves the last pairs to previous_ and
 * rebuilds current_; Dispatch then walks both sorted lists and passes the differences to Send.
 * Each Gather needs its Dispatch before the next one, or the older pairs lose their exits. A call
 * may switch off or remove a collider in mid-walk, so Send rechecks the pair before each call and
 * Forget nulls pointers instead of erasing pairs.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <span>
#include <tuple>

#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

using physics_detail::FromBt;

namespace {

// Room made up front, not a limit: past it the vectors grow and allocate.
constexpr std::size_t kReservedPairs = 4096;

// Callers pass the lower id first, or one pair would have two keys. Ids 2 and 5 give 2 * 2^32 + 5,
// so rising keys sort by the first id, then the second.
std::uint64_t PairKey(const ColliderProxy& a, const ColliderProxy& b) {
  return static_cast<std::uint64_t>(a.id) << 32 | b.id;
}

}  // namespace

ContactTracker::ContactTracker() {
  entries_.reserve(kReservedPairs * 2);
  order_.reserve(kReservedPairs * 2);
  current_.reserve(kReservedPairs);
  previous_.reserve(kReservedPairs);
  pointsA_.reserve(kReservedPairs * 2);
  pointsB_.reserve(kReservedPairs * 2);
}

void ContactTracker::Gather(btDispatcher& dispatcher, const PhysicsWorld& world) {
  entries_.clear();
  // The manifolds are read in place rather than one virtual call each.
  btPersistentManifold* const* all = dispatcher.getInternalManifoldPointer();
  for (int m = 0, manifolds = dispatcher.getNumManifolds(); m < manifolds; ++m) {
    const btPersistentManifold* manifold = all[m];
    const int count = manifold->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* object0 = manifold->getBody0();
    const btCollisionObject* object1 = manifold->getBody1();
    // The points of a manifold mostly name the same two colliders.
    const ColliderProxy* last0 = nullptr;
    const ColliderProxy* last1 = nullptr;
    bool lastAllowed = false;
    bool lastTrigger = false;
    bool lastTriggerSeen = false;
    for (int i = 0; i < count; ++i) {
      const btManifoldPoint& point = manifold->getContactPoint(i);
      // The index names the child of a compound, so one manifold between two bodies can hold
      // points of several collider pairs.
      ColliderProxy* c0 = world.ColliderOf(object0, point.m_index0);
      ColliderProxy* c1 = world.ColliderOf(object1, point.m_index1);
      // If the first point finds no collider on either side, it matches the null starting values
      // and lastAllowed stays false.
      if (c0 != last0 || c1 != last1) {
        last0 = c0;
        last1 = c1;
        // The dispatcher dropped the points of pairs the rules do not allow
        // once the narrow phase was done, and nothing since changed a rule.
        lastAllowed = c0 && c1 && c0 != c1 && c0->live && c1->live;
        lastTrigger = lastAllowed && (c0->trigger || c1->trigger);
        // A manifold that returns to an earlier trigger pair adds a second entry for it; the
        // grouping by key below folds the two into one.
        lastTriggerSeen = false;
      }
      if (!lastAllowed) continue;
      const bool trigger = lastTrigger;
      const float separation = point.getDistance();
      // A gap of 0.005 still counts for a solid pair but not for a trigger, which needs a distance
      // of zero or less.
      if (separation > (trigger ? 0.0f : kContactOffset)) continue;
      const bool zeroFirst = c0->id < c1->id;
      ColliderProxy* a = zeroFirst ? c0 : c1;
      ColliderProxy* b = zeroFirst ? c1 : c0;
      if (trigger) {
        // A trigger call carries no points: one entry stands for the pair,
        // and any more of its points would only be sorted and dropped.
        if (lastTriggerSeen) continue;
        lastTriggerSeen = true;
        entries_.push_back(PointEntry{PairKey(*a, *b), a, b, true, ContactPoint{}});
        continue;
      }
      // Bullet's normal points from object 1 toward object 0.
      const Vector3 normal = FromBt(point.m_normalWorldOnB);
      ContactPoint seen;
      seen.point = (FromBt(point.m_positionWorldOnA) + FromBt(point.m_positionWorldOnB)) * 0.5f;
      // The stored normal points from b to a. With ids 7 for c0 and 3 for c1, a is c1, so Bullet's
      // normal is flipped.
      seen.normal = zeroFirst ? normal : -normal;
      seen.separation = separation;
      entries_.push_back(PointEntry{PairKey(*a, *b), a, b, trigger, seen});
    }
  }
  // Manifold order depends on Bullet's history; sorting on the values makes
  // the points' order depend on the scene alone. The sort moves small
  // places rather than whole entries, and looks at the points only where
  // a pair has more than one.
  order_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    order_.push_back(Place{entries_[i].key, static_cast<std::uint32_t>(i)});
  }
  std::sort(order_.begin(), order_.end(), [this](const Place& l, const Place& r) {
    if (l.key != r.key) return l.key < r.key;
    const ContactPoint& a = entries_[l.entry].point;
    const ContactPoint& b = entries_[r.entry].point;
    return std::tie(a.point.x, a.point.y, a.point.z, a.separation) <
           std::tie(b.point.x, b.point.y, b.point.z, b.separation);
  });

  // The swap keeps the capacity of both lists, so a steady scene allocates nothing here.
  std::swap(previous_, current_);
  current_.clear();
  pointsA_.clear();
  pointsB_.clear();
  for (std::size_t i = 0; i < order_.size();) {
    const PointEntry& first = entries_[order_[i].entry];
    // The first point is kept as an index because the point lists may move as they grow. Both
    // lists are filled in step, so one index serves either side.
    Pair pair{first.key,
              first.a,
              first.b,
              first.a->disables,
              first.b->disables,
              first.trigger,
              static_cast<int>(pointsA_.size()),
              0};
    // This loop is what advances i, past the whole run of one key. A trigger's run is skipped over
    // with its point count left at 0.
    for (; i < order_.size() && order_[i].key == first.key; ++i) {
      if (first.trigger) continue;
      const ContactPoint& seen = entries_[order_[i].entry].point;
      ContactPoint seenFromB = seen;
      seenFromB.normal = -seenFromB.normal;
      pointsA_.push_back(seen);
      pointsB_.push_back(seenFromB);
      ++pair.pointCount;
    }
    current_.push_back(pair);
  }
}

// The stored counts also catch a collider that was switched off and on again since Gather, though
// it is enabled now.
bool ContactTracker::StillTouchable(const Pair& pair) {
  return pair.a && pair.b && pair.a->disables == pair.enablesA &&
         pair.b->disables == pair.enablesB && pair.a->owner->IsActiveAndEnabled() &&
         pair.b->owner->IsActiveAndEnabled();
}

void ContactTracker::Dispatch(const PhysicsWorld& world) {
  // A pair that turned from solid to trigger, or back, is not the same: the old kind exits and the
  // new kind enters.
  const auto same = [](const Pair& l, const Pair& r) {
    return l.key == r.key && l.trigger == r.trigger && l.enablesA == r.enablesA &&
           l.enablesB == r.enablesB;
  };
  // Both lists rise by key, so an index that only moves forward finds every match. Previous keys
  // 3, 5, 8 against current 5, 9 give exits for 3 and 8, a stay for 5 and an enter for 9.
  std::size_t j = 0;
  for (const Pair& old : previous_) {
    while (j < current_.size() && current_[j].key < old.key) ++j;
    if (j < current_.size() && same(current_[j], old)) continue;
    Send(world, old, Phase::Exit, false);
  }
  std::size_t i = 0;
  for (const Pair& pair : current_) {
    while (i < previous_.size() && previous_[i].key < pair.key) ++i;
    // A forgotten pair keeps its key but has null pointers, and so cannot make a stay.
    const bool stays = i < previous_.size() && same(previous_[i], pair) && previous_[i].a;
    Send(world, pair, stays ? Phase::Stay : Phase::Enter, true);
  }
}

bool ContactTracker::AnyListensForStay(const Pair& pair) {
  if (!pair.a || !pair.b) return false;
  const std::uint32_t hook = pair.trigger ? kHookTriggerStay : kHookCollisionStay;
  const auto listens = [hook](const Component& component) {
    const GameObject* object = component.GetGameObject();
    return object && (object->ComponentHooks() & hook) != 0;
  };
  // These have to be the same objects Send picks as targets, or a listening component would
  // silently miss its stay calls.
  for (const ColliderProxy* side : {pair.a, pair.b}) {
    if (listens(*side->owner) || (side->body && listens(*side->body->owner))) return true;
  }
  return false;
}

void ContactTracker::Send(const PhysicsWorld& world, const Pair& pair, Phase phase,
                          bool fromCurrent) {
  // Most touching pairs stay touching every step with nobody on either side
  // listening for it.
  if (phase == Phase::Stay && !AnyListensForStay(pair)) return;
  for (int side = 0; side < 2; ++side) {
    // Comes before the pointers are followed: pair refers into the tracker's own list, where a
    // Forget during side 0's calls nulls them.
    if (!StillTouchable(pair)) return;
    ColliderProxy& self = side == 0 ? *pair.a : *pair.b;
    ColliderProxy& other = side == 0 ? *pair.b : *pair.a;
    GameObject* targets[2] = {self.owner->GetGameObject(), nullptr};
    if (self.body) {
      GameObject* bodyObject = self.body->owner->GetGameObject();
      // Stays null when the collider sits on the body's own object, which would otherwise be
      // called twice.
      if (bodyObject != targets[0]) targets[1] = bodyObject;
    }
    std::span<const ContactPoint> points;
    // An exiting pair's firstPoint refers to an earlier step's points, which Gather has since
    // cleared, so exits carry an empty span.
    if (fromCurrent && phase != Phase::Exit) {
      const auto& source = side == 0 ? pointsA_ : pointsB_;
      points = std::span<const ContactPoint>(source.data() + pair.firstPoint,
                                             static_cast<std::size_t>(pair.pointCount));
    }
    for (GameObject* target : targets) {
      if (!target) continue;
      // An earlier call may have switched either collider off.
      if (!StillTouchable(pair)) return;
      Collider& otherCollider = *other.owner;
      if (pair.trigger) {
        switch (phase) {
          case Phase::Enter: target->SendTriggerEnter(otherCollider); break;
          case Phase::Stay: target->SendTriggerStay(otherCollider); break;
          case Phase::Exit: target->SendTriggerExit(otherCollider); break;
        }
        continue;
      }
      const Collision collision(&otherCollider, other.body ? other.body->owner : nullptr,
                                world.StepVelocityOf(other) - world.StepVelocityOf(self), points);
      switch (phase) {
        case Phase::Enter: target->SendCollisionEnter(collision); break;
        case Phase::Stay: target->SendCollisionStay(collision); break;
        case Phase::Exit: target->SendCollisionExit(collision); break;
      }
    }
  }
}

// Pairs stay in place with their keys, so this may run while Dispatch walks the lists and their
// order still holds. The entries need no change, as Gather refills them before reading any.
void ContactTracker::Forget(const ColliderProxy* proxy) {
  for (auto* list : {&current_, &previous_}) {
    for (Pair& pair : *list) {
      if (pair.a == proxy || pair.b == proxy) {
        pair.a = nullptr;
        pair.b = nullptr;
      }
    }
  }
}

// Sends no exits; a pair still touching at the next Gather enters anew.
void ContactTracker::Clear() {
  entries_.clear();
  order_.clear();
  current_.clear();
  previous_.clear();
  pointsA_.clear();
  pointsB_.clear();
}

}  // namespace engine
