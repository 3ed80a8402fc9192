/*
 * Loads the whole game scene on a headless screen and drives it as a player would, by pressing
 * buttons, sending the back key and stepping time. SetUp leaves each test on the logo a few frames
 * after loading, so tests that need the title first step about 2.5 seconds. Tests about a
 * returning player call Reload, which throws that scene away and loads it again over prepared
 * saved data. Results are read from the screens, from the saved preferences and from the
 * platform's own records, which together show that a press reached every layer it should.
 */
#include "app/scenes/GameScene.h"

#include <gtest/gtest.h>

#include "backend/headless/HeadlessPlatform.h"
#include "data/DeviceManager.h"
#include "data/ResourceManager.h"
#include "data/SpriteAtlasManager.h"
#include "support/SceneTestSupport.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/flow/GameManager.h"
#include "services/AdMobManager.h"
#include "services/HeadlessAdNetwork.h"
#include "ui/menus/CommonUI.h"
#include "ui/menus/GoldInfo.h"
#include "ui/hud/PlayScreen.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/ShopPopup.h"
#include "ui/menus/TitleScreen.h"
#include "ui/toolkit/UIFadeAnimation.h"
#include "ui/toolkit/UINumberAnimation.h"
#include "common/ObjectManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/OrthoView.h"
#include "ui/hud/GoldEffect.h"
#include "ui/menus/UnlockScreen.h"
#include "ui/menus/UpgradeButton.h"
#include "ui/menus/UpgradeButtons.h"
#include "data/ItemState.h"
#include "engine/math/Random.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/scenes/MainScene.h"
#include "game/flow/Intro.h"
#include "game/flow/World.h"
#include "game/actors/LocalPlayer.h"
#include "game/camera/MainCamera.h"
#include "app/content/IntroContent.h"
#include "app/content/OrthoViewContent.h"
#include "ui/toolkit/ChildLookup.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game scene as the program loads it, on a phone-sized headless screen.
class GameSceneTest : public scenetest::EngineTest {
 protected:
  // The platform goes in before the preferences and the scene, and the preferences are written
  // before the load so that the scene starts from them.
  void SetUp() override {
    EngineTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
    platform.display->SetSize(540, 960);
    // A new player who has seen the intro: the launch lands on the title.
    PlayerPrefsManager::Init();
    PlayerPrefsManager::SetShowIntro(false);
    GameScene::Register();
    engine::SceneManager::LoadScene(GameScene::kName);
    // Three frames: enough for the scene to start, and short enough that the logo is still open
    // for the test that looks for it.
    Seconds(0.05f);
  }
  void TearDown() override {
    GameScene::Configure({});
    EngineTest::TearDown();
  }

  static void Seconds(float seconds) {
    // Rounds to whole frames, so 0.4 s is 24 steps and 2.5 s is 150.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
  }
  // The driver's, found while its object is put away too (as during an intro).
  static MainUI* Ui() { return MainScene::Instance()->mainUI; }
  static TitleScreen* Title() { return Ui()->TitleScreen(); }
  // Looks the button up by its object's name under the title. The name has to match the scene's
  // content, because callers press the result directly.
  static engine::Button* TitleButton(const char* name) {
    return ChildLookup::Find<engine::Button>(*Title()->GetGameObject(), name);
  }
  static std::string GoldLabel() {
    return ChildLookup::Find<engine::Text>(*Ui()->GoldInfo()->GetGameObject(), "GoldText")->GetText();
  }
  // Saved state a returning player brings, written before the scene loads.
  void Reload(void (*prepare)()) {
    // SetUp has already loaded a scene, so its static state is cleared before a second one is
    // built. Screens, buttons and other pointers fetched before Reload must not be used after it;
    // fetch them again. The prepare argument is a plain function pointer, so only a lambda without
    // captures fits.
    engine::StaticResets::ResetAll();
    // The platform is replaced as well, so its request counts start afresh and a test changes the
    // network state after Reload, not before.
    platform = backend::headless::HeadlessPlatform::Install();
    platform.display->SetSize(540, 960);
    PlayerPrefsManager::SetCharacterState(0, ItemState::Unlock);
    prepare();
    GameScene::Register();
    engine::SceneManager::LoadScene(GameScene::kName);
    // Long enough for the logo to have given way to the title, so tests that reload need no wait
    // of their own.
    Seconds(2.5f);
  }

  backend::headless::HeadlessPlatform platform;
};

TEST_F(GameSceneTest, TheDeviceServiceWakesBeforeTheResourceRegistry) {
  int device = -1;
  int registry = -1;
  int index = 0;
  // The visitor takes a plain function and one context pointer, so the three counters travel
  // together in this struct.
  struct Order {
    int* device;
    int* registry;
    int* index;
  } order{&device, &registry, &index};
  engine::GameObject::VisitLoadedObjects(
      true,
      [](engine::GameObject& object, void* context) {
        auto& o = *static_cast<Order*>(context);
        // Only the first object with the component is recorded, as the index is no longer negative
        // afterwards. If the device service is on the third object visited and the registry on the
        // sixth, the results are 2 and 5.
        if (object.GetComponent<DeviceManager>() != nullptr && *o.device < 0) *o.device = *o.index;
        if (object.GetComponent<ResourceManager>() != nullptr && *o.registry < 0) *o.registry = *o.index;
        ++*o.index;
        return true;
      },
      &order);
  // A component that was not found leaves -1, and a missing device service would then pass the
  // comparison below, since -1 is less than any index.
  ASSERT_GE(device, 0);
  ASSERT_GE(registry, 0);
  EXPECT_LT(device, registry);
}

TEST_F(GameSceneTest, TheLogoLeadsToTheTitleWithTheGoldCounterAndTheBanner) {
  EXPECT_EQ(CommonUI::OpenDialogName(), "LogoScreen");
  EXPECT_EQ(engine::Summary::Get("launched"), "0");
  // With the 0.05 s from SetUp this makes 2.25 s since the load, by which time the logo must be
  // gone and the launch reported.
  Seconds(2.2f);
  EXPECT_EQ(engine::Summary::Get("launched"), "1");
  EXPECT_EQ(CommonUI::OpenDialogName(), "");
  MainUI* ui = Ui();
  // The cast brings both sides to the same base pointer type, so they compare as the same screen.
  EXPECT_EQ(static_cast<BaseScreen*>(ui->TitleScreen()), ui->TopmostActiveScreen());
  // Starts at 1 because the title is screen 0 and is the one screen that should be on.
  for (int i = 1; i < ui->ScreenCount(); ++i) EXPECT_FALSE(ui->ScreenAt(i)->GetGameObject()->ActiveSelf()) << i;
  EXPECT_TRUE(ui->GoldInfo()->GetGameObject()->ActiveInHierarchy());
  // The wrapper looks for its network once a second; the banner follows.
  Seconds(2.0f);
  // The first cast only reaches the wrapper's network; the dynamic cast then gives null if that
  // network is not the headless one, which the assertion catches.
  auto* network = dynamic_cast<HeadlessAdNetwork*>(&static_cast<AdMobManager*>(AdManager::Instance())->Network());
  ASSERT_NE(network, nullptr);
  EXPECT_TRUE(network->BannerVisible());
}

// The sprite manager reads its atlases as it wakes, so they are set before.
TEST_F(GameSceneTest, TheCharacterPreviewsAndStageThumbnailsAreFound) {
  const SpriteAtlasManager* sprites = SpriteAtlasManager::Instance();
  ASSERT_NE(sprites, nullptr);
  for (int id = 0; id < static_cast<int>(ResourceManager::CharacterModelList().size()); ++id) {
    EXPECT_NE(sprites->GetSharkPreview(id), nullptr) << id;
  }
  EXPECT_NE(sprites->GetStageThumbnail(1), nullptr);
}

TEST_F(GameSceneTest, BackOnTheTitleAsksToQuitAndAsksAgain) {
  Seconds(2.5f);
  // Invokes the action directly, in place of a key press from the platform.
  GameManager::BackButtonAction.Invoke();
  EXPECT_EQ(CommonUI::OpenDialogName(), "ExitScreen");
  // Back with the question up leaves it up.
  EXPECT_FALSE(CommonUI::Instance()->OnClickBackButton());
  GameManager::BackButtonAction.Invoke();
  EXPECT_EQ(CommonUI::OpenDialogName(), "ExitScreen");
}

TEST_F(GameSceneTest, BackOnADeeperScreenLeavesItForTheTitle) {
  Seconds(2.5f);
  Ui()->ShowScreen(ScreenType::Settings);
  GameManager::BackButtonAction.Invoke();
  EXPECT_EQ(CommonUI::OpenDialogName(), "");
  EXPECT_EQ(static_cast<BaseScreen*>(Ui()->TitleScreen()), Ui()->TopmostActiveScreen());
}

TEST_F(GameSceneTest, TheShopsPaidGoldFliesAsCoinsIntoTheCounter) {
  PlayerPrefsManager::SetGold(250);
  Seconds(2.5f);
  auto* view = engine::GameObject::Find("OrthoView")->GetComponent<OrthoView>();
  MainUI* ui = Ui();
  GoldInfo* counter = ui->GoldInfo();
  EXPECT_TRUE(view->GetGameObject()->ActiveSelf()) << "the title shows the view";
  EXPECT_TRUE(view->GodRays()->ActiveSelf());
  EXPECT_TRUE(view->UpperCamera->GetGameObject()->ActiveSelf()) << "the counter's coin shows";
  // The counter's place is turned into the view's own space, because the coin target is kept as a
  // local position. Only x and y follow the counter; z stays fixed at -2.
  const engine::Vector3 socket = view->GetTransform()->InverseTransformPoint(counter->GetGoldPos());
  EXPECT_NEAR(view->GoldPosition().x, socket.x, 1e-4f);
  EXPECT_NEAR(view->GoldPosition().y, socket.y, 1e-4f);
  EXPECT_EQ(view->GoldPosition().z, -2.0f);

  counter->OnClickBuyButton();
  ASSERT_TRUE(ui->ShopPopup()->IsOpen());
  EXPECT_TRUE(view->blind->GetGameObject()->ActiveSelf());
  // The test pays the reward itself by writing the saved gold, then starts the flight by hand. The
  // saved amount is therefore already 350 while the label still shows 250, and the label may
  // change only as coins land.
  PlayerPrefsManager::SetGold(PlayerPrefsManager::Gold() + ShopPopup::kRewardGold);
  ui->ShopPopup()->GoldAnimAction.Invoke(ui->ShopPopup()->RewardImage->GetTransform()->Position());
  GoldEffect* effect = view->CurrentGoldEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetTransform()->Parent(), view->GetTransform());
  // A lambda, so that each check reads the label's text afresh.
  const auto shown = [counter] { return counter->goldText->GetComponent<engine::Text>()->GetText(); };
  Seconds(1.9f);
  EXPECT_EQ(shown(), "250") << "nothing lands before 2 s";
  // Times run from the start of the flight: still 250 at 1.9 s, counting at 2.3 s, finished at 350
  // by 4.3 s.
  Seconds(0.4f);
  EXPECT_NE(shown(), "250") << "the first coin started the count";
  Seconds(2.0f);
  EXPECT_EQ(shown(), "350");
  EXPECT_TRUE(ObjectManager::IsWaiting(effect->GetGameObject())) << "the effect went back to the pool";
}

TEST_F(GameSceneTest, TheTitleShowsTheSavedNameAndANewPlayersUpgradePrices) {
  Seconds(2.5f);
  TitleScreen* title = Title();
  EXPECT_EQ(title->nameText->GetText(), PlayerPrefsManager::Name());
  EXPECT_TRUE(title->tapToStart->ActiveInHierarchy());
  UpgradeButtons* upgrades = title->UpgradeButtons;
  ASSERT_NE(upgrades, nullptr);
  // The three first prices add up to 450, so the starting 500 covers all of them together and
  // leaves 50.
  EXPECT_EQ(upgrades->Upgrade1Button->CostText->GetText(), "100");
  EXPECT_EQ(upgrades->Upgrade2Button->CostText->GetText(), "150");
  EXPECT_EQ(upgrades->Upgrade3Button->CostText->GetText(), "200");
  EXPECT_EQ(upgrades->Upgrade1Button->ValueText->GetText(), "Lv1");
  // A first launch gives the starting gold, which affords every first level.
  EXPECT_EQ(PlayerPrefsManager::Gold(), 500);
  EXPECT_FALSE(title->battleModeButton->GetGameObject()->ActiveSelf());
}

// The title stands over the player's own creature in the world, with the
// flag of the saved country beside the name.
TEST_F(GameSceneTest, AReturningPlayersTitleShowsTheirFlagOverTheirCreature) {
  Reload([] { PlayerPrefsManager::SetCountryName("France"); });
  EXPECT_NE(Title()->flagImage->GetSprite(), nullptr);
  EXPECT_TRUE(Title()->flagImage->Enabled());
  World* world = MainScene::Instance()->world;
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->LocalPlayer(), nullptr);
  EXPECT_TRUE(world->LocalPlayer()->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(world->Camera()->Cam()->CullingMask(), OrthoViewContent::WorldCameraMask())
      << "the overlay view's layers are left to its own cameras";
}

TEST_F(GameSceneTest, AnUpgradeBoughtOnTheTitleIsSavedAndTheCounterFollows) {
  Seconds(2.5f);
  Title()->UpgradeButtons->Upgrade3Button->GetGameObject()->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(PlayerPrefsManager::GrowthUpgradeLevel(), 2);
  // The starting 500 less the third upgrade's first price of 200. The saved level, the saved gold
  // and both labels are checked with no frame stepped, so the press must update them all at once.
  EXPECT_EQ(PlayerPrefsManager::Gold(), 300);
  EXPECT_EQ(GoldLabel(), "300");
  EXPECT_EQ(Title()->UpgradeButtons->Upgrade3Button->ValueText->GetText(), "Lv2");
}

TEST_F(GameSceneTest, StartingOfflineShowsTheInternetCautionAndTheTitleStays) {
  Seconds(2.5f);
  // The network is cut only after the title is up, so the press is the first thing to meet it.
  platform.device->SetReachability(engine::NetworkReachability::NotReachable);
  TitleButton("TapToStartButton")->Press();
  EXPECT_EQ(CommonUI::OpenDialogName(), "InternetCautionScreen");
  EXPECT_EQ(platform.device->NetworkOnRequests(), 1);
  EXPECT_FALSE(Title()->IsLeaving());
  // Gives a start that was wrongly under way time to show itself before the title is checked
  // again.
  Seconds(1.0f);
  EXPECT_TRUE(Title()->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(GameManager::Playing());
}

TEST_F(GameSceneTest, AStartOnlineCountsDownAndPlaysAStageMatch) {
  Seconds(2.5f);
  TitleButton("TapToStartButton")->Press();
  EXPECT_TRUE(Title()->IsLeaving());
  // The counter slides out and the play screen counts down over the world.
  Seconds(0.4f);
  EXPECT_FALSE(Ui()->GoldInfo()->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(MainScene::Instance()->orthoView->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Ui()->PlayScreen()->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(GameManager::Playing());
  // With the 0.4 s above, play has to begin within 4.4 s of the press. The stage play is counted
  // by then too.
  Seconds(4.0f);
  EXPECT_TRUE(GameManager::Playing());
  EXPECT_EQ(engine::Summary::Get("match"), "stage");
  EXPECT_EQ(PlayerPrefsManager::CurStagePlayNum(), 1);
  EXPECT_FALSE(MainScene::Instance()->BattleMode());
}

TEST_F(GameSceneTest, ABattleRefusedOfflineLeavesTheTitleAsItWas) {
  Reload([] { PlayerPrefsManager::SetMaxStageNum(6); });
  ASSERT_TRUE(Title()->battleModeButton->GetGameObject()->ActiveSelf());
  TitleButton("BattleModeButton")->Press();
  EXPECT_TRUE(Title()->IsLeaving());
  // The network drops during the first battle's intro, before the battle begins.
  platform.device->SetReachability(engine::NetworkReachability::NotReachable);
  // Steps past the end of the intro, since the refusal comes when the battle would begin and not
  // at the press.
  Seconds(IntroContent::Length(IntroKind::ToBattleMode) + 0.5f);
  EXPECT_EQ(CommonUI::OpenDialogName(), "InternetCautionScreen");
  EXPECT_EQ(PlayerPrefsManager::BattleModePlayNum(), 0);
  EXPECT_FALSE(MainScene::Instance()->BattleMode());
  EXPECT_FALSE(Title()->IsLeaving());
  EXPECT_TRUE(Title()->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Ui()->GoldInfo()->GetGameObject()->ActiveSelf());
  // The caution closes and the next press goes on.
  CommonUI::Instance()->OnClickBackButton();
  platform.device->SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // No time is stepped before the check, so this second press must enter the battle at once,
  // without the intro again.
  TitleButton("BattleModeButton")->Press();
  EXPECT_TRUE(MainScene::Instance()->BattleMode());
}

// Both ways into a battle refuse it offline in the same way: the caution,
// one request for the network, nothing counted, the world and the title set
// up as they were, and the next press online plays.
struct OfflineBattleCase {
  const char* name;
  int battlesBefore;  // 0: the first battle, which has its intro first
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct.
// Failures then show the case's name in place of its raw bytes.
void PrintTo(const OfflineBattleCase& c, std::ostream* out) { *out << c.name; }

// Inherits the whole fixture, so SetUp loads a scene for every case before the body reloads it.
class OfflineBattleTest : public GameSceneTest, public ::testing::WithParamInterface<OfflineBattleCase> {};

TEST_P(OfflineBattleTest, IsRefusedWithTheCautionAndTheTitleAsItWas) {
  const OfflineBattleCase& c = GetParam();
  // Static because the lambda below cannot capture and still convert to a function pointer. The
  // value is assigned on a line of its own because a static's initialiser runs once, and the
  // second case in the same process would otherwise keep the first one's number.
  static int battlesBefore = 0;
  battlesBefore = c.battlesBefore;
  Reload([] {
    PlayerPrefsManager::SetMaxStageNum(6);
    PlayerPrefsManager::SetBattleModePlayNum(battlesBefore);
  });
  // Fetched after Reload, since the driver of the earlier scene is gone by now.
  MainScene* driver = MainScene::Instance();
  const int stagePlays = PlayerPrefsManager::CurStagePlayNum();
  if (c.battlesBefore == 0) {
    // The network drops during the first battle's intro.
    TitleButton("BattleModeButton")->Press();
    ASSERT_TRUE(driver->introToBattleMode->GetGameObject()->ActiveSelf());
    platform.device->SetReachability(engine::NetworkReachability::NotReachable);
    Seconds(IntroContent::Length(IntroKind::ToBattleMode) + 0.5f);
  } else {
    // The network drops between the title's own check and the driver's.
    platform.device->SetReachability(engine::NetworkReachability::NotReachable);
    // Calling the driver directly goes past the title's button, so the driver's own check is what
    // must refuse.
    driver->OnBattleModeButton();
  }
  EXPECT_EQ(CommonUI::OpenDialogName(), "InternetCautionScreen");
  // Exactly one: neither a missing request nor a repeated one passes. The count began at zero with
  // the platform that Reload installed.
  EXPECT_EQ(platform.device->NetworkOnRequests(), 1);
  EXPECT_EQ(PlayerPrefsManager::BattleModePlayNum(), c.battlesBefore);
  EXPECT_FALSE(driver->BattleMode());
  EXPECT_FALSE(driver->world->IsBattleMode());
  EXPECT_TRUE(Title()->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Title()->IsLeaving());
  EXPECT_TRUE(Ui()->GoldInfo()->GetGameObject()->ActiveSelf());
  // No count leads into a match behind the caution.
  Seconds(5.0f);
  EXPECT_FALSE(GameManager::Playing());
  // Compared with the number taken before the attempt, so a refused battle may not be booked as a
  // stage play either.
  EXPECT_EQ(PlayerPrefsManager::CurStagePlayNum(), stagePlays);

  CommonUI::Instance()->OnClickBackButton();
  platform.device->SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  TitleButton("BattleModeButton")->Press();
  EXPECT_TRUE(driver->BattleMode());
  EXPECT_TRUE(driver->world->IsBattleMode());
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, OfflineBattleTest,
                         ::testing::Values(OfflineBattleCase{"AfterTheFirstBattlesIntro", 0},
                                           OfflineBattleCase{"AtTheBattleButton", 1}));

TEST_F(GameSceneTest, TheGoldCounterOpensTheShopWhichPaysAndTakesTheBackKeyFirst) {
  Seconds(2.5f);
  ChildLookup::Find<engine::Button>(*Ui()->GoldInfo()->GetGameObject(), "BuyButton")->Press();
  ShopPopup* shop = Ui()->ShopPopup();
  ASSERT_TRUE(shop->IsOpen());
  EXPECT_EQ(shop->StoredGoldInfo(), Ui()->GoldInfo());
  EXPECT_EQ(shop->Tiles().size(), 4u);
  // The headless network has a rewarded advert that is watched to the end.
  ChildLookup::Find<engine::Button>(*shop->GetGameObject(), "RewardButton")->Press();
  Seconds(1.0f);
  // The starting 500 and the reward of 100 are saved within the second, before the counter has
  // finished its count.
  EXPECT_EQ(PlayerPrefsManager::Gold(), 600);
  // One flight of coins, from the reward's picture; the counter counts up as they land.
  OrthoView* view = MainScene::Instance()->orthoView;
  // Exactly one effect, so a reward that was announced twice would fail here.
  EXPECT_EQ(view->GoldEffectCount(), 1u);
  EXPECT_TRUE(view->blind->GetGameObject()->ActiveSelf());
  Seconds(4.0f);
  EXPECT_EQ(GoldLabel(), "600");
  // The first back press goes to the shop and not to the title, so no quit question may appear
  // yet.
  GameManager::BackButtonAction.Invoke();
  EXPECT_EQ(CommonUI::OpenDialogName(), "");
  // The shop closes over a short time, so it is checked only after 36 frames. The next back press
  // then belongs to the title.
  Seconds(0.6f);
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_TRUE(Title()->GetGameObject()->ActiveSelf());
  GameManager::BackButtonAction.Invoke();
  EXPECT_EQ(CommonUI::OpenDialogName(), "ExitScreen");
}

TEST_F(GameSceneTest, NewCreaturesArePresentedOverTheTitleThenTheTitleTakesTheKeyAgain) {
  Reload([] {
    // Saved as 7 and then 3, yet the screen must present 3 first: the order follows the id, not
    // the order of writing.
    PlayerPrefsManager::SetCharacterState(7, ItemState::New);
    PlayerPrefsManager::SetCharacterState(3, ItemState::New);
  });
  UnlockScreen* unlock = Ui()->UnlockScreen();
  ASSERT_NE(unlock, nullptr);
  ASSERT_TRUE(unlock->GetGameObject()->ActiveInHierarchy());
  EXPECT_NE(unlock->characterIcon->GetSprite(), nullptr) << "the creature's picture shows";
  EXPECT_EQ(unlock->CurrentId(), 3);
  // While creatures are being presented, the back key moves on from 3 to 7 and does not raise the
  // quit question.
  GameManager::BackButtonAction.Invoke();
  EXPECT_EQ(unlock->CurrentId(), 7);
  ChildLookup::Find<engine::Button>(*unlock->GetGameObject(), "CollectButton")->Press();
  EXPECT_FALSE(unlock->GetGameObject()->ActiveInHierarchy());
  // Both are now Unlock, including creature 3, which was passed with the back key and not with the
  // collect button.
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(3), ItemState::Unlock);
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(7), ItemState::Unlock);
  GameManager::BackButtonAction.Invoke();
  EXPECT_EQ(CommonUI::OpenDialogName(), "ExitScreen");
}

TEST_F(GameSceneTest, TheBattleModeNoticeOpensOnceAndHoldsBackTheNewCreatures) {
  Reload([] {
    PlayerPrefsManager::SetMaxStageNum(6);
    PlayerPrefsManager::SetBattleModeOpen(true);
    PlayerPrefsManager::SetCharacterState(2, ItemState::New);
  });
  EXPECT_TRUE(Title()->unlockBattleModePopup->ActiveInHierarchy());
  EXPECT_FALSE(Ui()->UnlockScreen()->GetGameObject()->ActiveInHierarchy());
  // The saved flag is cleared once the notice is up, which is what keeps it from opening again on
  // a later launch.
  EXPECT_FALSE(PlayerPrefsManager::BattleModeOpen());
  ChildLookup::Find<engine::Button>(*Title()->unlockBattleModePopup, "OkButton")->Press();
  EXPECT_FALSE(Title()->unlockBattleModePopup->ActiveInHierarchy());
}

}  // namespace
