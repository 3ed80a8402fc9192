/*
 * Drives an actor's automatic steering and checks the heading it picks when it meets a bigger
 * rival, a fish with a flock, a wall or a lasting contact; further tests cover the random names,
 * countries and colours given to opponents. Random draws are scripted before the call that uses
 * them, in the order the code takes them, so a changed draw order breaks the expected values.
 * Timed behaviour is checked just before and just after its limit. Tests that place colliders by
 * hand synchronise the physics transforms before they trigger a search.
 */
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"
#include "game/actors/PlayerTestSupport.h"

namespace {

using engine::Vector3;
using playertest::PlayerSceneTest;
using playertest::TestActor;

// An opponent in the deep sea that stays where it is while it steers, with
// another actor 3.5 units to its right, within its scan.
class PlayerScanTest : public PlayerSceneTest {
 protected:
  // Levels are set after both spawns and before any steering starts, because the scan compares
  // them as soon as Roam runs. With a speed of zero the gap stays at 3.5 units, so a change in the
  // result comes from timers or rolls and not from drift.
  void Place(int ownLevel, int otherLevel) {
    self = Spawn({0.0f, -50.0f, 0.0f}, false, 1);
    other = Spawn({3.5f, -50.0f, 0.0f}, false, 2);
    self->SetLevel(ownLevel);
    other->SetLevel(otherLevel);
    self->curMoveSpeed = 0.0f;
    // Out of play nobody bites, so the two only see each other.
    World::IsPlay = false;
    // Physics queries see the colliders where they were last synchronised, so without this the
    // first scan could miss the freshly placed rival.
    engine::Physics::SyncTransforms();
  }

  // Automatic steering that never changes direction by itself.
  void Roam() { self->StartAutoMove(false, true, true, 1000.0f); }

  TestActor* self = nullptr;
  TestActor* other = nullptr;
};

// One scan of the rival: the flight chance in percent, the scripted roll, both levels, and whether
// the actor then flees or opens its mouth.
struct EscapeCase {
  const char* name;
  int percent;
  float roll;
  int ownLevel;
  int otherLevel;
  bool flees;
  bool mouthOpen;
};

class PlayerEscapeTest : public PlayerScanTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(PlayerEscapeTest, FleesABiggerRivalWithTheTunedChance) {
  const EscapeCase& c = GetParam();
  tuning->enemyEscapePercent = c.percent;
  tuning->enemyEscapeTime = 2;
  Place(c.ownLevel, c.otherLevel);
  // The roll has to lie strictly below the percentage: at 50 percent, 49.9 flees and 50.0 does
  // not, and at 0 percent even a roll of 0.0 stays.
  engine::Random::ScriptFloats({c.roll});

  Roam();

  EXPECT_EQ(self->Escaping(), c.flees);
  EXPECT_EQ(self->DetectedPlayer(), c.flees ? other : nullptr);
  // The scans rest after whatever the scan decided, since it found somebody in each of the cases,
  // including the failed roll and the equal rival.
  EXPECT_TRUE(self->DetectPaused());
  EXPECT_EQ(self->GetAnimator()->GetBool("DetectPlayer"), c.mouthOpen);
  if (c.flees) {
    Step();
    // The rival stands to the right, so fleeing means a heading of -1 in x.
    EXPECT_NEAR(self->InputDirection().x, -1.0f, 1e-4f);
  }
}

// The last two cases use 100 percent and a roll of 0.0, which would pass any chance, so it is the
// level comparison alone that prevents the flight. A smaller rival opens the mouth instead, an
// equal one does neither.
INSTANTIATE_TEST_SUITE_P(
    Rolls, PlayerEscapeTest,
    ::testing::Values(EscapeCase{"Never", 0, 0.0f, 1, 3, false, false},
                      EscapeCase{"Always", 100, 99.9f, 1, 3, true, false},
                      EscapeCase{"BelowTheChance", 50, 49.9f, 1, 3, true, false},
                      EscapeCase{"AtTheChance", 50, 50.0f, 1, 3, false, false},
                      EscapeCase{"Equal", 100, 0.0f, 3, 3, false, false},
                      EscapeCase{"Smaller", 100, 0.0f, 3, 1, false, true}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

// A scan that finds somebody rests the scans for 3 seconds: one roll per pause.
TEST_F(PlayerScanTest, ScansRestThreeSecondsAfterFindingSomebody) {
  tuning->enemyEscapePercent = 50;
  tuning->enemyEscapeTime = 2;
  Place(1, 3);
  // Against 50 percent the first roll of 60 fails and the second of 10 succeeds. The 10 stays
  // queued during the pause, so a scan that came too early would show up as a flight at 2.9
  // seconds.
  engine::Random::ScriptFloats({60.0f, 10.0f});
  Roam();
  EXPECT_FALSE(self->Escaping());

  StepSeconds(2.9f);
  EXPECT_FALSE(self->Escaping());
  EXPECT_TRUE(self->DetectPaused());
  StepSeconds(0.2f);
  EXPECT_TRUE(self->Escaping());
}

TEST_F(PlayerScanTest, AFlightEndsAfterItsTimeAndPausesTheScans) {
  tuning->enemyEscapePercent = 100;
  tuning->enemyEscapeTime = 2;
  Place(1, 3);
  engine::Random::ScriptFloats({0.0f});
  Roam();
  ASSERT_TRUE(self->Escaping());
  // The checks at 1.9 and 2.1 seconds enclose the escape time of 2 seconds.
  StepSeconds(1.9f);
  EXPECT_TRUE(self->Escaping());
  StepSeconds(0.2f);
  EXPECT_FALSE(self->Escaping());
  EXPECT_EQ(self->DetectedPlayer(), nullptr);
  // The rival is still beside the actor and the chance is 100 percent, so without resting scans a
  // new flight could begin at once.
  EXPECT_TRUE(self->DetectPaused());
}

TEST_F(PlayerScanTest, AFlightFromARivalThatDiesTurnsToTheNearestFlock) {
  tuning->enemyEscapePercent = 100;
  // Ten seconds for both flight and chase keep the timers out of this test: what changes after one
  // step comes from the rival's death.
  tuning->enemyEscapeTime = 10;
  tuning->enemyChaseTime = 10;
  Place(1, 3);
  Fish* fish = MakeFish({-1.0f, -50.0f, 0.0f}, MakeFlock({-30.0f, -50.0f, 0.0f}));
  // Place synchronised before the fish existed, so its collider needs a synchronisation of its
  // own.
  engine::Physics::SyncTransforms();
  engine::Random::ScriptFloats({0.0f});
  Roam();
  ASSERT_TRUE(self->Escaping());

  other->IsAlive = false;
  Step();

  EXPECT_FALSE(self->Escaping());
  EXPECT_EQ(self->ChasedFish(), fish);
  // Away from the rival and towards the flock are both left here, so it is the chased fish above,
  // not this heading, that shows the switch.
  EXPECT_NEAR(self->InputDirection().x, -1.0f, 1e-4f);
}

// The level-up item and the background fish have no flock to head for.
TEST_F(PlayerSceneTest, TheFishSearchSkipsFishWithoutAFlock) {
  tuning->enemyChaseTime = 10;
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  // This fish is nearer than the one added below, so a search by distance alone would pick it both
  // times.
  MakeFish({0.5f, -50.0f, 0.0f});
  engine::Physics::SyncTransforms();
  actor->FindFishToChase();
  EXPECT_EQ(actor->ChasedFish(), nullptr);

  Fish* schooled = MakeFish({2.0f, -50.0f, 0.0f}, MakeFlock({20.0f, -50.0f, 0.0f}));
  engine::Physics::SyncTransforms();
  actor->FindFishToChase();
  EXPECT_EQ(actor->ChasedFish(), schooled);
  EXPECT_NEAR(actor->InputDirection().x, 1.0f, 1e-4f);
}

TEST_F(PlayerSceneTest, AChaseEndsOnceTheFlockLiesOnTheOtherSide) {
  tuning->enemyChaseTime = 10;
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  // Fish and flock lie on opposite sides, which tells the two targets apart: the heading of -1
  // below points at the flock at -10, not at the fish at 1.
  Fish* fish = MakeFish({1.0f, -50.0f, 0.0f}, MakeFlock({-10.0f, -50.0f, 0.0f}));
  engine::Physics::SyncTransforms();
  actor->FindFishToChase();
  ASSERT_EQ(actor->ChasedFish(), fish);
  EXPECT_NEAR(actor->InputDirection().x, -1.0f, 1e-4f);
  Step(3);
  EXPECT_EQ(actor->ChasedFish(), fish);

  // The flock at -10 was to the left and is now to the right of the actor at -20. That crossing
  // ends the chase, long before the 10 seconds are over.
  actor->SetPosition({-20.0f, -50.0f, 0.0f});
  Step();
  EXPECT_EQ(actor->ChasedFish(), nullptr);
  // A second later it looks again; the fish is out of reach by now.
  StepSeconds(1.2f);
  EXPECT_EQ(actor->ChasedFish(), nullptr);
}

TEST_F(PlayerSceneTest, AChaseEndsAfterItsTime) {
  tuning->enemyChaseTime = 1;
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  Fish* fish = MakeFish({1.0f, -50.0f, 0.0f}, MakeFlock({-10.0f, -50.0f, 0.0f}));
  engine::Physics::SyncTransforms();
  actor->FindFishToChase();
  // 0.9 and 1.1 seconds enclose the chase time of 1 second.
  StepSeconds(0.9f);
  EXPECT_EQ(actor->ChasedFish(), fish);
  StepSeconds(0.2f);
  EXPECT_EQ(actor->ChasedFish(), nullptr);
}

TEST_F(PlayerSceneTest, ABlockedWayGivesANewDirectionEveryFrame) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  actor->curMoveSpeed = 0.0f;
  actor->TurnImmediately({1.0f, 0.0f, 0.0f});
  actor->MoveJoystick({1.0f, 0.0f, 0.0f});
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->SetLayer(GameLayers::Obstacle);
  // The box is 2 units wide, so with its centre 1.5 units ahead its near face stands 0.5 units in
  // front of the ray's start.
  wall->GetTransform()->SetPosition({actor->RayStart()->Position().x + 1.5f, -50.0f, 0.0f});
  wall->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 20.0f, 2.0f});
  engine::Physics::SyncTransforms();
  // Three pairs of x and y, one for each new direction: the first is used up by StartAutoMove and
  // the others by one step each. Every x is positive, so the actor keeps heading for the wall's
  // side and stays blocked.
  engine::Random::ScriptFloats({0.5f, 0.1f, 0.6f, -0.2f, 0.7f, 0.3f});

  // An interval of 1000 seconds rules out the timer as the cause of a new direction.
  actor->StartAutoMove(false, true, false, 1000.0f);
  EXPECT_EQ(actor->InputDirection(), Vector3(0.5f, 0.1f, 0.0f).Normalized());
  EXPECT_TRUE(actor->DetectPaused());
  Step();
  EXPECT_EQ(actor->InputDirection(), Vector3(0.6f, -0.2f, 0.0f).Normalized());
  Step();
  EXPECT_EQ(actor->InputDirection(), Vector3(0.7f, 0.3f, 0.0f).Normalized());
}

// Actors rest against walls for many steps: the contact is a line for
// developers, once a second, never one a player's terminal shows.
TEST_F(PlayerSceneTest, ARestAgainstAWallIsADebugLineOnceASecond) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->SetLayer(GameLayers::Obstacle);
  auto* box = wall->AddComponent<engine::BoxCollider>();
  const engine::ContactPoint contact{{1.0f, -50.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 0.0f};
  const engine::Collision touch(box, nullptr, Vector3::Zero(), std::span<const engine::ContactPoint>(&contact, 1));
  engine::LogCapture log;

  // Two contacts in the same frame and a third half a second later give a single line. The fourth
  // comes 1.1 seconds after the first and gives the second one.
  actor->OnCollisionStay(touch);
  actor->OnCollisionStay(touch);
  StepSeconds(0.5f);
  actor->OnCollisionStay(touch);
  EXPECT_EQ(log.Count("Obstacle contact normal (-1.000, 0.000, 0.000)"), 1);
  StepSeconds(0.6f);
  actor->OnCollisionStay(touch);
  EXPECT_EQ(log.Count("Obstacle contact normal"), 2);
  for (const engine::LogCapture::Line& line : log.Lines()) {
    if (line.text.find("Obstacle contact normal") != std::string::npos) {
      EXPECT_EQ(line.level, engine::LogLevel::Debug);
    }
  }
}

TEST_F(PlayerSceneTest, KeepMoveHoldsTheDirectionForItsTime) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  actor->MoveJoystick({-1.0f, 0.0f, 0.0f});
  // The interval of 0.05 seconds would run out eight times within the 0.4 seconds checked first,
  // so an unchanged heading there is due to KeepMove. At 0.7 seconds the hold of 0.5 is over and
  // the interval has had time to pick again.
  actor->StartAutoMove(false, false, false, 0.05f);
  actor->KeepMove(0.5f);
  StepSeconds(0.4f);
  EXPECT_EQ(actor->InputDirection(), Vector3(-1.0f, 0.0f, 0.0f));
  StepSeconds(0.3f);
  EXPECT_FALSE(actor->KeepMoving());
  EXPECT_NE(actor->InputDirection(), Vector3(-1.0f, 0.0f, 0.0f));
}

TEST_F(PlayerSceneTest, TheTitleSwimKeepsLevel) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  actor->EndJoystickMove();
  // The scripted height of 0.4 must not reach the heading: what remains of the draw is the
  // negative x, which normalises to exactly -1.
  engine::Random::ScriptFloats({-0.6f, 0.4f});
  actor->StartAutoMove(true, false, false, 2.0f);
  EXPECT_EQ(actor->InputDirection(), Vector3(-1.0f, 0.0f, 0.0f));
  // Three seconds outlast the interval of 2 seconds, so the level heading has to survive the timer
  // as well.
  StepSeconds(3.0f);
  EXPECT_EQ(actor->InputDirection(), Vector3(-1.0f, 0.0f, 0.0f));
}

// A set-up that cuts an unstick wait short must not leave the actor deaf to
// lasting contacts for good.
TEST_F(PlayerSceneTest, ASetUpEndsAnUnstickWait) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  const engine::Collision touch;
  actor->OnCollisionStay(touch);
  ASSERT_TRUE(actor->UnstickWaiting());

  actor->Init({5.0f, -50.0f, 0.0f});
  EXPECT_FALSE(actor->UnstickWaiting());

  actor->OnCollisionStay(touch);
  EXPECT_TRUE(actor->UnstickWaiting());
  // The wait ends in a drawn direction: (0.3, 0.4) has length 0.5 and normalises to (0.6, 0.8).
  engine::Random::ScriptFloats({0.3f, 0.4f});
  StepSeconds(1.1f);
  EXPECT_FALSE(actor->UnstickWaiting());
  EXPECT_EQ(actor->InputDirection(), Vector3(0.6f, 0.8f, 0.0f));
}

TEST(PlayerNameTest, AGeneratedNameIsPlayerAndFiveLettersOrDigitsBelowNine) {
  engine::Random::ResetForTests();
  // The letters are random, so the rule is checked on many names: six characters of prefix and
  // five drawn ones make 11, and the digit 9 must not occur.
  for (int i = 0; i < 300; ++i) {
    const std::string name = Player::GenerateRandomName();
    ASSERT_EQ(name.size(), 11u);
    EXPECT_EQ(name.substr(0, 6), "Player");
    for (char c : name.substr(6)) {
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '8')) << name;
    }
  }
}

// The opponent-name tables: a made-up list and a generated one.
class PlayerTableNameTest : public PlayerSceneTest {
 protected:
  // Both texts are registered before the DataManager is created, so they are in place whenever it
  // reads them.
  static void LoadNames(std::string make, std::string generated) {
    engine::Resources::Register("Data/english_names_make", std::move(make));
    engine::Resources::Register("Data/english_names_generated", std::move(generated));
    engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
  }
};

// The first scripted draw chooses the table, below 50 the made-up list and from 50 on the
// generated one; the second is the row, counted from zero.
struct NameCase {
  int table;
  int row;
  std::string expected;
};

class PlayerRandomNameTest : public PlayerTableNameTest, public ::testing::WithParamInterface<NameCase> {};

// Names longer than five characters are cut to their first five.
TEST_P(PlayerRandomNameTest, TakesAnUnusedRowCutToFiveCharacters) {
  const NameCase& c = GetParam();
  // The accented letter takes two bytes in UTF-8. Cutting that name to five characters leaves six
  // bytes, so a cut by bytes would lose its last letter.
  LoadNames("Abigail\nBob\nChloe\nZo\xC3\xABlla\n", "Xavier\nYu\n");
  engine::Random::ScriptInts({c.table, c.row});
  EXPECT_EQ(Player::GetRandomName(), c.expected);
  const std::vector<int>& unused =
      c.table < 50 ? PlayerPrefsManager::UnusedNameMake() : PlayerPrefsManager::UnusedNameGenerated();
  // A row that was handed out has to leave its table's unused list, or two opponents could get the
  // same name.
  EXPECT_EQ(std::find(unused.begin(), unused.end(), c.row), unused.end());
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerRandomNameTest,
                         ::testing::Values(NameCase{10, 0, "Abiga"}, NameCase{49, 1, "Bob"},
                                           NameCase{0, 2, "Chloe"}, NameCase{20, 3, "Zo\xC3\xABll"},
                                           NameCase{50, 0, "Xavie"}, NameCase{99, 1, "Yu"}));

TEST_F(PlayerTableNameTest, WithoutNamesAGeneratedOneIsUsedWhole) {
  LoadNames("", "Xavier\n");
  // The draw of 10 chooses the made-up list, which is empty. The other table's name is not used as
  // a substitute, and the generated name keeps its 11 characters instead of being cut to five.
  engine::Random::ScriptInts({10});
  const std::string name = Player::GetRandomName();
  EXPECT_EQ(name.size(), 11u);
  EXPECT_EQ(name.substr(0, 6), "Player");
}

// A roll from 0 to 99 chooses the source and the pick is the index within it. Iceland is in
// neither list, so it can come from nowhere but the saved setting.
struct CountryCase {
  const char* name;
  bool sameLists;
  int roll;
  int pick;
  std::string expected;
  // The user's saved country; a device that names no region saves none.
  const char* own = "Iceland";
};

class PlayerCountryTest : public PlayerSceneTest, public ::testing::WithParamInterface<CountryCase> {};

// Three in ten opponents share the user's country, one in ten comes from
// the long list only, the others from the short list.
TEST_P(PlayerCountryTest, DrawsFromTheListOfTheRoll) {
  const CountryCase& c = GetParam();
  // The short list is taken out of the long one before the pick: Chad and Peru remain, so pick 1
  // is Peru. With equal lists nothing remains and the short list is used.
  engine::Resources::Register("Data/country_names",
                              c.sameLists ? "Korea\nJapan" : "Korea\nJapan\nChad\nPeru");
  engine::Resources::Register("Data/country_names_high", "Korea\nJapan");
  engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
  PlayerPrefsManager::SetCountryName(c.own);
  engine::Random::ScriptInts({c.roll, c.pick});
  EXPECT_EQ(Player::GetRandomCountryName(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, PlayerCountryTest,
    ::testing::Values(CountryCase{"Own", false, 0, 0, "Iceland"}, CountryCase{"OwnEdge", false, 29, 0, "Iceland"},
                      CountryCase{"High", false, 30, 1, "Japan"}, CountryCase{"HighEdge", false, 89, 0, "Korea"},
                      CountryCase{"Other", false, 90, 1, "Peru"}, CountryCase{"OtherTop", false, 99, 0, "Chad"},
                      // Nothing of the long list is missing from the short one.
                      CountryCase{"NoOther", true, 95, 1, "Japan"},
                      // Without a country of its own the user shares none: the short list stands in.
                      CountryCase{"NoOwnCountry", false, 0, 1, "Japan", ""},
                      CountryCase{"NoOwnCountryEdge", false, 29, 0, "Korea", ""}),
    [](const ::testing::TestParamInfo<CountryCase>& info) { return std::string(info.param.name); });

// The number of colours, the selected index, the scripted draws and the index expected back.
// Drawing 1, 1, 2 with colour 1 selected rejects the first two and returns 2.
struct ColorCase {
  const char* name;
  int colors;
  int selected;
  std::vector<int> draws;
  int expected;
};

class PlayerColorTest : public PlayerSceneTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(PlayerColorTest, DrawsAColourOtherThanTheSelectedOne) {
  const ColorCase& c = GetParam();
  // Just the number of entries matters here, so empty ones will do.
  registry->characterColorList.resize(static_cast<std::size_t>(c.colors));
  PlayerPrefsManager::SetSelectedColor(c.selected);
  for (int draw : c.draws) engine::Random::ScriptInts({draw});
  EXPECT_EQ(Player::GetRandomCharacterColor(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PlayerColorTest,
    ::testing::Values(ColorCase{"DrawsAgain", 3, 1, {1, 1, 2}, 2}, ColorCase{"FirstFits", 3, 1, {0}, 0},
                      // With one colour (or none) there is no other one to draw.
                      ColorCase{"One", 1, 0, {}, 0}, ColorCase{"None", 0, 0, {}, 0}),
    [](const ::testing::TestParamInfo<ColorCase>& info) { return std::string(info.param.name); });

}  // namespace
