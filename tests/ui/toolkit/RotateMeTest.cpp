/*
 * Checks that RotateMe takes its pivot once, on the first frame, from the active renderers under
 * it, and then turns the object about that point. The fixture makes an empty model, and Part hangs
 * boxes under it whose bounds sit at known positions, so the pivot can be worked out by hand.
 * Parts are placed before the first step, because the pivot is not taken again. Steps of 0.1 s
 * make each turn a small known angle.
 */
#include "ui/toolkit/RotateMe.h"

#include "engine/core/TimeScaleRequest.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// A renderer whose bounds are a unit box at its object's position.
class BoxRenderer : public engine::ComponentClone<BoxRenderer, engine::Renderer> {
 public:
  engine::Bounds GetBounds() const override { return engine::Bounds(GetTransform()->Position(), Vector3::One()); }
};

class RotateMeTest : public toolkittest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    model = engine::GameObject::Create("Model");
  }
  engine::GameObject* Part(Vector3 position) {
    engine::GameObject* part = engine::GameObject::Create("Part", model->GetTransform());
    part->GetTransform()->SetPosition(position);
    part->AddComponent<BoxRenderer>();
    return part;
  }

  engine::GameObject* model = nullptr;
};

TEST_F(RotateMeTest, TurnsAboutTheMeanOfItsPartsFixedOnTheFirstFrame) {
  engine::GameObject* left = Part({0.0f, 0.0f, 0.0f});
  Part({2.0f, 0.0f, 0.0f});
  auto* rotate = model->AddComponent<RotateMe>();
  Step(1, 0.1f);
  EXPECT_EQ(rotate->pivot, Vector3(1.0f, 0.0f, 0.0f));

  // One frame of 0.1 s: 1 degree about up, then 1.5 degrees about forward, both about the pivot.
  const Quaternion up = Quaternion::AngleAxis(1.0f, Vector3::Up());
  // The order matters for the offset and the rotation alike: swapping the two turns gives a
  // slightly different pose.
  const Quaternion forward = Quaternion::AngleAxis(1.5f, Vector3::Forward());
  const Vector3 pivot(1.0f, 0.0f, 0.0f);
  const Vector3 expected = pivot + forward * (up * (Vector3::Zero() - pivot));
  EXPECT_NEAR(Vector3::Distance(model->GetTransform()->Position(), expected), 0.0f, 1e-5f);
  EXPECT_NEAR(Quaternion::Angle(model->GetTransform()->Rotation(), forward * up), 0.0f, 1e-3f);

  // A pivot taken again would now lie near (26, 25, 25), midway between this part and the other
  // one near x = 2.
  left->GetTransform()->SetPosition({50.0f, 50.0f, 50.0f});
  Step(1, 0.1f);
  EXPECT_EQ(rotate->pivot, pivot) << "not recomputed";
}

TEST_F(RotateMeTest, StandsStillAtTimeScaleZero) {
  Part({3.0f, 0.0f, 0.0f});
  model->AddComponent<RotateMe>();
  engine::TimeScaleRequest scaleRequest;
  scaleRequest.Set(0.0f);
  Step(5, 0.1f);
  EXPECT_EQ(model->GetTransform()->Position(), Vector3::Zero());
  EXPECT_EQ(model->GetTransform()->Rotation(), Quaternion::Identity());
}

TEST_F(RotateMeTest, WithoutRenderersItTurnsAboutItself) {
  model->GetTransform()->SetPosition({4.0f, 5.0f, 6.0f});
  auto* rotate = model->AddComponent<RotateMe>();
  Step(3, 0.1f);
  EXPECT_EQ(rotate->pivot, Vector3(4.0f, 5.0f, 6.0f));
  EXPECT_NEAR(Vector3::Distance(model->GetTransform()->Position(), {4.0f, 5.0f, 6.0f}), 0.0f, 1e-5f);
  // Three frames add about 3 degrees about up and 4.5 about forward, so the bound of 1 holds with
  // room to spare.
  EXPECT_GT(Quaternion::Angle(model->GetTransform()->Rotation(), Quaternion::Identity()), 1.0f);
}

TEST_F(RotateMeTest, InactivePartsDoNotCount) {
  Part({0.0f, 0.0f, 0.0f});
  // Counting this part would put the pivot at (2, 0, 0).
  Part({4.0f, 0.0f, 0.0f})->SetActive(false);
  auto* rotate = model->AddComponent<RotateMe>();
  Step(1, 0.1f);
  EXPECT_EQ(rotate->pivot, Vector3::Zero());
}

}  // namespace
