#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "services/SoundType.h"

class SoundManager;

// Puts the sound manager into a scene with its two audio children, its
// one-shot files and its loop clips, all from the sound folder of the assets.
class SoundContent {
 public:
  SoundContent() = delete;

  static constexpr const char* kFolder = "Sounds";

  // The one-shot file of a type, "Sounds/<Name>.wav", and its loop, "Sounds/<Name>Loop.wav".
  static std::string OneShotPath(SoundType type);
  static std::string LoopPath(SoundType type);
  // A sound of the water (or any other scene sound), "Sounds/<name>.wav".
  static std::string ScenePath(const char* name);

  // On parent; its children are the manager's two audio sources.
  static SoundManager* AddSoundManager(engine::GameObject* parent);
};
