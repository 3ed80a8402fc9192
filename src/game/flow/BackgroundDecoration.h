#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

class World;

// The title view's background: groups of fish and of stickmen that swim past
// behind the play plane. It finds the groups under the world's
// "Background_Pish" and "Background_Man", dresses the fish groups in the
// stage's fish models, sends a group across now and then and moves the groups
// on every physics step. Its sequences run on the world.
class BackgroundDecoration {
 public:
  explicit BackgroundDecoration(World& world) : world(world) {}
  BackgroundDecoration(const BackgroundDecoration&) = delete;
  BackgroundDecoration& operator=(const BackgroundDecoration&) = delete;

  void FindBackgroundGroups();
  // Measures the view at the groups' depths; needs the world's camera.
  void MeasureScreenSizes();
  // Every group out of sight.
  void HideGroups();
  void FillBackgroundFish();
  // Starts sending groups across, in the world's two background slots.
  void StartSpawning();
  void StopSpawning();
  void MoveAllBackgroundGroups();

 private:
  void MoveBackgroundGroups(std::vector<engine::Animation*>& groups, std::vector<float>& speeds, bool horizontal,
                            engine::Vector2 screenSize);
  engine::Sequence BackgroundGroupSequence(std::vector<engine::Animation*>* groups, std::vector<float>* speeds,
                                           bool horizontal, engine::Vector2 screenSize);

  World& world;
  std::vector<engine::Animation*> fishGroups;
  std::vector<engine::Animation*> manGroups;
  std::vector<float> fishGroupSpeeds;
  std::vector<float> manGroupSpeeds;
  std::vector<std::vector<engine::GameObject*>> fishGroupSlots;
  engine::Vector2 fishGroupScreenSize;
  engine::Vector2 manGroupScreenSize;
  engine::SequenceHandle fishGroupSequence;
  engine::SequenceHandle manGroupSequence;
};
