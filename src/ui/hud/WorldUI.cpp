/*
 * Runs the overlay of a match: tags and edge indicators for the players and bosses, the boss's
 * attack range box, and short texts for experience, level-ups and kills. OnEnable builds the
 * widgets once, and Init hides them again and sets the local player whose level the others are
 * compared with. The tag and indicator updates turn a world position into a canvas position
 * measured from the centre and test it against areas derived from the canvas size. The level-up
 * and kill texts run as sequences that advance once a frame, each in its own slot.
 */
#include "ui/hud/WorldUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/Player.h"
#include "common/ObjectManager.h"
#include "common/ObjectPoolPusher.h"
#include "common/SequenceUtil.h"
#include "game/flow/World.h"
#include "services/AdManager.h"
#include "ui/hud/EnemyIndicator.h"
#include "ui/hud/HudPrewarm.h"
#include "ui/hud/IngameProfile.h"
#include "data/CanvasSpace.h"
#include "ui/toolkit/SetShown.h"
#include "ui/toolkit/UIMoveAnimation.h"

namespace {

const engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
// "#A90041" and "#9AADCB": the boss's tag while it swims in the background.
const engine::Color kBackgroundBossText(169.0f / 255.0f, 0.0f, 65.0f / 255.0f, 1.0f);
const engine::Color kBackgroundBossFlag(154.0f / 255.0f, 173.0f / 255.0f, 203.0f / 255.0f, 1.0f);
// The boss keeps an indicator at any practical distance.
constexpr float kBossRangeFactor = 100.0f;
// Bottom-edge indicators stay above the banner's band.
constexpr float kBannerBand = 100.0f;
constexpr float kKillTextRise = 50.0f;
constexpr float kKillTextDisplayTime = 1.0f;

bool ActiveInScene(const Player* player) { return player->GetGameObject()->ActiveInHierarchy(); }

engine::Transform* Child(engine::Transform* parent, const char* name) {
  return parent != nullptr ? parent->Find(name) : nullptr;
}

}  // namespace

WorldUI::WorldUI(const WorldUI& other) : ComponentClone(other), WorldUISettings(other) {}

void WorldUI::Awake() {
  if (playerProfileTemplate != nullptr) {
    // The loop holds the addresses of both fields, so each receives its own copy of the one
    // template.
    for (IngameProfile** tag : {&localPlayerProfile, &bossProfile}) {
      engine::GameObject* copy = engine::Instantiate(*playerProfileTemplate, playerProfileParent);
      copy->GetTransform()->SetLocalScale(engine::Vector3::One());
      *tag = copy->GetComponent<IngameProfile>();
    }
  }
  expTexts.clear();
  // Room for four times the pooled count, so ShowExpText does not make the list reallocate until
  // that many texts are in it.
  expTexts.reserve(static_cast<std::size_t>(ExpTextReserve) * 4);
  const ObjectPoolPusher* pusher = killTextTemplate != nullptr ? killTextTemplate->GetComponent<ObjectPoolPusher>() : nullptr;
  // Read from the template, because OnEnable destroys the pusher on the instance it keeps;
  // KillComboTextSequence then does the hiding after this time.
  killTextShowTime = pusher != nullptr ? pusher->delayTime : 0.0f;
}

void WorldUI::OnEnable() {
  // The widgets outlast a disable, so enabling the HUD again must not build a second set.
  if (created) return;
  created = true;
  CreatePlayerInfos();
  if (killTextTemplate != nullptr) {
    killComboText = ObjectManager::Pull(killTextTemplate);
    if (killComboText != nullptr) {
      // This one stays the HUD's for good.
      if (auto* pusher = killComboText->GetComponent<ObjectPoolPusher>()) engine::Destroy(pusher);
      if (engine::Text* label = KillComboLabel()) label->SetColor(killComboTextColor);
    }
  }
  if (expTextTemplate != nullptr) PrewarmExpTexts();
  for (IngameProfile* tag : {localPlayerProfile, bossProfile}) {
    if (tag != nullptr) HudPrewarm::Graphics(*tag->GetGameObject());
  }
  if (killComboText != nullptr) HudPrewarm::Graphics(*killComboText, true);
  if (levelUpText != nullptr) HudPrewarm::Graphics(*levelUpText->GetGameObject(), true);
  InitScreenAreas();
}

// As many texts as a busy stretch of eating shows at once wait in the pool,
// their meshes built as long as the gains they show ("+%.0f"): room for a
// whole name in each would be five times the memory.
void WorldUI::PrewarmExpTexts() {
  ObjectManager::Reserve(expTextTemplate, ExpTextReserve);
  // All texts are held before any goes back. Returned one by one, the same text could be pulled
  // and prewarmed again and again.
  std::vector<engine::GameObject*> texts;
  texts.reserve(ExpTextReserve);
  for (int i = 0; i < ExpTextReserve; ++i) {
    engine::GameObject* text = ObjectManager::Pull(expTextTemplate);
    if (text == nullptr) break;
    // Active, so that the outline is built too; going back stops what it started.
    text->GetTransform()->SetParent(expTextParent != nullptr ? expTextParent->GetTransform() : nullptr, false);
    text->SetActive(true);
    HudPrewarm::Graphics(*text, false, kLongestExpText);
    texts.push_back(text);
  }
  ObjectManager::PushList(texts);
}

void WorldUI::CreatePlayerInfos() {
  // Entry 0 is a null placeholder, so a player's index addresses both lists directly: with 10
  // players the loop fills 1 to 9. A missing template still pushes null, which keeps the two lists
  // the same length, as the bounds checks on playerProfiles alone rely on.
  enemyIndicators.assign(1, nullptr);
  playerProfiles.assign(1, nullptr);
  enemyIndicators.reserve(static_cast<std::size_t>(World::TotalPlayerNum));
  playerProfiles.reserve(static_cast<std::size_t>(World::TotalPlayerNum));
  for (int i = 1; i < World::TotalPlayerNum; ++i) {
    EnemyIndicator* indicator = nullptr;
    if (enemyIndicatorTemplate != nullptr) {
      engine::GameObject* copy = engine::Instantiate(*enemyIndicatorTemplate, enemyIndicatorParent);
      copy->GetTransform()->SetLocalScale(engine::Vector3::One());
      // Its warning sign is the only text, and nothing rewrites it.
      HudPrewarm::Graphics(*copy, false, "");
      indicator = copy->GetComponent<EnemyIndicator>();
    }
    enemyIndicators.push_back(indicator);
    IngameProfile* tag = nullptr;
    if (playerProfileTemplate != nullptr) {
      engine::GameObject* copy = engine::Instantiate(*playerProfileTemplate, playerProfileParent);
      copy->GetTransform()->SetLocalScale(engine::Vector3::One());
      tag = copy->GetComponent<IngameProfile>();
      // The name takes a whole name's room, the level only its own.
      const engine::Text* level = tag != nullptr ? tag->levelText.Get() : nullptr;
      HudPrewarm::Graphics(*copy, false, HudPrewarm::kLongestText, {{level, kLongestLevelText}});
    }
    playerProfiles.push_back(tag);
  }
  if (enemyIndicatorTemplate != nullptr) {
    engine::GameObject* copy = engine::Instantiate(*enemyIndicatorTemplate, enemyIndicatorParent);
    copy->GetTransform()->SetLocalScale(engine::Vector3::One());
    normalBossIndicator = copy->GetComponent<EnemyIndicator>();
  }
}

// On a 1280 by 720 canvas the indicator area is 1180 by 620, so indicators sit at most 590 and 310
// from the centre. The profile area is 1330 by 770, which keeps a tag until its player is 25 units
// past the edge. The range, 2280 by 1720, is compared without halving.
void WorldUI::InitScreenAreas() {
  const engine::Vector2 size = CanvasSpace::Size();
  areasCanvasSize = size;
  indicatorArea = size - engine::Vector2(100.0f, 100.0f);
  indicatorRange = size + engine::Vector2(1000.0f, 1000.0f);
  profileArea = size + engine::Vector2(50.0f, 50.0f);
}

// The search includes inactive objects, since the kill text is switched off between kills.
engine::Text* WorldUI::KillComboLabel() const {
  return killComboText != nullptr ? killComboText->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void WorldUI::Init(Player* newLocalPlayer) {
  localPlayer = newLocalPlayer;
  SetShown(localPlayerProfile, false);
  for (std::size_t i = 1; i < enemyIndicators.size(); ++i) SetShown(enemyIndicators[i], false);
  for (std::size_t i = 1; i < playerProfiles.size(); ++i) SetShown(playerProfiles[i], false);
  SetShown(normalBossIndicator, false);
  SetShown(levelUpText, false);
  SetShown(killComboText, false);
  // A text that went back by itself may have been handed out anew since; only
  // those still out are given back, so the pool never lists one twice.
  std::erase_if(expTexts, [](engine::GameObject* text) { return ObjectManager::IsWaiting(text); });
  ObjectManager::PushList(expTexts);
  // ShowKillText raises the count before showing it, so the first kill after this reads "1 KILL".
  killCount = 0;
  SetShown(bossProfile, false);
  SetShown(BossIndicator, false);
  SetShown(BossAttackRangeBox, false);
}

// Hides the parents rather than the single tags and indicators, so each keeps its own state until
// StartGame shows the parents again. Without an intro both methods leave them alone.
void WorldUI::ReadyToStart(bool afterIntro) {
  if (!afterIntro) return;
  SetShown(playerProfileParent, false);
  SetShown(enemyIndicatorParent, false);
}

void WorldUI::StartGame(bool afterIntro) {
  if (!afterIntro) return;
  SetShown(playerProfileParent, true);
  SetShown(enemyIndicatorParent, true);
}

void WorldUI::StartAdditionalGame() {
  HideKillComboText();
  SetShown(levelUpText, false);
}

void WorldUI::UpdatePlayerTag(Player& player, IngameProfile* tag, engine::Vector2 canvasPos) {
  if (tag == nullptr) return;
  const engine::Vector2 half = profileArea / 2.0f;
  const bool outOfView = canvasPos.x < -half.x || canvasPos.x > half.x || canvasPos.y < -half.y || canvasPos.y > half.y;
  if (outOfView) {
    SetShown(tag, false);
    return;
  }
  SetShown(tag, true);
  // The flag is true only for a player of a higher level than the local one; equal levels give
  // false.
  tag->UpdateState(player, localPlayer != nullptr && localPlayer->Level < player.Level);
}

// Clamps each axis by itself and reports whether either moved. With an area of 1180 by 620 and a
// range of 2280 by 1720, (900, 100) becomes (590, 100) and returns true. (100, 100) lies inside
// the area and (2500, 100) beyond the range, so both return false. The area is halved here, the
// range is taken as a distance from the centre.
bool WorldUI::EdgeIndicatorPosition(engine::Vector2 canvasPos, engine::Vector2 area, engine::Vector2 range, bool adsOff,
                                    engine::Vector2& position) {
  const engine::Vector2 a = area / 2.0f;
  position = canvasPos;
  bool clamped = false;
  if (canvasPos.x < -a.x && canvasPos.x > -range.x) {
    position.x = -a.x;
    clamped = true;
  }
  if (canvasPos.x > a.x && canvasPos.x < range.x) {
    position.x = a.x;
    clamped = true;
  }
  if (canvasPos.y < -a.y && canvasPos.y > -range.y) {
    position.y = -a.y;
    clamped = true;
  }
  if (canvasPos.y > a.y && canvasPos.y < range.y) {
    position.y = a.y;
    clamped = true;
  }
  if (!clamped) return false;
  // With half the height at 310, the lowest position rises from -310 to -210 unless adverts are
  // off; higher positions keep their value.
  if (!adsOff) position.y = std::max(position.y, -a.y + kBannerBand);
  return true;
}

void WorldUI::UpdateEdgeIndicator(Player* player, engine::RectTransform* indicator, engine::Vector2 canvasPos,
                                  bool bossStyle, engine::Vector2 range) {
  if (player == nullptr || localPlayer == nullptr || indicator == nullptr) return;
  engine::Vector2 position;
  // Only players of a higher level are pointed at, so the indicator goes away as soon as the local
  // player draws level.
  if (player->Level <= localPlayer->Level || !EdgeIndicatorPosition(canvasPos, indicatorArea, range, AdManager::Disable(), position)) {
    SetShown(indicator, false);
    return;
  }
  SetShown(indicator, true);
  indicator->SetAnchoredPosition(position);
  // The angle is that of the position seen from the centre: (590, 0) gives 0 degrees and (0, 310)
  // gives 90, so an unrotated indicator stands for the right-hand edge.
  indicator->SetLocalRotation(
      engine::Quaternion::Euler(0.0f, 0.0f, engine::Mathf::Atan2(position.y, position.x) * engine::Mathf::Rad2Deg));
  engine::Transform* root = indicator->GetTransform();
  if (bossStyle) {
    engine::Transform* enemy = Child(root, "Enemy");
    if (enemy != nullptr) enemy->GetGameObject()->SetActive(true);
    if (engine::Transform* surrender = Child(root, "Surrender")) surrender->GetGameObject()->SetActive(false);
    // Sets the world rotation after the root was turned, which keeps this child upright. Set
    // earlier, it would be carried round by the root's turn.
    if (engine::Transform* others = Child(enemy, "Others")) others->SetRotation(engine::Quaternion::Identity());
    return;
  }
  if (auto* marker = indicator->GetComponent<EnemyIndicator>()) marker->ShowWarning();
}

void WorldUI::UpdateLocalPlayerInfo(int /*index*/, Player* player) {
  if (!GetGameObject()->ActiveInHierarchy() || player == nullptr || localPlayerProfile == nullptr) return;
  if (!player->IsAlive) {
    SetShown(localPlayerProfile, false);
    return;
  }
  // The flag that UpdatePlayerTag derives from the levels is fixed at false, as the local player
  // cannot outrank itself.
  localPlayerProfile->UpdateState(*player, false);
  SetShown(localPlayerProfile, true);
}

// A window that changes size, or a canvas first laid out after the HUD woke,
// would otherwise leave the areas measured for the old size.
void WorldUI::RefreshScreenAreas() {
  if (CanvasSpace::Size() != areasCanvasSize) InitScreenAreas();
}

void WorldUI::UpdateEnemyInfos(int index, Player* player) {
  // The lists hold one entry per player slot; a slot outside them is no opponent's.
  if (index < 1 || static_cast<std::size_t>(index) >= playerProfiles.size() || player == nullptr) return;
  EnemyIndicator* indicator = enemyIndicators[static_cast<std::size_t>(index)];
  IngameProfile* tag = playerProfiles[static_cast<std::size_t>(index)];
  if (!player->IsAlive || !ActiveInScene(player)) {
    SetShown(tag, false);
    SetShown(indicator, false);
    return;
  }
  RefreshScreenAreas();
  const engine::Vector2 canvasPos = CanvasSpace::WorldToCanvasPos(player->GetTransform()->Position());
  // The two tests overlap: on a 1280-wide canvas a higher-level opponent at x = 620 shows both,
  // since the indicator starts past 590 and the tag lasts to 665.
  if (indicator != nullptr) UpdateEdgeIndicator(player, indicator->RectTrans, canvasPos, false, indicatorRange);
  UpdatePlayerTag(*player, tag, canvasPos);
}

void WorldUI::UpdateBossInfos(int /*index*/, Player* boss) {
  if (bossProfile == nullptr || localPlayer == nullptr || boss == nullptr) return;
  RefreshScreenAreas();
  const engine::Vector3 world = boss->GetTransform()->Position();
  const bool background = world.z > BossBackgroundDepth;
  // A boss in the background keeps its tag but gets no indicator, so one left from the foreground
  // is hidden here.
  if (background) SetShown(BossIndicator, false);
  const engine::Vector2 canvasPos = CanvasSpace::WorldToCanvasPos(world);
  UpdatePlayerTag(*boss, bossProfile, canvasPos);
  // Colours and level text are set after UpdatePlayerTag, so they hold whatever UpdateState wrote
  // to the tag.
  if (background) {
    bossProfile->SetTextColor(kBackgroundBossText);
    bossProfile->SetFlagColor(kBackgroundBossFlag);
  } else {
    bossProfile->SetTextColor(kRed);
    bossProfile->SetFlagColor(engine::Color::White());
    // The factor turns a range of 2280 into 228000, so distance does not hide this indicator in
    // practice, though the level test still can.
    UpdateEdgeIndicator(boss, BossIndicator, canvasPos, true, indicatorRange * kBossRangeFactor);
  }
  bossProfile->SetLevelText(BossTagLevel);
}

void WorldUI::UpdateNormalBossInfos(int /*index*/, Player* boss) {
  if (normalBossIndicator == nullptr || boss == nullptr) return;
  if (!boss->IsAlive || !ActiveInScene(boss)) {
    SetShown(normalBossIndicator, false);
    return;
  }
  RefreshScreenAreas();
  UpdateEdgeIndicator(boss, normalBossIndicator->RectTrans,
                      CanvasSpace::WorldToCanvasPos(boss->GetTransform()->Position()), false, indicatorRange);
}

void WorldUI::HidePlayerInfos(Player* player) {
  if (player == nullptr) return;
  // The local player's tag lies outside the lists, so it is matched by pointer before the index is
  // used.
  if (player == localPlayer) {
    SetShown(localPlayerProfile, false);
    return;
  }
  const int index = player->PlayerIndex;
  if (index <= 0 || static_cast<std::size_t>(index) >= playerProfiles.size()) return;
  SetShown(playerProfiles[static_cast<std::size_t>(index)], false);
  SetShown(enemyIndicators[static_cast<std::size_t>(index)], false);
}

// Counts the whole periods that have passed and shows the box in the odd ones, so a blink begins
// hidden. The period shrinks from 0.5 seconds at level 0 to 0.1 at level 30. At level 15 it is
// 0.3: a time of 0.2 is hidden, 0.4 is shown and 0.7 is hidden again.
bool WorldUI::AttackRangeVisible(float blinkTime, int level) {
  const float period = engine::Mathf::Lerp(0.5f, 0.1f, static_cast<float>(level) / 30.0f);
  return static_cast<long>(blinkTime / period) % 2 != 0;
}

void WorldUI::ShowBossAttackRange(const engine::Vector3& origin, const engine::Vector3& direction, float length,
                                  int level) {
  // Each call adds one frame's time, hidden phases included, so this has to be called once a
  // frame; a second call in the same frame would double the blink's speed.
  attackRangeBlinkTime += engine::Time::DeltaTime();
  if (BossAttackRangeBox == nullptr) return;
  if (!AttackRangeVisible(attackRangeBlinkTime, level)) {
    SetShown(BossAttackRangeBox, false);
    return;
  }
  const engine::Vector2 size = BossAttackRangeBox->SizeDelta();
  BossAttackRangeBox->SetSizeDelta(engine::Vector2(size.x, length));
  SetShown(BossAttackRangeBox, true);
  BossAttackRangeBox->SetAnchoredPosition(CanvasSpace::WorldToCanvasPos(origin));
  BossAttackRangeBox->SetLocalRotation(
      engine::Quaternion::Euler(0.0f, 0.0f, engine::Mathf::Atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg));
}

void WorldUI::HideBossAttackRange() {
  // Without the reset the next attack's blink would start in the middle of a phase.
  attackRangeBlinkTime = 0.0f;
  SetShown(BossAttackRangeBox, false);
}

void WorldUI::ShowExpText(float amount) {
  if (expTextTemplate == nullptr || localPlayer == nullptr) return;
  engine::GameObject* text = ObjectManager::Pull(expTextTemplate);
  if (text == nullptr) return;
  text->GetTransform()->SetParent(expTextParent != nullptr ? expTextParent->GetTransform() : nullptr, false);
  if (auto* move = text->GetComponent<UIMoveAnimation>()) {
    move->SetInitPos(CanvasSpace::WorldToCanvasPos(localPlayer->MouthPos()));
  }
  text->GetTransform()->SetLocalScale(engine::Vector3::One());
  if (auto* label = text->GetComponentInChildren<engine::Text>(true)) {
    char buffer[24];
    // Rounded to a whole number, so 12.6 reads "+13". snprintf cuts a text that does not fit
    // rather than writing past the buffer.
    std::snprintf(buffer, sizeof buffer, "+%.0f", static_cast<double>(amount));
    label->SetText(buffer);
  }
  // Activated last, so the text does not come up with the position, scale or label of its previous
  // use.
  text->SetActive(true);
  // A text that went back to the pool by itself may be pulled again while still listed; a second
  // entry would make Init return it twice.
  if (std::find(expTexts.begin(), expTexts.end(), text) == expTexts.end()) expTexts.push_back(text);
}

float WorldUI::RandomTilt() {
  // Sign and size are drawn separately, so the text leans at least 10 degrees to one side and does
  // not come out nearly straight.
  const float sign = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
  return sign * engine::Random::Range(10.0f, 30.0f);
}

void WorldUI::ShowLevelUpText(int level, int /*exp*/) {
  if (!GetGameObject()->ActiveInHierarchy() || levelUpText == nullptr) return;
  // Level 0 gives scale 1, level 10 gives 1.5 and level 20 gives 2.
  const float scale = engine::Mathf::Lerp(1.0f, 2.0f, static_cast<float>(level) / 20.0f);
  levelUpText->SetLocalScale(engine::Vector3(scale, scale, scale));
  levelUpText->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, RandomTilt()));
  SequenceUtil::RunInSlot(this, levelUpTextRun, LevelUpTextSequence());
}

engine::Sequence WorldUI::LevelUpTextSequence() {
  levelUpText->GetGameObject()->SetActive(true);
  float elapsed = 0.0f;
  while (elapsed < levelUpTextShowTime) {
    if (localPlayer != nullptr) {
      // Placed anew each frame, so the text follows the player; without a local player it stays
      // put while its time runs on.
      levelUpText->SetAnchoredPosition(CanvasSpace::WorldToCanvasPos(localPlayer->GetTransform()->Position()));
    }
    co_await engine::NextFrame();
    // Added after the wait, so the time counts from the frame in which the text appeared.
    elapsed += engine::Time::DeltaTime();
  }
  levelUpText->GetGameObject()->SetActive(false);
}

// The count rises even when ShowKillComboText returns early: after two kills with the HUD
// inactive, the next one reads "3 KILL".
void WorldUI::ShowKillText(Player* /*victim*/) { ShowKillComboText(++killCount); }

void WorldUI::ShowKillComboText(int count) {
  if (count <= 0 || !GetGameObject()->ActiveInHierarchy() || killComboText == nullptr) return;
  SequenceUtil::RunInSlot(this, killComboTextRun, KillComboTextSequence(count));
}

engine::Sequence WorldUI::KillComboTextSequence(int count) {
  engine::GameObject* text = killComboText;
  // Switched off first, so that the activation below is a real one even while an earlier kill's
  // text is still up.
  text->SetActive(false);
  text->GetTransform()->SetParent(killTextParent != nullptr ? killTextParent->GetTransform() : nullptr, false);
  text->GetTransform()->SetLocalScale(engine::Vector3::One());
  text->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, RandomTilt()));
  if (engine::Text* label = KillComboLabel()) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%d KILL", count);
    label->SetText(buffer);
  }
  text->SetActive(true);
  auto* rect = text->GetComponent<engine::RectTransform>();
  float elapsed = 0.0f;
  for (;;) {
    // Two limits apply: the text is hidden once killTextShowTime has passed, and the sequence ends
    // at one second. With a show time of 0.6 the loop idles from there to 1.0, and a longer one
    // than a second is cut short. The strict comparison leaves the first frame visible even for a
    // show time of 0.
    if (elapsed > killTextShowTime) {
      text->SetActive(false);
    } else if (rect != nullptr && localPlayer != nullptr) {
      rect->SetAnchoredPosition(CanvasSpace::WorldToCanvasPos(localPlayer->MouthPos()) +
                                engine::Vector2(0.0f, kKillTextRise));
    }
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
    if (elapsed >= kKillTextDisplayTime) break;
  }
  text->SetActive(false);
}

// A sequence still running is not stopped, but its loop only ever hides the text, so it stays
// hidden until the next kill.
void WorldUI::HideKillComboText() { SetShown(killComboText, false); }
