#include "game/flow/World.h"

#include <cmath>
#include <string>

#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/ReferenceMap.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/SequenceFramePool.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/LevelDesignTool.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Boss.h"
#include "game/creatures/Fish.h"
#include "game/creatures/TryShark.h"
#include "game/flow/Intro.h"
#include "game/flow/ObjectManager.h"
#include "game/flow/SequenceUtil.h"
#include "game/flow/Stage.h"
#include "ui/menus/CommonUI.h"

bool World::IsPlay = false;
bool World::IsOver = false;
int World::AliveOtherPlayerNum = World::OtherPlayerNum;

namespace {

const bool registered = (engine::StaticResets::Register([] { World::ResetForTests(); }), true);

// The boxes round the camera that bigger opponents are pushed out of after a
// continue and at overtime.
const engine::Vector2 kContinueClearSize(80.0f, 300.0f);
const engine::Vector2 kOvertimeClearSize(50.0f, 50.0f);

constexpr float kBossSpeedUpTime = 20.0f;
constexpr float kRespawnDelay = 3.0f;
constexpr float kOpponentLevelUpInterval = 0.2f;
constexpr int kOpponentLevelUpBatch = 10;

void RemoveClone(engine::GameObject* object) {
  std::string name = object->Name();
  const std::string suffix = "(Clone)";
  if (const auto at = name.find(suffix); at != std::string::npos) name.erase(at, suffix.size());
  object->SetName(name);
}

engine::Vector3 Flat(engine::Vector2 point) { return {point.x, point.y, 0.0f}; }

}  // namespace

World* World::Instance() { return engine::Singleton<World>::Instance(); }

void World::ResetForTests() {
  IsPlay = false;
  IsOver = false;
  AliveOtherPlayerNum = OtherPlayerNum;
}

World::World(const World& other)
    : ComponentClone(other),
      localPlayerPrefab(other.localPlayerPrefab),
      playerPrefab(other.playerPrefab),
      boss(other.boss),
      keyTrailEffect(other.keyTrailEffect),
      tryShark(other.tryShark) {}

void World::RemapReferences(engine::ReferenceMap& map) {
  ComponentClone::RemapReferences(map);
  map.Remap(boss);
  map.Remap(keyTrailEffect);
  map.Remap(tryShark);
}

void World::Awake() {
  if (!engine::Singleton<World>::ClaimInstance(this)) return;
  localPlayer = nullptr;
  curStage = nullptr;
  battleStage = nullptr;
  stageCache.clear();
  otherPlayers.clear();
  engine::Transform* cameraObject = GetTransform()->Find("MainCamera");
  mainCamera = cameraObject != nullptr ? cameraObject->GetGameObject()->GetComponent<MainCamera>() : nullptr;
  if (mainCamera == nullptr) {
    engine::Log::Error("World: " + GetGameObject()->Name() + " has no MainCamera child");
  } else {
    mainCamera->curWorld = this;
  }
  CreateLocalPlayer();
  CreateOpponents();
  FindBackgroundGroups();
  ReserveSequenceRoom();
}

// Seventy actors and a few hundred fish each run a handful of sequences; the
// room for them is taken with the world, not while the first match warms up.
void World::ReserveSequenceRoom() {
  engine::SequenceScheduler::Main().Reserve(kSequenceRoom);
  engine::SequenceFramePool& frames = engine::SequenceFramePool::Instance();
  frames.Reserve(128, kSequenceRoom / 2);
  frames.Reserve(256, kSequenceRoom / 2);
  frames.Reserve(512, kSequenceRoom / 8);
  frames.Reserve(1024, kSequenceRoom / 32);
}

void World::Start() {
  if (mainCamera == nullptr) return;
  if (!fishGroups.empty()) {
    fishGroupScreenSize = mainCamera->ScreenWorldSizeWithAdditionalLength(
        std::fabs(fishGroups.front()->GetTransform()->LocalPosition().z));
  }
  if (!manGroups.empty()) {
    manGroupScreenSize = mainCamera->ScreenWorldSizeWithAdditionalLength(
        std::fabs(manGroups.front()->GetTransform()->LocalPosition().z));
  }
}

void World::CreateLocalPlayer() {
  if (localPlayerPrefab == nullptr) {
    engine::Log::Error("World: no local player template");
    return;
  }
  engine::GameObject* copy =
      engine::Instantiate(*localPlayerPrefab, engine::Vector3::Zero(), engine::Quaternion::Identity());
  if (copy == nullptr) return;
  copy->SetName("LocalPlayer");
  copy->GetTransform()->SetParent(GetTransform(), true);
  localPlayer = copy->GetComponent<::LocalPlayer>();
  if (localPlayer == nullptr) {
    engine::Log::Error("World: the local player template has no LocalPlayer");
    return;
  }
  if (mainCamera != nullptr) {
    MainCamera* camera = mainCamera;
    localPlayer->LevelUpAction.Add([camera](int level, int exp) { camera->LevelUpAnim(level, exp); });
  }
}

void World::CreateOpponents() {
  otherPlayersRoot = engine::GameObject::Create("OtherPlayers", GetTransform());
  if (playerPrefab == nullptr) return;
  otherPlayers.reserve(OtherPlayerNum);
  for (int i = 0; i < OtherPlayerNum; ++i) {
    engine::GameObject* copy =
        engine::Instantiate(*playerPrefab, engine::Vector3::Zero(), engine::Quaternion::Identity());
    if (copy == nullptr) break;
    copy->GetTransform()->SetParent(otherPlayersRoot->GetTransform(), true);
    Player* opponent = copy->GetComponent<Player>();
    if (opponent == nullptr) {
      engine::Log::Error("World: the opponent template has no Player");
      engine::Destroy(copy);
      break;
    }
    otherPlayers.push_back(opponent);
    opponent->DieAction.Add([this] { OnOpponentDied(); });
    opponent->DieAction2.Add([this](Player* dead) { RespawnInBattle(dead); });
  }
}

void World::FindBackgroundGroups() {
  fishGroups.clear();
  manGroups.clear();
  fishGroupSlots.clear();
  if (engine::Transform* root = GetTransform()->Find("Background_Pish")) {
    root->GetGameObject()->GetComponentsInChildren(fishGroups, true);
  }
  fishGroupSpeeds.assign(fishGroups.size(), 0.0f);
  for (engine::Animation* group : fishGroups) {
    std::vector<engine::GameObject*> slots;
    engine::Transform* own = group->GetTransform();
    for (int i = 0; i < own->ChildCount(); ++i) {
      engine::Transform* slot = own->GetChild(i);
      slots.push_back(slot->GetGameObject());
      // The scene's placeholders make room for the pooled models Init puts there.
      if (slot->ChildCount() > 0) engine::DestroyImmediate(slot->GetChild(0)->GetGameObject());
    }
    fishGroupSlots.push_back(std::move(slots));
  }
  if (engine::Transform* root = GetTransform()->Find("Background_Man")) {
    root->GetGameObject()->GetComponentsInChildren(manGroups, true);
  }
  manGroupSpeeds.assign(manGroups.size(), 0.0f);
}

void World::OnDestroy() { engine::Singleton<World>::ReleaseInstance(this); }

Stage* World::CopyStage(const engine::GameObject* prefab) {
  if (prefab == nullptr) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*prefab, engine::Inactive);
  if (copy == nullptr) return nullptr;
  RemoveClone(copy);
  copy->GetTransform()->SetParent(GetTransform(), true);
  Stage* stage = copy->GetComponent<Stage>();
  if (stage == nullptr) {
    engine::Log::Error("World: the stage template " + prefab->Name() + " has no Stage");
    engine::Destroy(copy);
  }
  return stage;
}

Stage* World::CachedStage(int number) const {
  const auto found = stageCache.find(number);
  return found != stageCache.end() ? found->second : nullptr;
}

void World::Init(int newStageNum, bool battle) {
  StopAllSequences();
  stageNum = newStageNum;
  isBattleMode = battle;
  if (curStage != nullptr) curStage->GetGameObject()->SetActive(false);

  Stage* chosen = nullptr;
  if (battle) {
    if (battleStage == nullptr) battleStage = CopyStage(ResourceManager::BattleModeStage());
    chosen = battleStage;
  } else {
    chosen = CachedStage(stageNum);
    if (chosen == nullptr) {
      const engine::GameObject* prefab = ResourceManager::GetStage(stageNum);
      if (prefab == nullptr) prefab = ResourceManager::GetStage(1);
      chosen = CopyStage(prefab);
      if (chosen != nullptr) stageCache[stageNum] = chosen;
    }
  }
  if (chosen == nullptr) {
    engine::Log::Error("World.Init: no stage " + std::to_string(stageNum) + (battle ? " (battle)" : ""));
  } else {
    curStage = chosen;
    chosen->GetGameObject()->SetActive(true);
  }
  Init();

  if (localPlayer != nullptr && curStage != nullptr) {
    Stage* stage = curStage;
    localPlayer->BulkUpAction.Set([stage](float scale) { stage->SetItemAndKeyScale(scale); });
  }
  if (boss != nullptr) boss->GetGameObject()->SetActive(false);
  if (isBattleMode) {
    if (localPlayer != nullptr && localPlayer->SeaDustEffect != nullptr) {
      localPlayer->SeaDustEffect->GetGameObject()->SetActive(true);
    }
    if (boss != nullptr) boss->Init(localPlayer, mainCamera);
  }
}

engine::Vector3 World::StartPoint3() const { return Flat(GetRandomStartPoint()); }

int World::LevelBase(int bestLevel) {
  const int base = static_cast<int>(static_cast<float>(bestLevel) * 0.6666667f);
  return base == 0 ? 5 : base;
}

int World::OpponentDifficulty(int playerIndex) {
  const float index = static_cast<float>(playerIndex);
  if (index < 0.75f * TotalPlayerNum) return engine::Random::Range(-5, -2);
  if (index < 0.98f * TotalPlayerNum) return -2;
  return engine::Random::Range(-1, 2);
}

int World::OpponentMaxLevel(int playerIndex, int bestLevel) {
  const int b = LevelBase(bestLevel);
  const int h = static_cast<int>(static_cast<float>(b) * 0.5f);
  const float index = static_cast<float>(playerIndex);
  int level = 0;
  if (index < 0.75f * TotalPlayerNum) {
    level = engine::Random::Range(0, h);
  } else if (index < 0.98f * TotalPlayerNum) {
    level = engine::Random::Range(h, b - 2);
  } else {
    level = engine::Random::Range(b - 1, b + 2);
  }
  return level < 2 ? 2 : level;
}

bool World::WearsDrawnCharacter(int playerIndex, int number) { return playerIndex > OtherPlayerNum - 5 * number; }

void World::Init() {
  curStage = nullptr;
  engine::Transform* own = GetTransform();
  for (int i = 0; i < own->ChildCount(); ++i) {
    engine::GameObject* child = own->GetChild(i)->GetGameObject();
    if (!child->ActiveInHierarchy()) continue;
    if (Stage* stage = child->GetComponent<Stage>()) {
      curStage = stage;
      break;
    }
  }
  if (curStage == nullptr) {
    engine::Log::Error("World.Init: no active stage");
  } else {
    curStage->Init(mainCamera, localPlayer);
  }

  if (localPlayer != nullptr) {
    localPlayer->GetGameObject()->SetActive(true);
    localPlayer->SetEnabled(true);
    localPlayer->Init(GetTransform(), StartPoint3(), PlayerPrefsManager::SelectedCharacter(), true, 0, 0, 0);
  }
  localPlayerSleep = false;

  // Three distinct characters for the opponents; character 0 is never drawn.
  int drawn[3] = {0, 0, 0};
  {
    std::vector<int> ids;
    const int models = static_cast<int>(ResourceManager::CharacterModelList().size());
    for (int id = 1; id < models; ++id) ids.push_back(id);
    for (int& pick : drawn) {
      if (ids.empty()) break;
      const int at = engine::Random::Range(0, static_cast<int>(ids.size()));
      pick = ids[static_cast<std::size_t>(at)];
      ids.erase(ids.begin() + at);
    }
  }

  const int bestLevel = PlayerPrefsManager::BestLevel();
  if (otherPlayersRoot != nullptr) otherPlayersRoot->SetActive(true);
  for (std::size_t i = 0; i < otherPlayers.size(); ++i) {
    Player* opponent = otherPlayers[i];
    const int index = static_cast<int>(i) + 1;
    const int difficulty = OpponentDifficulty(index);
    const int character = WearsDrawnCharacter(index, stageNum) ? drawn[engine::Random::Range(0, 3)] : 0;
    opponent->GetGameObject()->SetActive(true);
    opponent->SetEnabled(true);
    const int maxLevel = OpponentMaxLevel(index, bestLevel);
    opponent->Init(otherPlayersRoot != nullptr ? otherPlayersRoot->GetTransform() : GetTransform(), StartPoint3(),
                   character, false, index, difficulty, maxLevel);
  }
  if (otherPlayersRoot != nullptr) otherPlayersRoot->SetActive(false);

  if (mainCamera != nullptr && curStage != nullptr) {
    mainCamera->Init(localPlayer, otherPlayers, curStage->ViewSize, curStage->CameraBackgroundColor);
  }
  IsPlay = false;
  IsOver = false;
  AliveOtherPlayerNum = OtherPlayerNum;

  if (keyTrailEffect != nullptr) keyTrailEffect->SetActive(false);
  for (engine::Animation* group : fishGroups) group->GetGameObject()->SetActive(false);
  for (engine::Animation* group : manGroups) group->GetGameObject()->SetActive(false);

  showTryShark = false;
  if (tryShark != nullptr) {
    tryShark->GetGameObject()->SetActive(false);
    const int playNum = PlayerPrefsManager::PlayNum();
    if (playNum >= 2 && playNum % 3 == 0) showTryShark = tryShark->Init(localPlayer, mainCamera);
  }
  FillBackgroundFish();
}

void World::FillBackgroundFish() {
  if (curStage == nullptr) return;
  for (std::size_t i = 0; i < fishGroupSlots.size(); ++i) {
    // The stage loader checks these numbers; a stage built another way may still be short.
    if (i >= curStage->FishModels.size()) {
      engine::Log::Error("World.Init: stage " + curStage->GetGameObject()->Name() + " names no fish model for group " +
                         std::to_string(i));
      break;
    }
    const engine::GameObject* prefab = ResourceManager::GetFishModel(curStage->FishModels[i] - 1);
    if (prefab == nullptr) continue;
    for (engine::GameObject* slot : fishGroupSlots[i]) {
      engine::Transform* holder = slot->GetTransform();
      if (holder->ChildCount() > 0) ObjectManager::Push(holder->GetChild(0)->GetGameObject());
      engine::GameObject* copy = ObjectManager::Pull(prefab);
      if (copy == nullptr) continue;
      copy->SetActive(true);
      engine::Transform* fish = copy->GetTransform();
      fish->SetParent(holder, false);
      if (Fish* component = copy->GetComponent<Fish>()) component->SetEnabled(false);
      fish->SetLocalPosition(engine::Vector3::Zero());
      fish->SetLocalRotation(engine::Quaternion::Identity());
      fish->SetLocalScale(prefab->GetTransform()->LocalScale());
      if (fish->ChildCount() > 0) {
        engine::Transform* model = fish->GetChild(0);
        model->SetLocalPosition(engine::Vector3::Zero());
        model->SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        model->SetLocalScale(engine::Vector3::One());
      }
    }
  }
}

engine::Color World::CameraBackgroundColor() const {
  return curStage != nullptr ? curStage->CameraBackgroundColor : engine::Color::Black();
}

void World::ShowTitleView() {
  fixedUpdateAction = &World::MoveAllBackgroundGroups;
  SequenceUtil::RunInSlot(this, fishGroupSequence,
                          BackgroundGroupSequence(&fishGroups, &fishGroupSpeeds, true, fishGroupScreenSize));
  SequenceUtil::RunInSlot(this, manGroupSequence,
                          BackgroundGroupSequence(&manGroups, &manGroupSpeeds, false, manGroupScreenSize));
  if (showTryShark && tryShark != nullptr) {
    tryShark->GetGameObject()->SetActive(true);
    tryShark->Show();
  }
  if (localPlayer != nullptr) {
    localPlayer->GetGameObject()->SetActive(true);
    localPlayer->ShowAdLevelUp();
    localPlayer->StartAutoMove(true, true);
  }
  if (mainCamera != nullptr) mainCamera->TitleMove();
}

void World::StartIntroView() {
  if (localPlayer != nullptr) localPlayer->GetGameObject()->SetActive(false);
  if (mainCamera != nullptr) mainCamera->GetGameObject()->SetActive(false);
  if (curStage != nullptr) curStage->ReadyToStart(true);
}

void World::EndIntroView(const Intro& intro, bool toPlay) {
  if (localPlayer != nullptr && intro.shark != nullptr) {
    const engine::Vector3 shark = intro.shark->Position();
    localPlayer->SetPosition(engine::Vector3(shark.x, shark.y, 0.0f) + engine::Vector3::Right() * -0.68f +
                             engine::Vector3::Up() * 0.15f);
  }
  if (mainCamera != nullptr && intro.camera != nullptr) {
    const engine::Vector3 at = intro.camera->Position();
    mainCamera->GetTransform()->SetPosition(engine::Vector3(at.x, at.y, 0.0f));
  }
  if (localPlayer != nullptr) localPlayer->GetGameObject()->SetActive(true);
  if (mainCamera != nullptr) mainCamera->GetGameObject()->SetActive(true);
  if (localPlayer != nullptr) localPlayer->EndIntroView();
  if (mainCamera != nullptr) {
    if (intro.camera != nullptr) mainCamera->ChangeLength(std::fabs(intro.camera->Position().z), 0.0f);
    mainCamera->ChangeLength(toPlay ? mainCamera->initLength : mainCamera->titleLength, 1.0f);
  }
}

void World::ShowCharacterScreenView(bool chaseInRise) {
  SequenceUtil::RunInSlot(this, characterViewSequence, CharacterViewSequence(chaseInRise));
}

void World::StopShowCharacterScreenView() {
  if (mainCamera != nullptr) mainCamera->additionalHeight = 0.0f;
  SequenceUtil::StopInSlot(this, characterViewSequence);
}

engine::Sequence World::CharacterViewSequence(bool chaseInRise) {
  co_await engine::NextFrame();
  bool chase = false;
  float curPosY = 0.0f;
  while (true) {
    if (localPlayer == nullptr || mainCamera == nullptr || CharacterPosInCharacterScreen == nullptr) co_return;
    const float y =
        CommonUI::GetScreenPosByCanvasPos(CommonUI::GetStandardCanvasPos(CharacterPosInCharacterScreen)).y;
    const float screenHeight = DeviceManager::ScreenHeight() > 0.0f ? DeviceManager::ScreenHeight() : 1.0f;
    const float viewY = mainCamera->ScreenSize().y;
    const float height = localPlayer->Height();
    characterViewHeight = height - 0.5f * viewY + (y / screenHeight) * viewY;
    const float previous = curPosY;
    curPosY = y;
    if (characterViewHeight > height) chase = true;
    if (chase && chaseInRise) {
      mainCamera->additionalHeight = height - characterViewHeight;
      if (mainCamera->additionalHeight > 0.0f) {
        mainCamera->additionalHeight = 0.0f;
        co_return;
      }
    } else if (chase && y - previous <= 0.0f) {
      chaseInRise = true;
      co_await engine::WaitForSeconds(0.3);
      CharacterViewAnimEndAction.Invoke();
    }
    co_await engine::NextFrame();
  }
}

void World::MoveKeyTrailEffect(engine::RectTransform* keyImage) {
  if (keyImage == nullptr || keyTrailEffect == nullptr) return;
  StartSequence(KeyTrailSequence(keyImage));
}

void World::PlaceKeyTrailEffect(const engine::RectTransform& key) {
  if (mainCamera == nullptr || mainCamera->Cam() == nullptr) return;
  const engine::Vector3 screen = CommonUI::CanvasToWorldPos(key.AnchoredPosition());
  keyTrailEffect->GetTransform()->SetPosition(mainCamera->Cam()->ScreenToWorldPoint(screen));
}

engine::Sequence World::KeyTrailSequence(engine::RectTransform* rectTrans) {
  const engine::ObjectRef<engine::RectTransform> key(rectTrans);
  engine::TrailRenderer* trailRender = keyTrailEffect->GetComponent<engine::TrailRenderer>();
  const float initTime = trailRender != nullptr ? trailRender->Time() : 0.0f;
  PlaceKeyTrailEffect(*rectTrans);
  if (trailRender != nullptr) trailRender->Clear();
  co_await engine::NextFrame();
  keyTrailEffect->SetActive(true);
  while (key && key->GetGameObject()->ActiveInHierarchy()) {
    PlaceKeyTrailEffect(*key);
    co_await engine::NextFrame();
  }
  float curTime = 0.0f;
  constexpr float maxTime = 0.2f;
  while (true) {
    co_await engine::NextFrame();
    curTime += engine::Time::DeltaTime();
    if (curTime >= maxTime) break;
    if (trailRender != nullptr) trailRender->SetTime(engine::Mathf::Lerp(initTime, 0.0f, curTime / maxTime));
    if (key) PlaceKeyTrailEffect(*key);
  }
  keyTrailEffect->SetActive(false);
  if (trailRender != nullptr) trailRender->SetTime(initTime);
}

void World::ReadyToStart(bool tryCharacter) {
  if (localPlayer != nullptr) localPlayer->ReadyToStart();
  if (curStage != nullptr) curStage->ReadyToStart(false);
  if (mainCamera != nullptr && mainCamera->GetGameObject()->ActiveInHierarchy()) mainCamera->ReadyToStart();
  if (tryCharacter && localPlayer != nullptr && curStage != nullptr) {
    localPlayer->TryCharacter(curStage->ContinueArea());
    if (mainCamera != nullptr) mainCamera->GetTransform()->SetPosition(localPlayer->GetTransform()->Position());
  }
  SequenceUtil::StopInSlot(this, fishGroupSequence);
  SequenceUtil::StopInSlot(this, manGroupSequence);
  if (isBattleMode && boss != nullptr) {
    boss->GetGameObject()->SetActive(true);
    boss->ReadyToStart();
  }
}

void World::MoveOutsideCameraArea(Player& actor, engine::Vector2 areaSize) {
  if (mainCamera == nullptr) return;
  const auto inside = [&](const engine::Vector3& point) { return mainCamera->CheckObjectInsideArea(point, areaSize); };
  if (!inside(actor.GetTransform()->Position())) return;
  // A stage whose start areas all lie inside the box would re-roll for ever.
  actor.SetPosition(mainCamera->PointOutside(actor.GetTransform()->Position(), MaxPlacementDraws,
                                             [this] { return StartPoint3(); }, inside));
}

void World::StartGame(bool afterIntro) {
  if (tryShark != nullptr) tryShark->GetGameObject()->SetActive(false);
  if (otherPlayersRoot != nullptr) otherPlayersRoot->SetActive(true);
  IsPlay = true;
  if (localPlayer != nullptr) localPlayer->StartGame();
  const engine::Vector2 area = mainCamera != nullptr ? mainCamera->PlayerActivateAreaSize() : engine::Vector2::Zero();
  for (Player* opponent : otherPlayers) {
    MoveOutsideCameraArea(*opponent, area);
    opponent->ReadyToStart();
    opponent->StartGame();
    opponent->GetGameObject()->SetActive(false);
  }
  if (curStage != nullptr) curStage->StartGame(afterIntro);
  if (mainCamera != nullptr) mainCamera->StartGame();
  SequenceUtil::RunInSlot(this, levelUpSequence, OpponentLevelUpSequence());
  SequenceUtil::RunInSlot(this, sendOpponentSequence, SendOpponentSequence(0.0f));
  if (PlayerPrefsManager::PlayNum() == 0) SequenceUtil::RunInSlot(this, levelUpItemSequence, LevelUpItemSequence(2));
  if (isBattleMode) {
    StartSequence(BossSpeedUpSequence());
    StartSequence(BattleLevelCapSequence());
  }
}

void World::StopGame() {
  IsOver = true;
  if (curStage != nullptr) curStage->StopGame();
}

void World::Continue() {
  IsOver = false;
  if (localPlayer != nullptr) {
    engine::GameObject* object = localPlayer->GetGameObject();
    object->SetActive(false);
    object->SetActive(true);
    localPlayer->SetEnabled(true);
    localPlayer->Continue(curStage != nullptr ? curStage->ContinueArea() : nullptr);
    if (mainCamera != nullptr) mainCamera->GetTransform()->SetPosition(localPlayer->GetTransform()->Position());
  }
  if (mainCamera != nullptr) {
    mainCamera->StopSlowMotion();
    mainCamera->StartChase();
  }
  if (curStage != nullptr) {
    curStage->StartSpawnFish();
    curStage->StartSpawnStickman();
  }
  const int localLevel = localPlayer != nullptr ? localPlayer->Level : 0;
  for (Player* opponent : otherPlayers) {
    if (opponent->IsAlive && opponent->Level >= localLevel) MoveOutsideCameraArea(*opponent, kContinueClearSize);
  }
  if (engine::Random::Range(0, 100) < 50 && curStage != nullptr && localPlayer != nullptr) {
    curStage->SetLevelUpItemPosition(localPlayer->GetTransform()->Position() + engine::Vector3::Down() * 50.0f);
  }
}

void World::StartAdditionalGame() {
  IsOver = false;
  if (localPlayer != nullptr) localPlayer->StartAdditionalGame();
  if (mainCamera != nullptr) mainCamera->StopSlowMotion();
  if (curStage != nullptr) {
    curStage->StartSpawnFish();
    curStage->StartSpawnStickman();
  }
  const int localLevel = localPlayer != nullptr ? localPlayer->Level : 0;
  for (Player* opponent : otherPlayers) {
    if (opponent->IsAlive && opponent->Level >= localLevel) MoveOutsideCameraArea(*opponent, kOvertimeClearSize);
  }
  SequenceUtil::RunInSlot(this, levelUpSequence, OpponentLevelUpSequence());
  SequenceUtil::RunInSlot(this, sendOpponentSequence, SendOpponentSequence(10.0f));
}

void World::GameOver() {
  IsOver = true;
  if (curStage != nullptr) curStage->GameOver();
  if (localPlayer != nullptr && localPlayer->IsAlive) {
    localPlayer->AutoInput = true;
    localPlayer->StartAutoMove(false, true);
  }
  StopAllSequences();
}

void World::ToggleStageModel() {
  if (curStage == nullptr || curStage->model == nullptr) return;
  curStage->model->SetActive(!curStage->model->ActiveSelf());
}

void World::ShowAllPlayerInfo() {
  for (Player* opponent : otherPlayers) {
    if (opponent->IsAlive) opponent->UpdateInfo();
  }
}

void World::StartSendBossToLocalPlayer() {
  if (boss != nullptr) boss->StartIncreaseSpeed();
}

void World::OnOpponentDied() {
  if (isBattleMode) return;
  --AliveOtherPlayerNum;
  UpdateAliveOtherPlayerNumAction.Invoke();
}

void World::RespawnInBattle(Player* opponent) {
  if (!isBattleMode || opponent == nullptr || localPlayer == nullptr) return;
  if (localPlayer->Level <= BattleLevelCap) StartSequence(RespawnOpponentSequence(opponent));
}

void World::SendOpponentToLocalPlayer(Player* opponent) {
  if (opponent == nullptr || localPlayer == nullptr || mainCamera == nullptr || curStage == nullptr) return;
  const engine::Vector3 p =
      localPlayer->GetTransform()->Position() + engine::Vector3::Up() * engine::Random::Range(-2.0f, 2.0f);
  const engine::Vector3 d = (opponent->GetTransform()->Position() - p).Normalized();
  const engine::Vector3 q = p + d * (mainCamera->PlayerActivateAreaSize().y * 0.4f);
  if (!curStage->CheckPosInsideArea(q)) return;
  opponent->SetPosition(q);
  opponent->GetGameObject()->SetActive(true);
  opponent->StartAutoMove(false, true);
  opponent->MoveJoystick(-d);
  // Held for a second: long enough to swim into view, short of a rigid line across the stage.
  opponent->KeepMove(SendKeepMoveTime);
}

void World::PushOutOfActivationArea(Player& opponent) {
  if (mainCamera == nullptr || localPlayer == nullptr) return;
  engine::Vector3 position = opponent.GetTransform()->Position();
  const engine::Vector3 local = localPlayer->GetTransform()->Position();
  engine::Vector3 away = position - local;
  away.z = 0.0f;
  // Standing on the local player there is no "away": take any direction.
  if (away.SqrMagnitude() < 1e-6f) {
    const engine::Vector2 random = engine::Random::InsideUnitCircle();
    away = engine::Vector3(random.x, random.y, 0.0f);
    if (away.SqrMagnitude() < 1e-6f) away = engine::Vector3::Right();
  }
  away = away.Normalized();
  for (int push = 0; push < MaxRespawnPushes && mainCamera->CheckPlayerInsideActivateArea(position); ++push) {
    position = position + away * RespawnPushDistance;
  }
  opponent.SetPosition(position);
  if (mainCamera->CheckPlayerInsideActivateArea(position)) {
    MoveOutsideCameraArea(opponent, mainCamera->PlayerActivateAreaSize());
  }
}

engine::Sequence World::OpponentLevelUpSequence() {
  playTime = 0.0f;
  int index = 0;
  // The play count moves on only after the match, which stops this sequence.
  const bool firstMatch = PlayerPrefsManager::PlayNum() == 0;
  while (playTime < OpponentLevelUpTime) {
    co_await engine::WaitForSeconds(kOpponentLevelUpInterval);
    playTime += kOpponentLevelUpInterval;
    if (AliveOtherPlayerNum == 0 || otherPlayers.empty() || localPlayer == nullptr) co_return;
    int counted = 0;
    while (counted < kOpponentLevelUpBatch) {
      co_await engine::NextFrame();
      playTime += engine::Time::DeltaTime();
      // Look at one opponent a frame; the sleeping living ones count toward the batch.
      index = (index + 1) % static_cast<int>(otherPlayers.size());
      Player* opponent = otherPlayers[static_cast<std::size_t>(index)];
      if (!opponent->IsAlive || mainCamera == nullptr ||
          mainCamera->CheckPlayerInsideActivateArea(opponent->GetTransform()->Position())) {
        if (AliveOtherPlayerNum == 0) co_return;
        continue;
      }
      const int localLevel = localPlayer->Level;
      int target = localLevel + opponent->DifficultyLevel;
      if (localPlayerSleep) {
        const int byTime = engine::Mathf::RoundToInt(engine::Mathf::Lerp(
            1.0f, static_cast<float>(opponent->MaxLevel) + 0.1f, playTime / OpponentLevelUpTime));
        if (target < byTime) target = byTime;
      }
      if (target < 1) target = 1;
      if (opponent->Level < target && (!firstMatch || target < localLevel)) {
        opponent->SetLevel(opponent->Level + 1);
        // The ranking follows levels, and this one changed outside a bite.
        UpdateRankAction.Invoke();
      }
      ++counted;
    }
  }
}

engine::Sequence World::SendOpponentSequence(float delayTime) {
  while (localPlayer == nullptr || localPlayer->Level < 2) co_await engine::NextFrame();
  co_await engine::WaitForSeconds(delayTime);
  int index = 0;
  const float minInterval = LevelDesignTool::EnemySendMinInterval();
  const float maxInterval = LevelDesignTool::EnemySendMaxInterval();
  while (true) {
    if (AliveOtherPlayerNum == 0 || otherPlayers.empty()) co_return;
    co_await engine::WaitForSeconds(engine::Random::Range(minInterval, maxInterval));
    co_await engine::NextFrame();
    Player* opponent = nullptr;
    while (true) {
      index = (index + 1) % static_cast<int>(otherPlayers.size());
      opponent = otherPlayers[static_cast<std::size_t>(index)];
      if (opponent->IsAlive) break;
      if (AliveOtherPlayerNum == 0) co_return;
      co_await engine::NextFrame();
    }
    if (mainCamera != nullptr && !mainCamera->CheckPlayerInsideActivateArea(opponent->GetTransform()->Position())) {
      SendOpponentToLocalPlayer(opponent);
    }
  }
}

engine::Sequence World::LevelUpItemSequence(int sendLevel) {
  while (localPlayer == nullptr || localPlayer->Level < sendLevel) co_await engine::NextFrame();
  if (mainCamera == nullptr || curStage == nullptr) co_return;
  const engine::Vector3 m = localPlayer->MoveDirection;
  const engine::Vector2 a = mainCamera->PlayerActivateAreaSize();
  const engine::Vector3 position =
      localPlayer->GetTransform()->Position() +
      engine::Vector3::Right() * engine::Random::Range(0.4f * a.x, 0.5f * a.x) * engine::Mathf::Sign(m.x) +
      engine::Vector3::Up() * engine::Random::Range(0.2f * a.y, 0.3f * a.y) * engine::Mathf::Sign(m.y) +
      engine::Vector3::Back() * 0.5f;
  curStage->SetLevelUpItemPosition(position);
}

engine::Sequence World::BossSpeedUpSequence() {
  float curTime = 0.0f;
  while (curTime < kBossSpeedUpTime) {
    co_await engine::NextFrame();
    curTime += engine::Time::DeltaTime();
  }
  if (boss != nullptr) boss->StartIncreaseSpeed();
}

engine::Sequence World::BattleLevelCapSequence() {
  while (localPlayer == nullptr || localPlayer->Level <= BattleLevelCap) co_await engine::NextFrame();
  engine::Log::Info("reach 31");
  if (curStage != nullptr) {
    curStage->StopSpawnFish();
    curStage->StopSpawnStickman();
  }
  SequenceUtil::StopInSlot(this, levelUpSequence);
  SequenceUtil::StopInSlot(this, sendOpponentSequence);
  for (Player* opponent : otherPlayers) {
    if (mainCamera != nullptr && !mainCamera->CheckPlayerInsideActivateArea(opponent->GetTransform()->Position())) {
      opponent->IsAlive = false;
      // Its row leaves the ranking as if it had been eaten.
      ReduceRowLevelPlayerAction.Invoke(opponent);
    }
  }
}

engine::Sequence World::RespawnOpponentSequence(Player* player) {
  float curTime = 0.0f;
  while (curTime < kRespawnDelay) {
    co_await engine::NextFrame();
    curTime += engine::Time::DeltaTime();
  }
  if (localPlayer == nullptr) co_return;
  player->Init(StartPoint3());
  PushOutOfActivationArea(*player);
  const int models = static_cast<int>(ResourceManager::CharacterModelList().size());
  if (models > 0) player->ChangeCharacterModel(engine::Random::Range(0, models));
  player->ChangeCharacterColor(Player::GetRandomCharacterColor());
  player->CountryName = Player::GetRandomCountryName();
  player->Name = Player::GetRandomName();
  const float localLevel = static_cast<float>(localPlayer->Level);
  int level = static_cast<int>(engine::Random::Range(0.8f * localLevel, 1.1f * localLevel));
  level = level < 1 ? 1 : (level > BattleLevelCap ? BattleLevelCap : level);
  player->SetLevel(level);
  player->SetEnabled(true);
  player->ReadyToStart();
  player->StartGame();
  UpdateRankAction.Invoke();
}

engine::Sequence World::BackgroundGroupSequence(std::vector<engine::Animation*>* groups, std::vector<float>* speeds,
                                                bool horizontal, engine::Vector2 screenSize) {
  float curTime = 0.0f;
  float interval = engine::Random::Range(1.0f, 2.0f);
  std::size_t curIndex = 0;
  bool first = true;
  std::vector<engine::Animator*> animators;
  while (true) {
    if (!first) curTime += engine::Time::DeltaTime();
    first = false;
    if (!groups->empty() && localPlayer != nullptr && mainCamera != nullptr && curTime > interval &&
        !(*groups)[curIndex]->GetGameObject()->ActiveSelf()) {
      engine::Animation* group = (*groups)[curIndex];
      curTime -= interval;
      interval = engine::Random::Range(1.0f, 2.0f);
      group->GetGameObject()->SetActive(true);
      const float s = engine::Mathf::Sign(localPlayer->MoveDirection.x);
      const float spread = horizontal ? 0.2f : 0.5f;
      engine::Vector3 position =
          localPlayer->GetTransform()->Position() + engine::Vector3::Right() * s * screenSize.x * 0.7f +
          engine::Vector3::Up() *
              engine::Random::Range(-spread * mainCamera->ScreenSize().y, spread * screenSize.y);
      position.z = horizontal ? 8.0f : 13.0f;
      group->GetTransform()->SetPosition(position);
      group->GetGameObject()->GetComponentsInChildren(animators);
      for (engine::Animator* animator : animators) {
        animator->SetFloat("MoveSpeed", 1.0f);
        animator->Play(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, engine::Random::Range(0.0f, 1.0f));
        if (!horizontal) {
          animator->SetTrigger("Swim2");
          animator->SetFloat("MoveSpeed", engine::Random::Range(0.9f, 1.1f));
          animator->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
        }
      }
      float speed = 0.0f;
      if (horizontal) {
        speed = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
        const float moving = localPlayer->MoveDirection.x;
        const bool same = (speed > 0.0f && moving > 0.0f) || (speed < 0.0f && moving < 0.0f);
        speed *= same ? 0.8f : 0.1f;
      } else {
        const float below = localPlayer->GetTransform()->Position().y < position.y ? -1.0f : 1.0f;
        speed = below * static_cast<float>(engine::Random::Range(1, 3)) * 0.2f;
      }
      (*speeds)[curIndex] = speed;
      curIndex = (curIndex + 1) % groups->size();
    }
    co_await engine::NextFrame();
  }
}

void World::MoveAllBackgroundGroups() {
  MoveBackgroundGroups(fishGroups, fishGroupSpeeds, true, fishGroupScreenSize);
  MoveBackgroundGroups(manGroups, manGroupSpeeds, false, manGroupScreenSize);
}

void World::MoveBackgroundGroups(std::vector<engine::Animation*>& groups, std::vector<float>& speeds,
                                 bool horizontal, engine::Vector2 screenSize) {
  if (mainCamera == nullptr) return;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    engine::GameObject* object = groups[i]->GetGameObject();
    if (!object->ActiveSelf()) continue;
    engine::Transform* own = groups[i]->GetTransform();
    if (!mainCamera->CheckObjectInsideArea(own->Position(), screenSize * 2.0f)) {
      object->SetActive(false);
      continue;
    }
    if (!mainCamera->IsTitleState()) speeds[i] = engine::Mathf::Sign(speeds[i]) * 10.0f;
    const bool positive = speeds[i] >= 0.0f;
    own->SetLocalRotation(positive ? engine::Quaternion::Identity()
                                   : engine::Quaternion::Euler(0.0f, horizontal ? 180.0f : 0.0f,
                                                               horizontal ? 0.0f : 180.0f));
    own->SetPosition(own->Position() + (horizontal ? engine::Vector3::Right() : engine::Vector3::Up()) * speeds[i] *
                                           engine::Time::FixedDeltaTime());
  }
}

void World::FixedUpdate() {
  if (fixedUpdateAction != nullptr) (this->*fixedUpdateAction)();
}

int World::LocalPlayerLevel() {
  const World* world = Instance();
  if (world == nullptr || world->localPlayer == nullptr) return 0;
  return world->localPlayer->Level;
}

engine::BoxCollider* World::GetRandomStartArea(const std::vector<engine::BoxCollider*>& areas) {
  if (areas.empty()) {
    engine::Log::Error("World.GetRandomStartArea: no start areas");
    return nullptr;
  }
  return areas[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(areas.size())))];
}

engine::Vector2 World::GetRandomStartPoint(const engine::BoxCollider& area) {
  const engine::Vector3 centre = area.GetTransform()->Position();
  const engine::Vector3 size = area.Size();
  const float u = engine::Random::Range(-size.x * 0.5f, size.x * 0.5f);
  const float v = engine::Random::Range(-size.y * 0.5f, size.y * 0.5f);
  return {centre.x + u, centre.y + v};
}

engine::Vector2 World::GetRandomStartPoint(const std::vector<engine::BoxCollider*>& areas) {
  const engine::BoxCollider* area = GetRandomStartArea(areas);
  return area != nullptr ? GetRandomStartPoint(*area) : engine::Vector2::Zero();
}

engine::Vector2 World::GetRandomStartPoint() const {
  if (curStage == nullptr) {
    engine::Log::Error("World.GetRandomStartPoint: no stage");
    return engine::Vector2::Zero();
  }
  return GetRandomStartPoint(curStage->StartAreas());
}
