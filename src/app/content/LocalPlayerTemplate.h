#pragma once

#include "engine/scene/GameObject.h"

namespace engine {
class Transform;
}  // namespace engine

class ResourceManager;

// The template of the user's creature: the actor tree every player has,
// with the local player component in place of the plain one, its fever
// booster (a trail and four particle effects under its first child) and the
// sea dust of the battle mode. Put into the registry as its player template.
class LocalPlayerTemplate {
 public:
  static constexpr const char* kTemplateName = "LocalPlayer";
  static constexpr const char* kFeverBoosterName = "FeverBooster";
  static constexpr const char* kTrailName = "Trail";
  static constexpr const char* kSeaDustName = "SeaDust";
  // The booster's particle effects in hierarchy order; the fourth turns with
  // the heading.
  static constexpr const char* kParticleNames[4] = {"Trail", "Bubbles", "Glow", "Heading"};

  // The booster under parent: its first child holds the trail and the
  // particles, all silent until the fever plays them.
  static engine::GameObject* BuildFeverBooster(engine::Transform* parent);
  static engine::GameObject* Build();

  // Sets the registry's player template.
  static void Fill(ResourceManager& registry);
};
