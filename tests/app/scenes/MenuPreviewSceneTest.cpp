/*
 * Plays the gift box bonus game from opening to closing: three keys open three boxes, the gold is
 * saved and shown, and a colour is granted. The test loads the scene, waits, then taps boxes by
 * projecting their positions through the grid's camera and scripting the pointer there. It checks
 * the screen's keys, the saved preferences and the visible counter against each other.
 */
#include "app/scenes/MenuPreviewScene.h"

#include <string>

#include <gtest/gtest.h>

#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/creatures/GiftBox.h"
#include "ui/menus/GiftBoxGrid.h"
#include "ui/menus/GiftBoxScreen.h"
#include "ui/menus/GoldInfo.h"
#include "ui/toolkit/ChildLookup.h"
#include "ui/toolkit/UINumberAnimation.h"
#include "app/scenes/MenuPreviewTestSupport.h"

namespace {

using menupreviewtest::kFrame;

// The bonus game development scene, its boxes tapped where they are drawn.
class MenuPreviewSceneTest : public menupreviewtest::MenuPreviewTest {
 protected:
  // Looked up afresh on each call and not checked for null, so the scene must be loaded first.
  static GiftBoxGrid* Grid() { return View()->giftBoxGrid->GetComponent<GiftBoxGrid>(); }

  // A press and release of the pointer over the box, where the grid's camera draws it.
  void TapBox(int index) {
    GiftBoxGrid* grid = Grid();
    const engine::Vector3 at =
        grid->cam->WorldToScreenPoint(grid->Boxes()[static_cast<std::size_t>(index)]->GetTransform()->Position());
    input->MovePointer({at.x, at.y});
    input->PressMouseButton(0);
    // The press and the release get a frame each, so the input is seen down in one frame and up in
    // the next.
    engine::Runtime::Step(kFrame);
    input->ReleaseMouseButton(0);
    engine::Runtime::Step(kFrame);
  }
};

TEST_F(MenuPreviewSceneTest, ThreeKeysOpenThreeBoxesThatPayIntoTheCounterAndGrantAColour) {
  engine::SceneManager::LoadScene(MenuPreviewScene::kGiftBoxName);
  // 2.6 s is 156 frames, after which the screen and its grid must both be active.
  Seconds(2.6f);
  GiftBoxScreen* screen = Ui()->GiftBoxScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->GetGameObject()->ActiveInHierarchy());
  ASSERT_TRUE(Grid()->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(PlayerPrefsManager::KeyNum(), 0) << "the keys are spent on the game";
  EXPECT_EQ(PlayerPrefsManager::GiftScreenNum(), 1);
  EXPECT_FALSE(screen->Bottom()->ActiveSelf());
  const int goldBefore = PlayerPrefsManager::Gold();

  TapBox(4);
  EXPECT_EQ(screen->KeyCount(), 2);
  // The key images count from 0, so going from 3 keys to 2 darkens image 2 and leaves image 1 lit.
  EXPECT_EQ(screen->KeyImage(2)->GetColor(), screen->deactivateKeyColor) << "dark from the right";
  EXPECT_EQ(screen->KeyImage(1)->GetColor(), screen->activateKeyColor);
  // The first bonus game ever: its first box is a colour.
  ASSERT_TRUE(Grid()->SkinGiven());
  const int won = Grid()->WonColor();
  EXPECT_EQ(PlayerPrefsManager::GetColorState(won), ItemState::New);
  EXPECT_EQ(PlayerPrefsManager::SelectedColor(), won);
  EXPECT_TRUE(Grid()->Boxes()[4]->IsSkinOpen());

  // The same box again: the count must stay at 2, which leaves exactly enough keys for boxes 0 and
  // 8.
  TapBox(4);
  EXPECT_EQ(screen->KeyCount(), 2) << "an opened box takes no key";
  TapBox(0);
  TapBox(8);
  EXPECT_EQ(screen->KeyCount(), 0);
  EXPECT_TRUE(screen->Bottom()->ActiveSelf()) << "next or one more";
  // Read from the saved gold right after the last tap, before the counter on screen has had time
  // to catch up.
  const int paid = PlayerPrefsManager::Gold() - goldBefore;
  EXPECT_GE(paid, 80);
  EXPECT_EQ(Grid()->Boxes()[0]->goldText->Text().empty(), false);

  // Reads the label the player sees, not the saved number, so the wait below tests the counting
  // animation.
  const auto shown = [] { return Ui()->GoldInfo()->goldText->GetComponent<engine::Text>()->GetText(); };
  Seconds(5.0f);
  EXPECT_EQ(shown(), std::to_string(goldBefore + paid)) << "the coins flew in and the counter counted up";

  // Invokes the button's click handler directly, without going through the pointer.
  ChildLookup::Find<engine::Button>(*screen->GetGameObject(), "NextButton")->onClick.Invoke();
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
  EXPECT_EQ(engine::Summary::Get("giftbox_closed"), "1");
}

}  // namespace
