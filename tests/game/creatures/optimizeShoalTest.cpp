#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/DisplayService.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "game/actors/ShoalMember.h"
#include "game/creatures/optimizeShoal.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A shoal fish that swims one unit right per frame in a sequence, as the
// real one moves, and counts its starts and stops.
class SwimmingMember : public engine::ComponentClone<SwimmingMember, ShoalMember> {
 public:
  void StartMove() override {
    ++starts;
    StopSequence(move);
    move = StartSequence(Swim());
  }
  void StopMove() override {
    ++stops;
    StopSequence(move);
  }
  bool InShoal() const override { return inShoal; }

  int starts = 0;
  int stops = 0;
  bool inShoal = true;

 private:
  engine::Sequence Swim() {
    for (;;) {
      GetTransform()->SetPosition(GetTransform()->Position() + Vector3(0.01f, 0, 0));
      co_await engine::NextFrame();
    }
  }

  engine::SequenceHandle move;
};

class PortraitDisplay : public engine::DisplayService {
 public:
  int Width() const override { return 540; }
  int Height() const override { return 960; }
};

std::shared_ptr<engine::Mesh> UnitCube() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
  mesh->RecalculateBounds();
  return mesh;
}

// A camera at z = -10 looking along +z, and a fish whose model below it
// carries the renderer, the culling component and an animator.
class optimizeShoalTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Platform::SetDisplay(std::make_shared<PortraitDisplay>());
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
    cameraObject->AddComponent<engine::Camera>();
  }

  void MakeFish(Vector3 at, bool withMember = true) {
    fish = GameObject::Create("Fish");
    fish->GetTransform()->SetPosition(at);
    if (withMember) member = fish->AddComponent<SwimmingMember>();
    collider = fish->AddComponent<engine::BoxCollider>();
    GameObject* model = GameObject::Create("Model", fish->GetTransform());
    model->AddComponent<engine::MeshFilter>()->SetSharedMesh(UnitCube());
    model->AddComponent<engine::MeshRenderer>();
    animator = model->AddComponent<engine::Animator>();
    GameObject* fin = GameObject::Create("Fin", fish->GetTransform());
    fin->AddComponent<engine::MeshFilter>()->SetSharedMesh(UnitCube());
    finRenderer = fin->AddComponent<engine::MeshRenderer>();
    culling = model->AddComponent<optimizeShoal>();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(1.0f / 60.0f);
  }

  GameObject* fish = nullptr;
  SwimmingMember* member = nullptr;
  engine::Animator* animator = nullptr;
  engine::MeshRenderer* finRenderer = nullptr;
  engine::BoxCollider* collider = nullptr;
  optimizeShoal* culling = nullptr;
};

struct CullCase {
  Vector3 at;
  bool seen;
};

class optimizeShoalVisibilityTest : public optimizeShoalTest, public ::testing::WithParamInterface<CullCase> {};

// A fish out of sight from the start sleeps until it is first seen; one in
// sight swims.
TEST_P(optimizeShoalVisibilityTest, WakesTheFishOnlyWhileSeen) {
  MakeFish(GetParam().at);
  Frames(3);
  EXPECT_EQ(culling->Entity(), member);
  EXPECT_EQ(member->Enabled(), GetParam().seen);
  EXPECT_EQ(animator->Enabled(), GetParam().seen);
  EXPECT_EQ(finRenderer->Enabled(), GetParam().seen);
  EXPECT_EQ(collider->Enabled(), GetParam().seen);
  EXPECT_EQ(member->starts, GetParam().seen ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Places, optimizeShoalVisibilityTest,
                         ::testing::Values(CullCase{{0, 0, 0}, true}, CullCase{{300, 0, 0}, false},
                                           CullCase{{0, 0, -50}, false}));

// Leaving the view stops the fish's movement, not only its flag; coming
// back starts it again.
TEST_F(optimizeShoalTest, StopsAndRestartsTheMovement) {
  MakeFish(Vector3::Zero());
  Frames(3);
  ASSERT_EQ(member->starts, 1);
  const int stopsBefore = member->stops;
  fish->GetTransform()->SetPosition(Vector3(300, 0, 0));
  Frames(2);
  EXPECT_FALSE(member->Enabled());
  EXPECT_EQ(member->stops, stopsBefore + 1);
  const Vector3 parked = fish->GetTransform()->Position();
  Frames(10);
  EXPECT_EQ(fish->GetTransform()->Position(), parked);

  fish->GetTransform()->SetPosition(Vector3::Zero());
  Frames(3);
  EXPECT_TRUE(member->Enabled());
  EXPECT_TRUE(animator->Enabled());
  EXPECT_TRUE(collider->Enabled());
  EXPECT_EQ(member->starts, 2);
  EXPECT_GT(fish->GetTransform()->Position().x, 0.0f);
}

// The same model swims in a match's flock, which puts its fish to sleep in
// its own way: out of a shoal the culling leaves the parts as they are, and
// gives back those it switched off while the fish was in a shoal.
TEST_F(optimizeShoalTest, LeavesTheMembersPartsAloneOutOfAShoal) {
  MakeFish(Vector3(300, 0, 0));
  member->inShoal = false;
  Frames(3);
  EXPECT_TRUE(animator->Enabled());
  EXPECT_TRUE(collider->Enabled());
  EXPECT_TRUE(finRenderer->Enabled());
  // Its owner's choice stands as the fish comes into view.
  collider->SetEnabled(false);
  fish->GetTransform()->SetPosition(Vector3::Zero());
  Frames(3);
  EXPECT_FALSE(collider->Enabled());
  EXPECT_TRUE(member->Enabled());

  collider->SetEnabled(true);
  member->inShoal = true;
  fish->GetTransform()->SetPosition(Vector3(300, 0, 0));
  Frames(3);
  ASSERT_FALSE(collider->Enabled());
  ASSERT_FALSE(animator->Enabled());
  // Taken out of its shoal while asleep: seen again it gets everything back,
  // and keeps it out of view.
  member->inShoal = false;
  fish->GetTransform()->SetPosition(Vector3::Zero());
  Frames(2);
  fish->GetTransform()->SetPosition(Vector3(300, 0, 0));
  Frames(3);
  EXPECT_TRUE(collider->Enabled());
  EXPECT_TRUE(animator->Enabled());
  EXPECT_TRUE(finRenderer->Enabled());
}

TEST_F(optimizeShoalTest, SkipsAModelWithoutAFish) {
  MakeFish(Vector3::Zero(), false);
  Frames(3);
  EXPECT_EQ(culling->Entity(), nullptr);
  fish->GetTransform()->SetPosition(Vector3(300, 0, 0));
  Frames(3);
  EXPECT_TRUE(animator->Enabled());
}

}  // namespace
