#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
}  // namespace engine

class SimpleMoveAnimation;
class SimpleRotateAnimation;

// The scene data of a GoldEffect, copied whole with it.
struct GoldEffectSettings {
  // One coin; its root carries a SimpleMoveAnimation and a SimpleRotateAnimation.
  engine::Ref<engine::GameObject> coinTemplate;
  float IntervalTime = 0.0f;
  float RotateMinSpeed = 0.0f;
  float RotateMaxSpeed = 0.0f;
  float SperadMinLength = 1.0f;
  float SperadMaxLength = 1.0f;
  float SperadTime = 0.5f;
  float AssembleTime = 0.5f;
};

// Gold being paid out: ten coins burst from a point, spin, rest, then fly one
// after another into the gold counter; the first landing starts the counter,
// the landings buzz the device, and a second after the last the effect runs
// its finish action and goes back to the pool.
class GoldEffect : public engine::ComponentClone<GoldEffect>, public GoldEffectSettings {
 public:
  static constexpr int kCoinCount = 10;
  static constexpr float kRestTime = 1.0f;
  static constexpr float kFinishDelay = 1.0f;
  static constexpr float kPulseInterval = 0.06f;
  static constexpr int kPulseMilliseconds = 30;
  // The coin's resting turn, the same as the counter's coin.
  static constexpr float kRestYaw = 68.5f;

  GoldEffect() = default;
  GoldEffect(const GoldEffect& o) : ComponentClone<GoldEffect>(o), GoldEffectSettings(o) {}

  // position: in the parent's local space; both actions may be empty.
  // Restarts an effect still running, dropping its pending actions.
  void Show(const engine::Vector3& position, engine::RectTransform* target, engine::Action<> firstArrivalAction,
            engine::Action<> finishAction);

  const std::vector<SimpleMoveAnimation*>& Coins() const { return coins; }

  void Awake() override;

 private:
  engine::Sequence LaunchCoinsSequence();
  engine::Sequence CoinFlightSequence(int index);
  engine::Sequence VibrateSequence();
  // The target in the space the coins' start point is given in.
  engine::Vector3 TargetPosition() const;
  void MakeCoins();

  std::vector<SimpleMoveAnimation*> coins;
  std::vector<SimpleRotateAnimation*> rotations;
  engine::Vector3 startPosition;
  engine::ObjectRef<engine::RectTransform> target;
  engine::Action<> firstArrivalAction;
  engine::Action<> finishAction;
};
