/*
 * Runs the game world: it owns the camera link, the local player, the opponents and the stage
 * copies, and moves them through the phases of a match. Awake builds the actors once; Init(number,
 * battle) then picks a stage and resets everyone for a new match, after which the title or intro
 * view, ReadyToStart and StartGame follow. StopGame and GameOver mark the match over, while
 * Continue and StartAdditionalGame resume it. The play flags live in MatchState, and timed work
 * runs as sequences of this component, which Init and GameOver stop together. Much of the
 * placement depends on curStage, whose start areas supply the random points.
 */
#include "game/flow/World.h"

#include <cmath>
#include <string>

#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/SequenceFramePool.h"
#include "engine/sequence/SequenceScheduler.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/MatchState.h"
#include "game/actors/Player.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Boss.h"
#include "game/creatures/Fish.h"
#include "game/creatures/TryShark.h"
#include "game/flow/Intro.h"
#include "game/flow/Stage.h"

// Both flags are references to MatchState's own storage, so a change made through either name is
// seen through the other.
bool& World::IsPlay = MatchState::IsPlay;
bool& World::IsOver = MatchState::IsOver;
int World::AliveOtherPlayerNum = World::OtherPlayerNum;

namespace {

// The comma expression registers the reset while statics are initialised and yields true, so the
// constant exists only for that side effect.
const bool registered = (engine::StaticResets::Register([] { World::ResetForTests(); }), true);

// The boxes round the camera that bigger opponents are pushed out of after a
// continue and at overtime.
const engine::Vector2 kContinueClearSize(80.0f, 300.0f);
const engine::Vector2 kOvertimeClearSize(50.0f, 50.0f);

// Turns a name such as "Stage(Clone)" back into "Stage"; a name without the suffix is kept.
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
  MatchState::MarkSetUp();
  AliveOtherPlayerNum = OtherPlayerNum;
}

// Only the base and the settings are taken from the other world; the remaining members start from
// their defaults, and Awake builds the copy's own actors.
World::World(const World& other) : ComponentClone(other), WorldSettings(other) {}

void World::Awake() {
  // A world that fails to claim the single instance stops here, before it creates any actors or
  // registers with MatchState.
  if (!engine::Singleton<World>::ClaimInstance(this)) return;
  localPlayer = nullptr;
  curStage = nullptr;
  battleStage = nullptr;
  stageCache.clear();
  otherPlayers.clear();
  // The camera is looked up before the actors are made, because CreateLocalPlayer connects the
  // player's level-up action to it.
  engine::Transform* cameraObject = GetTransform()->Find("MainCamera");
  mainCamera = cameraObject != nullptr ? cameraObject->GetGameObject()->GetComponent<MainCamera>() : nullptr;
  if (mainCamera == nullptr) {
    engine::Log::Error("World: " + GetGameObject()->Name() + " has no MainCamera child");
  } else {
    mainCamera->curWorld = this;
    // The callback asks the world at each call, so the camera gets points of whichever stage is
    // current then.
    mainCamera->RandomStartPoint = [this] { return GetRandomStartPoint(); };
  }
  CreateLocalPlayer();
  CreateOpponents();
  background.FindBackgroundGroups();
  MatchState::Register(localPlayer, mainCamera);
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

void World::Start() { background.MeasureScreenSizes(); }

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
    camera->Listen(localPlayer->LevelUpAction, [camera](int level, int exp) { camera->LevelUpAnim(level, exp); });
  }
}

// Creates up to OtherPlayerNum opponents. A failed copy or a template without a Player ends the
// loop, so the list may be shorter, but its entries are not null and the loops over it need no
// check.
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
    // One death raises two actions: the first keeps the count of living opponents, the second
    // brings the opponent back in battle mode. Each handler checks the mode itself, so both can
    // stay connected for all matches.
    Listen(opponent->DieAction, [this] { OnOpponentDied(); });
    Listen(opponent->DieAction2, [this](Player* dead) { RespawnInBattle(dead); });
  }
  // All of them stand at one point until Init places them: awake but off,
  // their colliders would touch each other there (thousands of contacts in
  // one step), and the physics pools that overflow keep that memory.
  otherPlayersRoot->SetActive(false);
}

void World::OnDestroy() {
  // The test comes before the release because it relies on this world still being the instance; a
  // world that never claimed the place must not unregister the players of the one that did.
  if (Instance() == this) MatchState::Unregister(localPlayer);
  engine::Singleton<World>::ReleaseInstance(this);
}

// Makes an inactive stage copy under the world, where Init() looks for stages among the direct
// children. The caller activates it. Returns null for a missing template, a failed copy or one
// without a Stage, which is destroyed again.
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

// Sets up a new match on the given stage, or on the battle stage, whatever the number. Copies are
// kept and reused, so a stage is instantiated only the first time it is needed.
void World::Init(int newStageNum, bool battle) {
  StopAllSequences();
  stageNum = newStageNum;
  isBattleMode = battle;
  // The old stage has to go off first: Init() takes the first active child with a Stage and could
  // otherwise settle on the old one.
  if (curStage != nullptr) curStage->GetGameObject()->SetActive(false);

  Stage* chosen = nullptr;
  if (battle) {
    if (battleStage == nullptr) battleStage = CopyStage(ResourceManager::BattleModeStage());
    chosen = battleStage;
  } else {
    chosen = CachedStage(stageNum);
    if (chosen == nullptr) {
      const engine::GameObject* prefab = ResourceManager::GetStage(stageNum);
      // A number without a template falls back to stage 1, but the copy is cached under the
      // requested number. If 7 has none, Init(7) stores a copy of stage 1 as 7 and the next
      // Init(7) reuses it, while stage 1 itself gets a separate copy.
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
  // The overload finds curStage again by scanning the children, so the chosen stage must be active
  // by now. If no stage could be chosen, the old one is already off and curStage ends up null.
  Init();

  if (localPlayer != nullptr && curStage != nullptr) {
    Stage* stage = curStage;
    // Replaces the previous stage's listener: only the current stage follows the player's size.
    stageScaleListener = localPlayer->BulkUpAction.Subscribe([stage](float scale) { stage->SetItemAndKeyScale(scale); });
  }
  // The boss stays hidden after its Init in battle mode; ReadyToStart is what shows it.
  if (boss != nullptr) boss->GetGameObject()->SetActive(false);
  if (isBattleMode) {
    if (localPlayer != nullptr && localPlayer->SeaDustEffect != nullptr) {
      localPlayer->SeaDustEffect->GetGameObject()->SetActive(true);
    }
    if (boss != nullptr) boss->Init(localPlayer, mainCamera);
  }
}

engine::Vector3 World::StartPoint3() const { return Flat(GetRandomStartPoint()); }

// Resets stage, players, camera and counters for a match. The stage comes first, since StartPoint3
// draws from its start areas and without one logs an error and gives the origin.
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
    // The local player takes index 0, so the opponents below are numbered from 1.
    localPlayer->Init(GetTransform(), StartPoint3(), PlayerPrefsManager::SelectedCharacter(), true, 0, 0, 0);
  }
  MatchState::LocalPlayerSleep = false;

  // Three distinct characters for the opponents; character 0 is never drawn.
  int drawn[3] = {0, 0, 0};
  {
    std::vector<int> ids;
    const int models = static_cast<int>(ResourceManager::CharacterModelList().size());
    for (int id = 1; id < models; ++id) ids.push_back(id);
    // Each pick is erased from the list, so no id comes up twice. With three models the list is
    // {1, 2}: two picks use it up and the third slot keeps 0.
    for (int& pick : drawn) {
      if (ids.empty()) break;
      const int at = engine::Random::Range(0, static_cast<int>(ids.size()));
      pick = ids[static_cast<std::size_t>(at)];
      ids.erase(ids.begin() + at);
    }
  }

  const int bestLevel = PlayerPrefsManager::BestLevel();
  // The root is on only while the opponents are initialised; it goes off again below and stays off
  // until StartGame.
  if (otherPlayersRoot != nullptr) otherPlayersRoot->SetActive(true);
  for (std::size_t i = 0; i < otherPlayers.size(); ++i) {
    Player* opponent = otherPlayers[i];
    const int index = static_cast<int>(i) + 1;
    const int difficulty = OpponentDifficulty(index);
    // The upper bound is exclusive, so this picks slot 0, 1 or 2. Several opponents can share a
    // drawn character; the others wear character 0.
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
  MatchState::MarkSetUp();
  AliveOtherPlayerNum = OtherPlayerNum;

  if (keyTrailEffect != nullptr) keyTrailEffect->SetActive(false);
  background.HideGroups();

  showTryShark = false;
  if (tryShark != nullptr) {
    tryShark->GetGameObject()->SetActive(false);
    const int playNum = PlayerPrefsManager::PlayNum();
    // Play counts of 3, 6, 9 and so on qualify. Zero is also divisible by 3, and the lower bound
    // keeps it out. Even then the shark is shown only if its own Init returns true.
    if (playNum >= 2 && playNum % 3 == 0) showTryShark = tryShark->Init(localPlayer, mainCamera);
  }
  background.FillBackgroundFish();
}

engine::Color World::CameraBackgroundColor() const {
  return curStage != nullptr ? curStage->CameraBackgroundColor : engine::Color::Black();
}

void World::ShowTitleView() {
  // FixedUpdate calls through this member pointer and does nothing while it is null, so the
  // background groups begin to move with the title view.
  fixedUpdateAction = &World::MoveAllBackgroundGroups;
  background.StartSpawning();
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

// Takes the player and the camera off for the intro and readies the stage with its areas hidden;
// EndIntroView switches both back on.
void World::StartIntroView() {
  if (localPlayer != nullptr) localPlayer->GetGameObject()->SetActive(false);
  if (mainCamera != nullptr) mainCamera->GetGameObject()->SetActive(false);
  if (curStage != nullptr) curStage->ReadyToStart(true);
}

void World::EndIntroView(const Intro& intro, bool toPlay) {
  const engine::GameObject* shark = intro.Shark;
  const engine::GameObject* lens = intro.Camera;
  if (localPlayer != nullptr && shark != nullptr) {
    const engine::Vector3 at = shark->GetTransform()->Position();
    // A shark at (10, 5, 3) puts the player at (9.32, 5.15, 0): depth is dropped and the offset is
    // applied in the plane.
    localPlayer->SetPosition(engine::Vector3(at.x, at.y, 0.0f) + engine::Vector3::Right() * -0.68f +
                             engine::Vector3::Up() * 0.15f);
  }
  if (mainCamera != nullptr && lens != nullptr) {
    const engine::Vector3 at = lens->GetTransform()->Position();
    mainCamera->GetTransform()->SetPosition(engine::Vector3(at.x, at.y, 0.0f));
  }
  if (localPlayer != nullptr) localPlayer->GetGameObject()->SetActive(true);
  if (mainCamera != nullptr) mainCamera->GetGameObject()->SetActive(true);
  if (localPlayer != nullptr) localPlayer->EndIntroView();
  if (mainCamera != nullptr) {
    // The camera first takes the intro camera's distance, so a z of -12 gives a length of 12, and
    // only then heads for the play or title length. In reverse order the intro distance would be
    // the last one requested.
    if (lens != nullptr) mainCamera->ChangeLength(std::fabs(lens->GetTransform()->Position().z), 0.0f);
    mainCamera->ChangeLength(toPlay ? mainCamera->initLength : mainCamera->titleLength, 1.0f);
  }
}

void World::ReadyToStart(bool tryCharacter) {
  if (localPlayer != nullptr) localPlayer->ReadyToStart();
  if (curStage != nullptr) curStage->ReadyToStart(false);
  if (mainCamera != nullptr && mainCamera->GetGameObject()->ActiveInHierarchy()) mainCamera->ReadyToStart();
  if (tryCharacter && localPlayer != nullptr && curStage != nullptr) {
    localPlayer->TryCharacter(curStage->ContinueArea());
    // Read after TryCharacter, which is given the continue area, so that the camera goes to where
    // the player stands now.
    if (mainCamera != nullptr) mainCamera->GetTransform()->SetPosition(localPlayer->GetTransform()->Position());
  }
  background.StopSpawning();
  if (isBattleMode && boss != nullptr) {
    boss->GetGameObject()->SetActive(true);
    boss->ReadyToStart();
  }
}

// Moves the actor only if it stands inside the given box around the camera. The same test judges
// its present place and the new draws, and the callers choose the box: the activation area at the
// start, fixed sizes when a match resumes.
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
  MatchState::MarkPlaying();
  if (localPlayer != nullptr) localPlayer->StartGame();
  // Without a camera the size is zero, but it goes unused, as MoveOutsideCameraArea then returns
  // at once.
  const engine::Vector2 area = mainCamera != nullptr ? mainCamera->PlayerActivateAreaSize() : engine::Vector2::Zero();
  for (Player* opponent : otherPlayers) {
    MoveOutsideCameraArea(*opponent, area);
    opponent->ReadyToStart();
    opponent->StartGame();
    // Each opponent is placed and started while active, then put to sleep, so the match begins
    // with all of them off although their root is on.
    opponent->GetGameObject()->SetActive(false);
  }
  if (curStage != nullptr) curStage->StartGame(afterIntro);
  if (mainCamera != nullptr) mainCamera->StartGame();
  SequenceUtil::RunInSlot(this, levelUpSequence, director.OpponentLevelUpSequence());
  SequenceUtil::RunInSlot(this, sendOpponentSequence, director.SendOpponentSequence(0.0f));
  if (PlayerPrefsManager::PlayNum() == 0) {
    SequenceUtil::RunInSlot(this, levelUpItemSequence, director.LevelUpItemSequence(2));
  }
  if (isBattleMode) {
    // The battle sequences have no slot of their own; they last until they finish or until Init or
    // GameOver stops all sequences.
    StartSequence(director.BossSpeedUpSequence());
    StartSequence(director.BattleLevelCapSequence());
  }
}

void World::StopGame() {
  MatchState::MarkOver();
  if (curStage != nullptr) curStage->StopGame();
}

// Resumes a stopped match with the local player back in the continue area. StopGame leaves the
// world's own sequences running, so unlike StartAdditionalGame this starts none of them again.
void World::Continue() {
  MatchState::MarkResumed();
  if (localPlayer != nullptr) {
    engine::GameObject* object = localPlayer->GetGameObject();
    // Switching the object off first makes the activation a real change even if it was still
    // active.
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
    // Only living opponents of at least the player's level are moved: at level 5, those of level 5
    // or 7 go and one of level 4 stays.
    if (opponent->IsAlive && opponent->Level >= localLevel) MoveOutsideCameraArea(*opponent, kContinueClearSize);
  }
  // Half of the hundred possible draws pass, so every second continue on average puts the level-up
  // item 50 units below the player.
  if (engine::Random::Range(0, 100) < 50 && curStage != nullptr && localPlayer != nullptr) {
    curStage->SetLevelUpItemPosition(localPlayer->GetTransform()->Position() + engine::Vector3::Down() * 50.0f);
  }
}

void World::StartAdditionalGame() {
  MatchState::MarkResumed();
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
  // GameOver stops every sequence of the world, so overtime starts these two afresh in the same
  // slots that StartGame uses.
  SequenceUtil::RunInSlot(this, levelUpSequence, director.OpponentLevelUpSequence());
  SequenceUtil::RunInSlot(this, sendOpponentSequence, director.SendOpponentSequence(10.0f));
}

// Ends the match for good: beyond what StopGame does, it lets a surviving player swim on by itself
// and stops the world's sequences.
void World::GameOver() {
  MatchState::MarkOver();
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

void World::SendOpponentToLocalPlayer(Player* opponent) { director.SendOpponentToLocalPlayer(opponent); }

void World::ShowCharacterScreenView(bool chaseInRise) { characterView.Show(chaseInRise); }

void World::StopShowCharacterScreenView() { characterView.Stop(); }

void World::MoveKeyTrailEffect(engine::RectTransform* keyImage) { keyTrail.Move(keyImage); }

void World::MoveAllBackgroundGroups() { background.MoveAllBackgroundGroups(); }

void World::StartSendBossToLocalPlayer() {
  if (boss != nullptr) boss->StartIncreaseSpeed();
}

// In battle mode opponents can come back, so deaths are not counted. Otherwise the count drops
// before the action is raised, and listeners read the new number.
void World::OnOpponentDied() {
  if (isBattleMode) return;
  --AliveOtherPlayerNum;
  UpdateAliveOtherPlayerNumAction.Invoke();
}

void World::RespawnInBattle(Player* opponent) {
  if (!isBattleMode || opponent == nullptr || localPlayer == nullptr) return;
  // The local player's level decides, not the dead opponent's; at exactly BattleLevelCap opponents
  // still return, above it they stay dead.
  if (localPlayer->Level <= BattleLevelCap) StartSequence(director.RespawnOpponentSequence(opponent));
}

void World::FixedUpdate() {
  if (fixedUpdateAction != nullptr) (this->*fixedUpdateAction)();
}

// Static, so callers need no world at hand; 0 stands for no world or no local player.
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

// A uniform point of the area around its transform's position: at (10, -20) with size (6, 4), x
// runs from 7 to 13 and y from -22 to -18.
engine::Vector2 World::GetRandomStartPoint(const engine::BoxCollider& area) {
  const engine::Vector3 centre = area.GetTransform()->Position();
  const engine::Vector3 size = area.Size();
  const float u = engine::Random::Range(-size.x * 0.5f, size.x * 0.5f);
  const float v = engine::Random::Range(-size.y * 0.5f, size.y * 0.5f);
  return {centre.x + u, centre.y + v};
}

// Each area is equally likely whatever its size, so points in small areas come up more densely. An
// empty list gives the origin, after GetRandomStartArea has logged it.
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
