#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The scene data of a ContinuePopup, copied whole with it.
struct ContinuePopupSettings {
  engine::Ref<engine::Button> noThanksButton;
  engine::Ref<engine::Button> reviveButton;
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::Image> countGauge;
  // Seconds the offer stands.
  int countTime = 5;
};

// The offer, right after the local player was eaten, to go on with the
// match for a rewarded advert: a countdown on a draining gauge and a number,
// a revive button and a no-thanks button. Exactly one of continue and give
// up is raised per showing.
class ContinuePopup : public engine::ComponentClone<ContinuePopup>, public ContinuePopupSettings {
 public:
  // Seconds the empty gauge stays before the offer lapses.
  static constexpr float kTimeUpWait = 0.5f;

  ContinuePopup() = default;
  // A copy takes the scene data; the offer and its countdown are its own.
  ContinuePopup(const ContinuePopup& other) : ComponentClone(other), ContinuePopupSettings(other) {}

  void Awake() override;

  void Show(engine::Action<> onContinue, engine::Action<> onGiveUp);
  void OnClickRevive();
  void OnClickNoThanks();

  // A revive advert was asked for and has not closed yet.
  bool RevivePending() const { return revivePending; }
  // This showing has raised continue or give up.
  bool Resolved() const { return resolved; }
  float CurTime() const { return curTime; }

 private:
  engine::Sequence CountdownSequence();
  void OnReviveRewarded(unsigned showing);
  void Resolve(bool continued);

  engine::Action<> onContinue;
  engine::Action<> onGiveUp;
  float curTime = 0.0f;
  float maxTime = 0.0f;
  bool revivePending = false;
  bool resolved = true;
  // Tells an advert's late answer from one asked for in this showing.
  unsigned showing = 0;
  engine::SequenceHandle countdown;
};
