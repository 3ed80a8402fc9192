/*
 * Tests the menu screen where characters and colours are chosen, drawn for gold or an advert, and
 * tried out, along with its tutorial, social character and delayed close. The fixture builds the
 * main UI on a headless platform and subscribes to the screen's actions, which fill vectors and
 * counters. A test prepares the saved state, opens the screen, calls click handlers or presses
 * buttons, and steps frames where something is timed. It then compares saved state, recorded
 * actions and visible parts.
 */
#include "ui/menus/CharacterScreen.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/CharacterContent.h"
#include "app/content/GameLayers.h"
#include "app/content/UIContent.h"
#include "backend/headless/HeadlessPlatform.h"
#include "common/ObjectManager.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "data/SpriteAtlasBuilder.h"
#include "data/SpriteAtlasManager.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Analytics.h"
#include "services/AnalyticsService.h"
#include "services/PublishManager.h"
#include "support/FakeAdManager.h"
#include "support/SceneTestSupport.h"
#include "ui/menus/CharacterPanel.h"
#include "ui/menus/ColorPanel.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/SocialScreen.h"

namespace {

using engine::GameObject;

// The names of the design events sent.
class DesignEventRecorder : public AnalyticsService {
 public:
  // Other kinds of event are dropped, so a test can compare the whole list of names.
  void Record(const AnalyticsEvent& event) override {
    if (event.event == "design") names.push_back(event.name);
  }
  std::vector<std::string> names;
};

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSocial = SocialScreen::kDefaultCharacterId;

// The game's character screen in the main UI root, over the game's creatures
// and colours, with a first run's saved state (character and colour 0 owned,
// 500 gold) and adverts a test plays by hand.
class CharacterScreenTest : public scenetest::EngineTest {
 protected:
  // Order matters: the display gets its size before the UI is built, the character registry is
  // filled before the atlases are registered with its character count, and the saved preferences
  // are initialised before the UI that shows them.
  void SetUp() override {
    EngineTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
    platform.display->SetSize(540, 960);
    GameLayers::Setup();
    GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    GameObject* registry = GameObject::Create("ResourceManager");
    // The registry stays inactive while it is filled, so its component wakes with complete lists.
    // The atlas manager below is given its atlas the same way.
    registry->SetActive(false);
    CharacterContent::Fill(*registry->AddComponent<ResourceManager>());
    registry->SetActive(true);
    SpriteAtlasBuilder::RegisterAtlases(static_cast<int>(ResourceManager::CharacterModelList().size()), 0);
    GameObject* spriteObject = GameObject::Create("SpriteAtlasManager");
    spriteObject->SetActive(false);
    spriteObject->AddComponent<SpriteAtlasManager>()->spriteAtlas =
        engine::Resources::FindAtlas(SpriteAtlasBuilder::kMainAtlasName);
    spriteObject->SetActive(true);
    GameObject::Create("PublishManager")->AddComponent<PublishManager>();
    ads = GameObject::Create("Ads")->AddComponent<adtest::FakeAdManager>();
    analytics = std::make_shared<DesignEventRecorder>();
    Analytics::SetService(analytics);
    PlayerPrefsManager::Init();
    ui = UIContent::BuildMainUI();
    screen = ui->CharacterScreen();
    ASSERT_NE(screen, nullptr);
    // The listeners are added before Init, so an action raised during it is recorded as well.
    screen->ChangeModelAction.Add([this](int id) { models.push_back(id); });
    screen->ChangeColorAction.Add([this](int id) { colors.push_back(id); });
    screen->BuyCharacterAction.Add([this](int id) { bought.push_back(id); });
    screen->TryAction.Add([this](int id) { tried.push_back(id); });
    screen->ChangeGoldAction.Add([this] { ++goldChanges; });
    screen->BackButtonAction.Add([this] { ++backs; });
    screen->DeactivateAction.Add([this] { ++deactivations; });
    screen->ShowTitleNewCharacterNotiAction.Add([this] { ++titleMarks; });
    ui->SetScreensActive(false);
    ui->Init();
  }

  // Clears the model and colour that Show itself may report, leaving only what the test does next.
  // The other records are kept, so counts such as backs add up over several openings.
  void Open(bool tutorial = false) {
    screen->Show(tutorial);
    models.clear();
    colors.clear();
  }
  static void Seconds(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.1 s is 6 steps, even if the
    // division lands just below 6.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
  }
  // A part counts as shown only while its parents are active too, and a null part reads as not
  // shown.
  bool Shown(const char* part) const {
    GameObject* object = screen->Part(part);
    return object != nullptr && object->ActiveInHierarchy();
  }
  // Unlike Shown, this does not test for null, so the part must exist and carry a button.
  engine::Button* ButtonOf(const char* part) const { return screen->Part(part)->GetComponent<engine::Button>(); }
  static void Own(int id) {
    PlayerPrefsManager::SetCharacterState(id, ItemState::Unlock);
    PlayerPrefsManager::SetColorState(id, ItemState::Unlock);
  }
  static int CharacterCount() { return static_cast<int>(ResourceManager::CharacterModelList().size()); }
  // The listed ids are skipped, not locked: they keep the state they had, which on a first run is
  // locked for ids other than 0.
  static void OwnAllBut(std::vector<int> locked) {
    for (int id = 0; id < CharacterCount(); ++id) {
      bool keep = false;
      for (int l : locked) keep = keep || l == id;
      if (!keep) Own(id);
    }
  }

  void TearDown() override {
    // Analytics is reached statically and outlasts the fixture, so the recorder is detached here
    // and cannot collect events of a later test.
    Analytics::SetService(nullptr);
    EngineTest::TearDown();
  }

  backend::headless::HeadlessPlatform platform;
  std::shared_ptr<DesignEventRecorder> analytics;
  adtest::FakeAdManager* ads = nullptr;
  MainUI* ui = nullptr;
  CharacterScreen* screen = nullptr;
  std::vector<int> models, colors, bought, tried;
  int goldChanges = 0, backs = 0, deactivations = 0, titleMarks = 0;
};

// Character 3 is saved as selected so that check and outline must move away from the default panel
// 0. The social panel takes place 1 and pushes id 1 on to place 2.
TEST_F(CharacterScreenTest, OpensOnTheCharacterGridWithTheSocialPanelSecond) {
  Own(3);
  PlayerPrefsManager::SetSelectedCharacter(3);
  screen->Show(false);
  EXPECT_TRUE(screen->CharacterTabSelected());
  EXPECT_TRUE(Shown("CharacterListView"));
  EXPECT_FALSE(Shown("ColorListView"));
  EXPECT_FALSE(Shown("TopButtons"));
  ASSERT_EQ(screen->CharacterContents()->GetTransform()->ChildCount(), CharacterCount());
  EXPECT_EQ(screen->CharacterPanelOf(kSocial)->GetTransform()->GetSiblingIndex(), 1);
  EXPECT_EQ(screen->CharacterPanelOf(0)->GetTransform()->GetSiblingIndex(), 0);
  EXPECT_EQ(screen->CharacterPanelOf(1)->GetTransform()->GetSiblingIndex(), 2);
  EXPECT_TRUE(screen->CharacterPanelOf(3)->CheckShown());
  EXPECT_TRUE(screen->CharacterPanelOf(3)->OutlineShown());
  EXPECT_FALSE(screen->CharacterPanelOf(0)->CheckShown());
  EXPECT_TRUE(screen->CharacterPanelOf(5)->LockShown());
  EXPECT_EQ(screen->Part("BuyPriceText")->GetComponent<engine::Text>()->GetText(), "500");
  EXPECT_NE(screen->CharacterPanelOf(3)->characterImage->GetSprite(), nullptr);
}

// The check marks the saved selection, the outline the character being previewed. Tapping the
// owned 2 saves it and gives it the check; tapping the locked 6 gives it the outline but no check,
// and 2 stays saved.
TEST_F(CharacterScreenTest, AnOwnedTapSelectsItAndALockedTapOnlyPreviewsWithTheTry) {
  Own(2);
  Open();
  screen->OnClickCharacterPanel(2);
  EXPECT_EQ(PlayerPrefsManager::SelectedCharacter(), 2);
  EXPECT_EQ(models, std::vector<int>{2});
  EXPECT_EQ(colors, std::vector<int>{PlayerPrefsManager::SelectedColor()});
  EXPECT_TRUE(screen->CharacterPanelOf(2)->CheckShown());
  EXPECT_FALSE(screen->CharacterPanelOf(0)->CheckShown());
  EXPECT_FALSE(Shown("TopButtons"));

  models.clear();
  colors.clear();
  screen->OnClickCharacterPanel(6);
  EXPECT_EQ(PlayerPrefsManager::SelectedCharacter(), 2) << "the saved selection is untouched";
  EXPECT_EQ(models, std::vector<int>{6});
  // A locked preview goes out with colour -1 in place of the saved colour id.
  EXPECT_EQ(colors, std::vector<int>{-1});
  EXPECT_TRUE(Shown("TryButton"));
  EXPECT_FALSE(Shown("TwitterButton"));
  EXPECT_TRUE(screen->CharacterPanelOf(6)->OutlineShown());
  EXPECT_FALSE(screen->CharacterPanelOf(6)->CheckShown());
  EXPECT_FALSE(screen->CharacterPanelOf(2)->OutlineShown());

  // The shown one again changes nothing.
  models.clear();
  screen->OnClickCharacterPanel(6);
  EXPECT_TRUE(models.empty());

  // Leaving while a locked one is previewed puts the preview back.
  models.clear();
  colors.clear();
  // The saved model and colour must be raised again, or listeners would be left with the locked
  // character 6.
  screen->OnClickBackButton();
  EXPECT_EQ(models, std::vector<int>{2});
  EXPECT_EQ(colors, std::vector<int>{PlayerPrefsManager::SelectedColor()});
}

// Unlike a locked character, a locked colour has no preview: tapping 5 raises nothing and leaves 0
// saved. Colour 4 starts as New, and showing its panel turns that into Unlock, which is why the
// tab's mark goes away.
TEST_F(CharacterScreenTest, TheColourTabSelectsOwnedColoursOnlyAndClearsItsNewMark) {
  PlayerPrefsManager::SetColorState(4, ItemState::New);
  Open();
  EXPECT_TRUE(Shown("ColorTabNoti"));
  screen->ShowColorTab();
  EXPECT_FALSE(Shown("ColorTabNoti"));
  EXPECT_TRUE(Shown("ColorListView"));
  EXPECT_EQ(PlayerPrefsManager::GetColorState(4), ItemState::Unlock) << "seen when its panel refreshed";

  colors.clear();
  screen->OnClickColorPanel(5);
  EXPECT_TRUE(colors.empty()) << "a locked colour";
  EXPECT_EQ(PlayerPrefsManager::SelectedColor(), 0);
  screen->OnClickColorPanel(4);
  EXPECT_EQ(colors, std::vector<int>{4});
  EXPECT_EQ(PlayerPrefsManager::SelectedColor(), 4);
  EXPECT_TRUE(screen->ColorPanelOf(4)->check->ActiveSelf());
  EXPECT_FALSE(screen->ColorPanelOf(0)->check->ActiveSelf());
}

struct ScrollCase {
  int id;
  float character;
  float color;
};

class CharacterScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(CharacterScrollTest, ShowsTheRowOfTheShownItem) {
  const ScrollCase& c = GetParam();
  EXPECT_FLOAT_EQ(CharacterScreen::CharacterScrollY(c.id, kSocial), c.character);
  EXPECT_FLOAT_EQ(CharacterScreen::ColorScrollY(c.id, kSocial), c.color);
}

// Rows hold three panels, and the social one at place 1 moves ids from 1 upwards one place on. Id
// 2 is at place 3, which is row 1: 178.85 and 187. Id 5 is at place 6, which is row 2: 357.7 and
// 374.
INSTANTIATE_TEST_SUITE_P(Rows, CharacterScrollTest,
                         ::testing::Values(ScrollCase{0, 0.0f, 0.0f}, ScrollCase{1, 0.0f, 0.0f},
                                           ScrollCase{2, 178.85f, 187.0f}, ScrollCase{5, 357.7f, 374.0f},
                                           ScrollCase{kSocial, 0.0f, 0.0f}));

struct GoldCase {
  int gold;
  int buyNumBefore;
  bool draws;
  bool sendsBuy;
};

class CharacterGoldDrawTest : public CharacterScreenTest, public ::testing::WithParamInterface<GoldCase> {};

// The handler is tried twice, through the button and directly. With 500 gold the first call draws
// and the second finds 0; with 1000 both draw. The counts are therefore compared with the size of
// bought, not with a fixed 1.
TEST_P(CharacterGoldDrawTest, DrawsForTheFullPriceOnly) {
  const GoldCase& c = GetParam();
  PlayerPrefsManager::SetGold(c.gold);
  PlayerPrefsManager::SetBuyNum(c.buyNumBefore);
  Open();
  EXPECT_EQ(Shown("BuyButtonLock"), !c.draws);
  // The scripted 0 picks the first candidate, id 1, since only 0 is owned. It covers a single
  // pick, so only the front of bought is compared.
  engine::Random::ScriptInts({0});
  ButtonOf("BuyButton")->Press();
  screen->OnClickBuyButton();
  // At 499 the direct call must be refused too, so the price has to be checked in the handler and
  // not just by the locked button.
  if (!c.draws) {
    EXPECT_EQ(PlayerPrefsManager::Gold(), c.gold);
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(goldChanges, 0);
    EXPECT_EQ(PlayerPrefsManager::BuyNum(), c.buyNumBefore);
    return;
  }
  // Pressed twice, but the second finds the gold short.
  EXPECT_EQ(PlayerPrefsManager::Gold(), c.gold - 500 * (c.gold >= 1000 ? 2 : 1));
  // Must be an assertion: calling front on an empty vector is undefined.
  ASSERT_FALSE(bought.empty());
  EXPECT_EQ(bought.front(), 1) << "the first candidate";
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(1), ItemState::Unlock);
  EXPECT_EQ(PlayerPrefsManager::GetColorState(1), ItemState::Unlock);
  EXPECT_EQ(PlayerPrefsManager::BuyNum(), c.buyNumBefore + static_cast<int>(bought.size()));
  EXPECT_EQ(PlayerPrefsManager::GoldRandomPickNum(), static_cast<int>(bought.size()));
  EXPECT_EQ(goldChanges, static_cast<int>(bought.size()));
  // Buy is sent for the first purchase alone: two draws from 1000 gold give one event, and
  // starting with BuyNum 3 gives none.
  EXPECT_EQ(analytics->names, c.sendsBuy ? std::vector<std::string>{"Buy"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Prices, CharacterGoldDrawTest,
                         ::testing::Values(GoldCase{499, 0, false, false}, GoldCase{500, 0, true, true},
                                           GoldCase{500, 3, true, false}, GoldCase{1000, 0, true, true}));

// The candidates are 5 and 8, so the scripted index 1 draws 8. With the social panel at place 1,
// id 8 sits at place 9, which is row 3 at three to a row, hence three row pitches of scroll.
TEST_F(CharacterScreenTest, ADrawOwnsAndSelectsTheCharacterAndItsColourAndScrollsToIt) {
  PlayerPrefsManager::SetGold(600);
  OwnAllBut({5, 8, kSocial});
  Open();
  EXPECT_EQ(screen->LockedCharacterIds(), (std::vector<int>{5, 8})) << "the social character is never drawn";
  engine::Random::ScriptInts({1});
  screen->OnClickBuyButton();
  EXPECT_EQ(bought, std::vector<int>{8});
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(8), ItemState::Unlock);
  EXPECT_EQ(PlayerPrefsManager::SelectedCharacter(), 8);
  EXPECT_EQ(PlayerPrefsManager::GetColorState(8), ItemState::Unlock);
  EXPECT_EQ(PlayerPrefsManager::SelectedColor(), 8);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 100);
  EXPECT_FLOAT_EQ(screen->CharacterContents()->AnchoredPosition().y, 3 * CharacterScreen::kCharacterRowPitch);
  EXPECT_TRUE(screen->CharacterPanelOf(8)->CheckShown());
  EXPECT_FALSE(screen->CharacterPanelOf(8)->LockShown());
}

// The social character is still locked but is no candidate, so both ways to draw, by gold and by
// advert, must close.
TEST_F(CharacterScreenTest, WithOnlyTheSocialCharacterLockedTheBuyAreaSaysAllAreOwned) {
  OwnAllBut({kSocial});
  Open();
  EXPECT_TRUE(screen->LockedCharacterIds().empty());
  EXPECT_FALSE(Shown("BuyButton"));
  EXPECT_TRUE(Shown("BuyAllCharacter"));
  EXPECT_FALSE(Shown("RewardButton"));
  EXPECT_TRUE(Shown("RewardLock"));
}

// A draw is paid only when there is something to draw: a candidate list left
// from an earlier refresh must not charge for a character owned since.
TEST_F(CharacterScreenTest, ADrawWithNothingLeftToDrawChargesNothing) {
  OwnAllBut({5, kSocial});
  Open();
  ASSERT_EQ(screen->LockedCharacterIds(), std::vector<int>{5});
  // The candidate list was built on opening and still names 5, so the draw has to consult the
  // saved state before it takes gold. The 500 gold at hand would cover the price, so only that
  // check prevents the charge.
  Own(5);  // the new-character claim of a result popup, say
  screen->OnClickBuyButton();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 500);
  EXPECT_EQ(PlayerPrefsManager::BuyNum(), 0);
  EXPECT_EQ(goldChanges, 0);
  EXPECT_TRUE(bought.empty());

  // The reward of an advert that closes after the last one was obtained gives nothing.
  ads->SetRewardedReady(true);
  screen->OnClickRewardButton();
  ads->EarnReward();
  ads->CloseRewarded();
  Seconds(0.1f);
  EXPECT_TRUE(bought.empty());
  EXPECT_FALSE(screen->AdvertPending());
}

// One way an advert can go, with draws telling whether the screen must hand out a character. With
// otherRequestWaiting set, a request from elsewhere gets in first.
struct AdvertCase {
  const char* name;
  bool ready;
  bool earn;
  bool otherRequestWaiting;
  bool draws;
};

class CharacterAdvertTest : public CharacterScreenTest, public ::testing::WithParamInterface<AdvertCase> {};

// However the advert ends, the screen asks again afterwards.
TEST_P(CharacterAdvertTest, EveryCloseClearsThePendingAdvert) {
  const AdvertCase& c = GetParam();
  Open();
  // This request takes the advert without any callbacks, so the one the screen makes next is
  // refused.
  if (c.otherRequestWaiting) {
    ads->SetRewardedReady(true);
    AdManager::ShowRewardedAd(nullptr, nullptr);
  }
  ads->SetRewardedReady(c.ready);
  engine::Random::ScriptInts({0});
  screen->OnClickRewardButton();
  // Read after the first tap, because it depends on the case whether that tap starts an advert.
  // The taps that follow must add none.
  const int shows = ads->RewardedShows();
  // A second tap while the first waits does nothing.
  screen->OnClickRewardButton();
  screen->OnClickTryButton();
  EXPECT_EQ(ads->RewardedShows(), shows);
  // In the refused case this reward belongs to the earlier request, so the screen must not draw
  // from it.
  if (c.earn) ads->EarnReward();
  ads->CloseRewarded();
  Seconds(0.1f);
  EXPECT_FALSE(screen->AdvertPending());
  EXPECT_EQ(bought.size(), c.draws ? 1u : 0u);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 500) << "a rewarded draw is free";
  // With an advert ready, a new tap must leave one pending again, which shows that the earlier
  // ending did not block the button.
  ads->SetRewardedReady(true);
  screen->OnClickRewardButton();
  EXPECT_TRUE(screen->AdvertPending());
}

INSTANTIATE_TEST_SUITE_P(Closes, CharacterAdvertTest,
                         ::testing::Values(AdvertCase{"NoneReady", false, false, false, false},
                                           AdvertCase{"ClosedEarly", true, false, false, false},
                                           AdvertCase{"Watched", true, true, false, true},
                                           AdvertCase{"RefusedForAnother", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TryCase {
  bool lockBackButton;
};

class CharacterTryTest : public CharacterScreenTest, public ::testing::WithParamInterface<TryCase> {};

// The match starts with the try, so the screen leaves even while its back button is locked.
TEST_P(CharacterTryTest, AWatchedTryClosesTheScreenThenRaisesTheTry) {
  Open();
  screen->OnClickCharacterPanel(4);
  screen->LockBackButton = GetParam().lockBackButton;
  ads->SetRewardedReady(true);
  ButtonOf("TryButton")->Press();
  ads->EarnReward();
  ads->CloseRewarded();
  Seconds(0.1f);
  EXPECT_EQ(tried, std::vector<int>{4});
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(screen->Leaving());
  Seconds(0.5f);
  EXPECT_EQ(deactivations, 1);
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(BackButton, CharacterTryTest, ::testing::Values(TryCase{false}, TryCase{true}));

// The samples fall on either side of the half second: still active at 0.4 s, hidden at 0.6 s.
TEST_F(CharacterScreenTest, BackLeavesAfterHalfASecondOnceAndNotWhileLocked) {
  Open();
  screen->LockBackButton = true;
  screen->OnClickBackButton();
  EXPECT_EQ(backs, 0);
  screen->LockBackButton = false;
  screen->OnClickBackButton();
  screen->OnClickBackButton();
  EXPECT_EQ(backs, 1) << "a second back while leaving does nothing";
  Seconds(0.4f);
  EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
  EXPECT_EQ(deactivations, 1);
  // A Show during the close cancels the hide.
  Open();
  screen->OnClickBackButton();
  Seconds(0.2f);
  Open();
  // Together with the 0.2 s before, this passes the moment at which the cancelled close would have
  // hidden the screen. deactivations stays at the 1 from the first close.
  Seconds(0.5f);
  EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
  EXPECT_EQ(deactivations, 1);
}

// Three openings make up the path: the first points at the buy button, the one after the draw
// points at back, and the last is an ordinary screen again. The 500 gold of a first run pays for
// the draw.
TEST_F(CharacterScreenTest, TheTutorialLeadsToTheFirstDrawThenBackWithTheTitleMark) {
  Open(true);
  EXPECT_TRUE(Shown("TutorialBuyButton"));
  EXPECT_TRUE(Shown("BlindMaskParent"));
  EXPECT_FALSE(Shown("RewardButton"));
  EXPECT_EQ(screen->Part("BuyButton")->GetComponent<engine::RectTransform>()->AnchoredPosition(),
            engine::Vector2(0.0f, 0.0f));
  // Lets some frames pass before the mask's position is compared with its target.
  Seconds(0.1f);
  EXPECT_EQ(screen->Part("BlindMask")->GetTransform()->Position(),
            screen->Part("TutorialBuyBlindPos")->GetTransform()->Position());
  screen->OnClickBuyButton();
  EXPECT_TRUE(screen->BoughtInTutorial());
  ASSERT_EQ(bought.size(), 1u);
  // The draw's owner shows the screen again.
  screen->Show();
  EXPECT_FALSE(Shown("TutorialBuyButton"));
  EXPECT_TRUE(Shown("TutorialBackButton"));
  EXPECT_FALSE(Shown("BlindMaskParent"));
  screen->OnClickBackButton();
  EXPECT_EQ(titleMarks, 1);
  // Leaving resets the flag, so the next opening no longer shows the tutorial's back button.
  EXPECT_FALSE(screen->BoughtInTutorial());
  Seconds(0.6f);
  Open();
  EXPECT_FALSE(Shown("TutorialBackButton"));
  EXPECT_NE(screen->Part("BuyButton")->GetComponent<engine::RectTransform>()->AnchoredPosition(),
            engine::Vector2(0.0f, 0.0f));
}

// A first run already holds the price of 500, so gold is lowered and the flag cleared before the
// rise from 100 to 700 crosses it. Opening shows the mark and uses up the flag, which leaves the
// second opening without one.
TEST_F(CharacterScreenTest, TheBuyMarkShowsOnceAfterGoldBecameEnough) {
  PlayerPrefsManager::SetGold(100);
  PlayerPrefsManager::SetCanBuy(false);
  PlayerPrefsManager::SetGold(700);
  Open();
  EXPECT_TRUE(Shown("BuyButtonNoti"));
  EXPECT_FALSE(PlayerPrefsManager::CanBuy());
  Open();
  EXPECT_FALSE(Shown("BuyButtonNoti"));
}

struct SocialCase {
  const char* name;
  bool online;
  bool alreadyOwned;
  bool unlocks;
};

class CharacterSocialTest : public CharacterScreenTest, public ::testing::WithParamInterface<SocialCase> {};

// The four page buttons show in all three cases, offline and owned included. Opening a page
// unlocks and selects the character only if it is still locked and the network is reachable. An
// owned one ends up selected without raising a purchase.
TEST_P(CharacterSocialTest, TheSocialCharacterComesWithAnOpenedPage) {
  const SocialCase& c = GetParam();
  if (c.alreadyOwned) Own(kSocial);
  if (!c.online) platform.device->SetReachability(engine::NetworkReachability::NotReachable);
  Open();
  screen->OnClickCharacterPanel(kSocial);
  for (const char* button : {"TwitterButton", "FacebookButton", "InstagramButton", "TikTokButton"}) {
    EXPECT_TRUE(Shown(button)) << button;
  }
  EXPECT_FALSE(Shown("TryButton"));
  ButtonOf("InstagramButton")->Press();
  EXPECT_EQ(bought, c.unlocks ? std::vector<int>{kSocial} : std::vector<int>{});
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(kSocial) != ItemState::Lock, c.unlocks || c.alreadyOwned);
  EXPECT_EQ(PlayerPrefsManager::SelectedCharacter() == kSocial, c.unlocks || c.alreadyOwned);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 500);
}

INSTANTIATE_TEST_SUITE_P(Pages, CharacterSocialTest,
                         ::testing::Values(SocialCase{"Opened", true, false, true},
                                           SocialCase{"Offline", false, false, false},
                                           SocialCase{"AlreadyOwned", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Looks of the panels by saved state.
struct LookCase {
  ItemState state;
  bool selected;
  bool lock;
  bool check;
};

class CharacterPanelLookTest : public CharacterScreenTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CharacterPanelLookTest, NewAndPlayedLookOwnedAndALockedOneIsNeverChecked) {
  const LookCase& c = GetParam();
  PlayerPrefsManager::SetCharacterState(3, c.state);
  PlayerPrefsManager::SetSelectedCharacter(c.selected ? 3 : 0);
  Open();
  CharacterPanel* panel = screen->CharacterPanelOf(3);
  // The highlight drives the outline alone: lock, check and image colour must stay the same with
  // it on or off. A locked character's image is coloured black.
  for (bool highlighted : {false, true}) {
    panel->UpdateState(highlighted);
    EXPECT_EQ(panel->LockShown(), c.lock);
    EXPECT_EQ(panel->CheckShown(), c.check);
    EXPECT_EQ(panel->OutlineShown(), highlighted);
    EXPECT_EQ(panel->characterImage->GetColor(), c.lock ? engine::Color::Black() : engine::Color::White());
  }
}

// In the second case a locked character is saved as selected and still gets no check. New and
// Played look owned, just as Unlock does.
INSTANTIATE_TEST_SUITE_P(States, CharacterPanelLookTest,
                         ::testing::Values(LookCase{ItemState::Lock, false, true, false},
                                           LookCase{ItemState::Lock, true, true, false},
                                           LookCase{ItemState::New, true, false, true},
                                           LookCase{ItemState::Unlock, true, false, true},
                                           LookCase{ItemState::Played, true, false, true},
                                           LookCase{ItemState::Played, false, false, false}));

// saved is the state wanted after a refresh and differs from state only for New.
struct ColorLookCase {
  ItemState state;
  ItemState saved;
};

class ColorPanelLookTest : public CharacterScreenTest, public ::testing::WithParamInterface<ColorLookCase> {};

TEST_P(ColorPanelLookTest, ARefreshedNewColourIsSavedSeen) {
  const ColorLookCase& c = GetParam();
  PlayerPrefsManager::SetColorState(6, c.state);
  Open();
  screen->ShowColorTab();
  ColorPanel* panel = screen->ColorPanelOf(6);
  panel->UpdateState(false);
  EXPECT_EQ(PlayerPrefsManager::GetColorState(6), c.saved);
  // Worked out from the starting state, as New has been saved as Unlock by now; both count as
  // owned.
  const bool owned = c.state != ItemState::Lock;
  EXPECT_EQ(panel->Unlocked(), owned);
  EXPECT_EQ(panel->lockImage->ActiveSelf(), !owned);
  EXPECT_EQ(panel->upImage->GetGameObject()->ActiveSelf(), owned);
  EXPECT_EQ(panel->downImage->GetGameObject()->ActiveSelf(), owned);
  // Check and touch follow the argument alone, so they come on even for the locked colour.
  panel->UpdateState(true);
  EXPECT_TRUE(panel->check->ActiveSelf());
  EXPECT_TRUE(panel->touch->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(States, ColorPanelLookTest,
                         ::testing::Values(ColorLookCase{ItemState::Lock, ItemState::Lock},
                                           ColorLookCase{ItemState::New, ItemState::Unlock},
                                           ColorLookCase{ItemState::Unlock, ItemState::Unlock},
                                           ColorLookCase{ItemState::Played, ItemState::Played}));

// Among N panels the places run from 0 to N - 1. Placing an id at id + 1 works only while the
// social id is the last, N - 1: the highest other id, N - 2, then takes the final place.
TEST_F(CharacterScreenTest, TheColourPanelsSitInColourOrderWithTheSocialColourSecond) {
  Open();
  for (int id = 0; id < CharacterCount(); ++id) {
    const int expected = id == kSocial ? 1 : (id == 0 ? 0 : id + 1);
    EXPECT_EQ(screen->ColorPanelOf(id)->GetTransform()->GetSiblingIndex(), expected) << id;
  }
}

}  // namespace
