#include "app/content/MatchTestScene.h"

#include <string>
#include <utility>

#include "app/content/CharacterContent.h"
#include "app/content/Effects.h"
#include "app/content/FishContent.h"
#include "app/content/GameLayers.h"
#include "app/content/LocalPlayerTemplate.h"
#include "app/content/OpponentTemplate.h"
#include "data/ResourceManager.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/actors/LevelDesignTool.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/FishFlockArea.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectManager.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

const engine::Color kSeaColor(0.05f, 0.25f, 0.45f, 1.0f);
constexpr float kWallThickness = 4.0f;
// Deep enough across the play plane for the actors' probes along z.
constexpr float kVolumeDepth = 4.0f;

engine::BoxCollider* Box(const std::string& name, engine::Transform* parent, const Vector3& centre,
                         const Vector3& size, int layer, bool trigger) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetLayer(layer);
  object->GetTransform()->SetPosition(centre);
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return box;
}

// Water below the surface, the air band above it (its parent stands at the
// surface, as the actors read the surface height from it), and walls round
// both with a floor under the water.
void BuildSea(engine::Transform* stage, const MatchTestScene::Settings& s) {
  GameObject* sea = GameObject::Create("Sea", stage);
  GameObject* surface = GameObject::Create("Surface", sea->GetTransform());
  surface->GetTransform()->SetPosition(Vector3::Zero());
  Box("AirArea", surface->GetTransform(), Vector3(0.0f, s.airHeight * 0.5f - 0.1f, 0.0f),
      Vector3(s.waterWidth, s.airHeight + 0.2f, kVolumeDepth), GameLayers::AirArea, true);
  Box("WaterArea", sea->GetTransform(), Vector3(0.0f, -s.waterDepth * 0.5f, 0.0f),
      Vector3(s.waterWidth, s.waterDepth, kVolumeDepth), GameLayers::WaterArea, true);

  const float height = s.waterDepth + s.airHeight;
  const float middle = (s.airHeight - s.waterDepth) * 0.5f;
  const float side = (s.waterWidth + kWallThickness) * 0.5f;
  Box("WallLeft", sea->GetTransform(), Vector3(-side, middle, 0.0f), Vector3(kWallThickness, height, kVolumeDepth),
      GameLayers::Obstacle, false);
  Box("WallRight", sea->GetTransform(), Vector3(side, middle, 0.0f), Vector3(kWallThickness, height, kVolumeDepth),
      GameLayers::Obstacle, false);
  Box("Floor", sea->GetTransform(), Vector3(0.0f, -s.waterDepth - kWallThickness * 0.5f, 0.0f),
      Vector3(s.waterWidth + 2.0f * kWallThickness, kWallThickness, kVolumeDepth), GameLayers::Obstacle, false);
}

// Start areas in the left and right halves of the water, clear of the walls,
// the floor and the surface; only their placement and size are read.
void BuildStartAreas(engine::Transform* stage, const MatchTestScene::Settings& s) {
  GameObject* areas = GameObject::Create("StartAreas", stage);
  const Vector3 size(s.waterWidth * 0.4f, s.waterDepth * 0.6f, 1.0f);
  for (float x : {-s.waterWidth * 0.25f, s.waterWidth * 0.25f}) {
    engine::BoxCollider* box = Box("StartArea", areas->GetTransform(), Vector3(x, -s.waterDepth * 0.5f, 0.0f),
                                   size, 0, true);
    box->SetEnabled(false);
  }
}

FishFlockArea* FlockArea(engine::Transform* parent, const Vector3& centre, const Vector2& size, bool special,
                         std::vector<int> types, const MatchTestScene::Settings& s) {
  GameObject* object = GameObject::Create(special ? "SpecialFishArea" : "FishArea", parent);
  object->GetTransform()->SetPosition(centre);
  auto* area = object->AddComponent<FishFlockArea>();
  area->Size = size;
  area->SpecialFish = special;
  area->FishType = std::move(types);
  area->FlockSize = s.flockSize;
  area->MinFishNum = special ? s.minFishPerFlock / 3 : s.minFishPerFlock;
  area->MaxFishNum = special ? s.maxFishPerFlock / 3 : s.maxFishPerFlock;
  return area;
}

void BuildFishFlockAreas(engine::Transform* stage, const MatchTestScene::Settings& s) {
  GameObject* areas = GameObject::Create("FishFlockAreas", stage);
  // Two areas over the whole water but a margin under the surface and over
  // the floor: a new flock is of normal or of special fish by even chance.
  std::vector<int> normal;
  for (int i = 1; i <= FishContent::NormalFishCount(); ++i) normal.push_back(i);
  FlockArea(areas->GetTransform(), Vector3(0.0f, -s.waterDepth * 0.5f, 0.0f),
            Vector2(s.waterWidth - 8.0f, s.waterDepth - 8.0f), false, normal, s);
  FlockArea(areas->GetTransform(), Vector3(0.0f, -s.waterDepth * 0.5f, 0.0f),
            Vector2(s.waterWidth - 8.0f, s.waterDepth - 8.0f), true, {1}, s);
  GameObject::Create("FishFlocks", stage);
}

}  // namespace

Vector2 MatchTestScene::AreaCentre(const Settings& settings) {
  return Vector2(0.0f, (settings.airHeight - settings.waterDepth) * 0.5f);
}

Vector2 MatchTestScene::AreaSize(const Settings& settings) {
  return Vector2(settings.waterWidth, settings.waterDepth + settings.airHeight);
}

MatchTestScene::Match MatchTestScene::Build(const Settings& settings) {
  Match match;
  match.settings = settings;
  GameLayers::Setup();
  if (ObjectManager::Instance() == nullptr) GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
  if (GameManager::Instance() == nullptr) GameObject::Create("GameManager")->AddComponent<GameManager>();

  // Filled while inactive, so that its creation step finds every template.
  GameObject* registryObject = GameObject::Create("ResourceManager");
  registryObject->SetActive(false);
  match.registry = registryObject->AddComponent<ResourceManager>();
  CharacterContent::Fill(*match.registry);
  FishContent::Fill(*match.registry);
  Effects::Fill(*match.registry);
  LocalPlayerTemplate::Fill(*match.registry);
  registryObject->SetActive(true);

  match.tuning = GameObject::Create("LevelDesignTool")->AddComponent<LevelDesignTool>();
  OpponentTemplate::FillLevelDesign(*match.tuning);

  GameObject* worldObject = GameObject::Create("World");
  worldObject->SetActive(false);
  engine::Transform* worldTransform = worldObject->GetTransform();
  GameObject* rig = GameObject::Create("MainCamera", worldTransform);
  GameObject* length = GameObject::Create("LengthController", rig->GetTransform());
  GameObject::Create("Camera", length->GetTransform())->AddComponent<engine::Camera>();
  auto* camera = rig->AddComponent<MainCamera>();
  camera->titleLength = settings.cameraLength;
  camera->initLength = settings.cameraLength;

  GameObject* stageObject = GameObject::Create("Stage", worldTransform);
  BuildSea(stageObject->GetTransform(), settings);
  BuildStartAreas(stageObject->GetTransform(), settings);
  BuildFishFlockAreas(stageObject->GetTransform(), settings);
  match.stage = stageObject->AddComponent<Stage>();

  match.world = worldObject->AddComponent<World>();
  match.world->localPlayerPrefab = match.registry->playerPrefab;
  worldObject->SetActive(true);
  match.localPlayer = match.world->LocalPlayer();

  const GameObject* opponentTemplate = OpponentTemplate::Build();
  match.opponentParent = GameObject::Create("Opponents", worldTransform)->GetTransform();
  match.opponents.reserve(static_cast<std::size_t>(settings.opponents));
  for (int i = 0; i < settings.opponents; ++i) {
    GameObject* copy = engine::Instantiate(*opponentTemplate, match.opponentParent);
    copy->SetName("Opponent" + std::to_string(i + 1));
    match.opponents.push_back(copy->GetComponent<Player>());
  }
  return match;
}

void MatchTestScene::Start(Match& match) {
  World* world = match.world;
  world->Init();
  const auto startPoint = [world] {
    const Vector2 point = world->GetRandomStartPoint();
    return Vector3(point.x, point.y, 0.0f);
  };
  const int models = static_cast<int>(match.registry->characterModelList.size());

  LocalPlayer* local = match.localPlayer;
  if (local != nullptr) local->Init(world->GetTransform(), startPoint(), 0, true, 0, 0, 0);
  for (std::size_t i = 0; i < match.opponents.size(); ++i) {
    const int character = models > 1 ? engine::Random::Range(1, models) : 0;
    match.opponents[i]->Init(match.opponentParent, startPoint(), character, false, static_cast<int>(i) + 1, 0, 0);
  }

  if (MainCamera* camera = world->Camera()) {
    camera->Init(local, match.opponents, AreaSize(match.settings), kSeaColor);
    camera->SetMoveAreaCenter(AreaCentre(match.settings));
    camera->ReadyToStart();
  }
  if (local != nullptr) {
    local->ReadyToStart();
    local->AutoInput = true;
    local->StartGame();
  }
  for (Player* opponent : match.opponents) {
    opponent->ReadyToStart();
    opponent->StartGame();
  }
  if (MainCamera* camera = world->Camera()) camera->StartGame();
  match.flockSpawn = GameManager::StartStaticCoroutine(FishFlockSpawnSequence(match.stage));
}

engine::Sequence MatchTestScene::FishFlockSpawnSequence(Stage* stage) {
  const engine::ObjectRef<Stage> target(stage);
  co_await engine::WaitForSeconds(1.0);
  while (target) {
    for (int slot = 0; slot < Stage::FishFlockSlotCount && target; ++slot) {
      target->TrySpawnFishFlock(slot);
      co_await engine::WaitForSeconds(0.5);
    }
    co_await engine::WaitForSeconds(1.0);
  }
}

void MatchTestScene::Clear(Match& match) {
  if (GameManager* manager = GameManager::Instance()) manager->StopSequence(match.flockSpawn);
  match.flockSpawn = {};
  if (match.localPlayer != nullptr) match.localPlayer->StopMove();
  for (Player* opponent : match.opponents) opponent->StopMove();
  if (match.stage == nullptr) return;
  for (int slot = 0; slot < Stage::FishFlockSlotCount; ++slot) {
    if (match.stage->FishFlockAt(slot) != nullptr) match.stage->ReleaseFishFlock(slot);
  }
}
