#include "app/scenes/MatchScene.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/content/GameContent.h"
#include "app/content/GameLayers.h"
#include "app/content/HudContent.h"
#include "app/content/OpponentTemplate.h"
#include "app/content/StageContent.h"
#include "app/content/TrySharkContent.h"
#include "app/content/WaterContent.h"
#include "app/scenes/MatchHud.h"
#include "common/ObjectManager.h"
#include "data/DataManager.h"
#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/actors/LevelDesignTool.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Boss.h"
#include "game/creatures/Fish.h"
#include "game/creatures/FishFlock.h"
#include "game/creatures/TryShark.h"
#include "game/flow/GameManager.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"

namespace {

using engine::GameObject;

// What the next load of the match scene plays; every reset of the engine
// puts the defaults back, so no test leaves its choice to the next.
struct Configured {
  int stage = 1;
  bool battle = false;
  bool hud = true;
  bool joystick = false;
};

Configured& Configuration() {
  static Configured configured;
  static const bool registered = (engine::StaticResets::Register([] { Configuration() = Configured{}; }), true);
  (void)registered;
  return configured;
}
// The boss wears the last, largest creature of the catalogue.
constexpr int kBossCharacterOffset = 1;
// About 20 at the attack level and 76 far behind the plane.
constexpr float kBossInitScale = 0.27f;

bool& StageMissingFlag() {
  static bool missing = false;
  static const bool registered = (engine::StaticResets::Register([] { StageMissingFlag() = false; }), true);
  (void)registered;
  return missing;
}

// The world's decorative groups behind the title: fish groups of three
// slots each, and one stickman group.
void BuildBackgroundGroups(engine::Transform* world) {
  GameObject* fish = GameObject::Create("Background_Pish", world);
  for (int i = 0; i < StageContent::kBackgroundFishGroupCount; ++i) {
    GameObject* group = GameObject::Create("FishGroup" + std::to_string(i + 1), fish->GetTransform());
    group->GetTransform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 8.0f));
    group->AddComponent<engine::Animation>();
    for (int slot = 0; slot < 3; ++slot) {
      GameObject* holder = GameObject::Create("Slot" + std::to_string(slot + 1), group->GetTransform());
      holder->GetTransform()->SetLocalPosition(engine::Vector3(static_cast<float>(slot) * 1.5f, 0.0f, 0.0f));
    }
  }
  GameObject* men = GameObject::Create("Background_Man", world);
  GameObject* group = GameObject::Create("ManGroup1", men->GetTransform());
  group->GetTransform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 13.0f));
  group->AddComponent<engine::Animation>();
}

void Build(engine::Scene& /*scene*/) {
  World* world = MatchScene::BuildWorld();
  auto* driver = GameObject::Create("Match")->AddComponent<MatchScene>();
  driver->world = world;
  const Configured& configured = Configuration();
  driver->stageNum = configured.stage;
  driver->battle = configured.battle;
  driver->joystick = configured.joystick;
  if (configured.hud) {
    const HudContent::Hud built = HudContent::Build();
    driver->hud = built.canvas->AddComponent<MatchHud>();
    driver->hud->world = world;
    driver->hud->playPopup = built.playPopup;
    driver->hud->worldUI = built.worldUI;
  }
}

// The boss's actor: an opponent wearing the largest creature, below the boss
// object. The model is a plain copy put under the actor's "Model" part while
// the scene is built: the registry and the pools only wake once the building
// is done, and the boss takes the model it finds below it when it starts.
void BuildBossActor(World& world, GameObject* boss, const ResourceManager& registry) {
  GameObject* actor = engine::Instantiate(*world.playerPrefab, engine::Inactive, boss->GetTransform());
  actor->SetName("BossPlayer");
  engine::Transform* own = actor->GetTransform();
  // Opponents are sized for the camera that frames the local player; at the
  // boss's levels that size would be hundreds of units, wider than any view
  // and deep enough to swallow the camera. This one fills the view the camera
  // zooms out to when the boss strikes.
  if (auto* player = actor->GetComponent<Player>()) player->initScale = kBossInitScale;
  if (engine::Transform* body = own->Find("Pivot/BodyCollider")) body->GetGameObject()->SetLayer(GameLayers::BossBody);
  const auto& models = registry.characterModelList;
  const int index = static_cast<int>(models.size()) - kBossCharacterOffset;
  const GameObject* model = index >= 0 ? models[static_cast<std::size_t>(index)] : nullptr;
  engine::Transform* modelRoot = own->Find("Pivot/Model");
  if (model == nullptr || modelRoot == nullptr) {
    engine::Log::Error("MatchScene: the boss has no creature to wear");
  } else {
    // Named like its template, as the pools name their copies.
    engine::Instantiate(*model, modelRoot)->SetName(model->Name());
  }
  actor->SetActive(true);
}

}  // namespace

World* MatchScene::BuildWorld() {
  GameLayers::Setup();
  GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
  // No menus here, so no logo screen to wait for.
  GameObject* managerObject = GameObject::Create("GameManager");
  managerObject->SetActive(false);
  managerObject->AddComponent<GameManager>()->waitForLogoScreen = false;
  managerObject->SetActive(true);

  ResourceManager* registry = GameContent::BuildResourceRegistry();

  // The same managers as the game scene: saved state, the tables the
  // opponents' names and countries come from, and the screen's measure.
  GameObject* data = GameObject::Create("DataManager");
  data->AddComponent<PlayerPrefsManager>();
  data->AddComponent<DataManager>();
  data->AddComponent<DeviceManager>();
  // A first launch saves the player's country from the device; opponents
  // draw their own countries partly from it.
  if (PlayerPrefsManager::CountryName().empty()) PlayerPrefsManager::SetCountryName(DeviceManager::GetCountryName());
  return BuildWorldObject(*registry);
}

World* MatchScene::BuildWorldObject(ResourceManager& registry) {
  OpponentTemplate::FillLevelDesign(*GameObject::Create("LevelDesignTool")->AddComponent<LevelDesignTool>());

  GameObject* worldObject = GameObject::Create("World");
  worldObject->SetActive(false);
  engine::Transform* worldTransform = worldObject->GetTransform();
  GameObject* rig = GameObject::Create("MainCamera", worldTransform);
  GameObject* length = GameObject::Create("LengthController", rig->GetTransform());
  GameObject* lens = GameObject::Create("Camera", length->GetTransform());
  lens->SetTag("MainCamera");
  lens->AddComponent<engine::Camera>();
  WaterContent::AddCameraEffects(lens, rig->GetTransform());
  rig->AddComponent<MainCamera>();
  BuildBackgroundGroups(worldTransform);

  // Sunlight from above the surface, so the creatures' colours show.
  GameObject* sun = GameObject::Create("Sun", worldTransform);
  sun->GetTransform()->SetRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
  auto* light = sun->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  light->SetColor(engine::Color(1.0f, 0.97f, 0.9f, 1.0f));
  light->SetIntensity(1.1f);
  engine::RenderSettings::SetAmbientLight(engine::Color(0.35f, 0.42f, 0.5f, 1.0f));
  auto* world = worldObject->AddComponent<World>();
  world->localPlayerPrefab = registry.playerPrefab;
  world->playerPrefab = OpponentTemplate::Build();
  // The boss and the try-a-shark offer stand in the world from the start,
  // asleep until the world shows them.
  GameObject* boss = GameObject::Create("Boss", worldTransform);
  boss->SetActive(false);
  world->boss = boss->AddComponent<Boss>();
  world->tryShark = TrySharkContent::Build(worldTransform);
  worldObject->SetActive(true);
  BuildBossActor(*world, boss, registry);
  return world;
}

bool MatchScene::StageMissing() { return StageMissingFlag(); }

void MatchScene::Register() { engine::SceneManager::RegisterScene(kName, Build); }

void MatchScene::ConfigureHud(bool withHud, bool newJoystick) {
  Configuration().hud = withHud;
  Configuration().joystick = newJoystick;
}

void MatchScene::Configure(int newStageNum, bool newBattle) {
  Configuration().stage = newStageNum < 1 ? 1 : newStageNum;
  Configuration().battle = newBattle;
}

void MatchScene::Start() {
  if (world == nullptr || world->LocalPlayer() == nullptr) {
    engine::Log::Error("MatchScene: no world with a local player");
    over = true;
    return;
  }
  const engine::GameObject* stage = battle ? ResourceManager::BattleModeStage() : ResourceManager::GetStage(stageNum);
  if (stage == nullptr) {
    engine::Log::Error("MatchScene: " + (battle ? std::string("the battle stage") : "stage " + std::to_string(stageNum)) +
                       " did not load; there is no match to play");
    StageMissingFlag() = true;
    over = true;
    engine::Application::Quit();
    return;
  }
  if (hud != nullptr) hud->Connect();
  world->Init(stageNum, battle);
  if (engine::Camera* camera = engine::Camera::Main()) WaterContent::AddSubmergedEffect(camera->GetGameObject());
  if (hud != nullptr) {
    hud->Begin();
    hud->TimeOverAction.Set([this] {
      if (!over) EndMatch();
    });
  }
  world->ReadyToStart(false);
  world->LocalPlayer()->AutoInput = !joystick;
  world->StartGame(false);
  const auto countBite = [this](Unit* /*unit*/) { ++stickmenEaten; };
  Listen(world->LocalPlayer()->EatUnitAction, countBite);
  for (Player* opponent : world->OtherPlayers()) Listen(opponent->EatUnitAction, countBite);
  WriteSummary();
}

float MatchScene::FishDownShare() const {
  return fishSamples > 0 ? static_cast<float>(fishDownSamples) / static_cast<float>(fishSamples) : 0.0f;
}

void MatchScene::SampleFish() {
  const Stage* stage = world->CurStage();
  if (stage == nullptr) return;
  for (int slot = 0; slot < Stage::FishFlockSlotCount; ++slot) {
    const FishFlock* flock = stage->FishFlockAt(slot);
    if (flock == nullptr) continue;
    for (const Fish* fish : flock->Fishes) {
      if (fish == nullptr || !fish->IsAlive || !fish->IsMoving() || !fish->GetGameObject()->ActiveInHierarchy()) {
        continue;
      }
      ++fishSamples;
      if (fish->Direction.y < 0.0f) ++fishDownSamples;
    }
  }
}

int MatchScene::OpponentsAlive() const {
  if (world == nullptr) return 0;
  int alive = 0;
  for (const Player* opponent : world->OtherPlayers()) alive += opponent->IsAlive ? 1 : 0;
  return alive;
}

void MatchScene::Update() {
  if (over || world == nullptr) return;
  elapsed += engine::Time::DeltaTime();
  SampleFish();
  const LocalPlayer* local = world->LocalPlayer();
  const bool noOpponent = battle ? OpponentsAlive() == 0 : World::AliveOtherPlayerNum <= 0;
  if (elapsed >= kTimeLimit || !local->IsAlive || noOpponent) EndMatch();
  WriteSummary();
}

void MatchScene::EndMatch() {
  over = true;
  world->GameOver();
}

// Only what changed is written, so a steady frame sets nothing.
void MatchScene::WriteSummary() {
  const LocalPlayer* local = world->LocalPlayer();
  const int alive = local->IsAlive ? 1 : 0;
  const int opponents = OpponentsAlive();
  if (alive != lastAlive) engine::Summary::Set("alive", std::to_string(alive));
  if (local->Level != lastLevel) engine::Summary::Set("player_level", std::to_string(local->Level));
  if (local->KillNum != lastEaten) engine::Summary::Set("eaten", std::to_string(local->KillNum));
  if (opponents != lastOpponents) engine::Summary::Set("opponents_alive", std::to_string(opponents));
  // In hundredths, so that the line changes only when the figure shown does.
  const int downShare = static_cast<int>(std::lround(FishDownShare() * 100.0f));
  if (downShare != lastDownShare) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", downShare / 100, downShare % 100);
    engine::Summary::Set("fish_down_share", text);
  }
  if (stickmenEaten != lastStickmenEaten) engine::Summary::Set("stickmen_eaten", std::to_string(stickmenEaten));
  // Whole units, so that a swimming player rewrites the line only now and then.
  const int x = static_cast<int>(std::lround(local->GetTransform()->Position().x));
  if (x != lastX) engine::Summary::Set("player_x", std::to_string(x));
  lastX = x;
  lastAlive = alive;
  lastLevel = local->Level;
  lastEaten = local->KillNum;
  lastOpponents = opponents;
  lastDownShare = downShare;
  lastStickmenEaten = stickmenEaten;
}
