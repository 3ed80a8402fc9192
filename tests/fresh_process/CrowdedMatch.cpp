#include "fresh_process/CrowdedMatch.h"

#include "app/content/StageContent.h"
#include "app/scenes/MatchScene.h"
#include "data/ResourceManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/World.h"

namespace support {

namespace {

int fishFactor = 1;
std::string error;

void Build(engine::Scene& /*scene*/) {
  error.clear();
  World* world = MatchScene::BuildWorld();
  // The scene's objects wake once it is built, so the registry is not the
  // instance yet.
  engine::GameObject* registryObject = engine::GameObject::Find("ResourceManager");
  ResourceManager* registry = registryObject != nullptr ? registryObject->GetComponent<ResourceManager>() : nullptr;
  if (registry == nullptr || registry->stageList.empty()) {
    error = registry == nullptr ? "no resource registry" : "no stage list";
    return;
  }
  StageContent::Spec spec;
  if (!StageContent::Load(StageContent::StageFile(1), StageContent::LimitsOf(*registry), spec, error)) return;
  // Loading checked the shipped stage; the copy goes past the per-area fish
  // limit of stage files on purpose.
  for (StageContent::FishFlockAreaSpec& area : spec.fishFlockAreas) {
    area.minFishNum *= fishFactor;
    area.maxFishNum *= fishFactor;
  }
  spec.name += "x" + std::to_string(fishFactor);
  registry->stageList.front() = StageContent::BuildTemplate(spec);
  auto* driver = engine::GameObject::Create("Match")->AddComponent<MatchScene>();
  driver->world = world;
  driver->stageNum = 1;
  driver->battle = false;
}

}  // namespace

void CrowdedMatch::Register(int factor) {
  fishFactor = factor;
  error.clear();
  engine::SceneManager::RegisterScene(kSceneName, Build);
}

const std::string& CrowdedMatch::Error() { return error; }

}  // namespace support
