#pragma once

#include "engine/core/Action.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Animation;
class Camera;
class GameObject;
}  // namespace engine

// The scene data of an Intro, copied whole with it.
struct IntroSettings {
  // Carries the two creature copies; none shows when empty. The world takes
  // the player's place from it when the intro ends.
  engine::Ref<engine::GameObject> Shark;
  // The intro's own camera; the world takes the follow camera's place from it.
  engine::Ref<engine::GameObject> Camera;
  // Parents of the slow and of the fast creature copy.
  engine::Ref<engine::GameObject> Slow;
  engine::Ref<engine::GameObject> Fast;
  float ReadyToStartTime = 0.0f;
  float ShowTitleTime = 0.0f;
  // Placement of each copy under its parent (Euler angles in degrees).
  engine::Vector3 ModelPos = engine::Vector3::Zero();
  engine::Vector3 ModelAngles = engine::Vector3::Zero();
  engine::Vector3 ModelScale = engine::Vector3::One();
};

// A short animated scene before the title, the first match or the first
// battle: it plays its clip under its own camera with two copies of the
// player's creature and tells its caller when play may be made ready, when
// the title should appear and when it has ended.
class Intro : public engine::ComponentClone<Intro>, public IntroSettings {
 public:
  Intro() = default;
  Intro(const Intro& o) : ComponentClone<Intro>(o), IntroSettings(o) {}

  void Awake() override;

  // The intro camera clears to the colour (the stage's background).
  void Init(const engine::Color& color);
  // Plays the intro; each action may be empty.
  void Show(engine::Action<> readyToStartAction, engine::Action<> endAction, engine::Action<> showTitleAction);

  engine::GameObject* SlowModel() const { return slowModel; }
  engine::GameObject* FastModel() const { return fastModel; }

 private:
  engine::Sequence ReadyToStartSequence(engine::Action<> action);
  engine::Sequence EndSequence(engine::Action<> action);
  engine::Sequence ShowTitleSequence(engine::Action<> action);
  void FindParts();
  void ReturnModels();
  engine::GameObject* PlaceModel(const engine::GameObject& prefab, engine::GameObject* parent);

  engine::Ref<engine::Animation> animation;
  engine::Ref<engine::Camera> introCamera;
  engine::Ref<engine::GameObject> slowModel;
  engine::Ref<engine::GameObject> fastModel;
};
