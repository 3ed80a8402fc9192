#pragma once

#include <vector>

#include "app/content/StageContent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The sea's moving look: the waving surface and its underside, the caustics
// on the sea floor, and the match camera's fog, specks and water switch.
class WaterContent {
 public:
  // Names the match scene finds the stage's water bodies by.
  static constexpr const char* kSurfaceName = "WaterWaves";
  static constexpr const char* kUndersideName = "WaterUnderside";
  static constexpr const char* kSunName = "SunFlare";

  WaterContent() = delete;

  // The surface and its underside under the stage's surface object (at the
  // water's top), as wide as the water, and the sun's flare over them.
  static void AddSurface(engine::Transform* surfaceObject, const StageContent::Box& water);
  // A sliding light pattern over the top of each ground box that lies in the water.
  static void AddCaustics(engine::Transform* causticObject, const std::vector<StageContent::Box>& ground,
                          const StageContent::Box& water);
  // The fog pass and the fog switch on the match camera, the specks round the
  // rig (at the play plane), and the splash sounds.
  static void AddCameraEffects(engine::GameObject* camera, engine::Transform* rig);
  // The underwater fog alone, for a camera that looks at the world for a moment.
  static void AddCameraFog(engine::GameObject* camera);
  // The switch between the looks, once the stage's water bodies stand; null
  // when the stage has none.
  static void AddSubmergedEffect(engine::GameObject* camera);
};
