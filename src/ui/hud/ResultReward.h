#pragma once

#include <utility>

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {
class Component;
class RectTransform;
}  // namespace engine

class UINumberAnimation;

// The gold reward of a result popup for one showing: collected once, or
// raised to three times the reward by a rewarded advert, the popup ending
// once its coins have flown (at once when nothing can fly) and saving the
// key taken in the match as it ends. Adverts and fly-ins that answer after
// the popup was destroyed, or for an earlier showing, change nothing.
class ResultReward {
 public:
  // Plays the gold fly-in from a position and runs the completion at its end.
  using GoldAnim = engine::Action<engine::Vector3, engine::Action<>>;

  // When the reward itself reaches the saved gold: as the popup opens, or
  // only when the player collects it.
  enum class PaidOn { Show, Collect };

  // The popup's side, lent for the popup's whole life: the reward lives
  // inside its owner, whose parts are read each time they are needed.
  struct Popup {
    engine::Component* owner = nullptr;
    GoldAnim* goldAnim = nullptr;
    const engine::Ref<engine::RectTransform>* rewardImage = nullptr;
    const engine::Ref<UINumberAnimation>* rewardText = nullptr;
    // The buttons stop inviting a press once the reward is taken.
    engine::Action<> stopButtons;
    // The rest of the popup's ending, after the key was saved.
    engine::Action<> end;
  };

  explicit ResultReward(Popup popup) : popup(std::move(popup)) {}
  ResultReward(const ResultReward&) = delete;
  ResultReward& operator=(const ResultReward&) = delete;

  // A new showing with its reward counting up from 0; earlier showings'
  // adverts and fly-ins pay nothing more.
  void Begin(int reward, bool keyTaken, PaidOn paidOn);
  void Collect();
  // The bonus advert; its reward is the bonus.
  void AskBonus();
  // A rewarded advert for another offer of the popup, under the bonus's
  // guards: nothing is asked once the reward was taken, and paid runs only
  // while the popup lives, in the same showing, with the reward still open.
  void AskAdvert(engine::Action<> paid);
  // Ends the showing once: saves the key and runs the popup's end.
  void Finish();

  int Reward() const { return reward; }
  bool Collected() const { return collected; }
  bool BonusPaid() const { return bonusPaid; }
  bool AdWatched() const { return adWatched; }
  bool Finished() const { return finished; }

 private:
  void PayBonus();
  // Flies the coins that many times; the last fly-in ends the showing.
  void FlyCoins(int times);

  Popup popup;
  PaidOn paidOn = PaidOn::Collect;
  int reward = 0;
  bool keyTaken = false;
  bool collected = false;
  bool bonusPaid = false;
  bool adWatched = false;
  bool finished = false;
  unsigned showing = 0;
};
