/*
 * Runs the surroundings of a match: fish flocks, stickman areas, the level-up item, key boxes,
 * fog, sky and god rays. Awake gathers the named children, Init resets the stage for a match and
 * fills the pools, and StartGame shows the item and starts the sequences. Init must come before
 * StartGame, as it supplies the camera that flocks spawn around. Flocks live in a fixed set of
 * slots, one per direction from the camera; the spawn sequence fills empty slots, and a slot
 * empties when its flock is released or removes itself. Objects taken from ObjectManager are
 * reused between matches, so positions, colliders and rotations are set anew each time.
 */
#include "game/flow/Stage.h"

#include "game/creatures/FlockController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/ObjectManager.h"
#include "common/SequenceUtil.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/actors/ContinueArea.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Fish.h"
#include "game/creatures/FishFlock.h"
#include "game/creatures/FishFlockArea.h"
#include "game/flow/StickmanArea.h"
#include "game/flow/World.h"

namespace {

// Where each slot spawns, in view sizes from the camera: upper left, up,
// upper right, left, right, lower left, down, lower right.
constexpr engine::Vector2 kSlotDirections[Stage::FishFlockSlotCount] = {
    {-1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, 0.0f},
    {1.0f, 0.0f},  {-1.0f, -1.0f}, {0.0f, -1.0f}, {1.0f, -1.0f},
};

// The god rays' strongest alpha, in 255ths.
constexpr float kGodRaysMaxAlpha = 200.0f;

}  // namespace

// Only the component base and the scene data are copied. The areas, flocks and item belong to the
// original, and the copy's Awake gathers its own.
Stage::Stage(const Stage& other) : ComponentClone(other), StageSettings(other) {}

void Stage::Awake() {
  engine::Transform* own = GetTransform();
  // Children are found by name, so renaming one in the scene breaks the link: the error is logged
  // and the matching list stays empty.
  const auto child = [&](const char* name) -> engine::GameObject* {
    engine::Transform* found = own->Find(name);
    if (found == nullptr) {
      engine::Log::Error("Stage: " + GetGameObject()->Name() + " has no child " + name);
      return nullptr;
    }
    return found->GetGameObject();
  };
  startAreas.clear();
  surfaces.clear();
  stickmanAreas.clear();
  fishFlockAreas.clear();
  if (engine::GameObject* areas = child("StartAreas")) areas->GetComponentsInChildren(startAreas);
  if (engine::GameObject* parent = child("Surfaces")) {
    engine::Transform* holder = parent->GetTransform();
    // Takes the direct children as they are, whereas the area lists are gathered by component.
    for (int i = 0; i < holder->ChildCount(); ++i) surfaces.push_back(holder->GetChild(i)->GetGameObject());
  }
  if (engine::GameObject* areas = child("StickmanAreas")) areas->GetComponentsInChildren(stickmanAreas);
  if (engine::GameObject* areas = child("FishFlockAreas")) areas->GetComponentsInChildren(fishFlockAreas);
  fishFlockParent = child("FishFlocks");
  // A slot's new flock joins the holder before the one it replaces leaves.
  if (fishFlockParent != nullptr) fishFlockParent->GetTransform()->ReserveChildren(FishFlockSlotCount + 1);
  continueArea = GetGameObject()->GetComponentInChildren<::ContinueArea>(true);

  godRays = nullptr;
  std::vector<engine::ParticleSystem*> particles;
  GetGameObject()->GetComponentsInChildren(particles, true);
  for (engine::ParticleSystem* system : particles) {
    if (system->GetGameObject()->Name() == "GodRays") {
      godRays = system;
      // Both colours are remembered because UpdateGodRays rewrites the alpha; the red, green and
      // blue written back come from here.
      godRaysColorMax = system->StartColor().max;
      godRaysColorMin = system->StartColor().min;
      break;
    }
  }
  fishFlocks.fill(nullptr);
  levelUpItem = nullptr;
  mainCamera = nullptr;
  localPlayer = nullptr;
  // At most every area can be a candidate, so PickFishFlockArea never has to grow the list during
  // play.
  candidateAreas.reserve(fishFlockAreas.size());
}

void Stage::Update() { UpdateGodRays(); }

// Fades the rays in with the camera's height, from nothing at GodRaysLowHeight to 200/255 at
// GodRaysFullHeight; halfway up, the alpha is 100/255, about 0.39. Below the low height they stop.
// Without a camera the height counts as 0.
void Stage::UpdateGodRays() {
  if (godRays == nullptr) return;
  const float y = mainCamera != nullptr ? mainCamera->GetTransform()->Position().y : 0.0f;
  if (y < GodRaysLowHeight) {
    godRays->Stop();
    return;
  }
  if (!godRays->IsPlaying()) godRays->Play();
  const float t = (y - GodRaysLowHeight) / (GodRaysFullHeight - GodRaysLowHeight);
  const float alpha = engine::Mathf::Lerp(0.0f, kGodRaysMaxAlpha, t) / 255.0f;
  // The present range is read first and just its two colours are replaced, so anything else it
  // holds is kept.
  engine::ParticleColorRange range = godRays->StartColor();
  range.max = engine::Color(godRaysColorMax.r, godRaysColorMax.g, godRaysColorMax.b, alpha);
  range.min = engine::Color(godRaysColorMin.r, godRaysColorMin.g, godRaysColorMin.b, alpha);
  godRays->SetStartColor(range);
}

// Prepares the stage for a match and may be called again for the next one: whatever the last match
// left running or spawned is stopped or handed back before new things are placed.
void Stage::Init(MainCamera* camera, Player* player) {
  StopAllSequences();
  // The handles still name the runs just stopped, so they are emptied too.
  fishFlockSpawnSequence = {};
  stickmanSpawnSequence = {};
  fishFlockCheckSequence = {};
  stickmanCheckSequence = {};
  mainCamera = camera;
  localPlayer = player;

  // The camera clears to the skybox when the stage has one and to a plain colour when it has none,
  // so that a sky set by another stage does not show here.
  if (mainCamera != nullptr && mainCamera->Cam() != nullptr) {
    mainCamera->Cam()->SetClearFlags(SkyboxMaterial == nullptr ? engine::CameraClearFlags::SolidColor
                                                               : engine::CameraClearFlags::Skybox);
  }
  if (SkyboxMaterial != nullptr) engine::RenderSettings::SetSkybox(SkyboxMaterial);
  engine::RenderSettings::SetFogColor(FogColor);
  engine::RenderSettings::SetFogDensity(FogDensity);

  for (StickmanArea* area : stickmanAreas) area->Init();

  PlaceLevelUpItem();
  PlaceKeyBoxes();
  // The start areas have served their purpose once the item has drawn its point from them.
  for (engine::BoxCollider* area : startAreas) area->GetGameObject()->SetActive(false);

  // Flocks left from the last match go back to the pool before ReservePooledFish looks through it,
  // so they too get room for the largest flock.
  for (int slot = 0; slot < FishFlockSlotCount; ++slot) {
    if (fishFlocks[static_cast<std::size_t>(slot)] != nullptr) ReleaseFishFlock(slot);
  }
  // The bounds that CheckPosInsideArea tests: a centre of 0 and a size of 100 give -50 to 50.
  spawnAreaMin = SpawnAreaCenter - SpawnAreaSize * 0.5f;
  spawnAreaMax = SpawnAreaCenter + SpawnAreaSize * 0.5f;

  flockControllers.clear();
  GetGameObject()->GetComponentsInChildren<FlockController>(flockControllers, false);
  for (FlockController* controller : flockControllers) controller->Init();
  ReservePooledFish();
}

// Every flock slot may hold a flock of one model, as large as the stage's
// areas allow: the pool holds that many of each model before play starts, so
// flocks spawned in play only take copies that are already made.
void Stage::ReservePooledFish() {
  std::vector<std::pair<const engine::GameObject*, int>> largest;
  for (const FishFlockArea* area : fishFlockAreas) {
    // The largest number of fish an area can draw, taking MaxFishNum as an exclusive bound: 3 to
    // 10 gives 9. When both are 5 the minimum wins and gives 5.
    const int most = std::max(area->MaxFishNum - 1, area->MinFishNum);
    for (const int type : area->FishType) {
      const engine::GameObject* prefab = FishFlock::FishModel(area->SpecialFish, type);
      if (prefab == nullptr) continue;
      // Areas that share a model share its entry, and the larger flock counts: 9 in one area and
      // 12 in another give 12, which makes 96 copies for 8 slots.
      auto known = std::find_if(largest.begin(), largest.end(), [&](const auto& entry) { return entry.first == prefab; });
      if (known == largest.end()) {
        largest.emplace_back(prefab, most);
      } else {
        known->second = std::max(known->second, most);
      }
    }
  }
  if (largest.empty()) return;
  int biggestFlock = 0;
  for (const auto& [prefab, most] : largest) {
    // Counts come from stage data: the product is taken where it cannot wrap.
    const std::int64_t copies = std::int64_t{FishFlockSlotCount} * std::max(most, 0);
    ObjectManager::Reserve(prefab, static_cast<int>(std::min<std::int64_t>(copies, std::numeric_limits<int>::max())));
    biggestFlock = std::max(biggestFlock, most);
  }
  // The ordinary meals of the actors keep the registry's blood copies busy;
  // a flock swallowed whole bleeds once per fish on top of them, and on a
  // crowded stage two such flocks go within one blood effect's life.
  if (const engine::GameObject* blood = ResourceManager::EatBloodEffect()) {
    ObjectManager::Reserve(blood, ResourceManager::kBloodPoolCount + 2 * biggestFlock);
  }
  // A slot's new flock is made before the one it replaces goes back.
  const engine::GameObject* flockPrefab = ResourceManager::FishFlockPrefab();
  if (flockPrefab == nullptr) return;
  ObjectManager::Reserve(flockPrefab, FishFlockSlotCount + 1);
  // The flocks waiting in the pool get room for the biggest flock now, so that their lists need
  // not grow when they are filled in play.
  if (const ObjectGroup* flocks = ObjectManager::FindGroup(flockPrefab->Name())) {
    for (const auto& waiting : flocks->Objects) {
      engine::GameObject* object = waiting.Get();
      if (FishFlock* flock = object != nullptr ? object->GetComponent<FishFlock>() : nullptr) {
        flock->MakeRoom(biggestFlock);
      }
    }
  }
}

// Pulls the item on the first call and reuses it on later ones, and each time puts it at a random
// point of the start areas. It stays hidden until StartGame.
void Stage::PlaceLevelUpItem() {
  const engine::GameObject* prefab = ResourceManager::LevelUpItemPrefab();
  if (levelUpItem == nullptr) {
    if (prefab == nullptr) {
      // Init runs for every match, so the flag keeps a missing template from being logged each
      // time.
      if (!missingItemReported) engine::Log::Error("Stage: no level-up item template");
      missingItemReported = true;
      return;
    }
    levelUpItem = ObjectManager::Pull(prefab);
    if (levelUpItem == nullptr) return;
    // The stage keeps its item from match to match; an eater's push must not
    // hand it to another stage.
    ObjectManager::Keep(levelUpItem);
    levelUpItem->GetTransform()->SetParent(GetTransform(), true);
  }
  const engine::Vector2 p = World::GetRandomStartPoint(startAreas);
  engine::Transform* item = levelUpItem->GetTransform();
  item->SetPosition(engine::Vector3(p.x, p.y, 0.0f) + engine::Vector3(0.0f, 0.0f, -0.5f));
  // Undoes any turning from the last match. An item pulled earlier is still placed when the
  // template is missing, hence the check.
  if (prefab != nullptr) item->SetRotation(prefab->GetTransform()->Rotation());
  if (engine::Collider* collider = levelUpItem->GetComponent<engine::Collider>()) collider->SetEnabled(true);
  levelUpItem->SetActive(false);
}

void Stage::PlaceKeyBoxes() {
  // An eaten box went back to the pool and may be another stage's now.
  std::erase_if(keyBoxes, [](engine::GameObject* box) { return ObjectManager::IsWaiting(box); });
  // The boxes nobody ate are handed back first, even when this stage has no points to place new
  // ones at.
  ObjectManager::PushList(keyBoxes);
  const engine::GameObject* prefab = ResourceManager::KeyBoxPrefab();
  if (prefab == nullptr || KeyBoxPoints.empty()) return;
  for (const engine::Vector2& point : KeyBoxPoints) {
    engine::GameObject* box = ObjectManager::Pull(prefab);
    // A failed pull costs one box; the remaining points are still served.
    if (box == nullptr) continue;
    box->GetTransform()->SetParent(GetTransform(), true);
    box->GetTransform()->SetPosition(engine::Vector3(point.x, point.y, 0.0f));
    box->GetTransform()->SetRotation(prefab->GetTransform()->Rotation());
    if (engine::Collider* collider = box->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    box->SetActive(true);
    keyBoxes.push_back(box);
  }
}

// Hides the stickman areas until StartGame shows them again. With hideAreas false they stay as
// Init left them.
void Stage::ReadyToStart(bool hideAreas) {
  if (!hideAreas) return;
  for (StickmanArea* area : stickmanAreas) area->Hide();
}

// Starts play. The item must be active and initialised before it moves, and its movement starts
// after the stickman areas are shown. The two check sequences run beside the flock spawner and
// last until the next Init stops them.
void Stage::StartGame(bool /*afterIntro*/) {
  Fish* itemFish = nullptr;
  if (levelUpItem != nullptr) {
    levelUpItem->SetActive(true);
    itemFish = levelUpItem->GetComponent<Fish>();
    if (itemFish != nullptr) itemFish->Init(nullptr, false);
  }
  for (StickmanArea* area : stickmanAreas) area->Show(mainCamera);
  if (itemFish != nullptr) itemFish->StartMove();
  SequenceUtil::RunInSlot(this, fishFlockSpawnSequence, FishFlockSpawnSequence());
  SequenceUtil::RunInSlot(this, fishFlockCheckSequence, FishFlockCheckSequence());
  SequenceUtil::RunInSlot(this, stickmanCheckSequence, StickmanCheckSequence());
}

// Stops new flocks and nothing else: those already swimming, and the stickmen, are still checked
// against the camera.
void Stage::StopGame() { SequenceUtil::StopInSlot(this, fishFlockSpawnSequence); }

void Stage::GameOver() {
  if (levelUpItem != nullptr) levelUpItem->SetActive(false);
  SequenceUtil::StopInSlot(this, fishFlockSpawnSequence);
}

void Stage::StartSpawnFish() { SequenceUtil::RunInSlot(this, fishFlockSpawnSequence, FishFlockSpawnSequence()); }
void Stage::StopSpawnFish() { SequenceUtil::StopInSlot(this, fishFlockSpawnSequence); }
void Stage::StartSpawnStickman() {
  SequenceUtil::RunInSlot(this, stickmanSpawnSequence, StickmanSpawnSequence());
}
void Stage::StopSpawnStickman() { SequenceUtil::StopInSlot(this, stickmanSpawnSequence); }

// An eaten or hidden item is left alone, so a late call from the opponents' side has no effect.
void Stage::SetLevelUpItemPosition(const engine::Vector3& position) {
  if (levelUpItem == nullptr || !levelUpItem->ActiveInHierarchy()) return;
  levelUpItem->GetTransform()->SetPosition(position);
}

void Stage::SetItemAndKeyScale(float scale) {
  if (levelUpItem == nullptr) return;
  // The item gets half the given scale on each axis: 3 becomes 1.5.
  levelUpItem->GetTransform()->SetLocalScale(engine::Vector3::One() * (scale * 0.5f));
}

// The edges count as inside, and z is not looked at. The bounds hold from Init on.
bool Stage::CheckPosInsideArea(const engine::Vector3& point) const {
  return spawnAreaMin.x <= point.x && point.x <= spawnAreaMax.x && spawnAreaMin.y <= point.y &&
         point.y <= spawnAreaMax.y;
}

engine::BoxCollider* Stage::GetRandomStartArea() const { return World::GetRandomStartArea(startAreas); }

// Visits one slot every half second, then rests for a second: a round of 8 slots takes about 5
// seconds, which is also about the longest a slot stays empty when its spawn point is in an area.
// Spreading the slots out keeps several flocks from being made in one frame.
engine::Sequence Stage::FishFlockSpawnSequence() {
  co_await engine::WaitForSeconds(1.0);
  while (true) {
    for (int slot = 0; slot < FishFlockSlotCount; ++slot) {
      TrySpawnFishFlock(slot);
      co_await engine::WaitForSeconds(0.5);
    }
    co_await engine::WaitForSeconds(1.0);
  }
}

engine::Sequence Stage::FishFlockCheckSequence() {
  while (true) {
    // A flock that removes itself during its check sets its slot to null and erases nothing, so
    // the loop can go on over the array.
    for (FishFlock* flock : fishFlocks) {
      if (flock != nullptr) flock->CheckFishesInsideCamera();
    }
    co_await engine::NextFrame();
  }
}

engine::Sequence Stage::StickmanCheckSequence() {
  while (true) {
    // Asked every frame, so the checks pause while there is no camera and the sequence itself
    // lives on.
    if (mainCamera != nullptr) {
      for (StickmanArea* area : stickmanAreas) area->CheckStickmenInsideCamera(mainCamera);
    }
    co_await engine::NextFrame();
  }
}

// Counts the interval and nothing more: the stickman areas are drawn at Init only.
engine::Sequence Stage::StickmanSpawnSequence() {
  float counter = 0.0f;
  constexpr float interval = 1.0f;
  while (true) {
    co_await engine::NextFrame();
    counter += engine::Time::DeltaTime();
    if (counter > interval) counter -= interval;
  }
}

// Shared by the methods that change a slot; the caller's name goes into the log to show where the
// bad index came in.
bool Stage::ValidSlot(int slot, const char* caller) {
  if (slot >= 0 && slot < FishFlockSlotCount) return true;
  engine::Log::Error(std::string("Stage.") + caller + ": no flock slot " + std::to_string(slot));
  return false;
}

// Gives null both for an empty slot and for an index out of range, and logs neither, so callers
// may probe freely.
FishFlock* Stage::FishFlockAt(int slot) const {
  if (slot < 0 || slot >= FishFlockSlotCount) return nullptr;
  return fishFlocks[static_cast<std::size_t>(slot)];
}

void Stage::TrySpawnFishFlock(int slot) {
  if (!ValidSlot(slot, "TrySpawnFishFlock")) return;
  // A slot in use is left as it is; replacing its flock takes a direct call to SpawnFishFlockAt.
  if (fishFlocks[static_cast<std::size_t>(slot)] != nullptr) return;
  if (mainCamera == nullptr) {
    engine::Log::Error("Stage.TrySpawnFishFlock: no camera; Init was not called");
    return;
  }
  const engine::Vector2 view = mainCamera->ScreenSize();
  const engine::Vector2 toward = kSlotDirections[slot];
  // With a view of 20 by 10 and a FlockSpawnDistance of 1, the upper left slot spawns 20 units
  // left of the camera's centre and 10 above it.
  spawnOffset = engine::Vector3(toward.x * FlockSpawnDistance * view.x, toward.y * FlockSpawnDistance * view.y, 0.0f);
  spawnPoint = mainCamera->GetTransform()->Position() + spawnOffset;
  SpawnFishFlockAt(spawnPoint, slot);
}

void Stage::SpawnFishFlockAt(const engine::Vector3& point, int slot) {
  if (!ValidSlot(slot, "SpawnFishFlockAt")) return;
  // Near the edge of the stage the point may lie in no area. The slot then keeps what it has, and
  // the spawn sequence tries again in its next round, when the camera may have moved.
  const int areaIndex = PickFishFlockArea(point);
  if (areaIndex < 0) return;
  // The new flock is made before the old one is released, so a failure leaves the slot's present
  // flock in place. This is why the pool holds one flock more than there are slots.
  FishFlock* flock = CreateFishFlock(point, areaIndex);
  if (flock == nullptr) return;
  if (fishFlocks[static_cast<std::size_t>(slot)] != nullptr) ReleaseFishFlock(slot);
  fishFlocks[static_cast<std::size_t>(slot)] = flock;
}

// Where areas overlap, each one containing the point has the same chance. The result is an index
// into fishFlockAreas, or -1 when no area contains the point.
int Stage::PickFishFlockArea(const engine::Vector3& point) {
  candidateAreas.clear();
  for (std::size_t i = 0; i < fishFlockAreas.size(); ++i) {
    if (fishFlockAreas[i]->CheckPosInsideArea(point)) candidateAreas.push_back(static_cast<int>(i));
  }
  if (candidateAreas.empty()) return -1;
  return candidateAreas[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidateAreas.size())))];
}

FishFlock* Stage::CreateFishFlock(const engine::Vector3& point, int areaIndex) {
  engine::GameObject* object = ObjectManager::Pull(ResourceManager::FishFlockPrefab());
  if (object == nullptr) return nullptr;
  FishFlock* flock = object->GetComponent<FishFlock>();
  if (flock == nullptr) {
    engine::Log::Error("Stage.CreateFishFlock: " + object->Name() + " has no FishFlock");
    // The object has already left the pool, so it is handed back before giving up.
    ObjectManager::Push(object);
    return nullptr;
  }
  // An index out of range does not stop the flock; its Init gets a null area instead.
  FishFlockArea* area = areaIndex >= 0 && areaIndex < static_cast<int>(fishFlockAreas.size())
                            ? fishFlockAreas[static_cast<std::size_t>(areaIndex)]
                            : nullptr;
  // The flock is placed and activated before its Init and moves last, once its fish exist and it
  // hangs under the holder.
  object->GetTransform()->SetPosition(point);
  object->SetActive(true);
  flock->Init(this, area);
  if (fishFlockParent != nullptr) object->GetTransform()->SetParent(fishFlockParent->GetTransform(), true);
  flock->StartMoveFishes();
  return flock;
}

void Stage::ReleaseFishFlock(int slot) {
  if (!ValidSlot(slot, "ReleaseFishFlock")) return;
  FishFlock* flock = fishFlocks[static_cast<std::size_t>(slot)];
  if (flock == nullptr) return;
  // The slot is emptied before the flock is cleared, so if the flock reports its own removal
  // meanwhile, RemoveFishFlock finds nothing to do.
  fishFlocks[static_cast<std::size_t>(slot)] = nullptr;
  flock->ClearFishes();
  ObjectManager::Push(flock->GetGameObject());
}

namespace {

// A flock that despawns by itself takes itself off the stage's list.
const bool flockRemoverInstalled =
    (FishFlock::SetOwnerRemover([](Stage* owner, const FishFlock* flock) { owner->RemoveFishFlock(flock); }), true);

}  // namespace

// Forgets the flock without clearing it or pushing it to the pool; ReleaseFishFlock does those. A
// flock that is in no slot is ignored, so a second call does no harm.
void Stage::RemoveFishFlock(const FishFlock* flock) {
  if (flock == nullptr) return;
  for (FishFlock*& held : fishFlocks) {
    if (held == flock) {
      held = nullptr;
      return;
    }
  }
}

// The same test PickFishFlockArea makes, stopping at the first area that contains the point; true
// means a flock could be given an area there.
bool Stage::CheckPosInFishFlockArea(const engine::Vector3& point) const {
  for (const FishFlockArea* area : fishFlockAreas) {
    if (area->CheckPosInsideArea(point)) return true;
  }
  return false;
}
