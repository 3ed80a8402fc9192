/*
 * Drives the overlay of a match: countdown, timer, player and kill counts, experience gauge and
 * key slots. Init clears the previous match and binds the touch callbacks to the local player,
 * ReadyToStart runs the countdown and raises its callback, and StartGame takes the time limit and
 * starts the clock. Whatever spans several frames is a sequence that advances once a frame or
 * after a wait, and the sequences share their state through the members. The key display combines
 * the saved key count with getKey, the key taken in this match.
 */
#include "ui/hud/PlayPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/PlayerPrefsManager.h"
#include "data/SpriteAtlasManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/Player.h"
#include "common/SequenceUtil.h"
#include "game/flow/World.h"
#include "ui/hud/BoosterIndicator.h"
#include "ui/hud/HudPrewarm.h"
#include "ui/hud/RankIndicator.h"
#include "data/CanvasSpace.h"
#include "ui/toolkit/SetShown.h"
#include "ui/toolkit/UIMoveAnimation.h"

namespace {

// Seconds the go sign blinks for, and each half of a blink.
constexpr float kGoBlinkTime = 1.6f;
constexpr float kGoBlinkStep = 0.3f;
// The countdown runs this long and shows three digits over it.
constexpr float kCountdownTime = 2.0f;
// 2 seconds at 1.5 digits a second make 3 digits, each shown for about 0.67 seconds.
constexpr float kCountdownDigitsPerSecond = 1.5f;
// The hint stays this long after the go sign.
constexpr float kSwipeHintDelay = 2.0f;
// Timer seconds left below which the large counter shows.
constexpr float kEndCounterFrom = 11.0f;
// The time limit counts as reached with this much left.
constexpr float kTimeOverMargin = 1.0f;
constexpr float kDecreaseTimeStep = 10.0f;

void SetScale(engine::Transform* transform, float scale) {
  if (transform != nullptr) transform->SetLocalScale(engine::Vector3(scale, scale, scale));
}

}  // namespace

// Takes the scene data only; match state, lists and sequences start from their defaults.
PlayPopup::PlayPopup(const PlayPopup& other) : ComponentClone(other), PlayPopupSettings(other) {}

void PlayPopup::Awake() {
  RankedPlayerList.clear();
  DiePlayerList.clear();
  // Every player of a match gets its node here, so ranking never allocates in play.
  spareNodes.resize(static_cast<std::size_t>(World::TotalPlayerNum) + 1, nullptr);
  for (std::size_t i = 0; i < keyImages.size(); ++i) {
    keyEffects[i] = keyImages[i] != nullptr ? keyImages[i]->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
  }
  HudPrewarm::Graphics(*GetGameObject(), true);
  // Built once and used for every flight. It reads flyingKeySlot on arrival, so TakeKey must set
  // the slot before it starts the animation.
  keyArrived = [this] { OnKeyArrived(flyingKeySlot); };
  if (DecreaseTimeButton != nullptr) Listen(DecreaseTimeButton->onClick, [this] { DecreaseTime(); });
  if (LevelUpButton != nullptr) Listen(LevelUpButton->onClick, [this] { LevelUpLocalPlayer(); });
}

// Adds to the elapsed time, so a match timer loses 10 seconds while a battle timer, which counts
// up, jumps 10 ahead.
void PlayPopup::DecreaseTime() { playTime += kDecreaseTimeStep; }

void PlayPopup::LevelUpLocalPlayer() {
  if (localPlayer != nullptr) localPlayer->LevelUp(true);
}

void PlayPopup::Init(Player* newLocalPlayer) {
  localPlayer = newLocalPlayer;
  if (localPlayer != nullptr) {
    // The callbacks keep this pointer and do not follow localPlayer, so a change of player needs
    // another Init; a null player clears them.
    Player* player = localPlayer;
    TouchStartAction.Set([player](engine::Vector3 position) { player->SetJoystickCenter(position); });
    TouchStayAction.Set([player](engine::Vector3 direction) { player->MoveJoystick(direction); });
    TouchEndAction.Set([player] { player->EndJoystickMove(); });
  } else {
    TouchStartAction.Clear();
    TouchStayAction.Clear();
    TouchEndAction.Clear();
  }

  curExp = 0.0f;
  totalExp = 0.0f;
  startExp = 0.0f;
  // The fallback of 1 keeps the range from being zero when ShowExpText divides by it.
  endExp = Player::LevelUpExpList.size() > 1 ? static_cast<float>(Player::LevelUpExpList[1]) : 1.0f;
  SetGaugeFill(0.0f);
  if (expText != nullptr) expText->SetText("0");

  SetShown(killMessage, false);
  MakeRoomForKeyFlight();

  remainPlayerNum = World::OtherPlayerNum + 1;
  ShowRemainPlayerNum();

  SetShown(topRank, false);
  // Cleared before RefreshKeySlots, which would otherwise light one slot more for the last match's
  // key.
  getKey = false;
  RefreshKeySlots();

  // Splicing moves the nodes back without allocating and leaves both lists empty, so the supply
  // made in Awake serves every match.
  spareNodes.splice(spareNodes.end(), RankedPlayerList);
  spareNodes.splice(spareNodes.end(), DiePlayerList);
  HideRankBadges(1);

  SetShown(startCounterText, false);
  SetShown(endCounterText, false);
  SetShown(goText, false);

  battleMode = false;
  // Shows 01:00 until a timer sequence writes the real time.
  ShowTimer(1, 0);

  playTime = 0.0f;
  killNum = 0;
  if (killNumText != nullptr) killNumText->SetText("0");

  SetShown(joystick, false);
  if (BoosterIndicator != nullptr) BoosterIndicator->Init();
}

void PlayPopup::Show() {
  GetGameObject()->SetActive(true);
  RebuildRankTextLayout();
}

void PlayPopup::ReadyToStart(engine::Action<> onReady, bool afterIntro) {
  SetShown(swipeToMove, true);
  SequenceUtil::RunInSlot(this, joystickSequence, JoystickSequence());
  if (afterIntro) {
    // Sends what a full drag to the right would send, so the player gets a direction before the
    // first touch.
    moveDirection = engine::Vector3(1.0f, 0.0f, 0.0f);
    TouchStayAction.Invoke(moveDirection);
  }
  StartSequence(StartCountdownSequence(std::move(onReady)));
}

// The callback is taken by value because the sequence outlives ReadyToStart; a reference would
// dangle after the first wait.
engine::Sequence PlayPopup::StartCountdownSequence(engine::Action<> onReady) {
  if (startCounterText != nullptr) {
    startCounterText->GetGameObject()->SetActive(true);
    startCounterText->SetText("3");
  }
  float t = 0.0f;
  while (t < kCountdownTime) {
    // Rounded up, so the count ends on 1 and never shows 0: t = 0 gives ceil(3.0) = 3, t = 0.7
    // gives ceil(1.95) = 2 and t = 1.5 gives ceil(0.75) = 1.
    const int digit = static_cast<int>(std::ceil((kCountdownTime - t) * kCountdownDigitsPerSecond));
    if (startCounterText != nullptr) startCounterText->SetText(std::to_string(digit));
    co_await engine::NextFrame();
    t += engine::Time::DeltaTime();
  }
  SequenceUtil::SetActiveDelayed(this, swipeToMove, false, kSwipeHintDelay, false);
  // Raised before the go sign blinks, so play need not wait for the blinking to end.
  onReady.Invoke();
  SetShown(startCounterText, false);
  SetShown(goText, true);

  float blink = 0.0f;
  // The sum passes 1.6 on the sixth step, at 1.8, so the sign is toggled six times and is showing
  // again when the line after the loop hides it.
  while (blink < kGoBlinkTime) {
    co_await engine::WaitForSeconds(kGoBlinkStep);
    blink += kGoBlinkStep;
    if (goText != nullptr) goText->SetActive(!goText->ActiveSelf());
  }
  SetShown(goText, false);
}

void PlayPopup::StartGame(float playTime_) {
  // Stored before the timer starts, since MatchTimerSequence tests it straight away.
  playTimeLimit = playTime_;
  RefreshKeySlots();
  SetShown(endCounterText, false);
  SequenceUtil::RunInSlot(this, timerSequence, battleMode ? BattleTimerSequence() : MatchTimerSequence());
  SequenceUtil::RunInSlot(this, joystickSequence, JoystickSequence());
  StartSequence(FewOpponentsWatchSequence());
}

// Counts down to the time limit. With a limit of 60 the loop ends once 59 seconds have passed, and
// the large counter runs from 10 to 1, because 10.9 seconds left is cut to 10 and the loop stops
// at 1.
engine::Sequence PlayPopup::MatchTimerSequence() {
  playTime = 0.0f;
  // No count equals -1, so the first one is written even if the last match ended on the same
  // number.
  shownEndCount = -1;
  while (playTime < playTimeLimit - kTimeOverMargin) {
    remainTime = playTimeLimit - playTime;
    if (remainTime < kEndCounterFrom && endCounterText != nullptr) {
      endCounterText->GetGameObject()->SetActive(true);
      const int count = static_cast<int>(remainTime);
      if (count != shownEndCount) endCounterText->SetText(std::to_string(count));
      shownEndCount = count;
    }
    // 75.5 seconds left gives 1 and 15, shown as 01:15.
    ShowTimer(static_cast<int>(remainTime / 60.0f), static_cast<int>(std::fmod(remainTime, 60.0f)));
    co_await engine::NextFrame();
    playTime += engine::Time::DeltaTime() * TimerSpeed;
  }
  ShowTimer(0, 0);
  // Reached only when the time runs out; a sequence stopped by StopCountTime does not raise it.
  TimeOverAction.Invoke();
}

// Counts up without a limit, ignores TimerSpeed and never raises TimeOverAction; it runs until it
// is stopped.
engine::Sequence PlayPopup::BattleTimerSequence() {
  playTime = 0.0f;
  for (;;) {
    ShowTimer(static_cast<int>(playTime / 60.0f), static_cast<int>(std::fmod(playTime, 60.0f)));
    co_await engine::NextFrame();
    playTime += engine::Time::DeltaTime();
  }
}

void PlayPopup::ShowTimer(int minutes, int seconds) {
  // The timers call this every frame, but the text changes about once a second; the rest stop
  // here.
  if (minutes == shownMinutes && seconds == shownSeconds) return;
  shownMinutes = minutes;
  shownSeconds = seconds;
  if (timerText == nullptr) return;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
  timerText->SetText(buffer);
}

// Call it between Init, which turns battle mode off, and StartGame, which picks the timer by it.
void PlayPopup::InitBattleModeTimer() {
  battleMode = true;
  ShowTimer(0, 0);
}

void PlayPopup::StopCountTime() {
  SequenceUtil::StopInSlot(this, timerSequence);
  SetShown(endCounterText, false);
}

// 30 seconds into a limit of 120 gives 0.25. StartGame must have set the limit; a battle or
// DecreaseTime can take the result above 1.
float PlayPopup::GetNormalizedElapsedTime() const { return playTime / playTimeLimit; }

engine::Sequence PlayPopup::FewOpponentsWatchSequence() {
  while (World::AliveOtherPlayerNum > FewOpponents) co_await engine::NextFrame();
  // Once few enough opponents are left, the action is raised every frame from then on, even if the
  // number rises again.
  for (;;) {
    ShowAllPlayerInfoAction.Invoke();
    co_await engine::NextFrame();
  }
}

// The count starts at the opponents plus one, and the local player's own death does not lower it.
// A null player counts as an opponent.
void PlayPopup::ReducePlayerNum(Player* player) {
  if (player != nullptr && player == localPlayer) return;
  --remainPlayerNum;
  ShowRemainPlayerNum();
}

void PlayPopup::ShowRemainPlayerNum() {
  if (rankText != nullptr) rankText->SetText(std::to_string(remainPlayerNum));
  RebuildRankTextLayout();
}

void PlayPopup::RebuildRankTextLayout() {
  if (rankTextParent != nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rankTextParent);
}

void PlayPopup::ShowKillMessage(Player* victim) {
  // While the overlay is hidden a kill is neither shown nor counted.
  if (!GetGameObject()->ActiveInHierarchy()) return;
  ++killNum;
  if (killNumText != nullptr) killNumText->SetText(std::to_string(killNum));
  SetShown(killMessage, true);
  SequenceUtil::RunInSlot(this, killMessageSequence, KillMessageSequence());
  // A kill without a victim still counts and shows the message; only the name and flag need one.
  if (victim == nullptr) return;
  if (killPlayerFlagImage != nullptr) {
    const SpriteAtlasManager* sprites = SpriteAtlasManager::Instance();
    auto flag = sprites != nullptr ? sprites->GetCountryFlag(victim->CountryName) : nullptr;
    // Without a picture the flag draws nothing rather than a blank box.
    killPlayerFlagImage->SetEnabled(flag != nullptr);
    // Moved from last, since the null test above still needs it.
    killPlayerFlagImage->SetSprite(std::move(flag));
  }
  if (killPlayerNameText != nullptr) killPlayerNameText->SetText(victim->Name);
}

engine::Sequence PlayPopup::KillMessageSequence() {
  co_await engine::WaitForSeconds(killMessageShowTime);
  SetShown(killMessage, false);
}

void PlayPopup::ShowTopRankText(int /*rank*/) {}

// curExp is the progress within the level and totalExp the match's sum, which the text shows. With
// 20 in a range of 0 to 50, a gain of 5 fills the gauge to 0.5.
void PlayPopup::ShowExpText(float gained) {
  curExp += gained;
  totalExp += gained;
  if (expText != nullptr) expText->SetText(std::to_string(static_cast<long>(std::lround(totalExp))));
  SetGaugeFill((curExp - startExp) / (endExp - startExp));
}

// Sets the gauge for a level and leaves totalExp alone. A level outside the list takes the last
// requirement: with {0, 10, 30}, level 1 and 5 points give 0.5, while level 7 is measured against
// 30. An empty list keeps the earlier endExp.
void PlayPopup::UpdateExpRange(int level, int exp) {
  startExp = 0.0f;
  curExp = static_cast<float>(exp);
  const std::vector<int>& list = Player::LevelUpExpList;
  if (!list.empty()) {
    const bool inside = level >= 0 && static_cast<std::size_t>(level) < list.size();
    endExp = static_cast<float>(inside ? list[static_cast<std::size_t>(level)] : list.back());
  }
  SetGaugeFill(static_cast<float>(exp) / endExp);
}

void PlayPopup::SetGaugeFill(float fill) {
  // A zero requirement would give infinity or NaN; the gauge shows full then.
  if (!std::isfinite(fill)) fill = 1.0f;
  // NaN fails both of clamp's comparisons and would pass through it, so the finite test has to
  // come first.
  if (expGauge != nullptr) expGauge->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

int PlayPopup::KeySlot() const {
  // A saved count left high by an interrupted gift box must not index past the slots.
  return std::clamp(PlayerPrefsManager::KeyNum(), 0, KeySlotCount - 1);
}

void PlayPopup::RefreshKeySlots() {
  SetShown(takeKeyImage, false);
  // The key taken in this match is added on top of the saved ones: one saved key and getKey light
  // two slots. A negative saved count is taken as 0.
  const int filled = std::max(PlayerPrefsManager::KeyNum(), 0) + (getKey ? 1 : 0);
  for (int i = 0; i < KeySlotCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    if (keyEffects[slot] != nullptr) keyEffects[slot]->GetGameObject()->SetActive(false);
    if (keyImages[slot] != nullptr) keyImages[slot]->SetColor(i < filled ? keyOnColor : keyOffColor);
  }
}

void PlayPopup::TakeKey(const engine::Vector3& worldPosition) {
  getKey = true;
  // The saved count doubles as the index of the next free slot: with one key saved, the new one
  // goes to slot 1, the second.
  const int slot = KeySlot();
  engine::Image* slotImage = keyImages[static_cast<std::size_t>(slot)];
  // With no image to fly or no slot to fly to, the key arrives at once.
  if (takeKeyImage == nullptr || slotImage == nullptr) {
    OnKeyArrived(slot);
    return;
  }
  const engine::Vector2 start = CanvasSpace::WorldToCanvasPos(worldPosition);
  const engine::Vector2 target = CanvasSpace::GetStandardCanvasPos(slotImage->GetComponent<engine::RectTransform>());
  takeKeyImage->SetInitPos(start);
  // Both points are canvas positions, so their difference is the whole flight: from (100, 50) to
  // (300, 450) it is (200, 400).
  takeKeyImage->deltaPos = target - start;
  takeKeyImage->GetGameObject()->SetActive(true);
  flyingKeySlot = slot;
  takeKeyImage->StartAnimation(false, false, keyArrived);
  MoveTakeKeyAction.Invoke(takeKeyImage->rectTransform);
  SequenceUtil::RunInSlot(this, keyPulseSequence, KeyPulseSequence(slot, takeKeyImage->animTime));
}

void PlayPopup::MakeRoomForKeyFlight() {
  // The first slot stands for all of them; if it or its canvas is absent, no room is made.
  const engine::Image* slot = keyImages[0];
  const auto* canvas = slot != nullptr ? slot->GetComponentInParent<engine::Canvas>(true) : nullptr;
  if (canvas == nullptr) return;
  engine::Transform* holder = canvas->GetTransform();
  holder->ReserveChildren(holder->ChildCount() + 1);
}

void PlayPopup::OnKeyArrived(int slot) {
  SetShown(takeKeyImage, false);
  engine::ParticleSystem* effect = keyEffects[static_cast<std::size_t>(slot)];
  if (effect != nullptr) {
    effect->GetGameObject()->SetActive(true);
    effect->Play();
  }
  const int lastFilled = KeySlot();
  for (int i = 0; i < KeySlotCount; ++i) {
    engine::Image* image = keyImages[static_cast<std::size_t>(i)];
    // Up to and including lastFilled, which is an index and not a count: one saved key lights
    // slots 0 and 1, as RefreshKeySlots does while getKey is set.
    if (image != nullptr) image->SetColor(i <= lastFilled ? keyOnColor : keyOffColor);
  }
}

engine::Sequence PlayPopup::KeyPulseSequence(int slot, float duration) {
  engine::Transform* flying = takeKeyImage != nullptr ? takeKeyImage->GetTransform() : nullptr;
  engine::Image* slotImage = keyImages[static_cast<std::size_t>(slot)];
  engine::Transform* target = slotImage != nullptr ? slotImage->GetTransform() : nullptr;
  struct Phase {
    engine::Transform* transform;
    float from, to, time;
  };
  // For a flight of 1 second the key grows to double size in 0.2 seconds and shrinks back in 0.8;
  // after a pause of 0.5 the slot swells to 1.3 and returns, 0.1 seconds each way.
  const Phase phases[] = {{flying, 1.0f, 2.0f, 0.2f * duration}, {flying, 2.0f, 1.0f, 0.8f * duration},
                          {nullptr, 0.0f, 0.0f, 0.5f},           {target, 1.0f, 1.3f, 0.1f},
                          {target, 1.3f, 1.0f, 0.1f}};
  for (const Phase& phase : phases) {
    // A null transform is a pause, whether meant as one or left by an absent image. Without the
    // flying image its two phases are waited out, so the slot still pulses on time; with neither
    // image nothing is waited for.
    if (phase.transform == nullptr) {
      if (phase.time > 0.0f && (flying != nullptr || target != nullptr)) co_await engine::WaitForSeconds(phase.time);
      continue;
    }
    float t = 0.0f;
    while (t < phase.time) {
      SetScale(phase.transform, engine::Mathf::Lerp(phase.from, phase.to, t / phase.time));
      co_await engine::NextFrame();
      t += engine::Time::DeltaTime();
    }
    // The loop ends before it draws the final size, so that is set here. A phase of no length
    // skips the loop, and with it the division by zero, and lands here directly.
    SetScale(phase.transform, phase.to);
  }
}
