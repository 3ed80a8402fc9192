#pragma once

#include "engine/scene/Behaviour.h"

class LocalPlayer;

// The scene data of a FeverSkill, copied whole with it.
struct FeverSkillSettings {
  float time = 5.0f;
  float speedRatio = 2.0f;
};

// The skill a local player plays while its fever gauge is full: how long the
// fever lasts and how much faster it swims; what it shows is up to the
// concrete skill.
class FeverSkill : public engine::Behaviour, public FeverSkillSettings {
 public:

  FeverSkill() = default;
  // A copy takes the scene data; its owner is the one that initialises it.
  FeverSkill(const FeverSkill& other);

  float PlayTime() const { return time; }
  LocalPlayer* Player() const { return player; }

  virtual void Init(LocalPlayer* owner);
  virtual void Play(float duration) = 0;
  virtual void Stop() = 0;

 protected:
  LocalPlayer* player = nullptr;
};
