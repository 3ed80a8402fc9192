/*
 * Moves a school of objects around an ellipse inside a box by setting their transforms directly.
 * Init replaces the old fish and gives each new one a random phase, Update advances one shared
 * angle, and Place turns angle plus phase into a position and rotation.
 */
#include "game/creatures/FlockController.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

void FlockController::Init() {
  for (auto& fish : fishes_) {
    if (engine::GameObject* old = fish.Get()) engine::Destroy(old);
  }
  fishes_.clear();
  phases_.clear();
  angle_ = 0.0f;

  // Negative counts become 0 before the cast to std::size_t, which would turn them into a huge
  // reserve.
  const int count = fishCount < 0 ? 0 : fishCount;
  if (count != fishCount) engine::Log::Warning("FlockController.Init: a negative fish count, using 0");
  fishes_.reserve(static_cast<std::size_t>(count));
  phases_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* fish = fishPrefab != nullptr ? engine::Instantiate(*fishPrefab, GetTransform())
                                                     : engine::GameObject::Create("FlockFish", GetTransform());
    fishes_.emplace_back(fish);
    // Pushed together with the fish, because Place pairs fishes_[i] with phases_[i].
    phases_.push_back(engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI));
  }
  Place();
}

void FlockController::Update() {
  angle_ += speed * engine::Time::DeltaTime();
  if (angle_ > 2.0f * engine::Mathf::PI) angle_ -= 2.0f * engine::Mathf::PI;
  Place();
}

void FlockController::Place() {
  const engine::Vector3 half = boxSize * 0.5f;
  for (std::size_t i = 0; i < fishes_.size(); ++i) {
    engine::GameObject* fish = fishes_[i].Get();
    // A fish that is gone keeps its slot, so the others still match their phases.
    if (fish == nullptr) continue;
    const float a = angle_ + phases_[i];
    // An ellipse across the box, bobbing in depth, so the school never leaves it.
    const engine::Vector3 at(std::cos(a) * half.x, std::sin(a) * half.y, std::sin(0.5f * a) * half.z);
    // At a = 0 the fish is at x = half.x and its heading in x and y is (0, half.y).
    const engine::Vector3 heading(-std::sin(a) * half.x, std::cos(a) * half.y, 0.25f * std::cos(0.5f * a) * half.z);
    engine::Transform* transform = fish->GetTransform();
    transform->SetLocalPosition(at);
    // A box of zero size gives no heading to look along; the fish then keeps its last rotation.
    if (heading.SqrMagnitude() > 1e-8f) transform->SetLocalRotation(engine::Quaternion::LookRotation(heading));
  }
}

engine::GameObject* FlockController::FishAt(int index) const {
  if (index < 0 || index >= FishCount()) return nullptr;
  return fishes_[static_cast<std::size_t>(index)].Get();
}

