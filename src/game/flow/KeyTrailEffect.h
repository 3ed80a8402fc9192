#pragma once

#include "engine/sequence/Sequence.h"

namespace engine {
class RectTransform;
}  // namespace engine

class World;

// The trail that follows a key image across the view until the image is
// gone, then fades out: drawn by the world's "keyTrailEffect" through its
// camera, so that it shows above the stage. Its sequences run on the world.
class KeyTrailEffect {
 public:
  explicit KeyTrailEffect(World& world) : world(world) {}
  KeyTrailEffect(const KeyTrailEffect&) = delete;
  KeyTrailEffect& operator=(const KeyTrailEffect&) = delete;

  void Move(engine::RectTransform* keyImage);

 private:
  engine::Sequence TrailSequence(engine::RectTransform* rectTrans);
  void Place(const engine::RectTransform& key);

  World& world;
};
