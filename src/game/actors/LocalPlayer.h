#pragma once

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/actors/Player.h"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

class FeverSkill;

// The scene data of a LocalPlayer, copied whole with it.
struct LocalPlayerSettings {
  // Scene data: the dust of the battle mode, hidden at every Init.
  engine::Ref<engine::ParticleSystem> SeaDustEffect;
};

// The creature the user steers: the actor every opponent is, plus what only
// the user's creature has: experience scaled by the growth upgrade, a fever
// gauge that plays the fever skill when full, a kill combo, a timed speed-up
// and spin, god mode, and the advert level-up offer over it on the title view.
class LocalPlayer : public engine::ComponentClone<LocalPlayer, Player>, public LocalPlayerSettings {
 public:
  // The gauge value that starts the fever.
  static constexpr float FeverGaugeMax = 100.0f;
  static constexpr int MaxFeverStreak = 10;
  // Seconds of game time a gain keeps the streak, and a kill the combo.
  static constexpr float FeverStreakResetTime = 1.0f;
  static constexpr float ComboResetTime = 1.0f;
  // Levels the rewarded advert grants.
  static constexpr int AdLevelUpTimes = 3;
  // Height of the advert button above the crown point.
  static constexpr float AdLevelUpHeight = 0.35f;

  // The experience each AddExp actually added.
  engine::Action<float> LocalPlayerAddExpAction;

  LocalPlayer() = default;
  // A copy takes the scene data; the advert object and the gauge are its own.
  LocalPlayer(const LocalPlayer& other);

  using Player::Init;
  void Init(const engine::Vector3& position) override;
  void ReadyToStart() override;
  void AddExp(float value) override;
  bool EatShark(Player* prey, float& reward, bool showAnim) override;
  void Die(Player* killer) override;

  void StartSpeedUp(float time, float ratio);
  void StopSpeedUp();
  // Spins the model about its forward axis at full speed for the time, then
  // winds down over two turns.
  void StartRotate(float time, float speed);
  void StopRotate();
  void SetGodMode(bool god);
  void ShowAdLevelUp();
  void HideAdLevelUp();

  float FeverGauge() const { return feverGauge; }
  int FeverStreak() const { return feverStreak; }
  bool IsFever() const { return isFever; }
  FeverSkill* GetFeverSkill() const { return feverSkill; }
  engine::GameObject* AdLevelUpObject() const { return adLevelUpObject; }
  engine::Button* AdLevelUpButton() const { return adLevelUpButton; }
  bool AdLevelUpRequested() const { return adLevelUpRequested; }

 private:
  engine::Sequence FeverStreakResetSequence();
  engine::Sequence FeverSequence();
  engine::Sequence ComboResetSequence();
  engine::Sequence SpeedUpSequence(float time, float ratio);
  engine::Sequence AdLevelUpFollowSequence();
  // The table speed of the current level.
  float LevelSpeed() const;

  void OnClickAdLevelUp();
  void OnAdLevelUpRewarded();
  void OnAdLevelUpClosed();

  engine::GameObject* adLevelUpObject = nullptr;
  engine::Button* adLevelUpButton = nullptr;
  float feverGauge = 0.0f;
  int feverStreak = 0;
  bool isFever = false;
  FeverSkill* feverSkill = nullptr;
  engine::SequenceHandle adLevelUpSequence;
  bool adLevelUpRequested = false;
  engine::SequenceHandle comboResetSequence;
  engine::SequenceHandle feverStreakResetSequence;
  engine::SequenceHandle feverSequence;
  engine::SequenceHandle speedUpSequence;
  engine::SequenceHandle rotateSequence;
  bool missingSkillReported = false;
  bool missingAdPrefabReported = false;
};
