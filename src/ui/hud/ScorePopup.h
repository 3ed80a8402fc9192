#pragma once

#include <list>
#include <vector>

#include "engine/core/Action.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "ui/hud/ResultKeySlots.h"
#include "ui/hud/ResultReward.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class HouseAdNative;
class NextWorld;
class Player;
class ScorePanel;
class UINumberAnimation;
class UIScaleAnimation;

// The scene data of a ScorePopup, copied whole with it.
struct ScorePopupSettings : ResultKeySlots {
  engine::Ref<engine::GameObject> normalTitle;
  engine::Ref<engine::GameObject> battleTitle;
  engine::Ref<engine::RectTransform> rankParent;
  engine::Ref<engine::Text> rankText;
  engine::Ref<engine::Text> maxRankText;
  engine::Ref<engine::GameObject> rank1stEffect;
  engine::Ref<engine::Text> rank1stPerfectText;
  engine::Ref<engine::Transform> crownsParent;
  engine::Ref<engine::Text> killPlayerText;
  engine::Ref<UINumberAnimation> rewardText;
  engine::Ref<engine::RectTransform> rewardImage;
  engine::Ref<engine::Text> expText;
  engine::Ref<engine::Image> expGauge;
  engine::Ref<engine::Button> overtimeButton;
  engine::Ref<engine::Button> bonusButton;
  engine::Ref<engine::Button> collectButton;
  engine::Ref<::NextWorld> nextWorld;
  engine::Ref<engine::Transform> newSharkPos;
  engine::Ref<engine::Text> newSharkPercent;
  engine::Ref<engine::Transform> ScorePanelParent;
  engine::Color scorePanelLocalColor = engine::Color(1.0f, 0.62f, 0.1f, 1.0f);
  engine::Color scorePanelOtherColor = engine::Color(0.1f, 0.3f, 0.55f, 1.0f);
  engine::Color nameTextLocalColor = engine::Color::White();
  engine::Color nameTextOtherColor = engine::Color::White();
  engine::Ref<HouseAdNative> houseAdNative;
};

// The result popup of a match the local player survived: the final rank
// with a word and a crown for the top three, the kills, the experience, the
// keys and the gold reward counting up; after a stage match the gauge toward
// the next world and the new character's unlock gauge (or a house advert),
// after a battle the final ranking. The player takes the gold once, or three
// times it for a rewarded advert.
class ScorePopup : public engine::ComponentClone<ScorePopup>, public ScorePopupSettings {
 public:
  static constexpr int kMaxRank = 100;
  static constexpr float kBlindFade = 0.3f;

  engine::Action<float> ShowBlindAction;
  engine::Action<engine::Vector3, engine::Action<>> GoldAnimAction;
  engine::Action<engine::Action<>> NewSharkAnimAction;
  engine::Action<int, engine::Action<>> OpenNewSharkAction;
  engine::Action<int, engine::Action<>> OpenNewWorldAction;
  engine::Action<bool> CloseAction;
  engine::Action<> OvertimeAction;

  ScorePopup() = default;
  // A copy takes the scene data; rows, crowns, the showing and the callbacks are its own.
  ScorePopup(const ScorePopup& other) : ComponentClone(other), ScorePopupSettings(other) {}

  void Awake() override;

  void Show(const std::list<Player*>& rankedList, const std::list<Player*>& diedList, int rank, int kills,
            int expReward, int goldReward, bool keyTaken, float totalExp, float expGaugeFill, bool battleMode,
            int newCharacterId);
  void UpdateNewSharkPercent(int percent);
  void OnClickCollect();
  void OnClickBonus();
  void OnClickOvertime();

  // The rank shown for a final rank: 100 when unranked or beyond it.
  static int ShownRank(int rank);
  // "PERFECT", "GREAT", "GOOD" for the top three, else nothing.
  static const char* PraiseWord(int shownRank);

  int Reward() const { return rewardFlow.Reward(); }
  bool Collected() const { return rewardFlow.Collected(); }
  bool BonusPaid() const { return rewardFlow.BonusPaid(); }
  bool Finished() const { return rewardFlow.Finished(); }
  int NewCharacterId() const { return newCharacterId; }
  // The new character's gauge reached full in this match.
  bool NewCharacterReady() const { return newCharacterReady; }
  int NewCharacterPercent() const { return newCharacterPercent; }
  const std::vector<ScorePanel*>& ScorePanels() const { return scorePanels; }
  const std::vector<engine::GameObject*>& Crowns() const { return crowns; }

 private:
  void PlayNextWorld();
  void StartNewSharkGauge(engine::Action<> completion);
  void FillScorePanels(const std::list<Player*>& rankedList, const std::list<Player*>& diedList);
  void SetButtonAnimations(bool enabled);
  ResultReward::Popup RewardPopup();
  void OnOvertimeRewarded();
  void EndResults();
  void RaiseClose();

  std::vector<ScorePanel*> scorePanels;
  std::vector<engine::GameObject*> crowns;
  UIScaleAnimation* percentScaleAnimation = nullptr;
  bool battleMode = false;
  int newCharacterId = -1;
  bool newCharacterReady = false;
  int newCharacterPercent = 0;
  ResultReward rewardFlow{RewardPopup()};
};
