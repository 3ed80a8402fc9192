/*
 * Supplies the physics tests with a fixture that builds objects, colliders and bodies in one call
 * each, and with a component that records contact callbacks as text. Record ties the two together
 * by handing the fixture's log to the component; callbacks fill it while Steps runs, and TakeLog
 * empties it between the phases of a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace physicstest {

// Writes every contact call it gets as "<call> <own object> <other object>"
// and keeps the last collision's data, which only lives during the call.
class ContactRecorder : public engine::ComponentClone<ContactRecorder> {
 public:
  ContactRecorder() = default;
  explicit ContactRecorder(std::vector<std::string>* sink) : log(sink) {}

  // Not owned, and it must outlive the recorder. When null, no lines are written but onContact
  // still runs.
  std::vector<std::string>* log = nullptr;
  // Runs after the call is written, so a case can act from inside it.
  std::function<void(ContactRecorder&, engine::Collider&)> onContact;

  // Copies from the latest collision call, whether enter, stay or exit; trigger calls leave these
  // four fields as they are.
  std::vector<engine::ContactPoint> lastContacts;
  engine::Vector3 lastRelativeVelocity;
  // Plain pointers into the scene, valid only as long as those objects live.
  engine::Rigidbody* lastRigidbody = nullptr;
  engine::GameObject* lastGameObject = nullptr;

  void OnTriggerEnter(engine::Collider& other) override { Write("TriggerEnter", other); }
  void OnTriggerStay(engine::Collider& other) override { Write("TriggerStay", other); }
  void OnTriggerExit(engine::Collider& other) override { Write("TriggerExit", other); }
  void OnCollisionEnter(const engine::Collision& c) override { Keep("CollisionEnter", c); }
  void OnCollisionStay(const engine::Collision& c) override { Keep("CollisionStay", c); }
  void OnCollisionExit(const engine::Collision& c) override { Keep("CollisionExit", c); }

 private:
  // A ball entering a mouth gives "TriggerEnter Ball Mouth".
  void Write(const char* call, engine::Collider& other) {
    if (log)
      log->push_back(std::string(call) + " " + GetGameObject()->Name() + " " +
                     other.GetGameObject()->Name());
    if (onContact) onContact(*this, other);
  }
  // The data is stored before Write, so an onContact handler already finds this collision's values
  // in the fields.
  void Keep(const char* call, const engine::Collision& c) {
    lastContacts.assign(c.Contacts().begin(), c.Contacts().end());
    lastRelativeVelocity = c.RelativeVelocity();
    lastRigidbody = c.GetRigidbody();
    lastGameObject = c.GetGameObject();
    Write(call, *c.GetCollider());
  }
};

// A clean engine and physics world per test, with shorthands for the scenes.
class PhysicsTest : public scenetest::EngineTest {
 protected:
  // The position is in world space even under a parent, because it is set after the parenting: at
  // (11, 0, 0) under an unturned, unscaled parent at (10, 0, 0) the local position is (1, 0, 0).
  engine::GameObject* Make(const std::string& name, const engine::Vector3& position,
                           engine::GameObject* parent = nullptr) {
    engine::GameObject* object =
        engine::GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
    object->GetTransform()->SetPosition(position);
    return object;
  }
  engine::SphereCollider* Sphere(engine::GameObject* object, float radius, bool trigger = false) {
    auto* collider = object->AddComponent<engine::SphereCollider>();
    collider->SetRadius(radius);
    collider->SetIsTrigger(trigger);
    return collider;
  }
  engine::BoxCollider* Box(engine::GameObject* object, const engine::Vector3& size,
                           bool trigger = false) {
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->SetSize(size);
    collider->SetIsTrigger(trigger);
    return collider;
  }
  engine::CapsuleCollider* Capsule(engine::GameObject* object, float radius, float height,
                                   int direction = 1, bool trigger = false) {
    auto* collider = object->AddComponent<engine::CapsuleCollider>();
    collider->SetRadius(radius);
    collider->SetHeight(height);
    collider->SetDirection(direction);
    collider->SetIsTrigger(trigger);
    return collider;
  }
  // Dynamic with gravity unless told otherwise, so a body meant to hold still needs an explicit
  // argument.
  engine::Rigidbody* Body(engine::GameObject* object, bool kinematic = false, bool gravity = true) {
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(kinematic);
    body->SetUseGravity(gravity);
    return body;
  }
  ContactRecorder* Record(engine::GameObject* object) {
    return object->AddComponent<ContactRecorder>(&log);
  }
  // Frames of exactly one fixed step each.
  void Steps(int count) {
    // The length is read anew for every frame, so a test that changes the fixed step keeps one
    // step per frame.
    for (int i = 0; i < count; ++i) engine::Runtime::Step(engine::Time::FixedDeltaTime());
  }
  // The swap empties the log but keeps the vector itself, whose address the recorders hold. A
  // second call returns only lines written since the first.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> taken;
    taken.swap(log);
    return taken;
  }

  std::vector<std::string> log;
};

}  // namespace physicstest
