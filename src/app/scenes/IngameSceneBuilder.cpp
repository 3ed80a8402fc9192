/*
 * Assembles the in-game scene when the scene manager loads it under kName. Build takes the
 * managers and the world from MatchScene, puts the configured stage below the world, adds the UI
 * with its MatchHud, and adds the IngameScene driver last. The stage number travels from Configure
 * to Build through one static, so Configure has to run before the load it is meant for. Afterwards
 * a refresher copies the driver's live state into the run's summary.
 */
#include "app/scenes/IngameSceneBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/content/PlayScreenContent.h"
#include "app/content/ShoalContent.h"
#include "app/content/WaterContent.h"
#include "app/scenes/MatchScene.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/actors/LocalPlayer.h"
#include "game/flow/World.h"
#include "game/scenes/IngameScene.h"
#include "app/scenes/MatchHud.h"
#include "ui/hud/IngameUI.h"
#include "ui/hud/PlayScreen.h"

namespace {

using engine::GameObject;

int& ConfiguredStage() {
  static int stage = 1;
  // Being a static initialiser, the registration happens on the first call only; an engine reset
  // then puts the stage back to 1.
  static const bool registered = (engine::StaticResets::Register([] { ConfiguredStage() = 1; }), true);
  (void)registered;
  return stage;
}

// The stage stands active below the world before the match is set up: the
// driver's set-up plays the one it finds there.
// The registry does not serve yet while the scene is being built; its list does.
void PlaceStage(World& world, int stageNum) {
  const GameObject* registryObject = GameObject::Find("ResourceManager");
  const ResourceManager* registry = registryObject != nullptr ? registryObject->GetComponent<ResourceManager>() : nullptr;
  const std::vector<GameObject*> none;
  const std::vector<GameObject*>& stages = registry != nullptr ? registry->stageList : none;
  // Stage 3 reads stages[2]. A number below 1 would wrap to a huge index and fail the same bounds
  // check as one past the end.
  const auto index = static_cast<std::size_t>(stageNum - 1);
  const GameObject* prefab = index < stages.size() ? stages[index] : nullptr;
  if (prefab == nullptr && !stages.empty()) {
    engine::Log::Warning("IngameScene: no stage " + std::to_string(stageNum) + "; playing " + stages.front()->Name());
    prefab = stages.front();
  }
  // With no registry or an empty list there is nothing to fall back on, so the world stays without
  // a stage.
  if (prefab == nullptr) {
    engine::Log::Error("IngameScene: no stage " + std::to_string(stageNum) + " to play");
    return;
  }
  GameObject* stage = engine::Instantiate(*prefab, engine::Inactive, world.GetTransform());
  stage->SetName(prefab->Name());
  stage->SetActive(true);
}

void InstallSummary(IngameScene* driver) {
  // The refresher can outlive the driver, so it looks the driver up on each run; once that is
  // gone, the last values stand.
  const engine::ObjectRef<IngameScene> scene(driver);
  engine::Summary::SetRefresher([scene] {
    IngameScene* live = scene.Get();
    if (live == nullptr) return;
    const IngameUI* ui = live->InGameUI();
    const PlayScreen* screen = ui != nullptr ? ui->PlayScreen() : nullptr;
    engine::Summary::Set("screen", screen != nullptr && screen->GetGameObject()->ActiveInHierarchy() ? "Play" : "none");
    engine::Summary::Set("fish", std::to_string(live->CountFish()));
    engine::Summary::Set("shoals", std::to_string(live->ShoalCount()));
    if (const World* world = live->World(); world != nullptr && world->LocalPlayer() != nullptr) {
      const LocalPlayer* local = world->LocalPlayer();
      engine::Summary::Set("alive", local->IsAlive ? "1" : "0");
      engine::Summary::Set("player_level", std::to_string(local->Level));
      engine::Summary::Set("eaten", std::to_string(local->KillNum));
      engine::Summary::Set("player_x", std::to_string(static_cast<int>(std::lround(local->GetTransform()->Position().x))));
    }
  });
}

void Build(engine::Scene& /*scene*/) {
  World* world = MatchScene::BuildWorld();
  GameObject* driverObject = GameObject::Create("IngameScene");
  world->GetTransform()->SetParent(driverObject->GetTransform(), true);
  PlaceStage(*world, ConfiguredStage());
  // The tag is set on the camera object while MatchScene builds the world, so this lookup has to
  // follow BuildWorld.
  if (GameObject* lens = GameObject::FindWithTag("MainCamera")) WaterContent::AddSubmergedEffect(lens);

  IngameUI* ui = PlayScreenContent::BuildIngameUI(driverObject->GetTransform());
  GameObject* uiObject = ui->GetGameObject();
  // The search includes inactive objects, because the UI is switched on only further down.
  const PlayScreen* screen = uiObject->GetComponentInChildren<PlayScreen>(true);
  auto* hud = uiObject->AddComponent<MatchHud>();
  hud->world = world;
  hud->playPopup = screen->PlayPopup;
  hud->worldUI = screen->WorldUI;
  // Awake before the driver starts and sets the match up, so that the HUD
  // hears every actor's first report; the driver itself runs the screen.
  hud->connectOnAwake = true;
  // Switched on only once the HUD's references are filled: Connect returns silently when one is
  // null, and the match would run unconnected.
  uiObject->SetActive(true);

  // Made last: it finds the world and the UI among its children as it wakes.
  auto* driver = driverObject->AddComponent<IngameScene>();
  driver->shoalTestPrefab = ShoalContent::BuildShoal();
  InstallSummary(driver);
}

}  // namespace

void IngameSceneBuilder::Register() { engine::SceneManager::RegisterScene(kName, Build); }

// The choice also holds for later loads, until another call or an engine reset.
void IngameSceneBuilder::Configure(int stageNum) { ConfiguredStage() = stageNum < 1 ? 1 : stageNum; }
