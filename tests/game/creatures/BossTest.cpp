/*
 * Checks the boss's rules for headings, attack range, speeds and levels through calls on the class
 * itself, so no boss object is built. Each table-driven suite pairs a case struct with a fixture
 * and a value list, and one test body runs once per row. The plain tests at the end cover the
 * level sequence and the random heading.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/creatures/Boss.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Holds only the sign of each axis, so a diagonal row such as (1, -1, 0) is not of unit length
// until the test scales it.
struct DirectionCase {
  int index;
  Vector3 direction;
};

class BossDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(BossDirectionTest, EightCompassHeadingsOfUnitLength) {
  const DirectionCase& c = GetParam();
  const Vector3 d = Boss::AttackDirection(c.index);
  const float h = std::sqrt(0.5f);
  // Both axes non-zero means a diagonal, scaled by the root of one half: (1, -1) becomes about
  // (0.707, -0.707), of length 1. Straight headings keep their 1.
  const Vector3 expected(c.direction.x * (c.direction.y != 0.0f && c.direction.x != 0.0f ? h : 1.0f),
                         c.direction.y * (c.direction.y != 0.0f && c.direction.x != 0.0f ? h : 1.0f), 0.0f);
  EXPECT_NEAR(d.x, expected.x, 1e-6f);
  EXPECT_NEAR(d.y, expected.y, 1e-6f);
  EXPECT_FLOAT_EQ(d.z, 0.0f);
  EXPECT_NEAR(d.Magnitude(), 1.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Compass, BossDirectionTest,
                         ::testing::Values(DirectionCase{0, {1, 0, 0}}, DirectionCase{1, {1, -1, 0}},
                                           DirectionCase{2, {0, -1, 0}}, DirectionCase{3, {-1, -1, 0}},
                                           DirectionCase{4, {-1, 0, 0}}, DirectionCase{5, {-1, 1, 0}},
                                           DirectionCase{6, {0, 1, 0}}, DirectionCase{7, {1, 1, 0}}));

struct LevelCase {
  int level;
  float attackDistance;
  float attackSpeed;
};

class BossLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BossLevelTest, AttackDistanceAndSpeedFollowTheTargetsLevel) {
  const LevelCase& c = GetParam();
  EXPECT_FLOAT_EQ(Boss::AttackDistance(c.level, 150.0f), c.attackDistance);
  EXPECT_FLOAT_EQ(Boss::AttackSpeed(c.level), c.attackSpeed);
}

// With a base distance of 150, the range shrinks by 10 a level, 450 at 0 and 300 at 15, and stays
// at 150 from 30 on. Speed gains 3 a level throughout.
INSTANTIATE_TEST_SUITE_P(Levels, BossLevelTest,
                         ::testing::Values(LevelCase{0, 450.0f, 65.0f}, LevelCase{15, 300.0f, 110.0f},
                                           LevelCase{30, 150.0f, 155.0f}, LevelCase{45, 150.0f, 200.0f}));

struct ApproachCase {
  int level;
  float remaining;
  float speed;
};

class BossApproachTest : public ::testing::TestWithParam<ApproachCase> {};

TEST_P(BossApproachTest, BackgroundSpeedEasesDownNearTheTarget) {
  const ApproachCase& c = GetParam();
  EXPECT_FLOAT_EQ(Boss::BackgroundSpeed(c.level, c.remaining), c.speed);
}

// At level 5 the speed runs linearly from 20 to 500 over the last 1000 units, so 500 gives 260,
// and 4000 is capped.
INSTANTIATE_TEST_SUITE_P(Distances, BossApproachTest,
                         ::testing::Values(ApproachCase{5, 0.0f, 20.0f}, ApproachCase{5, 500.0f, 260.0f},
                                           ApproachCase{5, 1000.0f, 500.0f}, ApproachCase{5, 4000.0f, 500.0f},
                                           ApproachCase{20, 0.0f, 50.0f}));

TEST(BossRulesTest, LevelOfTheNthBossGrowsByTheInterval) {
  EXPECT_EQ(Boss::GetLevel(0), 20);
  EXPECT_EQ(Boss::GetLevel(3), 80);
}

// A draw at the disc's centre has no heading; it is drawn again.
TEST(BossRulesTest, RandomHeadingRedrawsAZeroLengthPoint) {
  std::vector<Vector2> draws{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.3f, -0.4f}};
  std::size_t next = 0;
  // The third draw has length 0.5, so normalizing gives (0.6, -0.8).
  const Vector3 heading = Boss::RandomHeading([&] { return draws[next++]; });
  EXPECT_EQ(next, 3u);
  EXPECT_NEAR(heading.x, 0.6f, 1e-6f);
  EXPECT_NEAR(heading.y, -0.8f, 1e-6f);
  EXPECT_FLOAT_EQ(heading.z, 0.0f);
}

}  // namespace
