/*
 * Sets up a playable match without the menus and runs it through three calls that share one Match:
 * Build, then Start, then Clear. Build makes the managers, a filled registry, the tuning, and a
 * world with camera and stage, then copies the opponents from their template. Start places
 * everyone at random start points, readies them and sets the match going, with the local player
 * steered by its automatic input. Clear halts the players and releases the fish but destroys none
 * of the objects Build made.
 */
#include "app/content/MatchTestScene.h"

#include <string>

#include "app/content/CharacterContent.h"
#include "app/content/Effects.h"
#include "app/content/FishContent.h"
#include "app/content/GameLayers.h"
#include "app/content/LocalPlayerTemplate.h"
#include "app/content/OpponentTemplate.h"
#include "app/content/StageContent.h"
#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/actors/LevelDesignTool.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/camera/MainCamera.h"
#include "game/flow/GameManager.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Serves the fog, the stage's camera background and the camera's Init alike, so the water has no
// visible seam against the backdrop.
const engine::Color kSeaColor(0.05f, 0.25f, 0.45f, 1.0f);
constexpr float kWallThickness = 4.0f;

// Water below the surface at y = 0 and the air band above it, walls round
// both with a floor under the water; start areas in the left and right
// halves of the water, and two flock areas over all of it but a margin, so
// that a new flock is of normal or of special fish by even chance.
StageContent::Spec StageSpec(const MatchTestScene::Settings& s) {
  StageContent::Spec spec;
  spec.name = "MatchTestStage";
  spec.viewSize = Vector2(s.waterWidth, s.waterDepth + s.airHeight);
  spec.spawnArea = {MatchTestScene::AreaCentre(s), MatchTestScene::AreaSize(s)};
  spec.fishModels = {1, 1, 1};
  spec.fogColor = kSeaColor;
  spec.cameraBackgroundColor = kSeaColor;
  spec.water = {{0.0f, -s.waterDepth * 0.5f}, {s.waterWidth, s.waterDepth}};
  spec.airHeight = s.airHeight;

  // For water 100 wide and 40 deep under 20 of air, the walls are 60 high around y = -10, so they
  // span -40 to 20. Their centres lie at x = -52 and 52, which puts the inner faces exactly on the
  // water's edges at 50. The floor's top is at y = -40, and its width of 108 reaches under both
  // walls.
  const float height = s.waterDepth + s.airHeight;
  const float middle = (s.airHeight - s.waterDepth) * 0.5f;
  const float side = (s.waterWidth + kWallThickness) * 0.5f;
  spec.obstacles = {
      {{-side, middle}, {kWallThickness, height}},
      {{side, middle}, {kWallThickness, height}},
      {{0.0f, -s.waterDepth - kWallThickness * 0.5f}, {s.waterWidth + 2.0f * kWallThickness, kWallThickness}},
  };
  // With the same 100 by 40 water the areas span x from -45 to -5 and from 5 to 45, and y from -32
  // to -8, which keeps starts clear of the walls, the floor, the surface and each other.
  for (float x : {-s.waterWidth * 0.25f, s.waterWidth * 0.25f}) {
    spec.startAreas.push_back({{x, -s.waterDepth * 0.5f}, {s.waterWidth * 0.4f, s.waterDepth * 0.6f}});
  }

  // Taking 8 off each dimension leaves a margin of 4 on every side, so the water has to be more
  // than 8 wide and deep for the box to have any area.
  const StageContent::Box water{{0.0f, -s.waterDepth * 0.5f}, {s.waterWidth - 8.0f, s.waterDepth - 8.0f}};
  StageContent::FishFlockAreaSpec normal;
  normal.box = water;
  for (int i = 1; i <= FishContent::NormalFishCount(); ++i) normal.fishTypes.push_back(i);
  normal.flockSize = s.flockSize;
  normal.minFishNum = s.minFishPerFlock;
  normal.maxFishNum = s.maxFishPerFlock;
  // Copied once the normal area is filled in, so it shares the box and flock size; only the kind,
  // the types and the counts change below.
  StageContent::FishFlockAreaSpec special = normal;
  special.special = true;
  special.fishTypes = {1};
  special.minFishNum = s.minFishPerFlock / 3;
  special.maxFishNum = s.maxFishPerFlock / 3;
  spec.fishFlockAreas = {normal, special};
  spec.continueArea.box = {{0.0f, -s.waterDepth * 0.5f}, {8.0f, 4.0f}};
  return spec;
}

}  // namespace

// The middle of water and air together, not of the water alone: 40 deep under 20 of air gives y =
// -10. The stage's spawn area and the camera's move area both use it with AreaSize, so they stay
// in step.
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
  // These two managers are reused if they exist already, while the registry, the tuning and the
  // world below are made anew by each call.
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
  match.registry->levelUpItemPrefab = StageContent::BuildLevelUpItem();
  registryObject->SetActive(true);

  match.tuning = GameObject::Create("LevelDesignTool")->AddComponent<LevelDesignTool>();
  OpponentTemplate::FillLevelDesign(*match.tuning);

  GameObject* worldObject = GameObject::Create("World");
  // Kept inactive until the camera rig, the stage and the player template are in place, so the
  // world does not wake to a half-built tree.
  worldObject->SetActive(false);
  engine::Transform* worldTransform = worldObject->GetTransform();
  GameObject* rig = GameObject::Create("MainCamera", worldTransform);
  GameObject* length = GameObject::Create("LengthController", rig->GetTransform());
  GameObject::Create("Camera", length->GetTransform())->AddComponent<engine::Camera>();
  auto* camera = rig->AddComponent<MainCamera>();
  camera->titleLength = settings.cameraLength;
  camera->initLength = settings.cameraLength;

  const GameObject* stageTemplate = StageContent::BuildTemplate(StageSpec(settings));
  GameObject* stageObject = engine::Instantiate(*stageTemplate, worldTransform);
  // Gives the copy exactly the template's name, whatever name Instantiate chose.
  stageObject->SetName(stageTemplate->Name());
  match.stage = stageObject->GetComponent<Stage>();

  match.world = worldObject->AddComponent<World>();
  // Needs LocalPlayerTemplate::Fill to have run on this registry, and has to be set before the
  // world is activated.
  match.world->localPlayerPrefab = match.registry->playerPrefab;
  worldObject->SetActive(true);
  // Read only once the world is active. It may be null, which Start and Clear both allow for.
  match.localPlayer = match.world->LocalPlayer();

  const GameObject* opponentTemplate = OpponentTemplate::Build();
  match.opponentParent = GameObject::Create("Opponents", worldTransform)->GetTransform();
  // Expects a count of zero or more; with zero the list stays empty and the match has the local
  // player alone.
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
  // Comes first, because the start points below are asked of the world.
  world->Init();
  const auto startPoint = [world] {
    const Vector2 point = world->GetRandomStartPoint();
    return Vector3(point.x, point.y, 0.0f);
  };
  const int models = static_cast<int>(match.registry->characterModelList.size());

  LocalPlayer* local = match.localPlayer;
  if (local != nullptr) local->Init(world->GetTransform(), startPoint(), 0, true, 0, 0, 0);
  for (std::size_t i = 0; i < match.opponents.size(); ++i) {
    // Model 0 is the local player's, so opponents draw from 1 upwards, and share model 0 only if
    // the list offers no other.
    const int character = models > 1 ? engine::Random::Range(1, models) : 0;
    // Numbers run from 1 in list order, as the local player has taken 0.
    match.opponents[i]->Init(match.opponentParent, startPoint(), character, false, static_cast<int>(i) + 1, 0, 0);
  }

  if (MainCamera* camera = world->Camera()) {
    // The camera is handed the players only after each has had its own Init and stands at its
    // start point.
    camera->Init(local, match.opponents, AreaSize(match.settings), kSeaColor);
    camera->SetMoveAreaCenter(AreaCentre(match.settings));
    camera->ReadyToStart();
  }
  if (match.stage != nullptr) match.stage->ReadyToStart(false);
  if (local != nullptr) {
    local->ReadyToStart();
    // Switched on before StartGame, so the player is already steering itself when play begins.
    local->AutoInput = true;
    local->StartGame();
  }
  for (Player* opponent : match.opponents) {
    opponent->ReadyToStart();
    opponent->StartGame();
  }
  // Camera and stage start last, when every player is already in play.
  if (MainCamera* camera = world->Camera()) camera->StartGame();
  if (match.stage != nullptr) match.stage->StartGame(false);
}

void MatchTestScene::Clear(Match& match) {
  if (match.stage != nullptr) match.stage->GameOver();
  if (match.localPlayer != nullptr) match.localPlayer->StopMove();
  for (Player* opponent : match.opponents) opponent->StopMove();
  // The flocks are reached through the stage, so without one there is nothing left to release; the
  // players have been stopped by now.
  if (match.stage == nullptr) return;
  for (int slot = 0; slot < Stage::FishFlockSlotCount; ++slot) {
    // Slots without a flock are passed over, so a partly filled stage can be cleared too.
    if (match.stage->FishFlockAt(slot) != nullptr) match.stage->ReleaseFishFlock(slot);
  }
}
