/*
 * Runs the character scene by itself: the screen opening over the world, a draw paid with gold and
 * its reveal, a colour choice, and a locked character tried after an advert. The tests press
 * buttons or call the screen's click handlers, step the runtime for a fixed time and read the
 * outcome from the saved settings, the local player and the summary. SetUp resets the shared
 * static state, configures the advert network and only then loads the scene, and TearDown clears
 * both again.
 */
#include "app/scenes/CharacterScene.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessPlatform.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/StaticResets.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/actors/Character.h"
#include "game/actors/LocalPlayer.h"
#include "game/creatures/Gacha.h"
#include "game/flow/World.h"
#include "services/HeadlessAdNetwork.h"
#include "ui/menus/CharacterScreen.h"
#include "ui/menus/GoldInfo.h"
#include "ui/menus/MainUI.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The character scene as the program loads it, on a phone-sized headless
// screen, with adverts that are always ready and pay after a second.
class CharacterSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::StaticResets::ResetAll();
    platform = backend::headless::HeadlessPlatform::Install();
    platform.display->SetSize(540, 960);
    CharacterScene::Configure([] { return std::make_shared<HeadlessAdNetwork>(); });
    CharacterScene::Register();
    engine::SceneManager::LoadScene(CharacterScene::kName);
    Seconds(0.1f);
    // Borrowed pointers into the loaded scene. They are looked up after the first few frames, and
    // the tests use them until TearDown without owning them.
    ui = engine::GameObject::Find("MainUI")->GetComponent<MainUI>();
    screen = ui->CharacterScreen();
    gacha = engine::GameObject::Find("CharacterScene")->GetComponent<CharacterScene>()->gacha;
  }
  void TearDown() override {
    CharacterScene::Configure({});
    engine::StaticResets::ResetAll();
  }

  static void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
  }
  void Press(const char* part) const {
    engine::GameObject* object = screen->Part(part);
    // A failed ASSERT leaves only this helper; the test that called it runs on with the failure
    // recorded.
    ASSERT_NE(object, nullptr) << part;
    object->GetComponent<engine::Button>()->Press();
  }
  static LocalPlayer* Local() { return World::Instance()->LocalPlayer(); }

  backend::headless::HeadlessPlatform platform;
  MainUI* ui = nullptr;
  CharacterScreen* screen = nullptr;
  Gacha* gacha = nullptr;
};

TEST_F(CharacterSceneTest, OpensTheCharacterScreenOverTheWorldWithTheSelectedCreature) {
  EXPECT_TRUE(screen->GetGameObject()->ActiveInHierarchy());
  EXPECT_TRUE(ui->GoldInfo()->GetGameObject()->ActiveInHierarchy());
  engine::Summary::Refresh();
  EXPECT_EQ(engine::Summary::Get("screen"), "CharacterScreen");
  EXPECT_EQ(Local()->CharacterId, PlayerPrefsManager::SelectedCharacter());
  EXPECT_EQ(World::Instance()->CharacterPosInCharacterScreen, screen->characterPos());
}

TEST_F(CharacterSceneTest, AGoldDrawTakesTheGoldOwnsTheCharacterAndPlaysItsReveal) {
  // The draw's price is the whole starting purse: 500 before and 0 after. The character is saved
  // as owned and selected as soon as the button is pressed, before a frame of the reveal has run.
  ASSERT_EQ(PlayerPrefsManager::Gold(), 500);
  Press("BuyButton");
  EXPECT_EQ(PlayerPrefsManager::Gold(), 0);
  const int drawn = PlayerPrefsManager::SelectedCharacter();
  EXPECT_NE(drawn, 0);
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(drawn), ItemState::Unlock);
  EXPECT_EQ(PlayerPrefsManager::SelectedColor(), drawn);
  // The reveal fills the screen with the menus off and the back button locked.
  EXPECT_TRUE(gacha->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(gacha->cam->ActiveSelf());
  ASSERT_NE(gacha->ShownCharacter(), nullptr);
  EXPECT_FALSE(ui->Canvas()->Enabled());
  EXPECT_TRUE(screen->LockBackButton);
  EXPECT_TRUE(Local()->PauseMoving);
  screen->OnClickBackButton();
  EXPECT_TRUE(screen->GetGameObject()->ActiveSelf()) << "back waits for the reveal";

  // Counted from the press: the reveal is off by 3 s, the menus are back by 5 s, and the lock on
  // the back button and on the player's movement is gone by 8 s. A longer animation would need
  // longer waits here.
  Seconds(3.0f);
  EXPECT_FALSE(gacha->GetGameObject()->ActiveSelf());
  Seconds(2.0f);
  EXPECT_TRUE(ui->Canvas()->Enabled());
  EXPECT_TRUE(screen->GetGameObject()->ActiveInHierarchy());
  EXPECT_TRUE(ui->GoldInfo()->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(Local()->CharacterId, drawn);
  Seconds(3.0f);
  EXPECT_FALSE(screen->LockBackButton) << "freed when the camera's view came to rest";
  EXPECT_FALSE(Local()->PauseMoving);
}

TEST_F(CharacterSceneTest, AnOwnedColourTappedColoursTheCreature) {
  // Unlocked first, so that the tap selects the colour as an owned one. Id 3 has to end both in
  // the saved selection and on the creature.
  PlayerPrefsManager::SetColorState(3, ItemState::Unlock);
  Press("ColorTab");
  EXPECT_FALSE(screen->CharacterTabSelected());
  screen->OnClickColorPanel(3);
  EXPECT_EQ(PlayerPrefsManager::SelectedColor(), 3);
  EXPECT_EQ(Local()->ColorId, 3);
}

TEST_F(CharacterSceneTest, ATryOfALockedCharacterAfterItsAdvertStartsAMatchWithIt) {
  Seconds(2.5f);  // the advert wrapper finds its network and loads
  screen->OnClickCharacterPanel(4);
  EXPECT_EQ(Local()->CharacterId, 4) << "previewed";
  Press("TryButton");
  EXPECT_TRUE(screen->AdvertPending());
  // The advert pays after a second, so two seconds cover it and the start of the match. The
  // character and its colour are selected for the match while its saved state stays locked.
  Seconds(2.0f);
  EXPECT_FALSE(screen->AdvertPending());
  engine::Summary::Refresh();
  EXPECT_EQ(engine::Summary::Get("match"), "started");
  EXPECT_TRUE(World::IsPlay);
  EXPECT_EQ(PlayerPrefsManager::SelectedCharacter(), 4);
  EXPECT_EQ(PlayerPrefsManager::SelectedColor(), 4);
  EXPECT_EQ(PlayerPrefsManager::PreselectedCharacter(), 0);
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(4), ItemState::Lock) << "a try owns nothing";
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
}

}  // namespace
