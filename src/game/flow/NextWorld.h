#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/core/Action.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
}  // namespace engine

// The scene data of a NextWorld, copied whole with it.
struct NextWorldSettings {
  engine::Ref<engine::Image> worldImage;
  engine::Ref<engine::Image> nextWorldImage;
  engine::Ref<engine::Image> gaugeBar;
  engine::Ref<engine::ParticleSystem> gaugeEffect;
  engine::Ref<engine::GameObject> shineEffect;
  engine::Ref<engine::GameObject> nextWorldOpenEffect;
  // Canvas units the gauge effect travels from an empty to a full gauge.
  float gaugeMaxLength = 245.0f;
};

// The stage-progress widget of the results: this world's and the next
// world's thumbnails, and a gauge of the stage experience that fills from
// the saved value to the value after this match, with a light vibration, a
// shine and the "Next_World_Stage" clip when the stage is cleared.
class NextWorld : public engine::ComponentClone<NextWorld>, public NextWorldSettings {
 public:
  static constexpr float kFillTime = 1.0f;
  static constexpr float kEndWait = 1.0f;
  static constexpr float kVibrationInterval = 0.06f;
  static constexpr const char* kClearClip = "Next_World_Stage";

  NextWorld() = default;
  // A copy takes the scene data; the match figures and the gauge run are its own.
  NextWorld(const NextWorld& other) : ComponentClone(other), NextWorldSettings(other) {}

  void Awake() override;

  void Init(int stageNum, int addExp);
  // Saves the stage experience after this match, unless CreditExp did so
  // since Init, and plays the gauge.
  void PlayAnim(engine::Action<> endAction);
  // Saves the stage experience after this match once per Init, whether or
  // not the gauge is ever played.
  void CreditExp();

  int StageNum() const { return stageNum; }
  int NextStageNum() const { return nextStageNum; }
  int StartExp() const { return startExp; }
  bool Credited() const { return credited; }

 private:
  engine::Sequence GaugeSequence(engine::Action<> endAction);
  void SetFill(float fill);

  engine::RectTransform* effectRect = nullptr;
  engine::Animation* animation = nullptr;
  int stageNum = 1;
  int nextStageNum = 1;
  int startExp = 0;
  int addExp = 0;
  int maxExp = 400;
  bool credited = false;
  engine::SequenceHandle gaugeSequence;
};
