#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
}  // namespace engine

class ShoalMember;

// Sits on a renderer below a shoal fish and lets the fish swim, animate,
// draw and collide only while that renderer is seen by a camera.
class optimizeShoal : public engine::ComponentClone<optimizeShoal> {
 public:
  void Start() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  ShoalMember* Entity() const { return entity.Get(); }

 private:
  void SetAwake(bool awake);
  // The animators, colliders and other renderers of the fish, however deep.
  void SetPartsAwake(engine::GameObject& object, bool awake) const;

  engine::ObjectRef<ShoalMember> entity;
  bool found = false;
  // Whether the parts are switched off by this culling, which alone turns
  // them back on.
  bool partsAsleep = false;
  // Visibility reported before the first frame found the fish.
  int pending = -1;
};
