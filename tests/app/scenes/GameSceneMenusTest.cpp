/*
 * Tests the game scene's settings, social and rating screens, mostly through simulated taps, and
 * the sounds they make. The fixture puts in a recording audio backend and a scripted input source
 * before the scene loads; Tap turns an object's position into pixels through its canvas's camera,
 * and TapAt sends the pointer down and up there. Results are read from the saved settings, the
 * pages the headless application was asked to open, the recorded sounds and the callbacks that
 * tests add to the screens. Those callbacks capture the test's local variables by reference, so
 * they must not be raised after the test's body has ended.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/UIContent.h"
#include "app/scenes/GameScene.h"
#include "backend/headless/HeadlessApplication.h"
#include "backend/headless/HeadlessPlatform.h"
#include "backend/headless/ScriptedInputSource.h"
#include "data/DeviceManager.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/StaticResets.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "services/SoundManager.h"
#include "ui/menus/CautionScreen.h"
#include "ui/menus/CommonUI.h"
#include "ui/menus/GoldInfo.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/RateAppBox.h"
#include "ui/menus/RateAppScreen.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/menus/SocialScreen.h"
#include "ui/toolkit/ChildLookup.h"

namespace {

using engine::PlayerPrefs;
using Call = engine::RecordingAudioBackend::CallType;
constexpr float kFrame = 1.0f / 60.0f;

// The game scene on a phone-sized headless screen, past its logo, its
// screens tapped through the pointer and its sounds recorded.
class GameSceneMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::StaticResets::ResetAll();
    platform = backend::headless::HeadlessPlatform::Install();
    platform.display->SetSize(540, 960);
    // Set before the scene loads, so the creation of the sound pool is recorded as well; a test
    // counts it.
    audio = std::make_shared<engine::RecordingAudioBackend>();
    engine::AudioBackend::SetCurrent(audio);
    input = std::make_shared<backend::headless::ScriptedInputSource>();
    engine::Input::SetSource(input);
    // A new player who has seen the intro: the launch lands on the title.
    PlayerPrefsManager::Init();
    PlayerPrefsManager::SetShowIntro(false);
    GameScene::Register();
  }
  void TearDown() override {
    engine::Input::SetSource(nullptr);
    engine::StaticResets::ResetAll();
  }

  // The default 2.5 s ends with the logo gone and the title up. A shorter time, such as 0.3 s,
  // stops with the logo still showing.
  void Launch(float seconds = 2.5f) {
    engine::SceneManager::LoadScene(GameScene::kName);
    Seconds(seconds);
  }

  static void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
  }
  // Looked up by name on each call, so it needs a launched scene: before Launch there is no such
  // object to take the component from.
  static MainUI* Ui() { return engine::GameObject::Find("MainUI")->GetComponent<MainUI>(); }
  static SettingsScreen* Settings() { return Ui()->SettingsScreen(); }
  static SocialScreen* Social() { return Ui()->SocialScreen(); }
  static RateAppScreen* Rate() { return CommonUI::Instance()->rateAppScreen; }

  static engine::GameObject* Part(const engine::Component* screen, const char* name) {
    engine::GameObject* part = ChildLookup::FindObject(*screen->GetGameObject(), name);
    // Records the failure and still returns the null; Tap checks for null again and stops there.
    EXPECT_NE(part, nullptr) << name;
    return part;
  }

  // A finger down and up on the middle of the object, as a player taps.
  void Tap(const engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    // Through the camera of the canvas it is on (none for an overlay canvas).
    const engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>(true);
    const engine::Camera* camera = canvas != nullptr ? canvas->RootCanvas()->EventCamera() : nullptr;
    TapAt(engine::RectTransformUtility::WorldToScreenPoint(camera, object->GetTransform()->Position()));
  }
  void TapAt(engine::Vector2 at) {
    input->MovePointer(at);
    input->PressMouseButton(0);
    // Down for one frame and up for two, so the runtime sees the press and the release in
    // different frames. With both in one step there would be no frame in which the button is held.
    Seconds(kFrame);
    input->ReleaseMouseButton(0);
    Seconds(2 * kFrame);
  }

  const std::vector<std::string>& OpenedUrls() const { return platform.application->OpenedUrls(); }
  int ButtonSounds() const {
    const int id = SoundManager::Instance()->SoundIds()[static_cast<std::size_t>(SoundType::Button)];
    int count = 0;
    // Plays of other sounds are left out by the id; the conditional applies to both comparisons
    // together, so each call adds 1 or 0.
    for (const auto& call : audio->Calls()) count += call.type == Call::PlaySound && call.soundId == id ? 1 : 0;
    return count;
  }

  backend::headless::HeadlessPlatform platform;
  std::shared_ptr<engine::RecordingAudioBackend> audio;
  std::shared_ptr<backend::headless::ScriptedInputSource> input;
};

// ---- The content.

TEST_F(GameSceneMenusTest, TheScreensAndTheirPartsAreInTheRealContent) {
  Launch();
  SettingsScreen* settings = Settings();
  ASSERT_NE(settings, nullptr);
  EXPECT_NE(settings->BackButton, nullptr);
  EXPECT_NE(settings->SoundButton, nullptr);
  EXPECT_NE(settings->SoundImage, nullptr);
  EXPECT_NE(settings->SoundOn, nullptr);
  EXPECT_NE(settings->SoundOff, nullptr);
  // The two icons have to differ, or the checks of the switch could not tell on from off.
  EXPECT_NE(settings->SoundOn, settings->SoundOff);
  for (engine::Button* link : {settings->FacebookButton.Get(), settings->InstagramButton.Get(),
                               settings->TwitterButton.Get(), settings->TikTokButton.Get()}) {
    EXPECT_NE(link, nullptr);
  }
  EXPECT_NE(Part(settings, SettingsScreen::kBlindName), nullptr);

  SocialScreen* social = Social();
  ASSERT_NE(social, nullptr);
  EXPECT_EQ(SocialScreen::Instance(), social);
  EXPECT_EQ(SocialScreen::CharacterId(), UIContent::kSocialCharacterId);
  // The id must name an entry of the model list: with n models the highest valid id is n - 1.
  EXPECT_LT(SocialScreen::CharacterId(), static_cast<int>(ResourceManager::CharacterModelList().size()));
  for (engine::Button* button : {social->instagramButton.Get(), social->facebookButton.Get(),
                                 social->twitterButton.Get(), social->tikTokButton.Get(), social->notNowButton.Get()}) {
    EXPECT_NE(button, nullptr);
  }
  // Shown first, because the sprite on the character's image is checked with the screen open.
  Ui()->ShowScreen(ScreenType::Social);
  ASSERT_NE(social->characterImage, nullptr);
  EXPECT_NE(social->characterImage->GetSprite(), nullptr);

  ASSERT_NE(Rate(), nullptr);
  CommonUI::ShowRateAppScreen({});
  ASSERT_NE(Rate()->rateAppBox, nullptr);
  EXPECT_EQ(Rate()->rateAppBox->rateStars.size(), 5u);
  EXPECT_EQ(Rate()->rateAppBox->rateStarButtons.size(), 5u);
  EXPECT_NE(Rate()->sendEmailBox, nullptr);
}

// ---- Sound.

TEST_F(GameSceneMenusTest, TheSoundManagerLoadsTheShippedSoundsAndButtonsSoundOnlyPastTheLogo) {
  Launch(0.3f);
  const SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  ASSERT_EQ(sound->audioClipsPaths.size(), static_cast<std::size_t>(kSoundTypeCount));
  EXPECT_EQ(sound->audioClipsPaths[static_cast<std::size_t>(SoundType::Button)], "Sounds/Button.wav");
  for (int i = 0; i < kSoundTypeCount; ++i) {
    // An id of 0 is taken as a sound that did not load.
    EXPECT_NE(sound->SoundIds()[static_cast<std::size_t>(i)], 0) << i;
    ASSERT_NE(sound->audioClips[static_cast<std::size_t>(i)], nullptr) << i;
  }
  EXPECT_EQ(audio->Count(Call::CreateSoundPool), 1);
  EXPECT_EQ(audio->Last(Call::CreateSoundPool)->maxStreams, SoundManager::kPoolStreams);

  // The logo is still up: a press is silent.
  // The gold counter's own: other screens have buy buttons of that name too.
  engine::Button* gold = ChildLookup::Find<engine::Button>(*Ui()->GoldInfo()->GetGameObject(), "BuyButton");
  ASSERT_NE(gold, nullptr);
  gold->Press();
  EXPECT_EQ(ButtonSounds(), 0);
  // 0.3 s from the launch and 2.2 s here make 2.5 s, the default launch time, by which the logo
  // has ended. The same button now sounds once.
  Seconds(2.2f);
  Tap(gold->GetGameObject());
  EXPECT_EQ(ButtonSounds(), 1);
}

// ---- Settings.

// The saved "SoundState" before the settings open (none: absent), the icon
// they open with, and what a press on the sound switch saves and shows.
struct SwitchCase {
  const char* name;
  std::optional<int> saved;
  bool opensOn;
  int savedAfterPress;
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class SettingsSwitchTest : public GameSceneMenusTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitchTest, ShowsTheCurrentStateAndFlipsIt) {
  const SwitchCase& c = GetParam();
  Launch();
  // Set while the screen is closed, as the last visit or a damaged file left it.
  if (c.saved) PlayerPrefs::SetInt("SoundState", *c.saved);
  SettingsScreen* settings = Settings();
  Ui()->ShowScreen(ScreenType::Settings);
  EXPECT_EQ(settings->SoundImage->GetSprite(), c.opensOn ? settings->SoundOn : settings->SoundOff);

  Tap(settings->SoundButton->GetGameObject());
  // The fallback of -1 tells a missing value from a saved 0.
  EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), c.savedAfterPress);
  EXPECT_EQ(settings->SoundImage->GetSprite(), c.savedAfterPress == 1 ? settings->SoundOn : settings->SoundOff);
  EXPECT_EQ(SoundManager::Mute(), c.savedAfterPress != 1);
  EXPECT_TRUE(settings->GetGameObject()->ActiveSelf());

  // Vibration follows the switch.
  const int before = platform.device->VibrationCount();
  DeviceManager::Vibrate(30);
  EXPECT_EQ(platform.device->VibrationCount() - before, c.savedAfterPress == 1 ? 1 : 0);
}

// Of these cases, a saved 1 and no saved value open as on. A saved 2 opens as off, and since the
// press switches on from there it saves 1, which brings a damaged value back into range; an absent
// value opens as on and saves 0.
INSTANTIATE_TEST_SUITE_P(Saved, SettingsSwitchTest,
                         ::testing::Values(SwitchCase{"Absent", std::nullopt, true, 0},
                                           SwitchCase{"On", 1, true, 0}, SwitchCase{"Off", 0, false, 1},
                                           SwitchCase{"Two", 2, false, 1}));

TEST_F(GameSceneMenusTest, AFreshInstallSwitchesOffThenOnAgain) {
  Launch();
  SettingsScreen* settings = Settings();
  Ui()->ShowScreen(ScreenType::Settings);
  Tap(settings->SoundButton->GetGameObject());
  EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), 0);
  const int silent = ButtonSounds();
  Tap(settings->SoundButton->GetGameObject());
  EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), 1);
  EXPECT_EQ(settings->SoundImage->GetSprite(), settings->SoundOn);
  // The press sounds as the setting was when it came: the one that switched
  // the sound off did, the one that switched it back on did not.
  EXPECT_EQ(silent, 1);
  EXPECT_EQ(ButtonSounds(), 1);
}

TEST_F(GameSceneMenusTest, SettingsCloseByTheBlindAndTheBackButtonButNotByTheirLinks) {
  Launch();
  SettingsScreen* settings = Settings();
  int backs = 0;
  settings->BackButtonAction += [&] { ++backs; };
  Ui()->ShowScreen(ScreenType::Settings);

  Tap(settings->FacebookButton->GetGameObject());
  EXPECT_TRUE(settings->GetGameObject()->ActiveSelf());
  // ASSERT and not EXPECT, since back() on an empty list is undefined.
  ASSERT_EQ(OpenedUrls().size(), 1u);
  EXPECT_NE(OpenedUrls().back().find("facebook.com"), std::string::npos);

  // The dim around the panel, low at the left edge.
  TapAt(engine::Vector2(20.0f, 150.0f));
  EXPECT_FALSE(settings->GetGameObject()->ActiveSelf());
  // The blind raises the same action as the back button: the count is 1 here and 2 after the
  // button itself.
  EXPECT_EQ(backs, 1);

  Ui()->ShowScreen(ScreenType::Settings);
  Tap(settings->BackButton->GetGameObject());
  EXPECT_FALSE(settings->GetGameObject()->ActiveSelf());
  EXPECT_EQ(backs, 2);
}

// ---- Social.

struct SocialCase {
  const char* name;
  bool online;
  const char* button;
  bool granted;
};

void PrintTo(const SocialCase& c, std::ostream* out) { *out << c.name; }

class SocialTakeTest : public GameSceneMenusTest, public ::testing::WithParamInterface<SocialCase> {};

TEST_P(SocialTakeTest, GivesTheCharacterOnlyWhenThePageOpened) {
  const SocialCase& c = GetParam();
  Launch();
  SocialScreen* social = Social();
  const int id = SocialScreen::CharacterId();
  // Takes and closes are kept as lists rather than flags, so that a second raise or a wrong value
  // shows up in the comparison.
  std::vector<int> takes;
  std::vector<bool> closes;
  social->TakeAction += [&](int taken) {
    takes.push_back(taken);
    // Raised before anything is saved.
    EXPECT_EQ(PlayerPrefsManager::GetCharacterState(taken), ItemState::Lock);
  };
  social->CloseAction += [&](bool taken) { closes.push_back(taken); };
  int backs = 0;
  social->BackButtonAction += [&] { ++backs; };
  // Changed after the launch, so that the launch itself runs the same way in each case.
  platform.device->SetReachability(c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                            : engine::NetworkReachability::NotReachable);
  Ui()->ShowScreen(ScreenType::Social);
  ASSERT_TRUE(social->GetGameObject()->ActiveSelf());

  Tap(Part(social, c.button));
  EXPECT_EQ(OpenedUrls().size(), c.online ? 1u : 0u);
  EXPECT_EQ(CommonUI::OpenDialogName() == "InternetCautionScreen", !c.online);
  EXPECT_EQ(takes, c.granted ? std::vector<int>{id} : std::vector<int>{});
  // One grant changes five saved values together: the character and its colour are unlocked, both
  // are selected, and the prompt is marked as done. Offline all five stay as they were.
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(id), c.granted ? ItemState::Unlock : ItemState::Lock);
  EXPECT_EQ(PlayerPrefsManager::GetColorState(id), c.granted ? ItemState::Unlock : ItemState::Lock);
  EXPECT_EQ(PlayerPrefsManager::SelectedCharacter(), c.granted ? id : 0);
  EXPECT_EQ(PlayerPrefsManager::SelectedColor(), c.granted ? id : 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Social", 0), c.granted ? 1 : 0);
  EXPECT_TRUE(social->GetGameObject()->ActiveSelf());

  if (c.granted) {
    // Not now is ignored while the prompt thanks the player; it closes by itself.
    Tap(social->notNowButton->GetGameObject());
    EXPECT_TRUE(social->GetGameObject()->ActiveSelf());
    // The tenth of a second past the delay leaves room for the closing frame.
    Seconds(SocialScreen::kCloseDelay + 0.1f);
    EXPECT_FALSE(social->GetGameObject()->ActiveSelf());
    EXPECT_EQ(closes, std::vector<bool>{true});
    // Closed by itself, not left by its back control.
    EXPECT_EQ(backs, 0);
  }
}

// Two pages with a connection and two without cover the four buttons. With a connection the page
// opens and the character is given; without one the caution dialog opens and the store keeps its
// values.
INSTANTIATE_TEST_SUITE_P(Pages, SocialTakeTest,
                         ::testing::Values(SocialCase{"InstagramOnline", true, "InstagramButton", true},
                                           SocialCase{"TikTokOnline", true, "TikTokButton", true},
                                           SocialCase{"FacebookOffline", false, "FacebookButton", false},
                                           SocialCase{"TwitterOffline", false, "TwitterButton", false}));

// A second page during the thanks opens too, but gives nothing twice and
// starts no second close.
TEST_F(GameSceneMenusTest, ASecondPageDuringTheThanksGivesNothingMore) {
  Launch();
  SocialScreen* social = Social();
  int takes = 0;
  std::vector<bool> closes;
  social->TakeAction += [&](int) { ++takes; };
  social->CloseAction += [&](bool taken) { closes.push_back(taken); };
  Ui()->ShowScreen(ScreenType::Social);
  Tap(social->instagramButton->GetGameObject());
  Seconds(1.0f);
  // The character's draw has the screen now; the page button is still pressed.
  social->facebookButton->Press();
  EXPECT_EQ(OpenedUrls().size(), 2u);
  EXPECT_EQ(takes, 1);
  // Waits out a full delay after the second press, so a close started by that press would show up
  // as a second entry in the list.
  Seconds(SocialScreen::kCloseDelay + 1.0f);
  EXPECT_FALSE(social->GetGameObject()->ActiveSelf());
  EXPECT_EQ(closes, std::vector<bool>{true});
}

TEST_F(GameSceneMenusTest, TheSocialPromptDismissedLeavesTheOfferForLaterAndAnOwnedCharacterSkipsIt) {
  Launch();
  SocialScreen* social = Social();
  std::vector<bool> closes;
  int backs = 0;
  social->CloseAction += [&](bool taken) { closes.push_back(taken); };
  social->BackButtonAction += [&] { ++backs; };
  Ui()->ShowScreen(ScreenType::Social);
  Tap(social->notNowButton->GetGameObject());
  EXPECT_FALSE(social->GetGameObject()->ActiveSelf());
  EXPECT_EQ(closes, std::vector<bool>{false});
  EXPECT_EQ(backs, 1);
  EXPECT_FALSE(PlayerPrefsManager::Social());

  // Once the character is owned there is nothing left to offer: the screen is closed again as soon
  // as it is shown, and the prompt is marked as done. The dismissal before had left that mark
  // unset.
  PlayerPrefsManager::SetCharacterState(SocialScreen::CharacterId(), ItemState::Unlock);
  Ui()->ShowScreen(ScreenType::Social);
  EXPECT_FALSE(social->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(PlayerPrefsManager::Social());
}

// ---- Rate the app.

struct RateCase {
  const char* name;
  std::vector<int> stars;  // tapped in order, 1 to 5
  int rating;
  bool mailPrompt;
  bool store;
};

void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name; }

class RateStarsTest : public GameSceneMenusTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateStarsTest, StarsDecideBetweenTheStoreAndTheMailPrompt) {
  const RateCase& c = GetParam();
  Launch();
  CommonUI::ShowRateAppScreen({});
  // Gives the dialog time to come in before the first tap.
  Seconds(0.3f);
  RateAppBox* box = Rate()->rateAppBox;
  // A later tap replaces the rating, so 5 and then 2 gives 2 and leads to the mail prompt.
  for (const int star : c.stars) Tap(Part(box, ("Star" + std::to_string(star)).c_str()));
  EXPECT_EQ(box->Rating(), c.rating);
  EXPECT_EQ(box->submitButton->IsInteractable(), c.rating != 0);
  EXPECT_FLOAT_EQ(box->submitText->GetColor().a, c.rating != 0 ? 1.0f : RateAppBox::kDisabledTextAlpha);

  Tap(box->submitButton->GetGameObject());
  // Without a star the submit button is not interactable, so the tap changes nothing: the box
  // stays open and the app is not marked as rated. With one the box closes and either the mail
  // prompt or the store follows.
  EXPECT_EQ(PlayerPrefsManager::RateApp(), c.rating != 0);
  EXPECT_EQ(Rate()->sendEmailBox->ActiveSelf(), c.mailPrompt);
  EXPECT_EQ(box->GetGameObject()->ActiveSelf(), c.rating == 0);
  EXPECT_EQ(Rate()->IsOpen(), !c.store);
  ASSERT_EQ(OpenedUrls().size(), c.store ? 1u : 0u);
  if (c.store) {
    EXPECT_NE(OpenedUrls().back().find("play.google.com/store/apps/details"), std::string::npos);
  }
}

// The line runs between 3 and 4: the cases with 2 and 3 stars ask for a mail, while 4 and 5 open
// the store page and close the dialog.
INSTANTIATE_TEST_SUITE_P(
    Ratings, RateStarsTest,
    ::testing::Values(RateCase{"NoStar", {}, 0, false, false}, RateCase{"FiveThenTwo", {5, 2}, 2, true, false},
                      RateCase{"Three", {3}, 3, true, false}, RateCase{"Four", {4}, 4, false, true},
                      RateCase{"Five", {5}, 5, false, true}));

TEST_F(GameSceneMenusTest, TheMailPromptOpensAnEscapedFeedbackMail) {
  Launch();
  CommonUI::ShowRateAppScreen({});
  Seconds(0.3f);
  RateAppBox* box = Rate()->rateAppBox;
  Tap(Part(box, "Star1"));
  Tap(box->submitButton->GetGameObject());
  Tap(Part(Rate(), "YesButton"));
  EXPECT_FALSE(Rate()->IsOpen());
  ASSERT_EQ(OpenedUrls().size(), 1u);
  const std::string& mail = OpenedUrls().back();
  // rfind with position 0 looks at the start of the string alone, so a result of 0 means that the
  // link begins with this prefix.
  EXPECT_EQ(mail.rfind("mailto:" + Rate()->mailAddress + "?subject=", 0), 0u) << mail;
  // The text "Device Model : " in percent encoding: %20 for each space and %3A for the colon. A
  // raw space or line break does not belong in a link, which is why the next two checks search the
  // whole of it.
  EXPECT_NE(mail.find("&body=Device%20Model%20%3A%20"), std::string::npos) << mail;
  EXPECT_EQ(mail.find(' '), std::string::npos);
  EXPECT_EQ(mail.find('\n'), std::string::npos);
}

// The back key during each step of the dialog, and whether the not-now callback ran.
TEST_F(GameSceneMenusTest, TheBackKeyHidesTheRateDialogWithoutOpeningAnything) {
  Launch();
  int notNow = 0;
  CommonUI::ShowRateAppScreen([&] { ++notNow; });
  EXPECT_EQ(CommonUI::OpenDialogName(), "RateAppScreen");
  EXPECT_TRUE(CommonUI::Instance()->OnClickBackButton());
  EXPECT_FALSE(Rate()->IsOpen());

  CommonUI::ShowRateAppScreen([&] { ++notNow; });
  Seconds(0.3f);
  Tap(Part(Rate()->rateAppBox, "Star2"));
  Tap(Rate()->rateAppBox->submitButton->GetGameObject());
  ASSERT_TRUE(Rate()->sendEmailBox->ActiveSelf());
  // From the mail step the back key closes the whole dialog rather than returning to the stars. In
  // neither round is a page opened or the not-now callback run.
  EXPECT_TRUE(CommonUI::Instance()->OnClickBackButton());
  EXPECT_FALSE(Rate()->IsOpen());
  EXPECT_TRUE(OpenedUrls().empty());
  EXPECT_EQ(notNow, 0);

  // Shown again, the stars start unlit; not now runs the callback.
  CommonUI::ShowRateAppScreen([&] { ++notNow; });
  Seconds(0.3f);
  EXPECT_EQ(Rate()->rateAppBox->Rating(), 0);
  Tap(Part(Rate()->rateAppBox, "NotNowButton"));
  EXPECT_EQ(notNow, 1);
  EXPECT_FALSE(Rate()->IsOpen());
}

}  // namespace
