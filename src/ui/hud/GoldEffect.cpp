/*
 * Plays a payout as a set of coin flights, each in its own sequence. The coins are built once and
 * reused by later showings. Show stores the target and callbacks, then starts a launcher, which
 * begins the flights IntervalTime apart, and a vibration sequence timed to the landings. The first
 * coin's landing runs firstArrivalAction; the last coin's runs finishAction after a delay and
 * returns the object through ObjectManager. A coin and its rotation share an index, so both lists
 * must keep the same length and order.
 */
#include "ui/hud/GoldEffect.h"

#include <utility>

#include "common/ObjectManager.h"
#include "data/DeviceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "ui/toolkit/SimpleMoveAnimation.h"
#include "ui/toolkit/SimpleRotateAnimation.h"

void GoldEffect::Awake() { MakeCoins(); }

void GoldEffect::MakeCoins() {
  // Show calls this as well as Awake, so a filled list has to return at once.
  if (!coins.empty()) return;
  if (coinTemplate == nullptr) {
    engine::Log::Error("GoldEffect on '" + GetGameObject()->Name() + "' has no coin template");
    return;
  }
  coins.reserve(kCoinCount);
  rotations.reserve(kCoinCount);
  for (int i = 0; i < kCoinCount; ++i) {
    engine::GameObject* coin = engine::Instantiate(*coinTemplate, GetTransform(), false);
    coin->SetActive(false);
    coin->GetTransform()->SetLocalScale(coinTemplate->GetTransform()->LocalScale());
    auto* move = coin->GetComponent<SimpleMoveAnimation>();
    auto* rotate = coin->GetComponent<SimpleRotateAnimation>();
    if (move == nullptr || rotate == nullptr) {
      engine::Log::Error("GoldEffect: the coin template '" + coinTemplate->Name() +
                         "' lacks its move or rotate animation");
      engine::Destroy(coin);
      coins.clear();
      rotations.clear();
      return;
    }
    coins.push_back(move);
    rotations.push_back(rotate);
  }
}

void GoldEffect::Show(const engine::Vector3& position, engine::RectTransform* newTarget,
                      engine::Action<> newFirstArrivalAction, engine::Action<> newFinishAction) {
  // Stopping comes before the callbacks are replaced; a flight left over from the last showing
  // would otherwise run the new ones.
  StopAllSequences();
  GetGameObject()->SetActive(true);
  MakeCoins();
  GetTransform()->SetLocalPosition(position);
  startPosition = position;
  target = newTarget;
  firstArrivalAction = std::move(newFirstArrivalAction);
  finishAction = std::move(newFinishAction);
  // Flights that were cut short leave their coins visible.
  for (SimpleMoveAnimation* coin : coins) coin->GetGameObject()->SetActive(false);
  StartSequence(LaunchCoinsSequence());
  StartSequence(VibrateSequence());
}

engine::Vector3 GoldEffect::TargetPosition() const {
  const engine::RectTransform* aim = target.Get();
  // With the target gone, the coins fly back to the point they burst from.
  if (aim == nullptr) return startPosition;
  const engine::Vector3 world = aim->Position();
  const engine::Transform* parent = GetTransform()->Parent();
  // The result must be in the parent's space, because startPosition is, and the flight path
  // subtracts one from the other.
  return parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

engine::Sequence GoldEffect::LaunchCoinsSequence() {
  for (int k = 0; k < static_cast<int>(coins.size()); ++k) {
    StartSequence(CoinFlightSequence(k));
    co_await engine::WaitForSeconds(IntervalTime);
  }
}

engine::Sequence GoldEffect::CoinFlightSequence(int index) {
  SimpleMoveAnimation* move = coins[static_cast<std::size_t>(index)];
  SimpleRotateAnimation* rotate = rotations[static_cast<std::size_t>(index)];
  engine::GameObject* coin = move->GetGameObject();

  coin->SetActive(true);
  engine::Vector3 direction(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), 0.0f);
  // Both draws at zero would give no direction at all.
  if (direction.SqrMagnitude() < 1e-12f) direction = engine::Vector3(0.0f, 1.0f, 0.0f);
  // Normalizing makes the drawn length alone decide how far the coin goes.
  direction = direction.Normalized();
  const float length = engine::Random::Range(SperadMinLength, SperadMaxLength);
  const engine::Vector3 burst = direction * length;
  move->Init(engine::Vector3::Zero(), burst);
  move->AnimTime = SperadTime;
  move->StartAnimation(false, nullptr);
  const float sign1 = engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
  const float sign2 = engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
  const engine::Vector3 startAngles(0.0f, engine::Random::Range(0.0f, 90.0f), engine::Random::Range(0.0f, 90.0f));
  const engine::Vector3 speeds(0.0f, sign1 * engine::Random::Range(RotateMinSpeed, RotateMaxSpeed),
                               sign2 * engine::Random::Range(RotateMinSpeed, RotateMaxSpeed));
  rotate->AnimTime = SperadTime;
  rotate->Init(startAngles, speeds);
  rotate->StartAnimation(false, nullptr);

  co_await engine::WaitForSeconds(SperadTime + kRestTime);

  // The coin rests at burst from the effect's origin, so the path is what remains to the target.
  // On one axis, with start 100, burst 30 and aim 400, it is 270, and the end point in the coin's
  // space is 30 + 270 = 300.
  const auto path = [this, burst] {
    const engine::Vector3 aim = TargetPosition();
    return (aim - burst - startPosition).ToVector2();
  };
  move->Init(burst, engine::Vector3(path(), 0.0f));
  move->AnimTime = AssembleTime;
  move->StartAnimation(false, nullptr);
  rotate->StartAnimation(engine::Vector3(0.0f, kRestYaw, 0.0f), nullptr);

  // A target that moves meanwhile is followed: the path is taken anew each
  // frame. The end point is in the coin's own space, like its start.
  for (float elapsed = 0.0f; elapsed < AssembleTime;) {
    const engine::Vector2 delta = path();
    move->SetCurDeltaPos(delta);
    move->SetToPos(burst.ToVector2() + delta);
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
  }

  coin->SetActive(false);
  // The flights take equally long and start in index order, so index 0 lands first and the highest
  // index last.
  if (index == 0) {
    firstArrivalAction.Invoke();
  } else if (index == kCoinCount - 1) {
    co_await engine::WaitForSeconds(kFinishDelay);
    finishAction.Invoke();
    ObjectManager::Push(GetGameObject());
  }
}

engine::Sequence GoldEffect::VibrateSequence() {
  // This is when the first coin lands: with the default times, 0.5 + 1 + 0.5 = 2 seconds after the
  // start.
  co_await engine::WaitForSeconds(SperadTime + kRestTime + AssembleTime);
  // Ten landings have nine gaps between them. An IntervalTime of 0.1 gives a span of 0.9 seconds
  // and 15 pulses, at 0 to 0.84; an interval of zero gives none.
  const double span = static_cast<double>(IntervalTime) * (kCoinCount - 1);
  // Counted in whole pulses: summing 0.06 drifts below the span and would
  // add a pulse.
  for (int pulse = 0; pulse * static_cast<double>(kPulseInterval) < span - 1e-6; ++pulse) {
    DeviceManager::Vibrate(kPulseMilliseconds);
    co_await engine::WaitForSeconds(kPulseInterval);
  }
}
