#include <array>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Destroy.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::PhysicsWorld;
using engine::RaycastHit;
using engine::Vector3;

constexpr int kWalls = 8;
constexpr int kAreas = 9;
constexpr int kCrowd = 12;
constexpr int kLate = 20;
constexpr int kMask(int layer) { return 1 << layer; }

// Walls and areas on layers of their own, few enough that casts against them
// look at their objects alone, beside a crowd that keeps its layer in Bullet's
// tree. Casts go down the y axis at x = 0 unless a case says otherwise.
class LayerListCastTest : public physicstest::PhysicsTest {
 public:
  using PhysicsTest::Box;
  using PhysicsTest::Make;
  using PhysicsTest::Steps;

  // A frame too short for a fixed step: only the casts' own sync runs.
  static void FrameWithoutStep() { engine::Runtime::Step(engine::Time::FixedDeltaTime() * 0.25f); }

 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    wall = Make("Wall", Vector3(0, 0, 0));
    wall->SetLayer(kWalls);
    Box(wall, Vector3(2, 1, 2));
    // Listed after the wall, so a list that drops the wrong entry loses it.
    post = Make("Post", Vector3(-6, 0, 0));
    post->SetLayer(kWalls);
    Box(post, Vector3(1, 1, 1));
    area = Make("Area", Vector3(0, 3, 0));
    area->SetLayer(kAreas);
    Box(area, Vector3(2, 1, 2), true);
    for (int i = 0; i < 40; ++i) {
      GameObject* fish = Make("Fish" + std::to_string(i), Vector3(100.0f + 2.0f * i, 0, 0));
      fish->SetLayer(kCrowd);
      Sphere(fish, 0.5f);
      crowd.push_back(fish);
    }
    Steps(1);
  }

  static std::uint64_t Listed() { return PhysicsWorld::Get().Counts().listedCasts; }

 public:

  // The names of what a cast down through (x, 10, 0) hits, nearest first.
  static std::vector<std::string> Down(float x, int mask) {
    std::array<RaycastHit, 8> hits{};
    const int count = Physics::RaycastNonAlloc(engine::Ray(Vector3(x, 10, 0), Vector3(0, -1, 0)),
                                               hits, 20.0f, mask);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(hits[i].gameObject->Name());
    return names;
  }
  static std::string First(float x, int mask) {
    RaycastHit hit;
    return Physics::Raycast(Vector3(x, 10, 0), Vector3(0, -1, 0), hit, 20.0f, mask)
               ? hit.gameObject->Name()
               : "";
  }

  GameObject* wall = nullptr;
  GameObject* post = nullptr;
  GameObject* area = nullptr;
  std::vector<GameObject*> crowd;
};

TEST_F(LayerListCastTest, SparseMasksLookAtTheirListsAndAnswerAsTheTreeDoes) {
  // The crowd's layer in the mask sends the cast through the tree; the crowd
  // is far away, so both ways must give the same answers, edges included.
  const std::vector<float> xs = {0.0f, 0.999f, 1.0f, 1.001f, 1.05f, -1.0f, -1.2f, 3.0f, -6.0f, -6.5f};
  for (const float x : xs) {
    const std::uint64_t before = Listed();
    const std::vector<std::string> listed = Down(x, kMask(kWalls) | kMask(kAreas));
    const std::string listedFirst = First(x, kMask(kWalls));
    EXPECT_EQ(Listed(), before + 2) << x;
    const std::vector<std::string> walked = Down(x, kMask(kWalls) | kMask(kAreas) | kMask(kCrowd));
    const std::string walkedFirst = First(x, kMask(kWalls) | kMask(kCrowd));
    EXPECT_EQ(Listed(), before + 2) << x;
    EXPECT_EQ(listed, walked) << x;
    EXPECT_EQ(listedFirst, walkedFirst) << x;
  }
  EXPECT_EQ(Down(0.0f, kMask(kWalls) | kMask(kAreas)), (std::vector<std::string>{"Area", "Wall"}));
  EXPECT_EQ(Down(3.0f, kMask(kWalls) | kMask(kAreas)), std::vector<std::string>{});
}

TEST_F(LayerListCastTest, ABodyOnTwoListedLayersIsHitOncePerCollider) {
  GameObject* body = Make("Body", Vector3(10, 0, 0));
  Body(body, true, false);
  GameObject* lower = Make("Lower", Vector3(10, 0, 0), body);
  lower->SetLayer(kWalls);
  Box(lower, Vector3(1, 1, 1));
  GameObject* upper = Make("Upper", Vector3(10, 2, 0), body);
  upper->SetLayer(kAreas);
  Box(upper, Vector3(1, 1, 1));
  Steps(1);
  const std::uint64_t before = Listed();
  EXPECT_EQ(Down(10.0f, kMask(kWalls) | kMask(kAreas)), (std::vector<std::string>{"Upper", "Lower"}));
  EXPECT_EQ(Down(10.0f, kMask(kAreas)), std::vector<std::string>{"Upper"});
  EXPECT_EQ(Listed(), before + 2);
}

// A change between two casts that the layer lists must follow.
struct ListChange {
  const char* name;
  std::function<void(LayerListCastTest&, GameObject& wall)> change;
  float x;
  int mask;
  std::vector<std::string> expected;
};

class LayerListChangeTest : public LayerListCastTest, public ::testing::WithParamInterface<ListChange> {};

TEST_P(LayerListChangeTest, TheNextCastSeesTheChange) {
  const ListChange& c = GetParam();
  // Casts on every layer first, so the lists are in use before the change.
  ASSERT_EQ(Down(0.0f, kMask(kWalls)), std::vector<std::string>{"Wall"});
  ASSERT_EQ(Down(0.0f, kMask(kAreas)), std::vector<std::string>{"Area"});
  ASSERT_EQ(Down(0.0f, kMask(kLate)), std::vector<std::string>{});
  c.change(*this, *wall);
  // Seen by the casts' own sync in the next frame, and by the step's.
  const std::uint64_t before = Listed();
  FrameWithoutStep();
  EXPECT_EQ(Down(c.x, c.mask), c.expected) << c.name << ", in a frame without a step";
  Steps(1);
  EXPECT_EQ(Down(c.x, c.mask), c.expected) << c.name << ", after a step";
  EXPECT_EQ(First(-6.0f, kMask(kWalls)), "Post") << c.name;
  EXPECT_EQ(Listed(), before + 3) << c.name;
}

void MoveWall(LayerListCastTest&, GameObject& wall) { wall.GetTransform()->SetPosition(Vector3(5, 0, 0)); }
void MoveWallBody(LayerListCastTest& test, GameObject& wall) {
  wall.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  test.Steps(1);
  wall.GetTransform()->SetPosition(Vector3(5, 0, 0));
}
void WallToAreas(LayerListCastTest&, GameObject& wall) { wall.SetLayer(kAreas); }
void WallBodyToAreas(LayerListCastTest& test, GameObject& wall) {
  auto* body = wall.AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  test.Steps(1);
  wall.SetLayer(kAreas);
}
void DisableWall(LayerListCastTest&, GameObject& wall) { wall.SetActive(false); }
void ReenableWall(LayerListCastTest& test, GameObject& wall) {
  wall.SetActive(false);
  test.Steps(1);
  EXPECT_EQ(LayerListCastTest::First(0.0f, kMask(kWalls)), "");
  wall.SetActive(true);
}
void SwitchOffCollider(LayerListCastTest&, GameObject& wall) {
  wall.GetComponent<engine::BoxCollider>()->SetEnabled(false);
}
void DestroyWall(LayerListCastTest&, GameObject& wall) { engine::Destroy(&wall); }
void DestroyCollider(LayerListCastTest&, GameObject& wall) {
  engine::Destroy(wall.GetComponent<engine::BoxCollider>());
}
void AddLateLayer(LayerListCastTest& test, GameObject&) {
  GameObject* late = test.Make("Late", Vector3(0, -3, 0));
  late->SetLayer(kLate);
  test.Box(late, Vector3(1, 1, 1));
}
void CrowdThinsOut(LayerListCastTest& test, GameObject&) {
  // The crowd outgrew its list; with few left on that layer, casts list it again.
  for (std::size_t i = 1; i < test.crowd.size(); ++i) test.crowd[i]->SetActive(false);
  test.crowd[0]->GetTransform()->SetPosition(Vector3(0, -5, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayerListChangeTest,
    ::testing::Values(
        ListChange{"wall moved away", MoveWall, 0.0f, kMask(kWalls), {}},
        ListChange{"wall moved here", MoveWall, 5.0f, kMask(kWalls), {"Wall"}},
        ListChange{"kinematic wall moved here", MoveWallBody, 5.0f, kMask(kWalls), {"Wall"}},
        ListChange{"wall left its layer", WallToAreas, 0.0f, kMask(kWalls), {}},
        ListChange{"wall joined another layer", WallToAreas, 0.0f, kMask(kAreas), {"Area", "Wall"}},
        ListChange{"body's wall joined another layer", WallBodyToAreas, 0.0f, kMask(kAreas), {"Area", "Wall"}},
        ListChange{"body's wall left its layer", WallBodyToAreas, 0.0f, kMask(kWalls), {}},
        ListChange{"wall deactivated", DisableWall, 0.0f, kMask(kWalls), {}},
        ListChange{"wall deactivated and back", ReenableWall, 0.0f, kMask(kWalls), {"Wall"}},
        ListChange{"collider switched off", SwitchOffCollider, 0.0f, kMask(kWalls), {}},
        ListChange{"wall destroyed", DestroyWall, 0.0f, kMask(kWalls), {}},
        ListChange{"collider destroyed", DestroyCollider, 0.0f, kMask(kWalls), {}},
        ListChange{"collider on a layer first cast against empty", AddLateLayer, 0.0f, kMask(kLate), {"Late"}},
        ListChange{"crowd thinned out", CrowdThinsOut, 0.0f, kMask(kCrowd), {"Fish0"}}));

}  // namespace
