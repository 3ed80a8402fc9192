/*
 * Checks that ContinueArea::GetPos returns points of a rectangle centred on the object's position
 * and upright in the world, whatever the object's rotation. Some tests script the random floats to
 * hit exact corners; others use free draws and check the bounds. The scripted values belong to the
 * shared engine::Random, so the fixture resets it before and after each test.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/ContinueArea.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::Vector3;

// Places the area at (3, 4, 5), with a different value on each axis so that swapped or dropped
// coordinates show up in the results.
class ContinueAreaTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Random::ResetForTests();
    object = engine::GameObject::Create("ContinueArea");
    object->GetTransform()->SetPosition({3.0f, 4.0f, 5.0f});
    area = object->AddComponent<ContinueArea>();
  }
  void TearDown() override {
    engine::Random::ResetForTests();
    EngineTest::TearDown();
  }

  engine::GameObject* object = nullptr;
  ContinueArea* area = nullptr;
};

TEST_F(ContinueAreaTest, ZeroSizeAlwaysGivesTheAreaPosition) {
  area->Size = {0.0f, 0.0f};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(area->GetPos(), (Vector3{3.0f, 4.0f, 5.0f}));
}

TEST_F(ContinueAreaTest, ExtremeDrawsLandOnTheCorners) {
  area->Size = {6.0f, 2.0f};
  // Each GetPos takes two draws, x and then y, as offsets from the centre. The pair (-3, 1) gives
  // (0, 5, 5) and (3, -1) gives (6, 3, 5); z stays at the area's own 5.
  engine::Random::ScriptFloats({-3.0f, 1.0f, 3.0f, -1.0f});
  EXPECT_EQ(area->GetPos(), (Vector3{0.0f, 5.0f, 5.0f}));
  EXPECT_EQ(area->GetPos(), (Vector3{6.0f, 3.0f, 5.0f}));
}

struct TurnCase {
  const char* name;
  Vector3 euler;
};

class ContinueAreaTurnTest : public ContinueAreaTest, public ::testing::WithParamInterface<TurnCase> {};

// However the area object is turned, its rectangle is upright in the play
// plane: world right and world up, never the object's own axes.
TEST_P(ContinueAreaTurnTest, PointsStayInTheUprightRectangle) {
  object->GetTransform()->SetEulerAngles(GetParam().euler);
  area->Size = {8.0f, 3.0f};
  const Vector3 origin = object->GetTransform()->Position();
  // The draws are free here, so many points are tried against the half sizes 4 and 1.5, with a
  // small allowance for float rounding.
  for (int i = 0; i < 500; ++i) {
    const Vector3 offset = area->GetPos() - origin;
    EXPECT_FLOAT_EQ(offset.z, 0.0f);
    EXPECT_LE(std::abs(offset.x), 4.0f + 1e-4f);
    EXPECT_LE(std::abs(offset.y), 1.5f + 1e-4f);
  }
}

// The extreme draws land on the upright corners of a turned area.
TEST_P(ContinueAreaTurnTest, ExtremeDrawsLandOnTheUprightCorners) {
  object->GetTransform()->SetEulerAngles(GetParam().euler);
  area->Size = {6.0f, 2.0f};
  engine::Random::ScriptFloats({-3.0f, 1.0f, 3.0f, -1.0f});
  const Vector3 first = area->GetPos();
  const Vector3 second = area->GetPos();
  EXPECT_NEAR(first.x, 0.0f, 1e-4f);
  EXPECT_NEAR(first.y, 5.0f, 1e-4f);
  EXPECT_NEAR(first.z, 5.0f, 1e-4f);
  EXPECT_NEAR(second.x, 6.0f, 1e-4f);
  EXPECT_NEAR(second.y, 3.0f, 1e-4f);
  EXPECT_NEAR(second.z, 5.0f, 1e-4f);
}

// Each turn would show if the object's own axes were used. Turned 30 degrees in the plane, the
// offset (-3, 1) would become about (-3.1, -0.63); the 40 degree tilt would move points in z;
// upside down, the two corners would trade places.
INSTANTIATE_TEST_SUITE_P(Turns, ContinueAreaTurnTest,
                         ::testing::Values(TurnCase{"Upright", {0.0f, 0.0f, 0.0f}},
                                           TurnCase{"TurnedInPlane", {0.0f, 0.0f, 30.0f}},
                                           TurnCase{"TiltedOutOfPlane", {40.0f, 0.0f, 0.0f}},
                                           TurnCase{"UpsideDown", {0.0f, 0.0f, 180.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
