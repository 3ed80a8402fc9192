#pragma once

#include "game/creatures/TryShark.h"

namespace engine {
class Transform;
}  // namespace engine

// Builds the try-a-shark offer of the world: a spot for the offered
// creature behind the play plane with a tap target round it, a soft glow
// behind it, and the advert badge and invitation over it.
class TrySharkContent {
 public:
  TrySharkContent() = delete;

  // How far behind the play plane the offered creature swims.
  static constexpr float kModelDepth = 1.5f;
  // The offer's object follows the player two units below; its creature
  // rises back to the player's height, so it swims beside the player in the
  // row the title keeps clear of its buttons.
  static constexpr float kRise = TryShark::kSwimDepth;
  // The height of the badge and invitation's line over the offer's object.
  static constexpr float kLabelY = kRise + 0.1f;
  // Its depth: in front of the play plane.
  static constexpr float kLabelZ = -1.0f;

  // The offer, inactive, as a child of parent.
  static TryShark* Build(engine::Transform* parent);
};
