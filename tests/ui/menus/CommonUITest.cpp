/*
 * Checks the shared menu canvas: conversions between canvas, screen and world positions, the
 * caution dialogs, the back key and the fading blind. Two fixtures build that canvas on the base
 * fixture's canvasObject. The first assigns CommonUI's fields by hand, the second leaves them
 * empty so that CommonUI has to find its parts by child name. Most calls under test are static and
 * act on the one live CommonUI, so they work only after SetUp has returned and its creation batch
 * has ended. Time-based tests advance frames by hand with Runtime::Step.
 */
#include "ui/menus/CommonUI.h"
#include "ui/menus/CautionScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "backend/headless/HeadlessPlatform.h"
#include "data/CanvasSpace.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RenderMode.h"
#include "engine/ui/Text.h"
#include "services/PublishManager.h"
#include "ui/toolkit/ChildLookup.h"

#include "engine/core/Log.h"
#include "engine/scene/CreationBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"
#include "ui/menus/LogoScreen.h"
#include "ui/menus/RateAppScreen.h"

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
    // Each dialog is inactive before its screen component is added further down, so all three
    // start closed and a test opens just the ones it needs.
    for (GameObject** dialog : {&internetCaution, &caution, &rateApp}) {
      *dialog = GameObject::Create<RectTransform>("Dialog", CanvasRect());
      (*dialog)->SetActive(false);
    }
    logo = GameObject::Create<RectTransform>("LogoScreen", CanvasRect());
    logo->SetActive(false);
    auto* logoScreen = logo->AddComponent<LogoScreen>();

    // As a scene does: the fields are set before the component wakes.
    engine::CreationBatch batch;
    // The batch is a local of SetUp, so it ends when SetUp returns. CommonUI therefore wakes with
    // every field below already assigned; an assignment placed after the batch's end would come
    // too late for its start-up work.
    common = canvasObject->AddComponent<CommonUI>();
    common->canvasPosReference = probe;
    common->logoScreen = logoScreen;
    common->internetCautionScreen = internetCaution->AddComponent<CautionScreen>();
    common->cautionScreen = caution->AddComponent<CautionScreen>();
    common->rateAppScreen = rateApp->AddComponent<RateAppScreen>();
  }

  RectTransform* probe = nullptr;
  GameObject* internetCaution = nullptr;
  GameObject* caution = nullptr;
  GameObject* rateApp = nullptr;
  GameObject* logo = nullptr;
  CommonUI* common = nullptr;
};

// SetUp leaves the logo object inactive and the test activates nothing, so an active logo here was
// switched on by CommonUI as it woke.
TEST_F(CommonUITest, StartsTheLogo) { EXPECT_TRUE(logo->ActiveSelf()); }

TEST_F(CommonUITest, RectSizeIsTheCanvasAsLaidOutNow) {
  EXPECT_FLOAT_EQ(CommonUI::RectSize().x, 720.0f);
  EXPECT_FLOAT_EQ(CommonUI::RectSize().y, 1560.0f);
  // The canvas fits the width: 1080 / 720 gives 1.5 pixels a unit and 2340 / 1.5 = 1560 units of
  // height. At 1440 x 2560 the scale is 2, so the width stays 720 and the height becomes 1280. The
  // forced update lays the canvas out for the new size before it is read.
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
  // With the screen centre at pixel (540, 1170) and 1.5 pixels a unit, canvas (100, -200) is pixel
  // (690, 870). One expected value serves both calls because world and screen positions coincide
  // on this canvas; z is not compared.
  const Vector2 expected = Screen({100.0f, -200.0f});
  for (const engine::Vector3 point : {CommonUI::GetScreenPosByCanvasPos({100.0f, -200.0f}),
                                      CommonUI::CanvasToWorldPos({100.0f, -200.0f})}) {
    EXPECT_NEAR(point.x, expected.x, 1e-3f);
    EXPECT_NEAR(point.y, expected.y, 1e-3f);
  }
  // The probe keeps the last position written.
  EXPECT_FLOAT_EQ(probe->AnchoredPosition().x, 100.0f);
}

// The HUD's conversions, as the layers below reach them.
TEST_F(CommonUITest, CanvasPositionsOfScreenAndWorldPoints) {
  EXPECT_FLOAT_EQ(CanvasSpace::Size().x, 720.0f);
  EXPECT_FLOAT_EQ(CanvasSpace::Size().y, 1560.0f);
  // A round trip: canvas (-120, 340) is pixel (360, 1680), and converting that pixel back has to
  // give the same canvas position within the tolerance.
  const Vector2 screen = Screen({-120.0f, 340.0f});
  const Vector2 back = CanvasSpace::GetCanvasPosByScreenPos(engine::Vector3(screen.x, screen.y, 0.0f));
  EXPECT_NEAR(back.x, -120.0f, 1e-3f);
  EXPECT_NEAR(back.y, 340.0f, 1e-3f);
  // No main camera in the scene: the canvas centre.
  EXPECT_EQ(CanvasSpace::WorldToCanvasPos(engine::Vector3(3.0f, 4.0f, 0.0f)), Vector2::Zero());
  // A camera tagged as the main one, 10 in front of the play plane, looking at it.
  GameObject* lens = GameObject::Create("Camera");
  // The tag makes this the main camera, not the object's name. Without it the conversions below
  // would go on returning the canvas centre.
  lens->SetTag("MainCamera");
  lens->GetTransform()->SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
  auto* camera = lens->AddComponent<engine::Camera>();
  EXPECT_EQ(CanvasSpace::WorldToCanvasPos(engine::Vector3::Zero()), Vector2::Zero());
  const engine::Vector3 pixel = camera->WorldToScreenPoint(engine::Vector3(2.0f, -1.0f, 0.0f));
  // WorldToCanvasPos must equal its two halves done by hand: the camera projects the point to a
  // pixel, then the pixel is converted to canvas units.
  const Vector2 expected = CanvasSpace::GetCanvasPosByScreenPos(engine::Vector3(pixel.x, pixel.y, 0.0f));
  const Vector2 projected = CanvasSpace::WorldToCanvasPos(engine::Vector3(2.0f, -1.0f, 0.0f));
  EXPECT_NEAR(projected.x, expected.x, 1e-2f);
  EXPECT_NEAR(projected.y, expected.y, 1e-2f);
  // The sign checks rule out a result stuck at the centre: the point lies right of and below the
  // view axis, so x must be positive and y negative.
  EXPECT_GT(projected.x, 0.0f);
  EXPECT_LT(projected.y, 0.0f);
}

TEST_F(CommonUITest, StandardCanvasPositionIgnoresNesting) {
  RectTransform* group = Element("Group", nullptr, {-150.0f, 300.0f}, {400.0f, 200.0f});
  // The layout group places Inner itself, so Deep's position on the canvas can't be had by adding
  // up the anchored positions written here.
  group->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  RectTransform* inner = Element("Inner", group, {0, 0}, {100.0f, 100.0f});
  RectTransform* deep = Element("Deep", inner, {30.0f, -20.0f}, {20.0f, 20.0f});
  engine::Canvas::ForceUpdateCanvases();
  // Flat sits directly on the canvas and takes Deep's world position. It is made after the forced
  // update because Deep's position is final only once the layout group has run.
  RectTransform* flat = Element("Flat", nullptr, {0, 0}, {20.0f, 20.0f});
  flat->SetPosition(deep->Position());

  const Vector2 nested = CommonUI::GetStandardCanvasPos(deep);
  const Vector2 direct = CommonUI::GetStandardCanvasPos(flat);
  EXPECT_NEAR(nested.x, direct.x, 1e-3f);
  EXPECT_NEAR(nested.y, direct.y, 1e-3f);
  // The measurement may move the probe under another parent; afterwards it has to be back on the
  // common canvas, or later conversions would be measured from the wrong place.
  EXPECT_EQ(probe->ParentRect(), CanvasRect());
}

TEST_F(CommonUITest, WithoutACommonCanvasSizesAreEmpty) {
  // The reset takes the scene away, so the fixture's pointers must not be used from here on. The
  // calls below are static and have to answer zero or null without an instance.
  scenetest::ResetEngine();
  engine::LogCapture log;
  EXPECT_EQ(CommonUI::RectSize().x, 0.0f);
  EXPECT_EQ(CommonUI::CanvasScaler(), nullptr);
  EXPECT_EQ(CommonUI::GetScreenPosByCanvasPos({5.0f, 5.0f}).x, 0.0f);
  EXPECT_EQ(CanvasSpace::Size(), Vector2::Zero());
  EXPECT_EQ(CanvasSpace::WorldToCanvasPos(engine::Vector3(1.0f, 1.0f, 0.0f)), Vector2::Zero());
  EXPECT_EQ(CanvasSpace::GetCanvasPosByScreenPos(engine::Vector3(1.0f, 1.0f, 0.0f)), Vector2::Zero());
}

// Which dialogs are open before the back key, and which stay open after it.
struct BackCase {
  const char* name;
  bool internetOpen, cautionOpen, rateOpen;
  // The expected return value of OnClickBackButton: true when a dialog took the key.
  bool taken;
  bool internetAfter, cautionAfter, rateAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the struct's raw bytes.
void PrintTo(const BackCase& c, std::ostream* out) { *out << c.name; }

class BackKeyTest : public CommonUITest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, ClosesTheFirstOpenDialogOnly) {
  const BackCase& c = GetParam();
  internetCaution->SetActive(c.internetOpen);
  caution->SetActive(c.cautionOpen);
  rateApp->SetActive(c.rateOpen);
  EXPECT_EQ(common->OnClickBackButton(), c.taken);
  // ActiveSelf is compared for all three dialogs, so closing one too many fails just as closing
  // the wrong one does.
  EXPECT_EQ(internetCaution->ActiveSelf(), c.internetAfter);
  EXPECT_EQ(caution->ActiveSelf(), c.cautionAfter);
  EXPECT_EQ(rateApp->ActiveSelf(), c.rateAfter);
}

// The cases fix the order internet caution, caution, rate. In InternetFirst all three are open and
// one key press closes the internet caution alone; in CautionBeforeRate the caution closes and the
// rate dialog stays. With none open the key is not taken.
INSTANTIATE_TEST_SUITE_P(Dialogs, BackKeyTest,
                         ::testing::Values(BackCase{"None", false, false, false, false, false, false, false},
                                           BackCase{"InternetFirst", true, true, true, true, false, true, true},
                                           BackCase{"CautionBeforeRate", false, true, true, true, false, false, true},
                                           BackCase{"RateAlone", false, false, true, true, false, false, false}));

TEST_F(CommonUITest, ADialogUnderAClosedParentIsNotOpen) {
  GameObject* holder = GameObject::Create<RectTransform>("Holder", CanvasRect());
  caution->GetTransform()->SetParent(holder->GetTransform());
  caution->SetActive(true);
  // The dialog's own active flag stays true and only its parent is off. The back key must
  // therefore judge a dialog by whether it is active in the hierarchy; going by its own flag, it
  // would swallow the key for a dialog nobody can see.
  holder->SetActive(false);
  EXPECT_FALSE(common->OnClickBackButton());
}

TEST_F(CommonUITest, ASecondCommonCanvasDeactivatesItself) {
  GameObject* second = GameObject::Create<RectTransform>("Second");
  // The first canvas stays the instance, and the newcomer switches off its own object. This
  // matters because the static calls work through that single instance.
  second->AddComponent<CommonUI>();
  EXPECT_EQ(CommonUI::Instance(), common);
  EXPECT_FALSE(second->ActiveSelf());
}

}  // namespace

namespace {

// The common canvas as the game builds it, with the blind and the three
// dialogs of its own kind, and the device online unless a test says not.
class CommonDialogsTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
    // The size is set on the display of the platform just installed. The tests below rely on it
    // through fixed numbers such as the half sizes 540 and 1170.
    platform->display->SetSize(1080, 2340);
    engine::CreationBatch batch;
    probe = Element("CanvasPosReference", nullptr, {0, 0}, {10, 10});
    blind = GameObject::Create<RectTransform>("Blind", CanvasRect());
    blindImage = blind->AddComponent<engine::Image>();
    blindImage->SetColor({0.0f, 0.0f, 0.0f, 0.3f});
    // The order of the names fixes the indices used throughout the tests: dialogs[0] is the exit
    // dialog, dialogs[1] the caution and dialogs[2] the internet caution. The names themselves are
    // what CommonUI looks its dialogs up by.
    for (const char* name : {"ExitScreen", "CautionScreen", "InternetCautionScreen"}) {
      GameObject* dialog = GameObject::Create<RectTransform>(name, CanvasRect());
      dialog->SetActive(false);
      GameObject* head = GameObject::Create<RectTransform>("Head", dialog->GetTransform());
      // A marker text: a later test shows the dialog without a heading and checks that this text
      // is still there.
      head->AddComponent<engine::Text>()->SetText("old head");
      GameObject::Create<RectTransform>("Body", dialog->GetTransform())->AddComponent<engine::Text>();
      GameObject::Create<RectTransform>("OkButton", dialog->GetTransform())->AddComponent<engine::Button>();
      GameObject::Create<RectTransform>("NoButton", dialog->GetTransform())->AddComponent<engine::Button>();
      dialogs.push_back(dialog->AddComponent<CautionScreen>());
    }
    // No field is assigned here, unlike in the fixture above. The children all exist by now, so
    // CommonUI can find them when it wakes at the end of the batch.
    common = canvasObject->AddComponent<CommonUI>();
  }

  // Also finds labels that are hidden, which the test of absent texts relies on. Callers use the
  // result at once, so the name must be one of the children made in SetUp.
  static engine::Text* Label(CautionScreen* dialog, const char* name) {
    return ChildLookup::Find<engine::Text>(*dialog->GetGameObject(), name);
  }
  // Reads the part's own flag, so the answer does not depend on whether the dialog around it is
  // open.
  static bool Shown(CautionScreen* dialog, const char* part) {
    return ChildLookup::FindObject(*dialog->GetGameObject(), part)->ActiveSelf();
  }

  // Install runs in SetUp, after the fixture has been constructed, so the member has to start out
  // empty.
  std::optional<backend::headless::HeadlessPlatform> platform;
  RectTransform* probe = nullptr;
  GameObject* blind = nullptr;
  engine::Image* blindImage = nullptr;
  std::vector<CautionScreen*> dialogs;
  CommonUI* common = nullptr;
};

TEST_F(CommonDialogsTest, FindsItsPartsByChildName) {
  EXPECT_EQ(common->canvasPosReference, probe);
  EXPECT_EQ(common->blind, blind);
  EXPECT_EQ(common->exitScreen, dialogs[0]);
  EXPECT_EQ(common->cautionScreen, dialogs[1]);
  EXPECT_EQ(common->internetCautionScreen, dialogs[2]);
  // The blind was created active, so CommonUI must have hidden it on waking.
  EXPECT_FALSE(blind->ActiveSelf());
}

// Which dialog opens with which texts, and whether its No button shows.
struct DialogCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything; they reach the
  // dialogs through CommonUI's static calls.
  void (*open)();
  // Index into the fixture's dialogs vector.
  int dialog;
  // Null means that the label is expected to be hidden, not that its text is empty. The same goes
  // for the body.
  const char* head;
  const char* body;
  bool noButton;
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

class DialogTextTest : public CommonDialogsTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogTextTest, ShowsExactlyItsTexts) {
  const DialogCase& c = GetParam();
  // Set before the dialog opens, since the exit heading is built from it: "Sea Feast" gives "Quit
  // Sea Feast?".
  platform->application->SetProductName("Sea Feast");
  c.open();
  CautionScreen* dialog = dialogs[static_cast<std::size_t>(c.dialog)];
  // Stops the case here if the dialog did not open; the checks after it would only repeat that
  // failure.
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(Shown(dialog, "Head"), c.head != nullptr);
  EXPECT_EQ(Shown(dialog, "Body"), c.body != nullptr);
  if (c.head != nullptr) {
    EXPECT_EQ(Label(dialog, "Head")->GetText(), c.head);
  }
  if (c.body != nullptr) {
    EXPECT_EQ(Label(dialog, "Body")->GetText(), c.body);
  }
  EXPECT_EQ(Shown(dialog, "NoButton"), c.noButton);
}

// The ad caution and the general caution share dialog 1, so each showing has to set every part
// anew. The internet caution passes no texts and both its labels are hidden.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogTextTest,
    ::testing::Values(
        DialogCase{"Exit", [] { CommonUI::ShowExitScreen(); }, 0, "Quit Sea Feast?",
                   "Would you like to quit the game?", true},
        DialogCase{"AdCaution", [] { CommonUI::ShowAdCautionScreen(); }, 1, "Is there no advertising?",
                   "Sorry, Ad inventory is missing", false},
        DialogCase{"Caution", [] { CommonUI::ShowCautionScreen("Hold on", "Later"); }, 1, "Hold on", "Later", false},
        DialogCase{"InternetCaution", [] { CommonUI::ShowInternetCautionScreen(); }, 2, nullptr, nullptr, false}));

TEST_F(CommonDialogsTest, TheAdCautionShowsNothingOffline) {
  platform->device->SetReachability(engine::NetworkReachability::NotReachable);
  CommonUI::ShowAdCautionScreen();
  EXPECT_FALSE(dialogs[1]->IsOpen());
}

TEST_F(CommonDialogsTest, BackLeavesTheExitDialogOpenAndClosesTheInternetCautionFirst) {
  CommonUI::ShowExitScreen();
  // The exit dialog is not among those the back key closes: the call reports the key as not taken,
  // leaving it to the caller.
  EXPECT_FALSE(common->OnClickBackButton());
  EXPECT_TRUE(dialogs[0]->IsOpen());
  CommonUI::ShowCautionScreen("a", "b");
  CommonUI::ShowInternetCautionScreen();
  EXPECT_TRUE(common->OnClickBackButton());
  EXPECT_FALSE(dialogs[2]->IsOpen());
  EXPECT_TRUE(dialogs[1]->IsOpen());
  EXPECT_EQ(CommonUI::OpenDialogName(), "CautionScreen");
}

TEST_F(CommonDialogsTest, TheExitDialogsYesQuitsAndItsNoOnlyCloses) {
  CommonUI::ShowExitScreen();
  // No is tried before Yes because a quit request, once made, would hide whether No had asked for
  // one too.
  dialogs[0]->OnClickNoButton();
  EXPECT_FALSE(dialogs[0]->IsOpen());
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  CommonUI::ShowExitScreen();
  dialogs[0]->OnClickOkButton();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(CommonDialogsTest, CanvasHeightOfATallScreen) {
  scaler->SetReferenceResolution({720.0f, 1280.0f});
  // The width decides the scale: 1080 / 720 = 1.5, so the height is 2340 / 1.5 = 1560 units, more
  // than the reference height of 1280.
  EXPECT_FLOAT_EQ(CommonUI::CanvasHeight(), 1560.0f);
}

TEST_F(CommonDialogsTest, ScreenPositionsConvertBothWays) {
  // Canvas (40, -60) is pixel (600, 1080), and the way back has to return the same pair.
  const engine::Vector3 screen = CommonUI::GetScreenPosByCanvasPos({40.0f, -60.0f});
  const Vector2 back = CommonUI::GetCanvasPosByScreenPos(screen);
  EXPECT_NEAR(back.x, 40.0f, 1e-3f);
  EXPECT_NEAR(back.y, -60.0f, 1e-3f);
}

TEST_F(CommonDialogsTest, WorldPositionsGoThroughTheMainCamera) {
  // There is no main camera yet, so the result is zero even for a point off the origin.
  EXPECT_EQ(CommonUI::WorldToCanvasPos({1.0f, 2.0f, 3.0f}).x, 0.0f);
  GameObject* eye = GameObject::Create("MainCamera");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  eye->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
  // The camera's own centre of view lands on the canvas centre.
  const Vector2 centre = CommonUI::WorldToCanvasPos({0.0f, 0.0f, 0.0f});
  EXPECT_NEAR(centre.x, 0.0f, 1e-2f);
  EXPECT_NEAR(centre.y, 0.0f, 1e-2f);
  const engine::Vector3 screen = camera->WorldToScreenPoint({1.0f, 0.5f, 0.0f});
  const Vector2 point = CommonUI::WorldToCanvasPos({1.0f, 0.5f, 0.0f});
  // The expected value is worked out by hand here: subtract the screen centre (540, 1170), then
  // divide by 1.5 pixels a unit.
  EXPECT_NEAR(point.x, (screen.x - 540.0f) / 1.5f, 1e-2f);
  EXPECT_NEAR(point.y, (screen.y - 1170.0f) / 1.5f, 1e-2f);
}

// A canvas drawn by a camera: the probe measures on that canvas and comes back.
TEST_F(CommonDialogsTest, AnElementOnACameraCanvasReadsAsPlacedOnIt) {
  GameObject* eye = GameObject::Create("UICamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  eye->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
  GameObject* holder = GameObject::Create<RectTransform>("CameraCanvas");
  auto* cameraCanvas = holder->AddComponent<engine::Canvas>();
  cameraCanvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  cameraCanvas->SetWorldCamera(camera);
  cameraCanvas->SetPlaneDistance(5.0f);
  auto* element = GameObject::Create<RectTransform>("Element", holder->GetTransform())->GetComponent<RectTransform>();
  element->SetSizeDelta({10.0f, 10.0f});
  element->SetAnchoredPosition({120.0f, -80.0f});
  // The camera canvas takes its place and scale from its camera and plane distance. It has to be
  // laid out before the element's position is measured.
  engine::Canvas::ForceUpdateCanvases();
  const Vector2 position = CommonUI::GetStandardCanvasPos(element);
  // The answer is the element's own placement on the camera canvas, not a position converted
  // through the screen, so 120 and -80 come back unchanged.
  EXPECT_NEAR(position.x, 120.0f, 1e-2f);
  EXPECT_NEAR(position.y, -80.0f, 1e-2f);
  EXPECT_EQ(probe->ParentRect(), CanvasRect());
}

TEST_F(CommonDialogsTest, AFadeEndsOnItsEndValueAndKeepsTheBlindUp) {
  CommonUI::StartFadeOut(1.0f);
  EXPECT_TRUE(blind->ActiveSelf());
  EXPECT_FLOAT_EQ(blindImage->GetColor().a, 0.0f);
  // Seven steps of 0.15 make 1.05 seconds, just past the one-second fade. The last step
  // overshoots, so the alpha must be held at exactly 1.
  for (int i = 0; i < 7; ++i) engine::Runtime::Step(0.15f);
  EXPECT_FLOAT_EQ(blindImage->GetColor().a, 1.0f);
  EXPECT_TRUE(blind->ActiveSelf());
  CommonUI::HideBlind();
  EXPECT_FALSE(blind->ActiveSelf());
}

TEST_F(CommonDialogsTest, ASecondFadeReplacesTheFirst) {
  CommonUI::StartFade(0.0f, 1.0f, 1.0f);
  engine::Runtime::Step(0.1f);
  CommonUI::StartFade(0.5f, 0.2f, 0.2f);
  // These 1.2 seconds outlast the first fade too. Had it gone on running beside the second, it
  // would have driven the alpha to 1 instead of 0.2.
  for (int i = 0; i < 12; ++i) engine::Runtime::Step(0.1f);
  EXPECT_FLOAT_EQ(blindImage->GetColor().a, 0.2f);
}

TEST_F(CommonDialogsTest, AFadeStandsStillWhileTheGameIsStopped) {
  engine::TimeScaleRequest stopped;
  stopped.Set(0.0f);
  CommonUI::StartFade(0.0f, 1.0f, 1.0f);
  // Three seconds of frames for a one-second fade: with the time scale at 0 the alpha stays at its
  // start value, so the fade runs on scaled time.
  for (int i = 0; i < 30; ++i) engine::Runtime::Step(0.1f);
  EXPECT_FLOAT_EQ(blindImage->GetColor().a, 0.0f);
}

TEST_F(CommonDialogsTest, ShowBlindKeepsItsColourAndSetsTheAlpha) {
  CommonUI::ShowBlind(0.55f);
  EXPECT_TRUE(blind->ActiveSelf());
  EXPECT_FLOAT_EQ(blindImage->GetColor().a, 0.55f);
  // The blind was set up black with alpha 0.3, so only the alpha may differ after the call.
  EXPECT_FLOAT_EQ(blindImage->GetColor().r, 0.0f);
}

TEST_F(CommonDialogsTest, AnOfflinePageShowsTheInternetCaution) {
  // The action is raised without naming CommonUI, and the test adds no listener. The link to the
  // dialog has to come from the canvas set up in the fixture.
  PublishManager::OfflineCautionAction.Invoke();
  EXPECT_TRUE(dialogs[2]->IsOpen());
}

// ---- The dialog itself.

TEST_F(CommonDialogsTest, ANoButtonShownBeforeIsHiddenAndItsActionReplaced) {
  CautionScreen* dialog = dialogs[1];
  int firstNo = 0;
  dialog->Show("h", "b", nullptr, [&firstNo] { ++firstNo; }, true);
  EXPECT_TRUE(Shown(dialog, "NoButton"));
  dialog->OnClickOkButton();
  dialog->Show("h", "b", nullptr, nullptr, false);
  EXPECT_FALSE(Shown(dialog, "NoButton"));
  // Calls the handler directly although the button is hidden. The count stays 0 because the second
  // Show replaced the old action with a null one, which the handler has to accept.
  dialog->OnClickNoButton();
  EXPECT_EQ(firstNo, 0);
}

TEST_F(CommonDialogsTest, BothTextsAbsentHideBothLabelsAndKeepTheirOldText) {
  CautionScreen* dialog = dialogs[1];
  // An absent text differs from an empty one: the label is hidden and its text left untouched.
  dialog->Show(std::nullopt, std::nullopt, nullptr, nullptr, false);
  EXPECT_FALSE(Shown(dialog, "Head"));
  EXPECT_FALSE(Shown(dialog, "Body"));
  EXPECT_EQ(Label(dialog, "Head")->GetText(), "old head");
  dialog->OnClickOkButton();
  EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(CommonDialogsTest, AnOkCallbackMayOpenTheSameDialogAgain) {
  CautionScreen* dialog = dialogs[1];
  int opened = 0;
  dialog->Show("first", "one", [&] {
    ++opened;
    // The dialog is reopened from inside its own OK callback, so it must close before the callback
    // runs; closing afterwards would shut the second showing. This Show also replaces the stored
    // callback while the first one is still running.
    dialog->Show("second", "two", nullptr, nullptr, false);
  }, nullptr, false);
  dialog->OnClickOkButton();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(Label(dialog, "Head")->GetText(), "second");
}

TEST_F(CommonDialogsTest, ClickingTheOkButtonClosesTheDialog) {
  CautionScreen* dialog = dialogs[1];
  dialog->Show("h", "b", nullptr, nullptr, false);
  // Goes through the button itself rather than calling OnClickOkButton, so it covers the link
  // between the child button and the dialog.
  ChildLookup::Find<engine::Button>(*dialog->GetGameObject(), "OkButton")->Press();
  EXPECT_FALSE(dialog->IsOpen());
}

}  // namespace
