/*
 * Builds UI element trees from JSON text and checks the components they get, the error for each
 * kind of broken layout, and the values a copy takes on different screens. Build returns a
 * template, or null with the reason in the error member. The screen tests install a headless
 * platform, set its size and create a DeviceManager before they instantiate the template. The last
 * tests load layouts by name, including a list of those the game ships, and watch the log.
 */
#include "ui/toolkit/UILayout.h"

#include <gtest/gtest.h>

#include <string>

#include "app/content/UIArt.h"
#include "backend/headless/HeadlessPlatform.h"
#include "data/DeviceManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/SceneTestSupport.h"
#include "ui/toolkit/ChildLookup.h"
#include "ui/toolkit/UIAnimationReverser.h"
#include "ui/toolkit/UIButtonAnimation.h"
#include "ui/toolkit/UIMoveAnimation.h"
#include "ui/toolkit/UIScaleAnimation.h"

namespace {

using engine::GameObject;

class UILayoutTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Sprite names in a layout are looked up in the atlas, and an unknown one makes the build
    // fail, so the art has to be registered before any Build.
    UIArt::Register();
  }

  // The text comes from the test itself; the path is what the error messages begin with.
  GameObject* Build(const std::string& text) { return UILayout::BuildTemplate(text, "UI/Test.json", error); }

  // Filled in when Build returns null. The assertions on the root print it, so a failed build
  // explains itself.
  std::string error;
};

// The root is an inactive template that stretches over its parent. Some parts arrive without being
// spelt out: an animation gets animateOnEnable, and a button gets its press animation.
TEST_F(UILayoutTest, BuildsTheElementTreeWithItsParts) {
  GameObject* root = Build(R"({"name": "Dialog", "active": false, "stretch": true, "reverser": true,
    "children": [
      {"name": "Panel", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "position": [0, 40], "size": [600, 400],
       "image": {"sprite": "Panel", "type": "sliced", "color": "#FF000080"},
       "animations": [{"type": "scale", "deltaScale": [0.2, 0.2], "animTime": 0.25, "curve": "pop"}]},
      {"name": "OkButton", "button": {}, "image": {"sprite": "Button"},
       "children": [{"name": "Label", "text": {"text": "OK", "size": 40, "style": "bold", "align": "lowerLeft"}}]}]})");
  ASSERT_NE(root, nullptr) << error;
  EXPECT_TRUE(root->IsTemplate());
  EXPECT_FALSE(root->ActiveSelf());
  auto* rect = root->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->AnchorMax().x, 1.0f);

  GameObject* panel = ChildLookup::FindObject(*root, "Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetComponent<engine::RectTransform>()->SizeDelta().x, 600.0f);
  auto* image = panel->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetType(), engine::Image::Type::Sliced);
  // The last two digits of the colour are the alpha: hexadecimal 80 is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(image->GetColor().a, 128.0f / 255.0f, 1e-4f);
  auto* scale = panel->GetComponent<UIScaleAnimation>();
  ASSERT_NE(scale, nullptr);
  EXPECT_FLOAT_EQ(scale->animTime, 0.25f);
  EXPECT_TRUE(scale->animateOnEnable);

  EXPECT_NE(ChildLookup::Find<engine::Button>(*root, "OkButton"), nullptr);
  EXPECT_NE(ChildLookup::Find<UIButtonAnimation>(*root, "OkButton"), nullptr);
  auto* label = ChildLookup::Find<engine::Text>(*root, "Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), "OK");
  EXPECT_EQ(label->FontSize(), 40);
  EXPECT_EQ(label->Alignment(), engine::TextAnchor::LowerLeft);
  ASSERT_NE(root->GetComponent<UIAnimationReverser>(), nullptr);
  // The reverser on the root has picked up the Panel's scale animation, so it gathers from
  // descendants and not just from its own object. The press animation of OkButton is not counted.
  EXPECT_EQ(root->GetComponent<UIAnimationReverser>()->animations.size(), 1u);
}

// A broken layout and the message that names its file and field.
struct BrokenLayout {
  const char* name;
  const char* text;
  const char* error;
};

// gtest calls this to print the parameter of a test, and finds it because it shares the namespace
// of the type. The case name then appears in place of the raw contents of the struct.
void PrintTo(const BrokenLayout& c, std::ostream* out) { *out << c.name; }

class BrokenLayoutTest : public UILayoutTest, public ::testing::WithParamInterface<BrokenLayout> {};

// The whole message is compared, with file, field path and reason, so a change of wording in the
// layout code has to be repeated in the table.
TEST_P(BrokenLayoutTest, IsRefusedWithTheFieldNamed) {
  EXPECT_EQ(Build(GetParam().text), nullptr);
  EXPECT_EQ(error, GetParam().error);
}

// The field path grows with the nesting: a wrong size in the first child reads children[0].size,
// counted from 0. Misspelt names are errors too and are not skipped, also inside a byScreen
// record.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenLayoutTest,
    ::testing::Values(
        BrokenLayout{"NotJson", "{", "UI/Test.json: not valid JSON"},
        BrokenLayout{"NoName", R"({"active": true})", "UI/Test.json: name: every element needs a name"},
        BrokenLayout{"Misspelt", R"({"name": "A", "sise": [1, 2]})", "UI/Test.json: sise: is not a field of this element"},
        BrokenLayout{"ShortPair", R"({"name": "A", "children": [{"name": "B", "size": [1]}]})",
                     "UI/Test.json: children[0].size: expected two numbers"},
        BrokenLayout{"BadColour", R"({"name": "A", "image": {"color": "red"}})",
                     "UI/Test.json: image.color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        BrokenLayout{"UnknownSprite", R"({"name": "A", "image": {"sprite": "Nothing"}})",
                     "UI/Test.json: image.sprite: no sprite \"Nothing\" in the atlas \"UIAtlas\""},
        BrokenLayout{"FontTooBig", R"({"name": "A", "text": {"size": 9000}})",
                     "UI/Test.json: text.size: expected a whole number from 1 to 400"},
        BrokenLayout{"BadAnimation", R"({"name": "A", "animations": [{"type": "wobble"}]})",
                     "UI/Test.json: animations[0].type: expected \"scale\", \"move\" or \"fade\""},
        BrokenLayout{"BadAlign", R"({"name": "A", "text": {"align": "centre"}})",
                     "UI/Test.json: text.align: expected one of \"upperLeft\", \"upperCenter\", \"upperRight\", "
                     "\"middleLeft\", \"middleCenter\", \"middleRight\", \"lowerLeft\", \"lowerCenter\", \"lowerRight\""},
        BrokenLayout{"UnknownScreenClass", R"({"name": "A", "byScreen": {"phone": {}}})",
                     "UI/Test.json: byScreen.phone: is not a field of this element"},
        BrokenLayout{"ScreenRecordField", R"({"name": "A", "byScreen": {"ipad": {"pos": [1, 2]}}})",
                     "UI/Test.json: byScreen.ipad.pos: is not a field of this element"},
        BrokenLayout{"MissingInclude", R"({"name": "A", "children": [{"include": "NoSuchFile"}]})",
                     "UI/Test.json: children[0].include: \"UI/NoSuchFile.json\" not found"}));

// The screen a copy is made on, and where and how large its element lands.
struct ByScreenCase {
  const char* name;
  int width;
  int height;
  engine::Vector2 position;
  engine::Vector2 size;
};

void PrintTo(const ByScreenCase& c, std::ostream* out) { *out << c.name; }

class ByScreenLayoutTest : public UILayoutTest, public ::testing::WithParamInterface<ByScreenCase> {
 protected:
  // The base teardown comes first, while the installed platform is still there for it. The reset
  // then keeps the screen of one case from reaching the next test.
  void TearDown() override {
    UILayoutTest::TearDown();
    engine::Platform::ResetForTests();
  }
};

// The record is chosen when a copy is made, so one template can serve each screen. The display
// size has to be set and the DeviceManager created before Instantiate.
TEST_P(ByScreenLayoutTest, ACopyTakesTheRecordOfItsScreenClass) {
  const ByScreenCase& c = GetParam();
  backend::headless::HeadlessPlatform platform = backend::headless::HeadlessPlatform::Install();
  platform.display->SetSize(c.width, c.height);
  GameObject::Create("DeviceManager")->AddComponent<DeviceManager>();
  GameObject* root = Build(R"({"name": "Screen", "children": [
    {"name": "Title", "position": [0, 200], "size": [600, 100],
     "byScreen": {"galaxy": {"position": [0, 260]}, "ipad": {"position": [0, 150], "size": [400, 0]}}}]})");
  ASSERT_NE(root, nullptr) << error;
  GameObject* copy = engine::Instantiate(*root);
  auto* title = ChildLookup::FindObject(*copy, "Title")->GetComponent<engine::RectTransform>();
  EXPECT_EQ(title->AnchoredPosition(), c.position);
  EXPECT_EQ(title->SizeDelta(), c.size);
}

// The width divided by the height differs in each case: 540 / 960 = 0.5625, 540 / 1080 = 0.5, 600
// / 960 = 0.625 and 720 / 960 = 0.75. Two of these classes have no record in the layout and keep
// its base values.
INSTANTIATE_TEST_SUITE_P(
    Screens, ByScreenLayoutTest,
    ::testing::Values(ByScreenCase{"StandardHasNoRecord", 540, 960, {0.0f, 200.0f}, {600.0f, 100.0f}},
                      ByScreenCase{"Galaxy", 540, 1080, {0.0f, 260.0f}, {600.0f, 100.0f}},
                      ByScreenCase{"GalaxyTabHasNoRecord", 600, 960, {0.0f, 200.0f}, {600.0f, 100.0f}},
                      ByScreenCase{"IpadKeepsTheHeight", 720, 960, {0.0f, 150.0f}, {400.0f, 100.0f}}));

// An element that slides in and back out keeps its screen's place as the
// one it starts from and comes back to.
TEST_P(ByScreenLayoutTest, AMovingCopyRestsAtTheRecordOfItsScreenClass) {
  const ByScreenCase& c = GetParam();
  backend::headless::HeadlessPlatform platform = backend::headless::HeadlessPlatform::Install();
  platform.display->SetSize(c.width, c.height);
  GameObject::Create("DeviceManager")->AddComponent<DeviceManager>();
  GameObject* root = Build(R"({"name": "Screen", "children": [
    {"name": "Title", "position": [0, 200], "size": [600, 100],
     "animations": [{"type": "move", "deltaPos": [0, -700], "animTime": 0.3, "curve": "easeOut"}],
     "byScreen": {"galaxy": {"position": [0, 260]}, "ipad": {"position": [0, 150], "size": [400, 0]}}}]})");
  ASSERT_NE(root, nullptr) << error;
  GameObject* copy = engine::Instantiate(*root);
  auto* title = ChildLookup::FindObject(*copy, "Title")->GetComponent<engine::RectTransform>();
  auto* slide = title->GetGameObject()->GetComponent<UIMoveAnimation>();
  ASSERT_NE(slide, nullptr);
  // The record must be applied before the move animation captures its initial position. In the
  // other order an ipad copy would hold (0, 200) and slide back there instead of to (0, 150).
  EXPECT_EQ(slide->InitPos(), c.position);
  slide->StartAnimation(false, false, nullptr);
  // Sixty frames make one second, well past the 0.3 s of the slide, so the position read next is
  // the one at rest.
  for (int i = 0; i < 60; ++i) engine::Runtime::Step(1.0f / 60.0f);
  EXPECT_EQ(title->AnchoredPosition(), c.position);
}

// LoadTemplate takes a bare name, adds the folder and the extension, and reports a failure through
// the log, where Build hands back an error string.
TEST_F(UILayoutTest, AMissingFileIsLoggedWithItsPath) {
  engine::LogCapture log;
  EXPECT_EQ(UILayout::LoadTemplate("NoSuchScreen"), nullptr);
  EXPECT_TRUE(log.Contains("UILayout: \"UI/NoSuchScreen.json\" not found"));
}

// Every layout the game ships builds, and its canvases carry their scaler.
TEST_F(UILayoutTest, EveryShippedLayoutBuilds) {
  for (const char* name : {"CommonUI", "LogoScreen", "ExitScreen", "CautionScreen", "InternetCautionScreen", "MainUI",
                           "TitleScreen", "PlayScreen", "SettingsScreen", "CharacterScreen", "MapScreen",
                           "GiftBoxScreen", "SocialScreen", "GoldInfo", "ShopPopup"}) {
    // A new capture for each name, so a logged line is charged to the layout that caused it. Any
    // line fails the test, even when the template was built.
    engine::LogCapture log;
    GameObject* root = UILayout::LoadTemplate(name);
    // An expectation and not an assertion, so one broken layout doesn't hide the state of those
    // after it.
    EXPECT_NE(root, nullptr) << name;
    EXPECT_TRUE(log.Lines().empty()) << name << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
  }
  GameObject* common = UILayout::LoadTemplate("CommonUI");
  ASSERT_NE(common, nullptr);
  EXPECT_NE(common->GetComponent<engine::Canvas>(), nullptr);
  // These names are looked up inside CommonUI. Some are also layouts of their own in the list
  // above, so building them alone doesn't prove that they are present here.
  for (const char* part : {"CanvasPosReference", "Blind", "LogoScreen", "ExitScreen", "CautionScreen",
                           "InternetCautionScreen"}) {
    EXPECT_NE(ChildLookup::FindObject(*common, part), nullptr) << part;
  }
}

}  // namespace
