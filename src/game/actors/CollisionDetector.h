#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "game/actors/DetectShape.h"

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

// Raised once per collider a frame's detection found, with its object.
using DetectEvent = engine::Action<engine::GameObject*>;

// The scene data of a CollisionDetector, copied whole with it.
struct CollisionDetectorSettings {
  DetectShape shape = DetectShape::Box;
  // Centre of the volume in the object's local space.
  engine::Vector3 centerOffset;
  // Full edge lengths of the box in local units.
  engine::Vector3 size;
  int layerMask = 0;
  // Sphere radius in local units.
  float radius = 0.0f;
  // Capacity of the result array, read once when the component is created.
  int resultLength = 5;
};

// Asks the physics world which colliders of its layers overlap a sphere or an
// oriented box on its object, every frame while enabled (raising its events)
// or on demand, and keeps them in a fixed-size result array. Also answers
// three point-in-box questions.
class CollisionDetector : public engine::ComponentClone<CollisionDetector>, public CollisionDetectorSettings {
 public:
  DetectEvent OnDetectCollision;
  engine::Action<> OnDetectNothing;

  // True after a frame whose detection found at least one collider.
  bool detectPlayer = false;

  CollisionDetector() = default;
  // A copy takes the settings; listeners, results and flags are its own.
  CollisionDetector(const CollisionDetector& other);

  void Awake() override;
  void Update() override;

  void InitBySphere(int mask, float sphereRadius);
  // Runs the query of the current shape into the results; true when it found
  // anything. Slots past the ones it wrote keep what earlier queries left.
  bool DetectCollision();

  const std::vector<engine::Collider*>& DetectedResults() const { return results; }
  // How many leading slots of the results the last DetectCollision wrote.
  int DetectedCount() const { return detectedCount; }
  bool DetectedCollision() const { return detected; }

  // Strictly inside the box collider, in its own frame.
  static bool PointInOABB(const engine::Vector3& point, const engine::BoxCollider& box);
  // Within this detector's box on every selected axis, in the detector's
  // local frame, bounds included.
  bool PointInOABB(const engine::Vector3& point, bool checkX, bool checkY, bool checkZ) const;
  // Within this detector's box on every selected axis, in world axes with the
  // offset neither turned nor scaled, bounds included.
  bool CheckInsideDetector(const engine::Vector3& point, bool checkX, bool checkY, bool checkZ) const;

  template <class... Args>
  static int GetListenerNumber(const engine::Action<Args...>& event) {
    return static_cast<int>(event.Count());
  }

 private:
  int SphereQuery();
  int BoxQuery();

  engine::Transform* ownTransform = nullptr;
  std::vector<engine::Collider*> results;
  int detectedCount = 0;
  bool detected = false;
};
