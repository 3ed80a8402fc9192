/*
 * Builds the bite fight and keeps its score. The builder sets up two shark patterns, places one
 * player and two rivals from them, and then starts a driver object that watches the fight. Each
 * frame the driver compares the number of living sharks with the first count, follows pieces of
 * meat from being caught to vanishing, and writes changed totals to the summary. The scripted
 * input plays the same scene through key presses.
 */
#include "app/scenes/BiteFightScene.h"

#include <cmath>
#include <string>

#include "app/content/BiteFightContent.h"
#include "app/content/MeshBuilder.h"
#include "app/content/PropBuilder.h"
#include "app/demo/BiteFightOpponent.h"
#include "backend/headless/ScriptedInputSource.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/actors/FreeMovementMotor.h"
#include "game/actors/Meat.h"
#include "game/actors/PlayerMoveController.h"
#include "game/actors/PlayerStats.h"
#include "game/creatures/SharkController.h"
#include "tools/FpsDisplay.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The height at which all sharks start; the camera and the seabed are placed relative to it.
constexpr float kDepth = -10.0f;

void BuildSurroundings() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform()->SetPosition(Vector3(0.0f, kDepth + 6.0f, -9.0f));
  cameraObject->GetTransform()->SetRotation(engine::Quaternion::Euler(25.0f, 0.0f, 0.0f));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color(0.08f, 0.32f, 0.5f, 1.0f));

  GameObject* sun = GameObject::Create("Sun");
  sun->GetTransform()->SetRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
  auto* light = sun->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  light->SetIntensity(1.1f);
  engine::RenderSettings::SetAmbientLight(engine::Color(0.35f, 0.42f, 0.5f, 1.0f));

  // The surface the movement controllers measure their depth from.
  GameObject* water = GameObject::Create("Water");
  water->SetTag("Water");

  // The slab is 1 unit thick and centred 3 below the sharks, so its top lies 2.5 units under them,
  // at -12.5. The collider size below repeats the mesh size and has to change with it.
  GameObject* floor = PropBuilder::Part("Seabed", nullptr, MeshBuilder::Box("Seabed", Vector3(40.0f, 1.0f, 40.0f)),
                                        PropBuilder::Flat("Sand", engine::Color(0.76f, 0.68f, 0.48f, 1.0f)),
                                        Vector3(0.0f, kDepth - 3.0f, 8.0f));
  floor->SetTag("Terrain");
  floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40.0f, 1.0f, 40.0f));
}

GameObject* Place(const GameObject& shark, const Vector3& at, float yaw) {
  return engine::Instantiate(shark, at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
}

// The two sharks configured here serve as patterns. Their stats and components are set before
// Place copies them, so every copy starts with the same values, and changes made to a pattern
// after that would not reach the copies.
void Build(engine::Scene& /*scene*/) {
  BuildSurroundings();
  const auto controller = BiteFightContent::BuildController();
  GameObject* meat = BiteFightContent::BuildMeat();

  GameObject* playerShark = BiteFightContent::BuildShark("PlayerShark", engine::Color(0.45f, 0.55f, 0.65f, 1.0f), controller);
  auto* playerStats = playerShark->GetComponent<PlayerStats>();
  playerStats->MaxHealt = 100;
  playerStats->CurrentHealt = 100;
  playerStats->Damage = 10;
  playerStats->Weight = 40;
  // The motor moves the player's shark; the rig only bites and is bitten.
  playerShark->GetComponent<SharkController>()->disableSwimming = true;
  auto* motor = playerShark->AddComponent<FreeMovementMotor>();
  playerShark->AddComponent<PlayerMoveController>()->motor = motor;
  playerShark->SetTag("Player");

  GameObject* rivalShark = BiteFightContent::BuildShark("RivalShark", engine::Color(0.75f, 0.45f, 0.3f, 1.0f), controller);
  auto* rivalStats = rivalShark->GetComponent<PlayerStats>();
  rivalStats->MaxHealt = 40;
  rivalStats->CurrentHealt = 20;
  rivalStats->Damage = 3;
  rivalStats->meatObjArray = {meat, meat, meat};
  auto* rivalRig = rivalShark->GetComponent<SharkController>();
  // Keys drive only the player's shark.
  rivalRig->disableSwimming = true;
  rivalRig->disableAttacking = true;
  rivalRig->autoPitchRollAlign = false;
  rivalShark->AddComponent<BiteFightOpponent>();

  GameObject* player = Place(*playerShark, Vector3(0.0f, kDepth, 0.0f), 0.0f);
  GameObject* near = Place(*rivalShark, Vector3(0.0f, kDepth, 6.0f), 180.0f);
  GameObject* far = Place(*rivalShark, Vector3(7.0f, kDepth, 10.0f), 225.0f);
  near->SetName("Rival1");
  far->SetName("Rival2");
  // The target can only be set on the placed rivals, because the player they hunt is itself a copy
  // that did not exist when the pattern was configured.
  for (GameObject* rival : {near, far}) rival->GetComponent<BiteFightOpponent>()->target = player;

  GameObject* driver = GameObject::Create("BiteFight");
  // Kept inactive until the player link is set and both components are attached, so nothing on it
  // starts half set up.
  driver->SetActive(false);
  driver->AddComponent<BiteFightScene>()->player = player->GetComponent<PlayerStats>();
  driver->AddComponent<FpsDisplay>();
  driver->SetActive(true);
}

}  // namespace

void BiteFightScene::Register() { engine::SceneManager::RegisterScene(kName, Build); }

void BiteFightScene::ScheduleDemoInput(backend::headless::ScriptedInputSource& source, double frameDelta) {
  // Rounds up, so an event never lands before its time: at a frame step of 0.02, 0.95 seconds is
  // 47.5 frames and becomes frame 48. The step must be above zero.
  const auto frame = [frameDelta](double seconds) { return static_cast<int>(std::ceil(seconds / frameDelta)); };
  // Swim at the rival ahead until the nose is in its side ...
  source.PressKey(engine::KeyCode::W, frame(0.5));
  source.ReleaseKey(engine::KeyCode::W, frame(0.95));
  // ... then bite until it breaks and its meat is taken.
  for (double at = 2.0; at < 8.0; at += 0.5) {
    source.PressKey(engine::KeyCode::Space, frame(at));
    source.ReleaseKey(engine::KeyCode::Space, frame(at + 0.1));
  }
}

// Room is set aside once so that the lookups in each frame rarely need to allocate.
void BiteFightScene::Awake() {
  livingScratch.reserve(8);
  meatScratch.reserve(32);
  caughtMeat.reserve(32);
}

void BiteFightScene::Update() {
  engine::FindObjectsOfType(livingScratch);
  const int living = static_cast<int>(livingScratch.size());
  // The first update fixes the baseline, with -1 meaning not yet counted. It includes the player's
  // shark: three at the start and two left gives one eaten.
  if (creaturesAtStart < 0) creaturesAtStart = living;
  creaturesEaten = creaturesAtStart - living;

  // A caught piece leaves only into a mouth.
  for (std::size_t i = 0; i < caughtMeat.size();) {
    if (caughtMeat[i].Get() == nullptr) {
      ++meatEaten;
      // The last entry fills the gap and the index stays put, because the moved entry has not been
      // checked yet. Order in the list does not matter.
      caughtMeat[i] = caughtMeat.back();
      caughtMeat.pop_back();
    } else {
      ++i;
    }
  }
  engine::FindObjectsOfType(meatScratch);
  // Remembers each attracted piece once; a duplicate entry would count the same meat twice when it
  // vanishes. Pieces that are not attracted are passed over, so their disappearance adds nothing
  // to the score.
  for (Meat* piece : meatScratch) {
    if (!piece->IsAttracted()) continue;
    bool known = false;
    for (const auto& caught : caughtMeat) known = known || caught.Get() == piece;
    if (!known) caughtMeat.emplace_back(piece);
  }
  WriteSummary();
}

// Writes an entry only when its value has changed. The stored values start at -1, so the first
// call writes the zero scores too. A player that no longer exists is reported with health 0.
void BiteFightScene::WriteSummary() {
  const PlayerStats* stats = player.Get();
  const int health = stats != nullptr ? stats->CurrentHealt : 0;
  if (health != lastHealth) engine::Summary::Set("player_health", std::to_string(health));
  if (creaturesEaten != lastCreatures) engine::Summary::Set("creatures_eaten", std::to_string(creaturesEaten));
  if (meatEaten != lastMeat) engine::Summary::Set("meat_eaten", std::to_string(meatEaten));
  lastHealth = health;
  lastCreatures = creaturesEaten;
  lastMeat = meatEaten;
}
