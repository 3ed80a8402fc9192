#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class EnemyIndicator;
class IngameProfile;
class Player;

// The scene data of a WorldUI, copied whole with it.
struct WorldUISettings {
  engine::Ref<engine::RectTransform> enemyIndicatorParent;
  const engine::GameObject* enemyIndicatorTemplate = nullptr;
  engine::Ref<engine::RectTransform> playerProfileParent;
  const engine::GameObject* playerProfileTemplate = nullptr;
  engine::Ref<engine::RectTransform> expTextParent;
  const engine::GameObject* expTextTemplate = nullptr;
  engine::Ref<engine::RectTransform> levelUpText;
  float levelUpTextShowTime = 1.0f;
  engine::Ref<engine::RectTransform> killTextParent;
  const engine::GameObject* killTextTemplate = nullptr;
  engine::Color killComboTextColor = engine::Color::White();
  engine::Ref<engine::RectTransform> BossIndicator;
  engine::Ref<engine::RectTransform> BossAttackRangeBox;
};

// The play screen's layer over the 3D play field: a tag over every player,
// edge arrows toward stronger players out of view and the boss, the boss's
// blinking attack range, and the local player's experience, level-up and
// kill-count texts, all placed in canvas units projected from the world.
class WorldUI : public engine::ComponentClone<WorldUI>, public WorldUISettings {
 public:
  // Above this depth the boss swims in the background.
  static constexpr float BossBackgroundDepth = 5.0f;
  static constexpr int BossTagLevel = 30;
  // Experience texts made before play.
  static constexpr int ExpTextReserve = 48;
  // Longer than any gain an experience text shows.
  static constexpr const char* kLongestExpText = "+0000000";
  // Longer than any level a tag shows ("Lv.%d").
  static constexpr const char* kLongestLevelText = "Lv.00000";

  WorldUI() = default;
  // A copy takes the scene data; the tags, indicators and texts are its own.
  WorldUI(const WorldUI& other);

  void Awake() override;
  void OnEnable() override;

  void Init(Player* localPlayer);
  void ReadyToStart(bool afterIntro);
  void StartGame(bool afterIntro);
  void StartAdditionalGame();
  void UpdateLocalPlayerInfo(int index, Player* player);
  void UpdateEnemyInfos(int index, Player* player);
  void UpdateBossInfos(int index, Player* boss);
  void UpdateNormalBossInfos(int index, Player* boss);
  void HidePlayerInfos(Player* player);
  void ShowBossAttackRange(const engine::Vector3& origin, const engine::Vector3& direction, float length, int level);
  void HideBossAttackRange();
  void ShowExpText(float amount);
  void ShowLevelUpText(int level, int exp);
  void ShowKillText(Player* victim);
  void ShowKillComboText(int count);
  void HideKillComboText();

  int KillCount() const { return killCount; }

  // What tests and the scene read of the made objects.
  const std::vector<EnemyIndicator*>& EnemyIndicators() const { return enemyIndicators; }
  const std::vector<IngameProfile*>& PlayerProfiles() const { return playerProfiles; }
  IngameProfile* LocalPlayerProfile() const { return localPlayerProfile; }
  IngameProfile* BossProfile() const { return bossProfile; }
  EnemyIndicator* NormalBossIndicator() const { return normalBossIndicator; }
  engine::GameObject* KillComboText() const { return killComboText; }
  const std::vector<engine::GameObject*>& ExpTexts() const { return expTexts; }
  engine::Vector2 IndicatorArea() const { return indicatorArea; }
  engine::Vector2 IndicatorRange() const { return indicatorRange; }
  engine::Vector2 ProfileArea() const { return profileArea; }
  float KillTextShowTime() const { return killTextShowTime; }

  // Where an edge indicator for a player at canvasPos goes on a canvas whose
  // indicator area is area and range is range (not halved), with bottom
  // edges raised out of the banner's band unless adverts are off; false when
  // the player gets none (on screen, or beyond the range off screen).
  static bool EdgeIndicatorPosition(engine::Vector2 canvasPos, engine::Vector2 area, engine::Vector2 range,
                                    bool adsOff, engine::Vector2& position);
  // The attack bar shows in this frame of the blink.
  static bool AttackRangeVisible(float blinkTime, int level);

 private:
  void CreatePlayerInfos();
  void PrewarmExpTexts();
  void InitScreenAreas();
  void RefreshScreenAreas();
  void UpdatePlayerTag(Player& player, IngameProfile* tag, engine::Vector2 canvasPos);
  void UpdateEdgeIndicator(Player* player, engine::RectTransform* indicator, engine::Vector2 canvasPos, bool bossStyle,
                           engine::Vector2 range);
  engine::Sequence LevelUpTextSequence();
  engine::Sequence KillComboTextSequence(int count);
  // A turn of 10 to 30 degrees either way.
  static float RandomTilt();
  engine::Text* KillComboLabel() const;

  std::vector<EnemyIndicator*> enemyIndicators;
  engine::Vector2 indicatorArea;
  engine::Vector2 indicatorRange;
  EnemyIndicator* normalBossIndicator = nullptr;
  IngameProfile* localPlayerProfile = nullptr;
  std::vector<IngameProfile*> playerProfiles;
  engine::Vector2 profileArea;
  std::vector<engine::GameObject*> expTexts;
  int killCount = 0;
  IngameProfile* bossProfile = nullptr;
  Player* localPlayer = nullptr;
  engine::GameObject* killComboText = nullptr;
  float killTextShowTime = 0.0f;
  engine::SequenceHandle levelUpTextRun;
  engine::SequenceHandle killComboTextRun;
  float attackRangeBlinkTime = 0.0f;
  bool created = false;
  engine::Vector2 areasCanvasSize;
};
