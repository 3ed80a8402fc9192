#include "ui/menus/CommonUI.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/CreationBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"
#include "ui/menus/LogoScreen.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The common canvas on the 1080 x 2340 screen of the UI tests (1.5 pixels a
// unit, 720 x 1560 units), with a centred probe and its three dialogs.
class CommonUITest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    probe = Element("CanvasPosReference", nullptr, {0, 0}, {10, 10});
    for (GameObject** dialog : {&internetCaution, &caution, &rateApp}) {
      *dialog = GameObject::Create<RectTransform>("Dialog", CanvasRect());
      (*dialog)->SetActive(false);
    }
    logo = GameObject::Create<RectTransform>("LogoScreen", CanvasRect());
    logo->SetActive(false);
    auto* logoScreen = logo->AddComponent<LogoScreen>();

    // As a scene does: the fields are set before the component wakes.
    engine::CreationBatch batch;
    common = canvasObject->AddComponent<CommonUI>();
    common->canvasPosReference = probe;
    common->logoScreen = logoScreen;
    common->internetCautionScreen = internetCaution;
    common->cautionScreen = caution;
    common->rateAppScreen = rateApp;
  }

  RectTransform* probe = nullptr;
  GameObject* internetCaution = nullptr;
  GameObject* caution = nullptr;
  GameObject* rateApp = nullptr;
  GameObject* logo = nullptr;
  CommonUI* common = nullptr;
};

TEST_F(CommonUITest, StartsTheLogo) { EXPECT_TRUE(logo->ActiveSelf()); }

TEST_F(CommonUITest, RectSizeIsTheCanvasAsLaidOutNow) {
  EXPECT_FLOAT_EQ(CommonUI::RectSize().x, 720.0f);
  EXPECT_FLOAT_EQ(CommonUI::RectSize().y, 1560.0f);
  display->SetSize(1440, 2560);
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(CommonUI::RectSize().x, 720.0f);
  EXPECT_FLOAT_EQ(CommonUI::RectSize().y, 1280.0f);
}

TEST_F(CommonUITest, CanvasScalerIsTheCommonCanvasScaler) {
  EXPECT_EQ(CommonUI::CanvasScaler(), scaler);
  EXPECT_FLOAT_EQ(CommonUI::CanvasScaler()->ReferenceResolution().y, 1280.0f);
}

TEST_F(CommonUITest, ScreenAndWorldPositionOfACanvasPosition) {
  const Vector2 expected = Screen({100.0f, -200.0f});
  for (const engine::Vector3 point : {CommonUI::GetScreenPosByCanvasPos({100.0f, -200.0f}),
                                      CommonUI::CanvasToWorldPos({100.0f, -200.0f})}) {
    EXPECT_NEAR(point.x, expected.x, 1e-3f);
    EXPECT_NEAR(point.y, expected.y, 1e-3f);
  }
  // The probe keeps the last position written.
  EXPECT_FLOAT_EQ(probe->AnchoredPosition().x, 100.0f);
}

TEST_F(CommonUITest, StandardCanvasPositionIgnoresNesting) {
  RectTransform* group = Element("Group", nullptr, {-150.0f, 300.0f}, {400.0f, 200.0f});
  group->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  RectTransform* inner = Element("Inner", group, {0, 0}, {100.0f, 100.0f});
  RectTransform* deep = Element("Deep", inner, {30.0f, -20.0f}, {20.0f, 20.0f});
  engine::Canvas::ForceUpdateCanvases();
  RectTransform* flat = Element("Flat", nullptr, {0, 0}, {20.0f, 20.0f});
  flat->SetPosition(deep->Position());

  const Vector2 nested = CommonUI::GetStandardCanvasPos(deep);
  const Vector2 direct = CommonUI::GetStandardCanvasPos(flat);
  EXPECT_NEAR(nested.x, direct.x, 1e-3f);
  EXPECT_NEAR(nested.y, direct.y, 1e-3f);
  EXPECT_EQ(probe->ParentRect(), CanvasRect());
}

TEST_F(CommonUITest, WithoutACommonCanvasSizesAreEmpty) {
  engine::StaticResets::ResetAll();
  engine::LogCapture log;
  EXPECT_EQ(CommonUI::RectSize().x, 0.0f);
  EXPECT_EQ(CommonUI::CanvasScaler(), nullptr);
  EXPECT_EQ(CommonUI::GetScreenPosByCanvasPos({5.0f, 5.0f}).x, 0.0f);
}

// Which dialogs are open before the back key, and which stay open after it.
struct BackCase {
  const char* name;
  bool internetOpen, cautionOpen, rateOpen;
  bool taken;
  bool internetAfter, cautionAfter, rateAfter;
};

void PrintTo(const BackCase& c, std::ostream* out) { *out << c.name; }

class BackKeyTest : public CommonUITest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, ClosesTheFirstOpenDialogOnly) {
  const BackCase& c = GetParam();
  internetCaution->SetActive(c.internetOpen);
  caution->SetActive(c.cautionOpen);
  rateApp->SetActive(c.rateOpen);
  EXPECT_EQ(common->OnClickBackButton(), c.taken);
  EXPECT_EQ(internetCaution->ActiveSelf(), c.internetAfter);
  EXPECT_EQ(caution->ActiveSelf(), c.cautionAfter);
  EXPECT_EQ(rateApp->ActiveSelf(), c.rateAfter);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, BackKeyTest,
                         ::testing::Values(BackCase{"None", false, false, false, false, false, false, false},
                                           BackCase{"InternetFirst", true, true, true, true, false, true, true},
                                           BackCase{"CautionBeforeRate", false, true, true, true, false, false, true},
                                           BackCase{"RateAlone", false, false, true, true, false, false, false}));

TEST_F(CommonUITest, ADialogUnderAClosedParentIsNotOpen) {
  GameObject* holder = GameObject::Create<RectTransform>("Holder", CanvasRect());
  caution->GetTransform()->SetParent(holder->GetTransform());
  caution->SetActive(true);
  holder->SetActive(false);
  EXPECT_FALSE(common->OnClickBackButton());
}

TEST_F(CommonUITest, ASecondCommonCanvasDeactivatesItself) {
  GameObject* second = GameObject::Create<RectTransform>("Second");
  second->AddComponent<CommonUI>();
  EXPECT_EQ(CommonUI::Instance(), common);
  EXPECT_FALSE(second->ActiveSelf());
}

}  // namespace
