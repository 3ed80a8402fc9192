#pragma once

#include <array>
#include <list>

#include "engine/core/Action.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

class BoosterIndicator;
class Player;
class RankIndicator;
class UIMoveAnimation;

// The scene data of a PlayPopup, copied whole with it.
struct PlayPopupSettings {
  static constexpr int KeySlotCount = 3;

  // Joystick.
  engine::Ref<engine::RectTransform> joystick;
  engine::Ref<engine::RectTransform> joystickHandle;
  float joystickRadius = 100.0f;

  engine::Ref<engine::GameObject> swipeToMove;
  engine::Ref<engine::Text> startCounterText;
  engine::Ref<engine::Text> endCounterText;
  engine::Ref<engine::GameObject> goText;
  engine::Ref<engine::Text> timerText;
  engine::Ref<engine::GameObject> killMessage;
  engine::Ref<engine::Text> killPlayerNameText;
  engine::Ref<engine::Image> killPlayerFlagImage;
  float killMessageShowTime = 1.5f;
  engine::Ref<engine::Image> expGauge;
  engine::Ref<engine::Text> expText;
  engine::Ref<engine::RectTransform> rankTextParent;
  engine::Ref<engine::Text> rankText;
  engine::Ref<engine::GameObject> topRank;
  std::array<engine::Ref<engine::Image>, KeySlotCount> keyImages{};
  engine::Ref<UIMoveAnimation> takeKeyImage;
  engine::Color keyOnColor = engine::Color::White();
  engine::Color keyOffColor = engine::Color(1.0f, 1.0f, 1.0f, 0.3f);
  std::array<engine::Ref<RankIndicator>, 3> rankIndicators{};
  engine::Ref<engine::Text> killNumText;
  // Developer buttons; only development builds make them.
  engine::Ref<engine::Button> DecreaseTimeButton;
  engine::Ref<engine::Button> LevelUpButton;
  engine::Ref<::BoosterIndicator> BoosterIndicator;
};

// The flat overlay over the play field during a match: the floating
// joystick, the start countdown and go sign, the match timer, the players
// left and the three best, kill messages and the kill counter, the
// experience gauge, the key slots and the booster gauge. It keeps the
// ranking of the match, which the results read when it ends.
class PlayPopup : public engine::ComponentClone<PlayPopup>, public PlayPopupSettings {
 public:
  // Timer seconds per second of game time in a match (battle mode counts one).
  static constexpr float TimerSpeed = 1.2f;
  // Opponents alive at or below which every frame asks for all their tags.
  static constexpr int FewOpponents = 9;
  // Players renumbered by UpdateRankIndicator at most.
  static constexpr int MaxRenumbered = 100;

  // The last press, the direction set on release and after the intro, and
  // the knob's offset of the last held frame.
  engine::Vector3 touchStartPos;
  engine::Vector3 moveDirection;
  engine::Vector2 handleOffset;

  // Callbacks.
  engine::Action<engine::Vector3> TouchStartAction;
  engine::Action<engine::Vector3> TouchStayAction;
  engine::Action<> TouchEndAction;
  engine::Action<> ShowAllPlayerInfoAction;
  engine::Action<engine::RectTransform*> MoveTakeKeyAction;
  engine::Action<> TimeOverAction;

  // Players in the match, best first, and the eaten ones, highest level first.
  std::list<Player*> RankedPlayerList;
  std::list<Player*> DiePlayerList;
  // A key was taken in this match.
  bool getKey = false;

  PlayPopup() = default;
  // A copy takes the scene data; lists, state and callbacks are its own.
  PlayPopup(const PlayPopup& other);

  void Awake() override;

  void Init(Player* localPlayer);
  void Show();
  void ReadyToStart(engine::Action<> onReady, bool afterIntro);
  void StartGame(float playTime);
  void InitBattleModeTimer();
  void StopCountTime();
  float GetNormalizedElapsedTime() const;

  void UpdateRank(Player* player);
  void RemoveRankedPlayer(Player* player);
  void UpdateRankIndicator();
  void ReducePlayerNum(Player* player);
  void ShowKillMessage(Player* victim);
  void ShowTopRankText(int rank);
  void ShowExpText(float gained);
  void UpdateExpRange(int level, int exp);
  void TakeKey(const engine::Vector3& worldPosition);
  // The developer buttons' steps.
  void DecreaseTime();
  void LevelUpLocalPlayer();

  float PlayTime() const { return playTime; }
  float TotalExp() const { return totalExp; }
  int RemainPlayerNum() const { return remainPlayerNum; }
  int KillNum() const { return killNum; }
  bool BattleMode() const { return battleMode; }
  float CurExp() const { return curExp; }
  float EndExp() const { return endExp; }
  // The slot a key taken now flies to.
  int KeySlot() const;
  engine::ParticleSystem* KeyEffect(int slot) const { return keyEffects[static_cast<std::size_t>(slot)]; }
  Player* LocalPlayer() const { return localPlayer; }

 private:
  engine::Sequence JoystickSequence();
  engine::Sequence StartCountdownSequence(engine::Action<> onReady);
  engine::Sequence MatchTimerSequence();
  engine::Sequence BattleTimerSequence();
  engine::Sequence FewOpponentsWatchSequence();
  engine::Sequence KillMessageSequence();
  engine::Sequence KeyPulseSequence(int slot, float duration);

  void RefreshKeySlots();
  void OnKeyArrived(int slot);
  // The key's flight measures its target with a probe that joins the slots'
  // canvas for a moment: the canvas keeps room for it from the set-up on.
  void MakeRoomForKeyFlight();
  void ShowTimer(int minutes, int seconds);
  void SetGaugeFill(float fill);
  void RebuildRankTextLayout();
  void ShowRemainPlayerNum();
  // Places the player in the list by level; only its own Rank changes.
  void PlaceInList(std::list<Player*>& list, Player* player);
  // Takes the player's node out of the list into the spare nodes.
  void TakeOutOfList(std::list<Player*>& list, Player* player);
  void HideRankBadges(int fromPosition);

  std::array<engine::ParticleSystem*, KeySlotCount> keyEffects{};
  float curExp = 0.0f;
  float totalExp = 0.0f;
  float startExp = 0.0f;
  float endExp = 1.0f;
  int killNum = 0;
  int remainPlayerNum = 0;
  float playTime = 0.0f;
  Player* localPlayer = nullptr;
  bool battleMode = false;
  float remainTime = 0.0f;
  float playTimeLimit = 0.0f;
  // The clock's last digits, so an unchanged second rewrites nothing.
  int shownMinutes = -1;
  int shownSeconds = -1;
  int shownEndCount = -1;
  // Nodes of players who left both lists, reused so that ranking allocates
  // nothing in play.
  std::list<Player*> spareNodes;
  engine::SequenceHandle joystickSequence;
  engine::SequenceHandle timerSequence;
  engine::SequenceHandle killMessageSequence;
  engine::SequenceHandle keyPulseSequence;
  // Made once, so that starting a key's flight builds no callback; it lands
  // the key in the slot of the latest flight, the only one that ends.
  engine::Action<> keyArrived;
  int flyingKeySlot = 0;
};
