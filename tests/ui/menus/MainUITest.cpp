/*
 * Tests the menu root that holds one screen per ScreenType, made from a list of prefabs. A
 * prefab's position in that list is its only link to a ScreenType, so the list, the enum and the
 * typed accessors have to agree. The tests show screens by type, send the back key to the root and
 * look at which screens are active and how many back actions ran. The root hands the key to the
 * active screen with the highest index.
 */
#include "ui/menus/MainUI.h"

#include <gtest/gtest.h>

#include "engine/scene/CreationBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneTestSupport.h"
#include "ui/hud/PlayScreen.h"
#include "ui/menus/CharacterScreen.h"
#include "ui/menus/GiftBoxScreen.h"
#include "ui/menus/MapScreen.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/menus/SocialScreen.h"
#include "ui/menus/TitleScreen.h"

namespace {

using engine::GameObject;

// A screen class derived from the title's, to show that lookups match exact classes.
class TitleScreenVariant : public engine::ComponentClone<TitleScreenVariant, TitleScreen> {};

// Each call makes a new template, so the two MainUI objects of the last test do not share one.
template <class T>
GameObject* Template(const char* name) {
  GameObject* screen = GameObject::CreateTemplate<engine::RectTransform>(name);
  // Screen layouts stand on the root's lower-left corner; the root sets the rest.
  screen->GetComponent<engine::RectTransform>()->SetAnchorMin({0.0f, 0.0f});
  screen->AddComponent<T>();
  return screen;
}

class MainUITest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The batch covers both the creation of the root and the filling of screenPrefabs.
    // AddComponent returns before the list is set, but by the time the batch ends MainUI has it.
    engine::CreationBatch batch;
    GameObject* root = GameObject::Create<engine::RectTransform>("MainUI");
    ui = root->AddComponent<MainUI>();
    // The order is what counts: the title is entry 0, the play screen 1, and so on to the social
    // screen at 6. A prefab put elsewhere would be looked up under the wrong type.
    ui->screenPrefabs = {Template<TitleScreen>("TitleScreen"),       Template<PlayScreen>("PlayScreen"),
                         Template<SettingsScreen>("SettingsScreen"), Template<CharacterScreen>("CharacterScreen"),
                         Template<MapScreen>("MapScreen"),           Template<GiftBoxScreen>("GiftBoxScreen"),
                         Template<SocialScreen>("SocialScreen")};
  }

  // Asks for the state in the hierarchy, so a screen under an inactive root counts as inactive
  // even if its own flag is on.
  bool Active(ScreenType type) const {
    return ui->ScreenAt(static_cast<int>(type))->GetGameObject()->ActiveInHierarchy();
  }

  MainUI* ui = nullptr;
};

TEST_F(MainUITest, EveryScreenIsActiveAfterCreationAndStretchedOverTheRoot) {
  // An assertion, not an expectation: with a wrong count the loop below would ask for indices that
  // are not there.
  ASSERT_EQ(ui->ScreenCount(), kScreenTypeCount);
  for (int i = 0; i < kScreenTypeCount; ++i) {
    BaseScreen* screen = ui->ScreenAt(i);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
    auto* rect = screen->GetGameObject()->GetComponent<engine::RectTransform>();
    // An upper anchor at 1 with an offset of 0 puts the screen's right edge on the right edge of
    // the root.
    EXPECT_EQ(rect->AnchorMax().x, 1.0f);
    EXPECT_EQ(rect->OffsetMax().x, 0.0f);
    EXPECT_EQ(rect->ParentRect(), ui->GetGameObject()->GetComponent<engine::RectTransform>());
  }
  EXPECT_EQ(ui->TitleScreen()->GetGameObject()->Name(), "TitleScreen");
}

TEST_F(MainUITest, TypedAccessorsReadTheirFixedIndex) {
  // The indices are written out as numbers, so the accessors are held to the order of the list in
  // SetUp. The cast gives both sides the same pointer type.
  EXPECT_EQ(static_cast<BaseScreen*>(ui->TitleScreen()), ui->ScreenAt(0));
  EXPECT_EQ(static_cast<BaseScreen*>(ui->PlayScreen()), ui->ScreenAt(1));
  EXPECT_EQ(static_cast<BaseScreen*>(ui->SettingsScreen()), ui->ScreenAt(2));
  EXPECT_EQ(static_cast<BaseScreen*>(ui->CharacterScreen()), ui->ScreenAt(3));
  EXPECT_EQ(static_cast<BaseScreen*>(ui->MapScreen()), ui->ScreenAt(4));
  EXPECT_EQ(static_cast<BaseScreen*>(ui->GiftBoxScreen()), ui->ScreenAt(5));
  EXPECT_EQ(static_cast<BaseScreen*>(ui->SocialScreen()), ui->ScreenAt(6));
  EXPECT_EQ(ui->GetScreen<MapScreen>(), ui->MapScreen());
  // BaseScreen is a base of the screens in the list and still matches none, because a base class
  // is not an exact match. The variant finds nothing even though a TitleScreen is present.
  EXPECT_EQ(ui->GetScreen<BaseScreen>(), nullptr);
  EXPECT_EQ(ui->GetScreen<TitleScreenVariant>(), nullptr);
}

// Which screens are active before the back key, and which one it reaches.
struct BackWalkCase {
  const char* name;
  std::vector<ScreenType> active;
  std::vector<ScreenType> activeAfter;
  int backActions;
};

// GoogleTest uses this to print a parameter, so a failure shows the case's name.
void PrintTo(const BackWalkCase& c, std::ostream* out) { *out << c.name; }

class BackWalkTest : public MainUITest, public ::testing::WithParamInterface<BackWalkCase> {};

TEST_P(BackWalkTest, TheActiveScreenWithTheHighestIndexTakesTheKey) {
  const BackWalkCase& c = GetParam();
  // The screens are all active after creation. Without this the social screen, with the highest
  // index, would take the key in each case.
  ui->SetScreensActive(false);
  int backs = 0;
  // All screens share one counter: it tells how many back actions ran, while the active states
  // below tell which screen was left.
  for (int i = 0; i < kScreenTypeCount; ++i) ui->ScreenAt(i)->BackButtonAction += [&backs] { ++backs; };
  for (ScreenType type : c.active) ui->ShowScreen(type);
  ui->OnClickBackButton();
  // Compares all screens, not just those shown. In SettingsOverTitle, settings has index 2 and the
  // title 0, so settings takes the key and goes inactive, the title stays and one action is
  // counted.
  for (int i = 0; i < kScreenTypeCount; ++i) {
    const auto type = static_cast<ScreenType>(i);
    const bool expected = std::find(c.activeAfter.begin(), c.activeAfter.end(), type) != c.activeAfter.end();
    EXPECT_EQ(Active(type), expected) << i;
  }
  EXPECT_EQ(backs, c.backActions);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackWalkTest,
    ::testing::Values(BackWalkCase{"NoneActive", {}, {}, 0},
                      BackWalkCase{"SettingsOverTitle", {ScreenType::Title, ScreenType::Settings}, {ScreenType::Title}, 1},
                      BackWalkCase{"SocialOverMap", {ScreenType::Map, ScreenType::Social}, {ScreenType::Map}, 1},
                      // The title asks whether to quit instead of leaving.
                      BackWalkCase{"TitleAlone", {ScreenType::Title}, {ScreenType::Title}, 0}));

TEST_F(MainUITest, ShowingAScreenHidesNoOther) {
  ui->SetScreensActive(false);
  ui->ShowScreen(ScreenType::Title);
  ui->ShowScreen(ScreenType::Settings);
  EXPECT_TRUE(Active(ScreenType::Title));
  EXPECT_TRUE(Active(ScreenType::Settings));
  EXPECT_EQ(static_cast<BaseScreen*>(ui->SettingsScreen()), ui->TopmostActiveScreen());
}

TEST_F(MainUITest, AWrongClassAtAnIndexReadsAsNone) {
  MainUI* swapped = nullptr;
  {
    engine::CreationBatch batch;
    swapped = GameObject::Create<engine::RectTransform>("Swapped")->AddComponent<MainUI>();
    // The first two entries are swapped, so the title's index holds a PlayScreen and the other way
    // round. Each accessor must then give null instead of a pointer of the wrong type.
    swapped->screenPrefabs = {Template<PlayScreen>("PlayScreen"), Template<TitleScreen>("TitleScreen")};
  }
  EXPECT_EQ(swapped->TitleScreen(), nullptr);
  EXPECT_EQ(swapped->PlayScreen(), nullptr);
}

}  // namespace
