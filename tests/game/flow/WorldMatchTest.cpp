/*
 * Runs the match world in a headless scene and checks its rules for opponents, stages, placement,
 * battle mode, intro and title view. The first suites call static functions of World with plain
 * numbers. The later ones build a fresh world in SetUp, bring it into play through Init,
 * ReadyToStart and StartGame, and then advance it in fixed frames. Random draws are scripted where
 * an exact position is expected, and stage templates, play counts and send intervals are put in
 * place before the call that reads them. Match state such as World::IsPlay, World::IsOver and
 * World::AliveOtherPlayerNum is static, so it is read through the class and not through the world
 * pointer.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/StageContent.h"
#include "app/scenes/MatchScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "common/ObjectManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/LevelDesignTool.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Fish.h"
#include "game/creatures/TryShark.h"
#include "game/flow/GameManager.h"
#include "game/flow/Intro.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Seconds per step. Waits in these tests turn into whole frames of this length, so 0.9 seconds is
// 45 steps.
constexpr float kFrame = 0.02f;

// The opponents' rules by player index need no scene.
struct BandCase {
  // Only the level test reads this; the difficulty test shares the struct and leaves it at 0.
  int bestLevel;
  int index;
  // Both ends are inclusive, so low equal to high means that a single value is possible.
  int low;
  int high;
};

class OpponentMaxLevelTest : public ::testing::TestWithParam<BandCase> {
 protected:
  // The generator is shared by the whole process, so each case starts from its reset state and not
  // from wherever earlier draws left it.
  void SetUp() override { engine::Random::ResetForTests(); }
};

// Every draw lies in the band, and both ends of the band come up.
TEST_P(OpponentMaxLevelTest, DrawsInTheBandOfItsIndex) {
  const BandCase& c = GetParam();
  // Both start values lie beyond any level in the table, so the first draw replaces them both.
  int seenLow = 1000;
  int seenHigh = -1000;
  for (int i = 0; i < 400; ++i) {
    const int level = World::OpponentMaxLevel(c.index, c.bestLevel);
    seenLow = std::min(seenLow, level);
    seenHigh = std::max(seenHigh, level);
  }
  // Equality checks two things at once: no draw fell below the band, and its lowest value did come
  // up. The widest band, 2 to 9, has eight values, so 400 draws leave ample room to meet both
  // ends.
  EXPECT_EQ(seenLow, c.low);
  EXPECT_EQ(seenHigh, c.high);
}

// The indices sit on the edges of the bands: 52 and 53, 68 and 69. The last index draws from base
// - 1 to base + 1, so base 6 gives 5 to 7 and base 20 gives 19 to 21. No band goes below 2: base 1
// would give 0 to 2 for index 69, and the row expects just 2.
INSTANTIATE_TEST_SUITE_P(
    Bands, OpponentMaxLevelTest,
    ::testing::Values(
        // Best level 9: base 6, half 3.
        BandCase{9, 1, 2, 2}, BandCase{9, 52, 2, 2}, BandCase{9, 53, 3, 3}, BandCase{9, 68, 3, 3},
        BandCase{9, 69, 5, 7},
        // Best level 0: base 5, half 2.
        BandCase{0, 1, 2, 2}, BandCase{0, 53, 2, 2}, BandCase{0, 69, 4, 6},
        // Best level 2: base 1, every band below 2.
        BandCase{2, 1, 2, 2}, BandCase{2, 53, 2, 2}, BandCase{2, 69, 2, 2},
        // Best level 30: base 20, half 10.
        BandCase{30, 1, 2, 9}, BandCase{30, 52, 2, 9}, BandCase{30, 53, 10, 17}, BandCase{30, 69, 19, 21}));

struct BaseCase {
  int bestLevel;
  int base;
};

class LevelBaseTest : public ::testing::TestWithParam<BaseCase> {};

TEST_P(LevelBaseTest, IsTwoThirdsOfTheBestLevelOrFive) {
  EXPECT_EQ(World::LevelBase(GetParam().bestLevel), GetParam().base);
}

// Two thirds are rounded down, so 2 gives 1 and 3 gives 2. For 0 and 1 the result would be 0, and
// there the base is 5 instead.
INSTANTIATE_TEST_SUITE_P(BestLevels, LevelBaseTest,
                         ::testing::Values(BaseCase{0, 5}, BaseCase{1, 5}, BaseCase{2, 1}, BaseCase{3, 2},
                                           BaseCase{9, 6}, BaseCase{30, 20}));

class OpponentDifficultyTest : public ::testing::TestWithParam<BandCase> {
 protected:
  void SetUp() override { engine::Random::ResetForTests(); }
};

TEST_P(OpponentDifficultyTest, DrawsInTheBandOfItsIndex) {
  const BandCase& c = GetParam();
  // A std::set is ordered and drops duplicates, so its first and last elements are the smallest
  // and largest draw.
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(World::OpponentDifficulty(c.index));
  EXPECT_EQ(*seen.begin(), c.low);
  EXPECT_EQ(*seen.rbegin(), c.high);
  // With the ends already matched, the count shows that there are no gaps: -5 to -3 must yield
  // exactly three distinct values.
  EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1);
}

INSTANTIATE_TEST_SUITE_P(Indices, OpponentDifficultyTest,
                         ::testing::Values(BandCase{0, 1, -5, -3}, BandCase{0, 52, -5, -3}, BandCase{0, 53, -2, -2},
                                           BandCase{0, 68, -2, -2}, BandCase{0, 69, -1, 1}));

struct CharacterCase {
  int stageNum;
  int index;
  bool drawn;
};

class CharacterRuleTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterRuleTest, TheLastFivePerStageWearADrawnCharacter) {
  EXPECT_EQ(World::WearsDrawnCharacter(GetParam().index, GetParam().stageNum), GetParam().drawn);
}

// The rows pin the first drawn index at 70 - 5 * stage: 65 on stage 1, 60 on stage 2 and 5 on
// stage 13. On stage 14 that falls to 0, so even index 1 wears a drawn character.
INSTANTIATE_TEST_SUITE_P(Stages, CharacterRuleTest,
                         ::testing::Values(CharacterCase{1, 64, false}, CharacterCase{1, 65, true},
                                           CharacterCase{1, 69, true}, CharacterCase{2, 59, false},
                                           CharacterCase{2, 60, true}, CharacterCase{13, 4, false},
                                           CharacterCase{13, 5, true}, CharacterCase{14, 1, true}));

// The match world of the headless match scene: the game's content with its
// stages, a world with its camera, the local player and 69 opponents.
class WorldMatchTest : public scenetest::EngineTest {
 protected:
  // The platform is installed before the world is built on it. BuildWorld already creates the
  // opponents, so a test may read OtherPlayers() before its first Init.
  void SetUp() override {
    EngineTest::SetUp();
    backend::headless::HeadlessPlatform::Install();
    world = MatchScene::BuildWorld();
    camera = world->Camera();
    local = world->LocalPlayer();
    registry = ResourceManager::Instance();
  }

  // The order matters: Init chooses the stage and sets the opponents up asleep, ReadyToStart ends
  // the title phase, and StartGame puts IsPlay on and starts the timed sequences. Tests that must
  // change something between these steps make the calls themselves.
  void StartMatch(int stageNum = 1, bool battle = false) {
    world->Init(stageNum, battle);
    world->ReadyToStart(false);
    world->StartGame(false);
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(kFrame);
  }
  // Adding a half rounds to the nearest frame. Without it, a quotient that comes out just under a
  // whole number in float would be cut to one frame too few.
  static void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // A stage template whose one start area is a point (or a small box) at
  // centre: every draw lands there.
  static engine::GameObject* PointStage(Vector2 centre, Vector2 size = {0.0f, 0.0f}) {
    // The template has to be put into the registry before Init, which is when the world picks its
    // stage. With the default zero size the random offset inside the area has no room, so repeated
    // draws cannot find a better point.
    StageContent::Spec spec;
    spec.name = "PointStage";
    spec.viewSize = {400.0f, 200.0f};
    spec.spawnArea = {{0.0f, -50.0f}, {400.0f, 100.0f}};
    spec.fishModels = {1, 1, 1};
    spec.water = {{0.0f, -50.0f}, {400.0f, 100.0f}};
    spec.airHeight = 30.0f;
    spec.startAreas = {{centre, size}};
    spec.continueArea = {{centre, {1.0f, 1.0f}}, false};
    return StageContent::BuildTemplate(spec);
  }

  // Borrowed pointers that SetUp fills anew for each test; the tests never delete them.
  World* world = nullptr;
  MainCamera* camera = nullptr;
  LocalPlayer* local = nullptr;
  ResourceManager* registry = nullptr;
};

// An offer that always has a character to show and counts its preparations.
class ReadyTryShark : public engine::ComponentClone<ReadyTryShark, TryShark> {
 public:
  bool Init(Player* /*player*/, MainCamera* /*camera*/) override {
    ++prepared;
    return true;
  }
  int prepared = 0;
};

struct TryScheduleCase {
  int playNum;
  bool offered;
};

class WorldTrySharkTest : public WorldMatchTest, public ::testing::WithParamInterface<TryScheduleCase> {};

// The offer is prepared on play counts 3, 6, 9 ... and never on 0, 1 or 2.
TEST_P(WorldTrySharkTest, IsPreparedOnEveryThirdPlay) {
  // The offer has to be attached and the play count stored before Init, because Init decides
  // whether this match prepares it.
  auto* offer = engine::GameObject::Create("TryShark", world->GetTransform())->AddComponent<ReadyTryShark>();
  world->tryShark = offer;
  PlayerPrefsManager::SetPlayNum(GetParam().playNum);
  world->Init(1, false);
  // The exact count also catches an offer that is prepared twice in one Init.
  EXPECT_EQ(offer->prepared, GetParam().offered ? 1 : 0);
  EXPECT_EQ(world->ShowTryShark(), GetParam().offered);
  // Preparing is not showing: even on an offered play the object is still inactive after Init.
  EXPECT_FALSE(offer->GetGameObject()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(PlayNums, WorldTrySharkTest,
                         ::testing::Values(TryScheduleCase{0, false}, TryScheduleCase{1, false},
                                           TryScheduleCase{2, false}, TryScheduleCase{3, true},
                                           TryScheduleCase{4, false}, TryScheduleCase{6, true},
                                           TryScheduleCase{9, true}, TryScheduleCase{10, false}));

TEST_F(WorldMatchTest, MakesTheOpponentsOnceAndSetsThemUpAsleep) {
  ASSERT_EQ(world->OtherPlayers().size(), static_cast<std::size_t>(World::OtherPlayerNum));
  ASSERT_NE(local, nullptr);
  // With best level 9 the bands of indices 1 to 68 shrink to a single value, 2 or 3, so MaxLevel
  // can be compared exactly below. Index 69 still draws from 5 to 7 and is left out.
  PlayerPrefsManager::SetBestLevel(9);
  world->Init(1, false);

  EXPECT_FALSE(world->OtherPlayersRoot()->ActiveSelf());
  EXPECT_EQ(World::AliveOtherPlayerNum, World::OtherPlayerNum);
  EXPECT_FALSE(World::IsPlay);
  std::set<int> drawn;
  for (std::size_t i = 0; i < world->OtherPlayers().size(); ++i) {
    const Player* opponent = world->OtherPlayers()[i];
    // PlayerIndex counts from 1 while the list counts from 0, so the opponent at position 64 has
    // index 65.
    const int index = static_cast<int>(i) + 1;
    EXPECT_EQ(opponent->PlayerIndex, index);
    // On stage 1 the drawn characters begin at index 65, which leaves 64 opponents with character
    // 0.
    if (index > 64) {
      EXPECT_NE(opponent->CharacterId, 0) << index;
      drawn.insert(opponent->CharacterId);
    } else {
      EXPECT_EQ(opponent->CharacterId, 0) << index;
    }
    if (index <= 52) {
      EXPECT_EQ(opponent->MaxLevel, 2) << index;
    } else if (index <= 68) {
      EXPECT_EQ(opponent->MaxLevel, 3) << index;
    }
  }
  // Five opponents wear a drawn character but share at most three different ids, so repeats among
  // them are expected.
  EXPECT_LE(drawn.size(), 3u);
}

TEST_F(WorldMatchTest, AStagePlayedBeforeIsReusedAndTheOtherPutAway) {
  world->Init(1, false);
  Stage* first = world->CurStage();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject()->Name(), "Stage1");
  world->Init(2, false);
  Stage* second = world->CurStage();
  EXPECT_NE(second, first);
  EXPECT_FALSE(first->GetGameObject()->ActiveSelf());

  // Coming back must return the same Stage object, not a new copy, and must switch it on again
  // after the second Init switched it off.
  world->Init(1, false);
  EXPECT_EQ(world->CurStage(), first);
  EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
  EXPECT_EQ(world->CachedStage(1), first);
  EXPECT_EQ(world->CachedStage(2), second);

  // Stage number 3 is passed, yet the battle flag decides: the world takes its battle stage, and a
  // second battle reuses that object.
  world->Init(3, true);
  Stage* battle = world->CurStage();
  EXPECT_EQ(battle, world->BattleStage());
  EXPECT_EQ(battle->GetGameObject()->Name(), "BattleModeStage");
  world->Init(3, true);
  EXPECT_EQ(world->CurStage(), battle);
}

TEST_F(WorldMatchTest, AnEmptyStageEntryFallsBackToStageOne) {
  // The list counts from 0, so entry 3 belongs to stage 4.
  registry->stageList[3] = nullptr;
  world->Init(4, false);
  ASSERT_NE(world->CurStage(), nullptr);
  EXPECT_EQ(world->CurStage()->GetGameObject()->Name(), "Stage1");
  // The substitute is cached under the number that was asked for, so a later Init(4, false) can
  // find it there.
  EXPECT_EQ(world->CachedStage(4), world->CurStage());
}

TEST_F(WorldMatchTest, StartGameLeavesEveryOpponentAsleepOutsideTheArea) {
  StartMatch();
  EXPECT_TRUE(World::IsPlay);
  EXPECT_TRUE(world->OtherPlayersRoot()->ActiveSelf());
  for (const Player* opponent : world->OtherPlayers()) {
    EXPECT_FALSE(opponent->GetGameObject()->ActiveSelf());
    // Position is checked although the opponents are inactive: one that woke at this spot must not
    // appear inside the camera's area.
    EXPECT_FALSE(camera->CheckPlayerInsideActivateArea(opponent->GetTransform()->Position()));
  }
  EXPECT_TRUE(world->IsLevelUpSequenceRunning());
  EXPECT_TRUE(world->IsSendOpponentSequenceRunning());
}

// Every placement loop ends even on a stage whose start points all lie in
// the camera's box, keeping its draw farthest from the camera.
TEST_F(WorldMatchTest, PlacementGivesUpAfterItsDrawsAndKeepsTheFarthestPoint) {
  world->Init(1, false);
  camera->GetTransform()->SetPosition(Vector3(0, -20, 0));
  Player* opponent = world->OtherPlayers()[0];
  opponent->SetPosition(Vector3(0, -20, 0));
  // Start point draws: an area index, then the two offsets inside it.
  const std::vector<engine::BoxCollider*>& areas = world->CurStage()->StartAreas();
  ASSERT_EQ(areas.size(), 2u);
  const Vector3 centre = areas[0]->GetTransform()->Position();
  // Each placement draw uses one int and two floats, so the script has to supply the whole budget
  // of MaxPlacementDraws. Only draw 37 differs, with an x offset of -5 instead of 1. As it is
  // neither the first nor the last, keeping either of those would fail.
  for (int draw = 0; draw < World::MaxPlacementDraws; ++draw) {
    engine::Random::ScriptInts({0});
    const float u = draw == 37 ? -5.0f : 1.0f;
    engine::Random::ScriptFloats({u, 0.0f});
  }
  // A box bigger than the stage: no draw lands outside.
  world->MoveOutsideCameraArea(*opponent, Vector2(2000, 2000));
  // The camera is at x = 0, so the -5 draw is the farther one as long as centre.x is below 2. At
  // centre.x = 0 the distances are 5 against 1.
  EXPECT_EQ(opponent->GetTransform()->Position(), Vector3(centre.x - 5.0f, centre.y, 0));
}

struct EntryCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything and get the
  // world as their argument.
  void (*enter)(World&);
};

class WorldPlacementEntryTest : public WorldMatchTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(WorldPlacementEntryTest, EndsOnAStageWithNoPointOutsideTheView) {
  // Entry 0 is stage 1. Its only start point is the spot where the camera and the local player are
  // put below, so no draw can leave the view.
  registry->stageList[0] = PointStage({0.0f, -20.0f});
  world->Init(1, false);
  world->ReadyToStart(false);
  local->SetPosition(Vector3(0, -20, 0));
  camera->GetTransform()->SetPosition(Vector3(0, -20, 0));
  for (Player* opponent : world->OtherPlayers()) {
    opponent->SetPosition(Vector3(0, -20, 0));
    // Continue moves only opponents at least as big as the local player. Level 50 makes them all
    // candidates, so its placement loop has to run for each of them.
    opponent->Level = 50;
  }
  GetParam().enter(*world);
  for (const Player* opponent : world->OtherPlayers()) {
    // The one possible point is also where they already stand. The main check is that the entry
    // returned at all; the position shows that giving up still leaves a valid place.
    EXPECT_EQ(opponent->GetTransform()->Position(), Vector3(0, -20, 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, WorldPlacementEntryTest,
                         ::testing::Values(EntryCase{"StartGame", [](World& w) { w.StartGame(false); }},
                                           EntryCase{"Continue",
                                                     [](World& w) {
                                                       w.StartGame(false);
                                                       w.StopGame();
                                                       w.Continue();
                                                     }},
                                           EntryCase{"StartAdditionalGame",
                                                     [](World& w) {
                                                       w.StartGame(false);
                                                       w.GameOver();
                                                       w.StartAdditionalGame();
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Going on after a match ends stops its slow motion but leaves a pause that
// came in between to the game manager.
struct GoOnCase {
  const char* name;
  void (*goOn)(World&);
};

class WorldGoOnWhilePausedTest : public WorldMatchTest, public ::testing::WithParamInterface<GoOnCase> {};

TEST_P(WorldGoOnWhilePausedTest, KeepsThePauseAndEndsTheSlowMotion) {
  StartMatch();
  world->StopGame();
  // Slow motion is begun first and the pause laid over it, so two owners of the time scale are in
  // play when the match goes on.
  camera->ShowSlowMotion();
  Step(3);
  GameManager::SetPause(true);
  GetParam().goOn(*world);
  EXPECT_TRUE(GameManager::Pause());
  // Going on must not set the scale back to 1 while the pause still holds it at 0.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  GameManager::SetPause(false);
  // Once the pause is lifted no trace of the slow motion may be left, neither in the time scale
  // nor in the fixed step.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Ways, WorldGoOnWhilePausedTest,
                         ::testing::Values(GoOnCase{"Continue", [](World& w) { w.Continue(); }},
                                           GoOnCase{"AdditionalGame", [](World& w) { w.StartAdditionalGame(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldMatchTest, ContinuePushesOutOnlyOpponentsAtLeastAsBig) {
  StartMatch();
  world->StopGame();
  local->SetLevel(5);
  Player* same = world->OtherPlayers()[0];
  Player* bigger = world->OtherPlayers()[1];
  Player* smaller = world->OtherPlayers()[2];
  same->SetLevel(5);
  bigger->SetLevel(7);
  smaller->SetLevel(3);

  // The first Continue settles the camera, and near is measured from where it ends up. The second
  // StopGame and Continue is the pair under test, with all three opponents on that one spot.
  world->Continue();
  // An offset of 2 and 3 units lies well inside the 80 by 300 box, so only the level decides who
  // is moved.
  const Vector3 near = camera->GetTransform()->Position() + Vector3(2, -3, 0);
  for (Player* opponent : {same, bigger, smaller}) opponent->SetPosition(near);
  world->StopGame();
  world->Continue();

  const Vector2 box(80, 300);
  EXPECT_FALSE(camera->CheckObjectInsideArea(same->GetTransform()->Position(), box));
  EXPECT_FALSE(camera->CheckObjectInsideArea(bigger->GetTransform()->Position(), box));
  // Exact equality: the level 3 opponent is smaller than the level 5 player and must not be
  // touched.
  EXPECT_EQ(smaller->GetTransform()->Position(), near);
  EXPECT_FALSE(World::IsOver);
}

struct PlayNumCase {
  int playNum;
  bool itemSequence;
};

class WorldLevelUpItemTest : public WorldMatchTest, public ::testing::WithParamInterface<PlayNumCase> {};

TEST_P(WorldLevelUpItemTest, OnlyTheFirstMatchSendsTheItemAheadAtLevelTwo) {
  PlayerPrefsManager::SetPlayNum(GetParam().playNum);
  StartMatch();
  EXPECT_EQ(world->IsLevelUpItemSequenceRunning(), GetParam().itemSequence);
  // On later matches there is no sequence to follow, so the rest applies to play count 0 only.
  if (!GetParam().itemSequence) return;

  engine::GameObject* item = world->CurStage()->LevelUpItem();
  ASSERT_NE(item, nullptr);
  Step(3);
  // Three frames at the starting level must not release the item; reaching level 2 does, and the
  // single step after it ends the sequence.
  EXPECT_TRUE(world->IsLevelUpItemSequenceRunning());
  local->SetLevel(2);
  Step(1);
  EXPECT_FALSE(world->IsLevelUpItemSequenceRunning());
  const Vector3 offset = item->GetTransform()->Position() - local->GetTransform()->Position();
  const Vector2 area = camera->PlayerActivateAreaSize();
  // The item is put near the side edge of the activation area: between 0.4 and 0.5 of its width
  // away, on either side, with one unit of tolerance. For an area 100 wide that is 39 to 51.
  EXPECT_GE(std::abs(offset.x), 0.4f * area.x - 1.0f);
  EXPECT_LE(std::abs(offset.x), 0.5f * area.x + 1.0f);
  EXPECT_GE(std::abs(offset.y), 0.2f * area.y - 1.0f);
}

INSTANTIATE_TEST_SUITE_P(PlayNums, WorldLevelUpItemTest,
                         ::testing::Values(PlayNumCase{0, true}, PlayNumCase{1, false}, PlayNumCase{5, false}));

TEST_F(WorldMatchTest, ASentOpponentEntersTheViewAndHoldsItsHeadingForASecond) {
  StartMatch();
  Player* opponent = world->OtherPlayers()[10];
  local->SetPosition(Vector3(0, -5, 0));
  camera->GetTransform()->SetPosition(Vector3(0, -5, 0));
  // The opponent stands straight below the local player, and the scripted 0 keeps the random part
  // out of its direction, so the entry point can be computed exactly.
  opponent->SetPosition(Vector3(0, -100, 0));
  engine::Random::ScriptFloats({0.0f});
  world->SendOpponentToLocalPlayer(opponent);

  // It comes from below, into the view.
  const float reach = camera->PlayerActivateAreaSize().y * 0.4f;
  EXPECT_EQ(opponent->GetTransform()->Position(), Vector3(0, -5 - reach, 0));
  EXPECT_TRUE(opponent->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(opponent->KeepMoving());
  // 0.9 seconds stay short of the one second for which the heading is held; the next 0.2 bring the
  // total to 1.1 and pass it.
  StepSeconds(0.9f);
  EXPECT_TRUE(opponent->KeepMoving());
  StepSeconds(0.2f);
  EXPECT_FALSE(opponent->KeepMoving());
}

TEST_F(WorldMatchTest, APointOutsideTheStageCancelsTheSend) {
  StartMatch();
  Player* opponent = world->OtherPlayers()[10];
  const Vector2 max = world->CurStage()->SpawnAreaMax();
  // The local player is one unit inside the right edge and the opponent 40 units beyond it. The
  // entry point lies on the opponent's side, which puts it off the stage.
  local->SetPosition(Vector3(max.x - 1.0f, -20, 0));
  opponent->SetPosition(Vector3(max.x + 40.0f, -20, 0));
  const Vector3 before = opponent->GetTransform()->Position();
  engine::Random::ScriptFloats({0.0f});
  world->SendOpponentToLocalPlayer(opponent);
  // A cancelled send leaves no half-done state: the opponent keeps its place and stays asleep.
  EXPECT_EQ(opponent->GetTransform()->Position(), before);
  EXPECT_FALSE(opponent->GetGameObject()->ActiveSelf());
}

// Opponents are sent only from local level 2 on.
TEST_F(WorldMatchTest, NoOpponentIsSentBeforeLevelTwo) {
  // Equal bounds turn the random wait into a fixed half second. They are set before StartMatch,
  // which starts the send sequence.
  LevelDesignTool::Instance()->enemySendMinInterval = 0.5f;
  LevelDesignTool::Instance()->enemySendMaxInterval = 0.5f;
  StartMatch();
  local->God = true;
  const auto anyKept = [&] {
    for (const Player* opponent : world->OtherPlayers()) {
      if (opponent->KeepMoving()) return true;
    }
    return false;
  };
  bool kept = false;
  for (int i = 0; i < 150 && !kept; ++i) {
    // The level is written again before every step, so nothing that happens in a frame can carry
    // the player to level 2 early. The 150 frames are 3 seconds, long enough for several waits of
    // half a second.
    local->Level = 1;
    Step();
    kept = anyKept();
  }
  EXPECT_FALSE(kept);
  for (int i = 0; i < 150 && !kept; ++i) {
    local->Level = 2;
    Step();
    kept = anyKept();
  }
  EXPECT_TRUE(kept);
}

struct RespawnCase {
  int localLevel;
  int low;
  int high;
};

class WorldRespawnTest : public WorldMatchTest, public ::testing::WithParamInterface<RespawnCase> {};

// An opponent respawned onto the local player is pushed out of the view in
// some direction instead of looping on a zero push.
TEST_P(WorldRespawnTest, ARespawnOnTheLocalPlayerIsPushedOutOfView) {
  // The battle stage's only start point is the spot where the local player is put below, so the
  // respawn begins at distance zero with no direction to push along.
  registry->battleModeStage = PointStage({0.0f, -20.0f});
  world->Init(1, true);
  world->ReadyToStart(false);
  world->StartGame(false);
  local->SetLevel(GetParam().localLevel);
  local->SetPosition(Vector3(0, -20, 0));
  camera->GetTransform()->SetPosition(Vector3(0, -20, 0));
  // Asleep it neither moves nor eats: the respawn reads its level and place only.
  local->GetGameObject()->SetActive(false);
  Player* opponent = world->OtherPlayers()[5];
  // The flag is set by hand; RespawnInBattle is then called directly and takes effect during the
  // 3.2 seconds stepped below.
  opponent->IsAlive = false;

  world->RespawnInBattle(opponent);
  StepSeconds(3.2f);

  EXPECT_TRUE(opponent->IsAlive);
  EXPECT_FALSE(camera->CheckPlayerInsideActivateArea(opponent->GetTransform()->Position()));
  // One respawn gives one draw, so only the bounds are checked. The low end is 8 for level 10 and
  // 24 for level 30; the high end for level 30 is 30, the battle cap itself.
  EXPECT_GE(opponent->Level, GetParam().low);
  EXPECT_LE(opponent->Level, GetParam().high);
}

INSTANTIATE_TEST_SUITE_P(Levels, WorldRespawnTest,
                         ::testing::Values(RespawnCase{1, 1, 1}, RespawnCase{10, 8, 11}, RespawnCase{30, 24, 30}));

struct GrowthCase {
  int playNum;
  bool firstMatch;
};

class WorldOpponentGrowthTest : public WorldMatchTest, public ::testing::WithParamInterface<GrowthCase> {};

// Dormant opponents grow toward the local level plus their difficulty; in
// the very first match never to the local player's level.
TEST_P(WorldOpponentGrowthTest, SleepingOpponentsGrowTowardTheLocalLevel) {
  constexpr int kLocalLevel = 6;
  PlayerPrefsManager::SetPlayNum(GetParam().playNum);
  // No opponent is sent into view to eat and grow by itself.
  LevelDesignTool::Instance()->enemySendMinInterval = 1000.0f;
  LevelDesignTool::Instance()->enemySendMaxInterval = 1000.0f;
  StartMatch();
  int rankUpdates = 0;
  // The listener is added after StartMatch, so ranking updates raised while starting are not
  // counted.
  world->UpdateRankAction.Add([&rankUpdates] { ++rankUpdates; });
  // An inactive local player cannot eat and change its level, so the value written next stays the
  // growth target for the whole run.
  local->GetGameObject()->SetActive(false);
  local->Level = kLocalLevel;
  StepSeconds(12.0f);
  EXPECT_TRUE(world->IsLevelUpSequenceRunning());

  int grown = 0;
  int levelsGained = 0;
  for (const Player* opponent : world->OtherPlayers()) {
    // Opponents that are awake may have grown by eating, so only sleeping ones show the timed
    // growth.
    if (opponent->GetGameObject()->ActiveSelf()) continue;
    // At local level 6 a difficulty of -5 gives target 1, -2 gives 4 and +1 gives 7. Nobody goes
    // below level 1, so opponents with target 1 do not grow at all.
    const int target = std::max(1, kLocalLevel + opponent->DifficultyLevel);
    EXPECT_LE(opponent->Level, target) << opponent->PlayerIndex;
    // The target alone is not enough here: index 69 may have target 6 or 7, yet in the first match
    // it must stay at 5 or less.
    if (GetParam().firstMatch) {
      EXPECT_LT(opponent->Level, kLocalLevel) << opponent->PlayerIndex;
    }
    if (opponent->Level > 1) ++grown;
    levelsGained += opponent->Level - 1;
  }
  EXPECT_GT(grown, 10);
  // Every timed level-up changes the ranking outside a bite.
  EXPECT_GE(rankUpdates, levelsGained);
}

INSTANTIATE_TEST_SUITE_P(Matches, WorldOpponentGrowthTest,
                         ::testing::Values(GrowthCase{0, true}, GrowthCase{1, false}, GrowthCase{4, false}));

TEST_F(WorldMatchTest, OpponentGrowthEndsAfterFiftySecondsOfPlay) {
  LevelDesignTool::Instance()->enemySendMinInterval = 1000.0f;
  LevelDesignTool::Instance()->enemySendMaxInterval = 1000.0f;
  StartMatch();
  local->GetGameObject()->SetActive(false);
  // 40 seconds are still inside the growth period. The 15 that follow make 55 stepped seconds,
  // which leaves room for match time running a little behind.
  StepSeconds(40.0f);
  EXPECT_TRUE(world->IsLevelUpSequenceRunning());
  // Match time counts the waits and the frames between them, a little less than the time stepped.
  StepSeconds(15.0f);
  EXPECT_FALSE(world->IsLevelUpSequenceRunning());
  EXPECT_GE(world->PlayTime(), World::OpponentLevelUpTime);
}

TEST_F(WorldMatchTest, PastLevelThirtyTheBattleRemovesEveryOpponentOutOfView) {
  world->Init(1, true);
  world->ReadyToStart(false);
  world->StartGame(false);
  local->SetPosition(Vector3(0, -20, 0));
  local->GetGameObject()->SetActive(false);
  camera->GetTransform()->SetPosition(Vector3(0, -20, 0));
  // Only this opponent is placed by hand, one unit from the camera, so at least one is sure to be
  // in view when the cap is passed.
  Player* inView = world->OtherPlayers()[0];
  inView->SetPosition(Vector3(1, -20, 0));
  // Standing exactly on the cap must do nothing; the removal starts one level above it.
  local->Level = World::BattleLevelCap;
  Step(3);
  for (const Player* opponent : world->OtherPlayers()) EXPECT_TRUE(opponent->IsAlive);

  engine::LogCapture capture;
  std::vector<Player*> removedRows;
  // The log capture and the listener are both in place before the level goes past the cap, so they
  // record what the removal does.
  world->ReduceRowLevelPlayerAction.Add([&removedRows](Player* player) { removedRows.push_back(player); });
  local->Level = World::BattleLevelCap + 1;
  Step(2);
  EXPECT_TRUE(capture.Contains("reach 31"));
  EXPECT_TRUE(inView->IsAlive);
  std::size_t dead = 0;
  for (Player* opponent : world->OtherPlayers()) {
    // Alive and in view must agree for every opponent, which rules out both survivors outside the
    // view and victims inside it.
    EXPECT_EQ(opponent->IsAlive, camera->CheckPlayerInsideActivateArea(opponent->GetTransform()->Position()))
        << opponent->PlayerIndex;
    if (!opponent->IsAlive) {
      ++dead;
      EXPECT_NE(std::find(removedRows.begin(), removedRows.end(), opponent), removedRows.end())
          << opponent->PlayerIndex;
    }
  }
  // Each dead opponent was found in the list, so equal counts mean that each row was removed
  // exactly once.
  EXPECT_EQ(removedRows.size(), dead);
  EXPECT_FALSE(world->IsLevelUpSequenceRunning());
  EXPECT_FALSE(world->IsSendOpponentSequenceRunning());
  EXPECT_FALSE(world->CurStage()->IsSpawningFish());
  // No respawn past the cap.
  inView->IsAlive = false;
  // The cap blocks this call: 3.5 seconds are longer than the 3.2 in which a respawn below the cap
  // completes.
  world->RespawnInBattle(inView);
  StepSeconds(3.5f);
  EXPECT_FALSE(inView->IsAlive);
}

// An opponent that died before the cap has had its row counted out already:
// of two opponents out of view, one living and one dead, only the living
// one leaves the ranking at the cap.
TEST_F(WorldMatchTest, TheBattleCapCountsOutOnlyTheOpponentsItKills) {
  world->Init(1, true);
  world->ReadyToStart(false);
  world->StartGame(false);
  local->SetPosition(Vector3(0, -20, 0));
  local->GetGameObject()->SetActive(false);
  camera->GetTransform()->SetPosition(Vector3(0, -20, 0));
  const std::vector<Player*>& opponents = world->OtherPlayers();
  // Everyone else is out of play, so the two below are the only candidates.
  for (std::size_t i = 2; i < opponents.size(); ++i) opponents[i]->IsAlive = false;
  Player* living = opponents[0];
  Player* dead = opponents[1];
  // Twice the width of the activation area away from the camera, which is at x = 0, so both
  // candidates are out of view and differ only in being alive.
  const Vector3 farAway(camera->PlayerActivateAreaSize().x * 2.0f, -20, 0);
  living->SetPosition(farAway);
  dead->SetPosition(farAway);
  dead->IsAlive = false;
  ASSERT_FALSE(camera->CheckPlayerInsideActivateArea(living->GetTransform()->Position()));

  std::vector<Player*> removedRows;
  world->ReduceRowLevelPlayerAction.Add([&removedRows](Player* player) { removedRows.push_back(player); });
  local->Level = World::BattleLevelCap + 1;
  Step(2);
  EXPECT_FALSE(living->IsAlive);
  // A single entry shows that neither the dead candidate nor the 67 opponents switched off above
  // were reported again.
  ASSERT_EQ(removedRows.size(), 1u);
  EXPECT_EQ(removedRows[0], living);
}

TEST_F(WorldMatchTest, TheEndOfAnIntroPutsThePlayerAndTheCameraWhereItsSharkAndCameraStood) {
  world->Init(1, false);
  world->StartIntroView();
  EXPECT_FALSE(local->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(camera->GetGameObject()->ActiveSelf());

  engine::GameObject* introObject = engine::GameObject::Create("Intro");
  Intro* intro = introObject->AddComponent<Intro>();
  intro->Shark = engine::GameObject::Create("Shark", introObject->GetTransform());
  intro->Camera = engine::GameObject::Create("IntroCamera", introObject->GetTransform());
  intro->Shark->GetTransform()->SetPosition(Vector3(10, -20, 5));
  intro->Camera->GetTransform()->SetPosition(Vector3(12, -18, -15));
  // This is the length the camera returns to. It differs from the intro camera's distance, so the
  // change after the handover can be seen.
  camera->initLength = 20.0f;
  world->EndIntroView(*intro, true);

  EXPECT_TRUE(local->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(camera->GetGameObject()->ActiveSelf());
  // The player takes the shark's place with a small offset and z set to 0: (10, -20, 5) becomes
  // (9.32, -19.85, 0).
  EXPECT_EQ(local->GetTransform()->Position(), Vector3(10 - 0.68f, -20 + 0.15f, 0));
  EXPECT_EQ(camera->GetTransform()->Position(), Vector3(12, -18, 0));
  // The intro camera's depth of -15 turns into a camera length of 15 while the camera's own z
  // becomes 0. After 1.1 seconds the length has reached initLength, 20.
  EXPECT_NEAR(camera->CamLength(), 15.0f, 1e-3f);
  StepSeconds(1.1f);
  EXPECT_NEAR(camera->CamLength(), 20.0f, 1e-3f);
}

// Each background fish group holds, in every slot, one pooled copy of the
// stage's fish model for that group, asleep and turned round.
TEST_F(WorldMatchTest, TheBackgroundFishGroupsHoldTheStagesFishModels) {
  // The second round fills groups that already hold fish, so the old ones must be replaced and not
  // joined by more.
  for (int round = 0; round < 2; ++round) {
    world->Init(2, false);
    const std::vector<int>& models = world->CurStage()->FishModels;
    engine::Transform* root = world->GetTransform()->Find("Background_Pish");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->ChildCount(), static_cast<int>(models.size()));
    for (int group = 0; group < root->ChildCount(); ++group) {
      engine::Transform* groupObject = root->GetChild(group);
      EXPECT_FALSE(groupObject->GetGameObject()->ActiveSelf());
      // Fish model numbers start at 1 and the registry list at 0, so model 1 is entry 0.
      const std::string expected = registry->fishModelList[static_cast<std::size_t>(models[group] - 1)]->Name();
      for (int slot = 0; slot < groupObject->ChildCount(); ++slot) {
        engine::Transform* holder = groupObject->GetChild(slot);
        ASSERT_EQ(holder->ChildCount(), 1) << group << " " << slot;
        engine::GameObject* fish = holder->GetChild(0)->GetGameObject();
        EXPECT_EQ(fish->Name(), expected);
        // With its Fish component disabled, the copy is only carried along by its holder.
        EXPECT_FALSE(fish->GetComponent<Fish>()->Enabled());
        EXPECT_EQ(fish->GetTransform()->LocalPosition(), Vector3::Zero());
      }
    }
  }
}

TEST_F(WorldMatchTest, TheTitleViewSendsBackgroundGroupsAcrossTheView) {
  world->Init(1, false);
  world->ShowTitleView();
  engine::Transform* root = world->GetTransform()->Find("Background_Pish");
  const auto active = [&] {
    int count = 0;
    for (int i = 0; i < root->ChildCount(); ++i) count += root->GetChild(i)->GetGameObject()->ActiveSelf() ? 1 : 0;
    return count;
  };
  // No group may appear in the first 0.9 seconds; by 2.2 seconds in all, at least the first one
  // has.
  StepSeconds(0.9f);
  EXPECT_EQ(active(), 0);
  StepSeconds(1.3f);
  ASSERT_GE(active(), 1);
  engine::Transform* first = root->GetChild(0);
  ASSERT_TRUE(first->GetGameObject()->ActiveSelf());
  const Vector3 before = first->Position();
  EXPECT_FLOAT_EQ(before.z, 8.0f);
  Step(10);
  // A group crosses sideways only: x changes over ten frames while y stays the same.
  EXPECT_NE(first->Position().x, before.x);
  EXPECT_FLOAT_EQ(first->Position().y, before.y);

  // Ready stops new groups from coming.
  world->ReadyToStart(false);
  // Groups already on their way are put away by hand, so one that is active 3 seconds later could
  // only be newly sent.
  for (int i = 0; i < root->ChildCount(); ++i) root->GetChild(i)->GetGameObject()->SetActive(false);
  StepSeconds(3.0f);
  EXPECT_EQ(active(), 0);
}

// The eater gives an eaten item back as it gives back fish; the item still
// belongs to its stage, so the next stage visited first must get an item of
// its own and the eaten one must not wait in the pool for another taker.
TEST_F(WorldMatchTest, AnEatenLevelUpItemStaysWithItsStage) {
  StartMatch(1);
  engine::GameObject* firstItem = world->CurStage()->LevelUpItem();
  ASSERT_NE(firstItem, nullptr);
  ASSERT_TRUE(firstItem->ActiveInHierarchy());
  // What the local player's bite does with it.
  ObjectManager::ReservePush(firstItem, 0.0f, false);
  // The push is reserved with no delay but is carried out by the running frames, so a few are
  // stepped before the result is read.
  Step(3);
  EXPECT_FALSE(firstItem->ActiveSelf());
  world->GameOver();

  const auto listedInPool = [](const engine::GameObject* item) {
    const ObjectGroup* group = ObjectManager::FindGroup(StageContent::kLevelUpItemName);
    // No group under this name means that nothing was pooled with it, so the item cannot be
    // listed.
    if (group == nullptr) return false;
    return std::any_of(group->Objects.begin(), group->Objects.end(),
                       [item](const auto& entry) { return entry.Get() == item; });
  };
  EXPECT_FALSE(listedInPool(firstItem));

  StartMatch(2);
  engine::GameObject* secondItem = world->CurStage()->LevelUpItem();
  ASSERT_NE(secondItem, nullptr);
  // Had the eaten item gone into the pool, stage 2 could have taken it and stage 1 would have lost
  // its own.
  EXPECT_NE(secondItem, firstItem);
  EXPECT_FALSE(listedInPool(firstItem));
  EXPECT_FALSE(listedInPool(secondItem));

  // Back on the first stage, its own item swims again, under the stage.
  StartMatch(1);
  EXPECT_EQ(world->CurStage()->LevelUpItem(), firstItem);
  EXPECT_TRUE(firstItem->ActiveInHierarchy());
  // The parent is checked as well, because an item left elsewhere after being eaten would no
  // longer be switched on and off with its stage.
  EXPECT_EQ(firstItem->GetTransform()->Parent(), world->CurStage()->GetTransform());
  EXPECT_FALSE(secondItem->ActiveInHierarchy());
}

TEST_F(WorldMatchTest, OpponentDeathsCountOnlyOutsideBattle) {
  int raised = 0;
  world->UpdateAliveOtherPlayerNumAction.Add([&] { ++raised; });
  world->Init(1, false);
  world->OnOpponentDied();
  EXPECT_EQ(World::AliveOtherPlayerNum, World::OtherPlayerNum - 1);
  EXPECT_EQ(raised, 1);
  // Init puts the count back to full, and in battle a death leaves it there. The raised count
  // stays at 1, so neither this Init nor the battle death raised the event.
  world->Init(1, true);
  world->OnOpponentDied();
  EXPECT_EQ(World::AliveOtherPlayerNum, World::OtherPlayerNum);
  EXPECT_EQ(raised, 1);
}

TEST_F(WorldMatchTest, GameOverLetsASurvivingLocalPlayerSwimOnAndStopsTheEvents) {
  StartMatch();
  // Cleared first, so that finding it true afterwards can only come from GameOver.
  local->AutoInput = false;
  world->GameOver();
  EXPECT_TRUE(World::IsOver);
  EXPECT_TRUE(local->AutoInput);
  EXPECT_FALSE(world->IsLevelUpSequenceRunning());
  EXPECT_FALSE(world->IsSendOpponentSequenceRunning());
}

}  // namespace
