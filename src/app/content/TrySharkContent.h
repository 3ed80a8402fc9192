#pragma once

namespace engine {
class Transform;
}  // namespace engine

class TryShark;

// Builds the try-a-shark offer of the world: a spot for the offered
// creature behind the play plane with a tap target round it, a soft glow
// behind it, and the advert badge and invitation over it.
class TrySharkContent {
 public:
  TrySharkContent() = delete;

  // How far behind the play plane the offered creature swims.
  static constexpr float kModelDepth = 1.5f;

  // The offer, inactive, as a child of parent.
  static TryShark* Build(engine::Transform* parent);
};
