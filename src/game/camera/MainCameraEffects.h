#pragma once

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

class MainCamera;
class Player;

// The match camera's timed effects beside its follow: the zoom when a match
// ends, the fly-in of the character draw, the shake with vibration and the
// height watch. It sits on the camera rig and works through the camera's
// length slot and physics step.
class MainCameraEffects : public engine::ComponentClone<MainCameraEffects> {
 public:
  // Vibration of a shake, in milliseconds.
  static constexpr int ShakeVibrationTime = 3000;
  static constexpr float KillZoomRatio = 0.6f;
  static constexpr float BossKillZoomRatio = 0.4f;
  static constexpr float KillZoomReturn = 0.2f;

  // Scene data: where the draw move starts.
  engine::Vector3 gachaStartPosition{0.0f, -2.92f, -5.0f};

  MainCameraEffects() = default;
  // A copy takes the scene data; the running effects are its own.
  MainCameraEffects(const MainCameraEffects& other)
      : ComponentClone(other), gachaStartPosition(other.gachaStartPosition) {}

  void Awake() override;

  // The zoom of a match's end toward the attacker (none when time ran out).
  void ShowGameOverAnim(Player* attacker);
  // Flies the rig from gachaStartPosition to where it stands now, following
  // the player's x, and invokes onEnd once on arrival.
  void StartGachaAnim(engine::Action<> onEnd);
  // One physics step of the draw move; the camera calls it.
  void GachaStep();
  void StartShake();
  // Stops the shake and puts the lens back at rest.
  void StopShake();
  // Invokes action once the rig's height falls below height.
  void CheckHeightBelowToTarget(float height, engine::Action<> action);

  engine::Vector3 GachaEndPosition() const { return gachaEndPosition; }
  float GachaTime() const { return gachaTime; }
  bool GachaEnded() const { return gachaEnded; }
  bool IsKillZooming() const { return killZoomRoutine.IsRunning(); }
  bool IsWatchingHeight() const { return heightRoutine.IsRunning(); }

 private:
  engine::Sequence KillZoom(Player* attacker);
  engine::Sequence HeightWatch(float height, engine::Action<> action);
  // +1 when the player heads right or rests, -1 when it heads left.
  float HeadingSign() const;

  MainCamera* camera = nullptr;
  engine::Vector3 gachaEndPosition;
  engine::Action<> gachaEndAction;
  float gachaTime = 0.0f;
  bool gachaEnded = false;
  engine::SequenceHandle killZoomRoutine;
  engine::SequenceHandle heightRoutine;
};
