/*
 * Hands out scene-assigned templates and materials through static calls that look up the current
 * instance afresh each time. Awake claims the singleton and stocks the object pools, and OnDestroy
 * gives the claim up. Plain getters go through two small helpers that take a pointer to member and
 * cover the case of no instance. Numbered look-ups build on the list helper and add a range check,
 * so a missing registry reaches them as an empty list and ends in a logged null.
 */
#include "data/ResourceManager.h"

#include <string>

#include "common/ObjectManager.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Singleton.h"

namespace {

// A field of the instance; an empty value while no registry is in the scene.
template <class T>
T Read(T ResourceManager::*field) {
  // The instance is read once and tested before the member access, since a getter may run while no
  // registry exists. The result is a copy: for a material that is one more shared_ptr owner, and
  // for a template just the raw pointer, which does not keep the object alive.
  const ResourceManager* instance = ResourceManager::Instance();
  return instance != nullptr ? instance->*field : T{};
}

template <class T>
const std::vector<T>& ReadList(std::vector<T> ResourceManager::*field) {
  // The fallback has to be static because a reference to it leaves the function. There is one
  // shared empty vector per element type T. With an instance the reference points into that object
  // instead, so callers must not keep it beyond the instance's life or across a change to the
  // list.
  static const std::vector<T> none;
  const ResourceManager* instance = ResourceManager::Instance();
  return instance != nullptr ? instance->*field : none;
}

}  // namespace

ResourceManager* ResourceManager::Instance() { return engine::Singleton<ResourceManager>::Instance(); }

void ResourceManager::Awake() {
  // The claim comes first so that an instance that fails to get it returns without adding a second
  // set of copies to the pools.
  if (!engine::Singleton<ResourceManager>::ClaimInstance(this)) return;
  // Fish are the most numerous pooled objects: their copies are made now, not in play.
  for (std::size_t i = 0; i < fishModelList.size(); ++i) {
    if (fishModelList[i] == nullptr) {
      // The slot is skipped but stays in the list, so the numbers of the later fish do not shift.
      // Looking that slot up still gives null.
      engine::Log::Warning("ResourceManager: fish model " + std::to_string(i) + " is empty");
      continue;
    }
    ObjectManager::NewPrefab(fishModelList[i], kFishPoolCount);
  }
  for (const engine::GameObject* effect :
       {levelUpEffectPrefab, foamUpEffect, downBubbleEffect, groundFoamUpEffect, groundDownBubbleEffect}) {
    // Unlike the fish, an unassigned effect is passed over without a log line.
    if (effect != nullptr) ObjectManager::NewPrefab(effect, kEffectPoolCount);
  }
  // Kept out of the loop above because it needs its own count: 96 copies against 6.
  if (eatBloodEffect != nullptr) ObjectManager::NewPrefab(eatBloodEffect, kBloodPoolCount);
}

void ResourceManager::OnDestroy() { engine::Singleton<ResourceManager>::ReleaseInstance(this); }

const std::vector<engine::GameObject*>& ResourceManager::StageList() {
  return ReadList(&ResourceManager::stageList);
}
engine::GameObject* ResourceManager::BattleModeStage() { return Read(&ResourceManager::battleModeStage); }
const std::vector<engine::GameObject*>& ResourceManager::CharacterModelList() {
  return ReadList(&ResourceManager::characterModelList);
}
const std::vector<CharacterColor>& ResourceManager::CharacterColorList() {
  return ReadList(&ResourceManager::characterColorList);
}
std::shared_ptr<engine::Material> ResourceManager::CharacterUnlockMaterial() {
  return Read(&ResourceManager::characterUnlockMaterial);
}
const std::vector<engine::GameObject*>& ResourceManager::FishModelList() {
  return ReadList(&ResourceManager::fishModelList);
}
const std::vector<engine::GameObject*>& ResourceManager::SpecialFishModelList() {
  return ReadList(&ResourceManager::specialFishModelList);
}
engine::GameObject* ResourceManager::StickmanPrefab() { return Read(&ResourceManager::stickmanPrefab); }
engine::GameObject* ResourceManager::LevelUpEffectPrefab() {
  return Read(&ResourceManager::levelUpEffectPrefab);
}
engine::GameObject* ResourceManager::FoamUpEffect() { return Read(&ResourceManager::foamUpEffect); }
engine::GameObject* ResourceManager::DownBubbleEffect() { return Read(&ResourceManager::downBubbleEffect); }
engine::GameObject* ResourceManager::EatBloodEffect() { return Read(&ResourceManager::eatBloodEffect); }
engine::GameObject* ResourceManager::GroundFoamUpEffect() {
  return Read(&ResourceManager::groundFoamUpEffect);
}
engine::GameObject* ResourceManager::GroundDownBubbleEffect() {
  return Read(&ResourceManager::groundDownBubbleEffect);
}
engine::GameObject* ResourceManager::PlayerPrefab() { return Read(&ResourceManager::playerPrefab); }
engine::GameObject* ResourceManager::AdLevelUpPrefab() { return Read(&ResourceManager::adLevelUpPrefab); }
engine::GameObject* ResourceManager::LevelUpItemPrefab() { return Read(&ResourceManager::levelUpItemPrefab); }
engine::GameObject* ResourceManager::KeyBoxPrefab() { return Read(&ResourceManager::keyBoxPrefab); }
engine::GameObject* ResourceManager::KeyItemPrefab() { return Read(&ResourceManager::keyItemPrefab); }
engine::GameObject* ResourceManager::RandomBoxPrefab() { return Read(&ResourceManager::randomBoxPrefab); }
engine::GameObject* ResourceManager::FishFlockPrefab() { return Read(&ResourceManager::fishFlockPrefab); }
std::shared_ptr<engine::Material> ResourceManager::Rank1stCrownMaterial() {
  return Read(&ResourceManager::rank1stCrownMaterial);
}
std::shared_ptr<engine::Material> ResourceManager::Rank2ndCrownMaterial() {
  return Read(&ResourceManager::rank2ndCrownMaterial);
}
std::shared_ptr<engine::Material> ResourceManager::Rank3rdCrownMaterial() {
  return Read(&ResourceManager::rank3rdCrownMaterial);
}
std::shared_ptr<engine::Material> ResourceManager::StageLockMaterial() {
  return Read(&ResourceManager::stageLockMaterial);
}

// Shared range check of the numbered look-ups; lookUp is the public method's name and serves the
// log text alone. A null stored inside the range is returned as it is, without logging. While
// there is no instance the list has size 0, so whatever the index, the call is logged and gives
// null.
engine::GameObject* ResourceManager::EntryOrNull(const std::vector<engine::GameObject*>& list, int index,
                                                 std::string_view lookUp) {
  // The sign is tested before the cast, because a negative int turns into a huge size_t.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    engine::Log::Error("ResourceManager." + std::string(lookUp) + ": " + std::to_string(index) +
                       " is outside the list of " + std::to_string(list.size()));
    return nullptr;
  }
  return list[static_cast<std::size_t>(index)];
}

engine::GameObject* ResourceManager::GetStage(int stageNum) {
  // Stage 1 reads entry 0, and stage 0 becomes -1 and is refused. The log shows the shifted index:
  // asking for stage 5 of 4 reports that 4 is outside the list of 4.
  return EntryOrNull(ReadList(&ResourceManager::stageList), stageNum - 1, "GetStage");
}

engine::GameObject* ResourceManager::GetCharacterModel(int characterId) {
  return EntryOrNull(ReadList(&ResourceManager::characterModelList), characterId, "GetCharacterModel");
}

// Returns a pointer into the registry's own vector, so it is valid only as long as that vector
// lives and is not resized.
const CharacterColor* ResourceManager::GetColor(int colorId) {
  const std::vector<CharacterColor>& colors = ReadList(&ResourceManager::characterColorList);
  const int count = static_cast<int>(colors.size());
  int index = colorId;
  // The count is taken off once, not as a modulo. With 10 colours, id 13 gives record 3, while id
  // 20 becomes 10 and is refused. With an empty list nothing is taken off and the next test
  // refuses the id.
  if (index >= count) index -= count;
  if (index < 0 || index >= count) {
    // Logs the id as the caller gave it, not the reduced index.
    engine::Log::Error("ResourceManager.GetColor: " + std::to_string(colorId) + " is outside the list of " +
                       std::to_string(count));
    return nullptr;
  }
  return &colors[static_cast<std::size_t>(index)];
}

const CharacterColor* ResourceManager::GetRandomColor() {
  const std::vector<CharacterColor>& colors = ReadList(&ResourceManager::characterColorList);
  // Must come before the draw: an empty list has no valid index to pick.
  if (colors.empty()) {
    engine::Log::Error("ResourceManager.GetRandomColor: no colours");
    return nullptr;
  }
  // The drawn number is used with no further check, so this relies on Range leaving out its upper
  // bound: with 5 colours the index has to be 0 to 4.
  return &colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
}

engine::GameObject* ResourceManager::GetFishModel(int index) {
  return EntryOrNull(ReadList(&ResourceManager::fishModelList), index, "GetFishModel");
}

engine::GameObject* ResourceManager::GetRandomFishModel() {
  const std::vector<engine::GameObject*>& fish = ReadList(&ResourceManager::fishModelList);
  if (fish.empty()) {
    engine::Log::Error("ResourceManager.GetRandomFishModel: no fish models");
    return nullptr;
  }
  // Picks among all slots, including unassigned ones, so the result can be null even when the list
  // is not empty; callers have to test it.
  return fish[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(fish.size())))];
}

engine::GameObject* ResourceManager::GetSpecialFishModel(int index) {
  return EntryOrNull(ReadList(&ResourceManager::specialFishModelList), index, "GetSpecialFishModel");
}

engine::GameObject* ResourceManager::GetWalkableUnit(int index) {
  return EntryOrNull(ReadList(&ResourceManager::walkableUnitList), index, "GetWalkableUnit");
}
