#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/CharacterColor.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"

// The registry of the game scene's templates and shared assets: stages,
// creature models and their colours, fish, walkable units, effects, items and
// a few shared materials, found by number or by name of the field. Everything
// is assigned when the scene is built; an empty entry reads as none.
class ResourceManager : public engine::ComponentClone<ResourceManager> {
 public:
  // Copies of every fish model made ready in the pool when the registry starts.
  static constexpr int kFishPoolCount = 30;
  // Copies of each effect made ready with them; the bite's blood, spawned at
  // every meal of 70 actors and at each fish of a flock swallowed whole, gets
  // more.
  static constexpr int kEffectPoolCount = 6;
  static constexpr int kBloodPoolCount = 96;

  // Scene data, in the order the scene assigns it. Templates are owned by the
  // scene they were made in; a null entry is an empty one.
  std::vector<engine::GameObject*> stageList;
  engine::GameObject* battleModeStage = nullptr;
  std::vector<engine::GameObject*> characterModelList;
  std::vector<CharacterColor> characterColorList;
  std::shared_ptr<engine::Material> characterUnlockMaterial;
  std::vector<engine::GameObject*> fishModelList;
  std::vector<engine::GameObject*> fishStickmanModelList;
  std::vector<engine::GameObject*> specialFishModelList;
  engine::GameObject* stickmanPrefab = nullptr;
  std::vector<engine::GameObject*> walkableUnitList;
  engine::GameObject* levelUpEffectPrefab = nullptr;
  engine::GameObject* foamUpEffect = nullptr;
  engine::GameObject* downBubbleEffect = nullptr;
  engine::GameObject* eatBloodEffect = nullptr;
  engine::GameObject* groundFoamUpEffect = nullptr;
  engine::GameObject* groundDownBubbleEffect = nullptr;
  engine::GameObject* playerPrefab = nullptr;
  engine::GameObject* adLevelUpPrefab = nullptr;
  engine::GameObject* levelUpItemPrefab = nullptr;
  // The key box a match's stage places; the local player takes a key by eating it.
  engine::GameObject* keyBoxPrefab = nullptr;
  engine::GameObject* keyItemPrefab = nullptr;
  engine::GameObject* randomBoxPrefab = nullptr;
  engine::GameObject* fishFlockPrefab = nullptr;
  std::shared_ptr<engine::Material> rank1stCrownMaterial;
  std::shared_ptr<engine::Material> rank2ndCrownMaterial;
  std::shared_ptr<engine::Material> rank3rdCrownMaterial;
  std::shared_ptr<engine::Material> stageLockMaterial;

  static ResourceManager* Instance();

  // The fields of the instance; empty lists and nulls while there is none.
  static const std::vector<engine::GameObject*>& StageList();
  static engine::GameObject* BattleModeStage();
  static const std::vector<engine::GameObject*>& CharacterModelList();
  static const std::vector<CharacterColor>& CharacterColorList();
  static std::shared_ptr<engine::Material> CharacterUnlockMaterial();
  static const std::vector<engine::GameObject*>& FishModelList();
  static const std::vector<engine::GameObject*>& SpecialFishModelList();
  static engine::GameObject* StickmanPrefab();
  static engine::GameObject* LevelUpEffectPrefab();
  static engine::GameObject* FoamUpEffect();
  static engine::GameObject* DownBubbleEffect();
  static engine::GameObject* EatBloodEffect();
  static engine::GameObject* GroundFoamUpEffect();
  static engine::GameObject* GroundDownBubbleEffect();
  static engine::GameObject* PlayerPrefab();
  static engine::GameObject* AdLevelUpPrefab();
  static engine::GameObject* LevelUpItemPrefab();
  static engine::GameObject* KeyBoxPrefab();
  static engine::GameObject* KeyItemPrefab();
  static engine::GameObject* RandomBoxPrefab();
  static engine::GameObject* FishFlockPrefab();
  static std::shared_ptr<engine::Material> Rank1stCrownMaterial();
  static std::shared_ptr<engine::Material> Rank2ndCrownMaterial();
  static std::shared_ptr<engine::Material> Rank3rdCrownMaterial();
  static std::shared_ptr<engine::Material> StageLockMaterial();

  // Look-ups. A number outside its list is logged and gives none, as does an
  // empty entry (without a log line: the callers decide what to do then).
  // Stage numbers are one-based.
  static engine::GameObject* GetStage(int stageNum);
  static engine::GameObject* GetCharacterModel(int characterId);
  // Ids from n to 2n - 1 (n colours) give the records of 0 to n - 1.
  static const CharacterColor* GetColor(int colorId);
  static const CharacterColor* GetRandomColor();
  static engine::GameObject* GetFishModel(int index);
  static engine::GameObject* GetRandomFishModel();
  static engine::GameObject* GetSpecialFishModel(int index);
  static engine::GameObject* GetWalkableUnit(int index);

  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::GameObject* EntryOrNull(const std::vector<engine::GameObject*>& list, int index,
                                         std::string_view lookUp);
};
