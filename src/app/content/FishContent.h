#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

class ResourceManager;

// The fish of the sea: a model template per normal and special fish and the
// flock template the stages spawn them with, all put into the resource
// registry. Templates are made in the active scene, so it runs while the game
// scene is built, after the layers are named.
class FishContent {
 public:
  // The look and size of one fish model; the body's half extents, with the
  // head along +z so that a yaw of +90 faces right.
  struct FishLook {
    std::string name;
    engine::Color body;
    engine::Color fin;
    engine::Vector3 halfExtents;
    bool special = false;
  };

  static constexpr const char* kControllerName = "FishController";
  static constexpr const char* kFlockName = "FishFlock";

  static int NormalFishCount();

  // The shared graph of every fish: one looping swim beat, and "MoveSpeed".
  static std::shared_ptr<engine::AnimatorController> BuildController();
  static engine::GameObject* BuildFish(const FishLook& look,
                                       const std::shared_ptr<engine::AnimatorController>& controller);
  static engine::GameObject* BuildFlock();

  static void Fill(ResourceManager& registry);
};
