/*
 * Layers the user's extras over the shared Player behaviour, each timed effect in a sequence slot
 * of its own. Init, ReadyToStart, EatShark and Die run the base version first and then add their
 * part. AddExp scales the gain, passes it on and feeds the gauge; a full gauge starts the fever
 * sequence, whose isFever flag keeps AddExp away from the gauge until it ends. The advert offer is
 * created once, shown at Init and hidden when the actor is made ready.
 */
#include "game/actors/LocalPlayer.h"

#include <algorithm>

#include "common/ObjectManager.h"
#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/ui/Button.h"
#include "engine/ui/MeshGraphic.h"
#include "game/actors/Character.h"
#include "game/actors/FeverSkill.h"
#include "services/AdManager.h"

// Members not named here take their initial values, so a copy has no experience listeners and no
// running sequence handles.
LocalPlayer::LocalPlayer(const LocalPlayer& other) : ComponentClone(other), LocalPlayerSettings(other) {}

void LocalPlayer::Init(const engine::Vector3& position) {
  Player::Init(position);

  // Player::Init has stopped every sequence, so a fever cut short never reaches its own clean-up;
  // its state is cleared here instead.
  feverGauge = 0.0f;
  feverStreak = 0;
  isFever = false;
  if (SeaDustEffect != nullptr) SeaDustEffect->GetGameObject()->SetActive(false);
  // Each level-up shows its effect for two seconds, and among many fish the
  // level-ups come faster than that; never more of them than there are levels.
  if (const engine::GameObject* levelUp = ResourceManager::LevelUpEffectPrefab()) {
    ObjectManager::Reserve(levelUp, MaxTableLevel);
  }

  if (adLevelUpObject == nullptr) {
    if (const engine::GameObject* prefab = ResourceManager::AdLevelUpPrefab()) {
      // Inactive, so that nothing of it runs before its state is set below.
      adLevelUpObject = engine::Instantiate(*prefab, engine::Inactive, GetTransform());
      adLevelUpButton = adLevelUpObject != nullptr ? adLevelUpObject->GetComponentInChildren<engine::Button>(true)
                                                   : nullptr;
      if (adLevelUpButton != nullptr) {
        Listen(adLevelUpButton->onClick, [this] { OnClickAdLevelUp(); });
      } else if (adLevelUpObject != nullptr) {
        engine::Log::Error("LocalPlayer: the advert level-up object has no button");
      }
    } else if (!missingAdPrefabReported) {
      missingAdPrefabReported = true;
      engine::Log::Error("LocalPlayer: no advert level-up template; the offer is not shown");
    }
  }
  // The object and its click listener are made once and kept. ReadyToStart hides the object, so
  // each Init has to show it again.
  if (adLevelUpObject != nullptr) adLevelUpObject->SetActive(IsLocal);
  adLevelUpRequested = false;

  feverSkill = GetComponentInChildren<FeverSkill>(true);
  if (feverSkill != nullptr) {
    // The skill may sit deeper in the tree; it is moved directly under the actor and centred on
    // it.
    feverSkill->GetTransform()->SetParent(GetTransform(), false);
    feverSkill->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    feverSkill->GetGameObject()->SetActive(true);
    feverSkill->Init(this);
  } else if (!missingSkillReported) {
    missingSkillReported = true;
    engine::Log::Warning("LocalPlayer: " + GetGameObject()->Name() + " has no fever skill; a full gauge only resets");
  }
}

void LocalPlayer::ReadyToStart() {
  Player::ReadyToStart();
  if (adLevelUpObject != nullptr) adLevelUpObject->SetActive(false);
}

void LocalPlayer::AddExp(float value) {
  // A zero gain must not notify anyone or prolong the streak.
  if (value == 0.0f) return;
  const float gain = value * PlayerPrefsManager::GrowthUpgradeValue();
  LocalPlayerAddExpAction.Invoke(gain);
  Player::AddExp(gain);
  // During a fever experience still counts, but the gauge and the streak stay as they are.
  if (isFever) return;

  feverStreak = std::min(feverStreak + 1, MaxFeverStreak);
  // The first gain of a streak counts for a tenth, the tenth and later ones in full: a gain of 20
  // adds 2 at streak 1 and 20 at streak 10.
  feverGauge += gain * (static_cast<float>(feverStreak) * 0.1f);
  // The gauge is not clamped, so listeners can get more than 1: 95 plus 10 is sent as 1.05.
  UpdateFeverRatioAction.Invoke(feverGauge / FeverGaugeMax);
  if (feverGauge < FeverGaugeMax) {
    SequenceUtil::RunInSlot(this, feverStreakResetSequence, FeverStreakResetSequence());
  } else {
    SequenceUtil::RunInSlot(this, feverSequence, FeverSequence());
  }
}

engine::Sequence LocalPlayer::FeverStreakResetSequence() {
  co_await engine::WaitForSeconds(FeverStreakResetTime);
  feverStreak = 0;
}

engine::Sequence LocalPlayer::FeverSequence() {
  // Without a skill there is no fever to play: the full gauge just empties,
  // rather than the fever flag freezing it for a fever that never comes.
  if (feverSkill == nullptr) {
    feverGauge = 0.0f;
    co_return;
  }
  // Read once, so that the announced time, the skill and the wait agree.
  const float duration = feverSkill->PlayTime();
  isFever = true;
  StartFeverAction.Invoke();
  StartFeverGuaugeAction.Invoke(duration);
  feverSkill->Play(duration);
  co_await engine::WaitForSeconds(duration);
  feverGauge = 0.0f;
  isFever = false;
  EndFeverAction.Invoke();
}

bool LocalPlayer::EatShark(Player* prey, float& reward, bool showAnim) {
  // A refused bite leaves the combo and its timer alone.
  if (!Player::EatShark(prey, reward, showAnim)) return false;
  ++Combo;
  KillComboAction.Invoke(Combo);
  // Each kill starts the wait afresh, so the combo lasts while kills follow each other within
  // ComboResetTime.
  SequenceUtil::RunInSlot(this, comboResetSequence, ComboResetSequence());
  return true;
}

engine::Sequence LocalPlayer::ComboResetSequence() {
  co_await engine::WaitForSeconds(ComboResetTime);
  Combo = 0;
}

void LocalPlayer::Die(Player* killer) {
  Player::Die(killer);
  if (feverSkill != nullptr) feverSkill->Stop();
}

void LocalPlayer::StartSpeedUp(float time, float ratio) {
  SequenceUtil::RunInSlot(this, speedUpSequence, SpeedUpSequence(time, ratio));
}

float LocalPlayer::LevelSpeed() const {
  return LevelSpeedOf(Level, curMoveSpeed);
}

void LocalPlayer::StopSpeedUp() {
  // The speed is restored here because the stopped sequence never reaches its own last lines.
  additionalMoveSpeed = 0.0f;
  curMoveSpeed = LevelSpeed();
  SequenceUtil::StopInSlot(this, speedUpSequence);
}

engine::Sequence LocalPlayer::SpeedUpSequence(float time, float ratio) {
  // Taken from the level and not from the boosted speed, so boosts do not stack: base 4 at ratio
  // 1.5 adds 2 and gives 6.
  const float base = LevelSpeed();
  additionalMoveSpeed = base * (ratio - 1.0f);
  curMoveSpeed = base + additionalMoveSpeed;
  co_await engine::WaitForSeconds(time);
  additionalMoveSpeed = 0.0f;
  // The level is read again, so levels gained during the boost count.
  curMoveSpeed = LevelSpeed();
}

void LocalPlayer::StartRotate(float time, float speed) {
  SequenceUtil::RunInSlot(this, rotateSequence, RotateSequence(time, speed));
}

void LocalPlayer::StopRotate() {
  // A stopped spin would leave the model at whatever angle it had reached.
  if (modelRoot != nullptr) modelRoot->SetLocalRotation(engine::Quaternion::Identity());
  SequenceUtil::StopInSlot(this, rotateSequence);
}

void LocalPlayer::SetGodMode(bool god) { God = god; }

void LocalPlayer::ShowAdLevelUp() {
  if (adLevelUpObject == nullptr || Level != 1) return;
  // Activated before the sequence starts, because the follow loop ends as soon as the object is
  // inactive.
  adLevelUpObject->SetActive(true);
  SequenceUtil::RunInSlot(this, adLevelUpSequence, AdLevelUpFollowSequence());
}

void LocalPlayer::HideAdLevelUp() {
  if (adLevelUpObject == nullptr) return;
  adLevelUpObject->SetActive(false);
  SequenceUtil::StopInSlot(this, adLevelUpSequence);
}

engine::Sequence LocalPlayer::AdLevelUpFollowSequence() {
  if (adLevelUpObject == nullptr) co_return;
  const auto* warp = adLevelUpObject->GetComponentInChildren<engine::MeshGraphic>(true);
  engine::Transform* back = warp != nullptr ? warp->GetTransform()->Parent() : nullptr;
  // Taken from y, since x may still be negative from an earlier run's mirroring.
  const float buttonScale = back != nullptr ? back->LocalScale().y : 1.0f;
  while (adLevelUpObject->ActiveInHierarchy()) {
    if (Character != nullptr && Character->Crown != nullptr) {
      adLevelUpObject->GetTransform()->SetPosition(Character->Crown->GetTransform()->Position() +
                                                   engine::Vector3(0.0f, AdLevelUpHeight, 0.0f));
    }
    if (back != nullptr) {
      // Mirrored only while moving right; an x of exactly 0 counts as not right.
      const float x = MoveDirection.x > 0.0f ? -buttonScale : buttonScale;
      back->SetLocalScale(engine::Vector3(x, buttonScale, buttonScale));
    }
    co_await engine::NextFrame();
  }
}

void LocalPlayer::OnClickAdLevelUp() {
  if (adLevelUpRequested) return;
  // Held until the advert closes, so a second tap while it plays does not
  // ask for another one.
  adLevelUpRequested = true;
  // The advert may outlive this actor; its callbacks then find nothing.
  const engine::ObjectRef<LocalPlayer> self(this);
  AdManager::ShowRewardedAd(
      [self] {
        if (LocalPlayer* player = self.Get()) player->OnAdLevelUpRewarded();
      },
      [self] {
        if (LocalPlayer* player = self.Get()) player->OnAdLevelUpClosed();
      });
}

// The reward does not release the request flag; that waits for the close callback.
void LocalPlayer::OnAdLevelUpRewarded() {
  StartSequence(LevelUpTimesSequence(AdLevelUpTimes));
  if (adLevelUpObject != nullptr) adLevelUpObject->SetActive(false);
}

void LocalPlayer::OnAdLevelUpClosed() { adLevelUpRequested = false; }
