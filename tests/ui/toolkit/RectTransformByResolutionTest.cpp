/*
 * Checks a component that adjusts a rect once, when its object is first activated, with the values
 * set for the device's screen class. The tests share one order: Measure sets the display and
 * creates the DeviceManager, Make builds an inactive element, the test fills in the fields, and
 * Activate applies them. Values set after Activate would come too late.
 */
#include "ui/toolkit/RectTransformByResolution.h"

#include <string>

#include "data/DeviceManager.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class RectByResolutionTest : public toolkittest::ToolkitTest {
 protected:
  // A width of 0 leaves the screen unmeasured: no DeviceManager is made.
  void Measure(int width, int height) {
    if (width == 0) return;
    platform.display->SetSize(width, height);
    engine::GameObject::Create("DeviceManager")->AddComponent<DeviceManager>();
  }

  // A 200 x 100 element at (10, 20) scaled 2; Activate runs its creation step.
  RectTransformByResolution* Make() {
    // Inactive, so that adding the component does not yet run its creation step and the test can
    // still set the fields.
    rect = InactiveElement("Element");
    rect->SetSizeDelta({200.0f, 100.0f});
    rect->SetAnchoredPosition({10.0f, 20.0f});
    rect->SetLocalScale({2.0f, 2.0f, 2.0f});
    fit = rect->GetGameObject()->AddComponent<RectTransformByResolution>();
    return fit;
  }
  void Activate() { rect->GetGameObject()->SetActive(true); }

  engine::RectTransform* rect = nullptr;
  RectTransformByResolution* fit = nullptr;
};

struct ByClassCase {
  const char* name;
  int width;
  int height;
  float expectedScale;
};

class ByClassTest : public RectByResolutionTest, public ::testing::WithParamInterface<ByClassCase> {};

// The four scales differ from each other and from the scene's 2, so the result shows which class
// was chosen. Without a measured screen none is applied and the 2 remains.
TEST_P(ByClassTest, AppliesTheValuesOfTheDevicesClass) {
  const ByClassCase& c = GetParam();
  Measure(c.width, c.height);
  Make();
  fit->scaleStandard = 1.0f;
  fit->scaleGalaxy = 1.5f;
  fit->scaleGalaxyTab = 3.0f;
  fit->scaleIpad = 4.0f;
  Activate();
  EXPECT_EQ(rect->LocalScale(), Vector3(c.expectedScale, c.expectedScale, c.expectedScale));
}

INSTANTIATE_TEST_SUITE_P(Classes, ByClassTest,
                         ::testing::Values(ByClassCase{"Standard", 1080, 1920, 1},
                                           ByClassCase{"Galaxy", 1440, 2960, 1.5f},
                                           ByClassCase{"GalaxyTab", 1600, 2560, 3},
                                           ByClassCase{"Ipad", 1536, 2048, 4},
                                           ByClassCase{"NotMeasured", 0, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectByResolutionTest, ZeroKeepsTheScenesValueAndTheEdgesComeLast) {
  Measure(1440, 2960);
  Make();
  // Zero keeps the scene's value for each coordinate on its own: x stays 10 while y becomes 120,
  // and the height stays 100 while the width becomes 300.
  fit->posGalaxy = {0.0f, 120.0f};
  fit->sizeGalaxy = {300.0f, 0.0f};
  fit->offsetHorizontalGalaxy = {10.0f, 0.0f};
  fit->offsetVerticalGalaxy = {0.0f, 20.0f};
  // Belongs to another class than the measured one and must leave no trace.
  fit->posStandard = {99.0f, 99.0f};
  Activate();
  EXPECT_EQ(rect->LocalScale(), Vector3(2.0f, 2.0f, 2.0f)) << "scale 0 keeps it";
  // Position (10, 120), size 300 x 100: offsets (-140, 70) and (160, 170); then left 10, bottom 20.
  EXPECT_EQ(rect->OffsetMin(), Vector2(10.0f, 20.0f));
  EXPECT_EQ(rect->OffsetMax(), Vector2(160.0f, 170.0f));
}

TEST_F(RectByResolutionTest, ASecondInitDoesNothing) {
  Measure(1080, 1920);
  Make();
  fit->posStandard = {0.0f, 120.0f};
  Activate();
  rect->SetAnchoredPosition({1.0f, 1.0f});
  // Activation has already applied the values once. A second pass would pull y back to 120 and
  // undo whatever moved the element since.
  fit->Init();
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(1.0f, 1.0f));
}

TEST_F(RectByResolutionTest, APlainObjectIsLeftAlone) {
  Measure(1080, 1920);
  engine::GameObject* plain = engine::GameObject::Create("Plain");
  // The component must be added while the object is inactive, or its creation step would run
  // before scaleStandard is set.
  plain->SetActive(false);
  auto* plainFit = plain->AddComponent<RectTransformByResolution>();
  plainFit->scaleStandard = 3.0f;
  plain->SetActive(true);
  // Without a rect transform nothing is applied, not even the scale, which a plain transform could
  // take.
  EXPECT_EQ(plain->GetTransform()->LocalScale(), Vector3::One());
  plainFit->Init();
  EXPECT_EQ(plain->GetTransform()->LocalScale(), Vector3::One());
}

}  // namespace
