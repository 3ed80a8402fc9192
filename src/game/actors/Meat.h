#pragma once

#include <cstdint>

#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Collider;
class Rigidbody;
}

// Scene data of a piece of meat.
struct MeatSettings {
  // Closer than this to its eater, the piece is eaten.
  float distToDestroyBite = 0.8f;
  // How far the piece travels toward its eater in one physics step.
  float distToHitSpeed = 0.4f;
  // Health it gives the creature whose bite touches it.
  std::int32_t meatPoint = 5;
};

// A loose piece of meat left by a dead creature: a meat detector that touches
// it pulls it in, and it disappears once close.
class Meat : public engine::ComponentClone<Meat>, public MeatSettings {
 public:
  Meat() = default;
  Meat(const Meat& o) : ComponentClone(o), MeatSettings(o) {}

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void FixedUpdate() override;

  bool IsAttracted() const { return isAttracted; }
  engine::GameObject* Attractor() const { return attractor.Get(); }

 private:
  bool isAttracted = false;
  engine::ObjectRef<engine::Rigidbody> meatBody;
  engine::ObjectRef<engine::GameObject> attractor;
};
