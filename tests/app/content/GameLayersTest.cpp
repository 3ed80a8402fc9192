/*
 * Checks the layer names and the collision rules that GameLayers::Setup installs. The name tests
 * look each layer up in both directions, and the matrix test compares Physics with a hand-written
 * chart, pair by pair. The contact tests then place real colliders, run one fixed step and read
 * which callbacks arrived from a log shared by the objects. Setup has to run before any of these
 * checks.
 */
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/GameLayers.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Vector3;

// A name and the layer number it must map to, used for the lookup in both directions.
struct LayerNameCase {
  const char* name;
  int layer;
};

class GameLayersNameTest : public scenetest::EngineTest, public ::testing::WithParamInterface<LayerNameCase> {};

TEST_P(GameLayersNameTest, NamesEveryLayer) {
  GameLayers::Setup();
  EXPECT_EQ(LayerMask::NameToLayer(GetParam().name), GetParam().layer);
  EXPECT_EQ(LayerMask::LayerToName(GetParam().layer), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Layers, GameLayersNameTest,
                         ::testing::Values(LayerNameCase{"Obstacle", GameLayers::Obstacle},
                                           LayerNameCase{"BattleArea", GameLayers::BattleArea},
                                           LayerNameCase{"AirArea", GameLayers::AirArea},
                                           LayerNameCase{"WaterArea", GameLayers::WaterArea},
                                           LayerNameCase{"Food", GameLayers::Food},
                                           LayerNameCase{"PlayerBody", GameLayers::PlayerBody},
                                           LayerNameCase{"Player", GameLayers::Player},
                                           LayerNameCase{"LocalPlayer", GameLayers::LocalPlayer},
                                           LayerNameCase{"Touch", GameLayers::Touch},
                                           LayerNameCase{"BossBody", GameLayers::BossBody},
                                           // The engine's own stay as they are.
                                           LayerNameCase{"Default", 0}, LayerNameCase{"UI", 5}));

// Which layers meet, as a chart: row and column follow kChartLayers, 'x'
// where the two meet. Default stands for every layer the game leaves alone.
constexpr int kChartLayers[] = {0,
                                GameLayers::Obstacle,
                                GameLayers::BattleArea,
                                GameLayers::AirArea,
                                GameLayers::WaterArea,
                                GameLayers::Food,
                                GameLayers::PlayerBody,
                                GameLayers::Player,
                                GameLayers::LocalPlayer,
                                GameLayers::Touch,
                                GameLayers::BossBody};
// Cells are one character with a space between, so column c sits at character 2c. The chart is
// symmetric and the test reads both halves: a change to one pair, such as Food and Player, has to
// be made in both rows. A new layer needs a row, a column and an entry in kChartLayers at the same
// place.
constexpr const char* kChart[] = {
    //  D O B A W F Bd P L T Bs
    "x x x x x x x x x . x",  // Default
    "x x x . . x x x x . .",  // Obstacle
    "x x x . . x x x x . .",  // BattleArea
    "x . . x . x . . . . .",  // AirArea: only what lives in the sea reacts to it
    "x . . . x x . . . . .",  // WaterArea: fish turn down, stickmen turn back
    "x x x x x . . x x . .",  // Food: a flock swims inside itself
    "x x x . . . . x x . .",  // PlayerBody: bodies pass through bodies and food
    "x x x . . x x . . . x",  // Player: a mouth bites food and bodies, no mouth
    "x x x . . x x . . . x",  // LocalPlayer
    ". . . . . . . . . . .",  // Touch: for the pointer's ray alone
    "x . . . . . . x x . .",  // BossBody: crosses the stage, meets only mouths
};

class GameLayersMatrixTest : public scenetest::EngineTest {};

TEST_F(GameLayersMatrixTest, LetsExactlyTheChartedPairsMeet) {
  GameLayers::Setup();
  // A second set-up changes nothing.
  GameLayers::Setup();
  constexpr std::size_t kCount = std::size(kChartLayers);
  for (std::size_t row = 0; row < kCount; ++row) {
    const std::string line = kChart[row];
    // Eleven cells and ten spaces make 21 characters. A row of another length stops the test
    // before it is indexed.
    ASSERT_EQ(line.size(), kCount * 2 - 1);
    for (std::size_t column = 0; column < kCount; ++column) {
      const int a = kChartLayers[row];
      const int b = kChartLayers[column];
      // For the WaterArea row, column 4 is character 8, an 'x', so that layer meets itself.
      const bool meet = line[column * 2] == 'x';
      // Physics stores which pairs to ignore, so the answer is negated to compare it with "meet".
      EXPECT_EQ(!Physics::GetIgnoreLayerCollision(a, b), meet)
          << LayerMask::LayerToName(a) << " / " << LayerMask::LayerToName(b);
    }
  }
}

// Records the trigger and collision calls it gets.
class ContactLog : public engine::ComponentClone<ContactLog> {
 public:
  // Set by whoever adds the component and owned by the fixture. While it is null, contacts are
  // dropped without a record.
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(engine::Collider& other) override { Write("trigger", other); }
  void OnCollisionEnter(const engine::Collision& /*collision*/) override {
    // Collision lines do not name the partner, so a test can ask only whether an object collided
    // at all.
    if (log != nullptr) log->push_back(GetGameObject()->Name() + " collision");
  }

 private:
  void Write(const char* what, engine::Collider& other) {
    // Gives lines such as "Mouth trigger Fish", with the object that got the call first; the tests
    // match the whole text.
    if (log != nullptr) log->push_back(GetGameObject()->Name() + " " + what + " " + other.GetGameObject()->Name());
  }
};

class GameLayersContactTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameLayers::Setup();
  }
  // Makes a ball of radius 0.5, so two of them overlap when their centres are less than 1 apart.
  // Gravity is off, so a dynamic ball does not fall out of place, and a ball that is not dynamic
  // is made kinematic. Each ball writes to the fixture's log.
  GameObject* Ball(const std::string& name, const Vector3& position, int layer, bool trigger, bool dynamic) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform()->SetPosition(position);
    auto* collider = object->AddComponent<engine::SphereCollider>();
    collider->SetRadius(0.5f);
    collider->SetIsTrigger(trigger);
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(!dynamic);
    object->AddComponent<ContactLog>()->log = &log;
    return object;
  }
  std::vector<std::string> log;
};

TEST_F(GameLayersContactTest, AMouthBitesAFishWhileBodiesPassThroughIt) {
  // The mouth is the only trigger here. Fish and Body lie 0.5 from it on either side, well within
  // reach.
  Ball("Mouth", {0, 0, 0}, GameLayers::Player, true, true);
  Ball("Fish", {0.5f, 0, 0}, GameLayers::Food, false, false);
  Ball("Body", {-0.5f, 0, 0}, GameLayers::PlayerBody, false, true);
  // Only 0.3 from Body, so the two would collide if their layer met itself.
  Ball("Rival", {-0.8f, 0, 0}, GameLayers::PlayerBody, false, true);
  // Far away, a body against a rock: solid layers that do meet.
  Ball("Diver", {20, 0, 0}, GameLayers::PlayerBody, false, true);
  // This pair is the control: it shows that the step does report solid collisions, so the missing
  // ones above come from the layer rules and not from a silent log.
  Ball("Rock", {20.5f, 0, 0}, GameLayers::Obstacle, false, false);
  engine::Runtime::Step(engine::Time::FixedDeltaTime());

  const auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
  EXPECT_TRUE(has("Mouth trigger Fish"));
  EXPECT_TRUE(has("Mouth trigger Body"));
  EXPECT_FALSE(has("Body collision"));
  EXPECT_FALSE(has("Rival collision"));
  EXPECT_FALSE(has("Fish collision"));
  EXPECT_TRUE(has("Diver collision"));
}

TEST_F(GameLayersContactTest, OnlyTheFishHearsTheWater) {
  GameObject* water = GameObject::Create("Water");
  water->SetLayer(GameLayers::WaterArea);
  auto* box = water->AddComponent<engine::BoxCollider>();
  // The box reaches 5 units from its centre each way, so balls at x = -2, 0 and 2 are well inside
  // it. They are too far apart to touch each other, which leaves the layers to decide who hears
  // the water.
  box->SetSize(Vector3(10, 10, 10));
  box->SetIsTrigger(true);
  water->AddComponent<ContactLog>()->log = &log;
  Ball("Fish", {0, 0, 0}, GameLayers::Food, false, false);
  Ball("Body", {2, 0, 0}, GameLayers::PlayerBody, false, true);
  Ball("Mouth", {-2, 0, 0}, GameLayers::Player, true, true);
  engine::Runtime::Step(engine::Time::FixedDeltaTime());

  const auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
  // Both objects of a trigger contact get the call, although only the water's collider is a
  // trigger, so the log holds one line from each side.
  EXPECT_TRUE(has("Fish trigger Water"));
  EXPECT_TRUE(has("Water trigger Fish"));
  EXPECT_FALSE(has("Body trigger Water"));
  EXPECT_FALSE(has("Mouth trigger Water"));
}

}  // namespace
