#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"

namespace engine {
class Renderer;
}

// Slides the caustics pattern of light under water over its object's
// material at a constant speed.
class ScrollUV_Caustics : public engine::ComponentClone<ScrollUV_Caustics> {
 public:
  float horizontalScrollSpeed = 0.25f;
  float verticalScrollSpeed = 0.25f;
  engine::Renderer* targetRenderer = nullptr;
  bool scrolling = true;

  // The texture offset at game time t: from the clock, never accumulated.
  static engine::Vector2 OffsetAt(float t, float horizontalSpeed, float verticalSpeed);

  void DoActivateTrigger() { scrolling = !scrolling; }

  void Start() override;
  void FixedUpdate() override;
  bool OnMessage(std::string_view name) override;
};
