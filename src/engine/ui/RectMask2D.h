#pragma once

#include "engine/scene/ComponentClone.h"

namespace engine {

// Clips every graphic below it (drawing and pointer hits) to its own
// rectangle, as seen flat in the canvas; nested masks clip to their overlap.
class RectMask2D : public ComponentClone<RectMask2D> {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
