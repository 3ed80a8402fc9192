#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
}  // namespace engine

// A decorative school of a few fish circling inside a box under a stage. It is
// scenery: the fish are plain copies of a model that neither players nor the
// pool know of. Init throws the old school away and starts a new one.
class FlockController : public engine::ComponentClone<FlockController> {
 public:
  // The look of one fish; without one, each fish is an empty object.
  engine::Ref<engine::GameObject> fishPrefab;
  int fishCount = 6;
  // Full size of the box the school circles in, centred on this object.
  engine::Vector3 boxSize{6.0f, 3.0f, 2.0f};
  // Radians per second along the circle.
  float speed = 0.8f;

  void Init();
  void Update() override;

  int FishCount() const { return static_cast<int>(fishes_.size()); }
  engine::GameObject* FishAt(int index) const;

 private:
  void Place();

  std::vector<engine::ObjectRef<engine::GameObject>> fishes_;
  std::vector<float> phases_;
  float angle_ = 0.0f;
};
