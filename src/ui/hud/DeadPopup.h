#pragma once

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "ui/hud/ResultKeySlots.h"
#include "ui/hud/ResultReward.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class Player;
class UINumberAnimation;

// The scene data of a DeadPopup, copied whole with it.
struct DeadPopupSettings : ResultKeySlots {
  engine::Ref<engine::Text> enemyNameText;
  engine::Ref<engine::Image> enemyFlagImage;
  engine::Ref<UINumberAnimation> rewardText;
  engine::Ref<engine::RectTransform> rewardImage;
  engine::Ref<engine::Button> collectButton;
  engine::Ref<engine::Button> collect2Button;
  engine::Ref<engine::Button> bonusButton;
  engine::Ref<engine::Text> expText;
  engine::Ref<engine::Image> expGauge;
  engine::Ref<engine::Text> killText;
};

// The result popup of a match in which the local player was eaten: who ate
// it, the kills, the match's experience, the keys and the gold reward, which
// is paid as the popup opens; collecting sends the coins to the gold
// counter, a rewarded advert raises the pay to three times the reward.
class DeadPopup : public engine::ComponentClone<DeadPopup>, public DeadPopupSettings {
 public:
  // Plays the gold fly-in from a position and runs the completion at its end.
  engine::Action<engine::Vector3, engine::Action<>> GoldAnimAction;
  // The results are over; true when the bonus advert paid out.
  engine::Action<bool> CloseAction;

  DeadPopup() = default;
  // A copy takes the scene data; the showing and the callbacks are its own.
  DeadPopup(const DeadPopup& other) : ComponentClone(other), DeadPopupSettings(other) {}

  void Awake() override;

  void Show(int kills, int goldReward, const Player* killer, bool keyTaken, bool afterExtraTime, float totalExp,
            float expGaugeFill);
  void OnClickCollect();
  void OnClickBonus();

  int Reward() const { return rewardFlow.Reward(); }
  bool Collected() const { return rewardFlow.Collected(); }
  bool BonusPaid() const { return rewardFlow.BonusPaid(); }
  bool AdWatched() const { return rewardFlow.AdWatched(); }
  bool Finished() const { return rewardFlow.Finished(); }

 private:
  ResultReward::Popup RewardPopup();
  void SetButtonAnimations(bool enabled);

  ResultReward rewardFlow{RewardPopup()};
};
