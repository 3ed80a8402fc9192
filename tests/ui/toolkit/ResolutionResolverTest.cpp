/*
 * Checks a resolver that holds one record of layout values per screen class and applies the
 * matching one when its object is first activated. A test measures the screen, makes an inactive
 * element, fills in the records and then activates it. Position, scale and size are applied before
 * the edges, and CurResolutionInfo afterwards points at the record used, or is null if there was
 * none. The outcome is final: later Init calls change nothing.
 */
#include "ui/toolkit/ResolutionResolver.h"

#include <string>

#include "data/DeviceManager.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class ResolutionTest : public toolkittest::ToolkitTest {
 protected:
  void Measure(int width, int height) {
    platform.display->SetSize(width, height);
    engine::GameObject::Create("DeviceManager")->AddComponent<DeviceManager>();
  }

  // A 200 x 100 element at (10, 20) scaled 2, with the resolver waiting for
  // its records; Activate runs its creation step.
  ResolutionResolver* Make() {
    // Kept inactive because the creation step reads the records, which the test sets after Make
    // returns.
    rect = InactiveElement("Element");
    rect->SetSizeDelta({200.0f, 100.0f});
    rect->SetAnchoredPosition({10.0f, 20.0f});
    rect->SetLocalScale({2.0f, 2.0f, 2.0f});
    resolver = rect->GetGameObject()->AddComponent<ResolutionResolver>();
    return resolver;
  }
  void Activate() { rect->GetGameObject()->SetActive(true); }

  engine::RectTransform* rect = nullptr;
  ResolutionResolver* resolver = nullptr;
};

struct ClassCase {
  const char* name;
  int width;
  int height;
  float expectedY;  // each record moves y to its own value
};

class ScreenClassRecordTest : public ResolutionTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ScreenClassRecordTest, AppliesTheRecordOfTheDevicesClass) {
  const ClassCase& c = GetParam();
  Measure(c.width, c.height);
  Make();
  // Each record has its own y, so the final position names the record that was used. The x of 0
  // means keep, which leaves the scene's 10.
  resolver->standard.Pos = {0.0f, 1.0f};
  resolver->galaxy.Pos = {0.0f, 2.0f};
  resolver->galaxyTab.Pos = {0.0f, 3.0f};
  resolver->ipad.Pos = {0.0f, 4.0f};
  Activate();
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(10.0f, c.expectedY));
  EXPECT_TRUE(resolver->initialized);
  // An ASSERT ends the test here on null, before the next line dereferences the pointer.
  ASSERT_NE(resolver->CurResolutionInfo(), nullptr);
  EXPECT_FLOAT_EQ(resolver->CurResolutionInfo()->Pos.y, c.expectedY);
}

INSTANTIATE_TEST_SUITE_P(Classes, ScreenClassRecordTest,
                         ::testing::Values(ClassCase{"Standard", 1080, 1920, 1}, ClassCase{"Galaxy", 1440, 2960, 2},
                                           ClassCase{"GalaxyTab", 1600, 2560, 3}, ClassCase{"Ipad", 1536, 2048, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ApplyCase {
  const char* name;
  ResolutionInfo record;
  Vector2 position;
  float scale;
  Vector2 size;
  Vector2 offsetMin;
  Vector2 offsetMax;
};

class ApplyRecordTest : public ResolutionTest, public ::testing::WithParamInterface<ApplyCase> {};

// The element before: position (10, 20), scale 2, size 200 x 100, so its
// offsets are (-90, -30) and (110, 70).
TEST_P(ApplyRecordTest, ZeroKeepsTheScenesValue) {
  const ApplyCase& c = GetParam();
  Measure(1080, 1920);
  Make();
  // Replaces the whole record before activation; fields the case leaves at zero must not disturb
  // the element.
  resolver->standard = c.record;
  Activate();
  EXPECT_EQ(rect->AnchoredPosition(), c.position);
  EXPECT_EQ(rect->LocalScale(), Vector3(c.scale, c.scale, c.scale));
  EXPECT_EQ(rect->SizeDelta(), c.size);
  EXPECT_EQ(rect->OffsetMin(), c.offsetMin);
  EXPECT_EQ(rect->OffsetMax(), c.offsetMax);
  EXPECT_EQ(resolver->CurResolutionInfo(), &resolver->standard) << "the record itself, not a copy";
}

// Horizontal holds left then right, and vertical holds top then bottom, each as an inset from the
// anchor rectangle's edge.
ResolutionInfo Record(Vector2 pos, float scale, Vector2 size, Vector2 horizontal, Vector2 vertical) {
  ResolutionInfo info;
  info.Pos = pos;
  info.Scale = scale;
  info.Size = size;
  info.OffsetHorizontal = horizontal;
  info.OffsetVertical = vertical;
  return info;
}

// Moving an edge leaves the opposite one in place, so size and position follow from the offsets.
// LeftEdge turns x from -90..110 into 10..110: width 100, centre 60. TopAndBottom sets the upper
// offset to -10 and the lower to 20: height term -30, centre 5. In EverythingInOrder all four
// edges are given, so only the scale of 3 survives from the earlier values.
INSTANTIATE_TEST_SUITE_P(
    Records, ApplyRecordTest,
    ::testing::Values(
        ApplyCase{"AllZero", Record({}, 0, {}, {}, {}), {10, 20}, 2, {200, 100}, {-90, -30}, {110, 70}},
        ApplyCase{"PositionYOnly", Record({0, 120}, 0, {}, {}, {}), {10, 120}, 2, {200, 100}, {-90, 70}, {110, 170}},
        ApplyCase{"ScaleOne", Record({}, 1, {}, {}, {}), {10, 20}, 1, {200, 100}, {-90, -30}, {110, 70}},
        ApplyCase{"WidthOnly", Record({}, 0, {300, 0}, {}, {}), {10, 20}, 2, {300, 100}, {-140, -30}, {160, 70}},
        ApplyCase{"LeftEdge", Record({}, 0, {}, {10, 0}, {}), {60, 20}, 2, {100, 100}, {10, -30}, {110, 70}},
        ApplyCase{"RightEdge", Record({}, 0, {}, {0, 10}, {}), {-50, 20}, 2, {80, 100}, {-90, -30}, {-10, 70}},
        ApplyCase{"TopAndBottom", Record({}, 0, {}, {}, {10, 20}), {10, 5}, 2, {200, -30}, {-90, 20}, {110, -10}},
        // The edges come last and move what position and size set.
        ApplyCase{"EverythingInOrder", Record({50, 60}, 3, {400, 300}, {10, 10}, {10, 10}), {0, 0}, 3, {-20, -20},
                  {10, 10}, {-10, -10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResolutionTest, ASecondInitDoesNothing) {
  Measure(1080, 1920);
  Make();
  resolver->standard.Pos = {0.0f, 120.0f};
  Activate();
  rect->SetAnchoredPosition({1.0f, 1.0f});
  // A changed record is not picked up either: neither 120 nor 300 may replace the position set by
  // hand.
  resolver->standard.Pos = {0.0f, 300.0f};
  resolver->Init();
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(1.0f, 1.0f));
}

TEST_F(ResolutionTest, BeforeTheScreenIsMeasuredNothingIsAppliedForGood) {
  Make();
  resolver->standard.Pos = {0.0f, 120.0f};
  resolver->ipad.Pos = {0.0f, 120.0f};
  Activate();
  // The attempt counts as done even though no screen class was known. That is why measuring the
  // screen afterwards and calling Init again still applies nothing: the DeviceManager has to exist
  // before the element is first activated.
  EXPECT_TRUE(resolver->initialized);
  EXPECT_EQ(resolver->CurResolutionInfo(), nullptr);
  Measure(1080, 1920);
  resolver->Init();
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(10.0f, 20.0f));
  EXPECT_EQ(resolver->CurResolutionInfo(), nullptr);
}

TEST_F(ResolutionTest, APlainObjectTakesOnlyTheScale) {
  Measure(1080, 1920);
  engine::GameObject* plain = engine::GameObject::Create("Plain");
  plain->GetTransform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
  plain->SetActive(false);
  auto* plainResolver = plain->AddComponent<ResolutionResolver>();
  // The record sets every field, so whatever stays unchanged was skipped for want of a rect
  // transform and not because of a zero.
  plainResolver->standard = Record({50, 60}, 3, {400, 300}, {10, 10}, {10, 10});
  plain->SetActive(true);
  EXPECT_EQ(plain->GetTransform()->LocalScale(), Vector3(3.0f, 3.0f, 3.0f));
  EXPECT_EQ(plain->GetTransform()->LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
  // A null rectTransform marks the plain object. The record is still chosen and reported, so a
  // non-null CurResolutionInfo does not prove that position, size or edges were applied.
  EXPECT_EQ(plainResolver->rectTransform, nullptr);
  EXPECT_EQ(plainResolver->CurResolutionInfo(), &plainResolver->standard);
}

}  // namespace
