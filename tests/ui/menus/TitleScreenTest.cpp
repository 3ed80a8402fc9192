/*
 * Drives a title screen assembled in code and checks what its buttons, marks, battle notice and
 * name field do. A recorder hangs on each of the screen's callbacks, so a test presses a button by
 * calling its handler and then compares the recorded words in order. Saved values are written
 * before Init, because Init and Show turn them into what is visible. A press that leaves the title
 * blocks the other navigation presses until Show, and hiding runs on engine time, so tests step
 * frames by hand to see it.
 */
#include "ui/menus/TitleScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/SavedStateTestSupport.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/ChildLookup.h"

namespace {

using engine::GameObject;

// A title with every part the screen uses, found by child name as in the
// game's layout, and recorders on its callbacks.
class TitleScreenTest : public savedstate::SavedStateTest {
 protected:
  // The parts are created before TitleScreen is added, so they can be found by name whenever the
  // screen looks for them. Renaming one here breaks that lookup. Sixteen characters leave room for
  // ids such as 14 in the mark tests.
  void SetUp() override {
    SavedStateTest::SetUp();
    SetCharacterCount(16);
    SetColorCount(16);
    root = GameObject::Create<engine::RectTransform>("TitleScreen");
    for (const char* name : {"TapToStartButton", "StageButton", "CharacterButton", "SettingsButton",
                             "BattleModeButton", "BackgroundOnOffButton"}) {
      Child(name)->AddComponent<engine::Button>();
    }
    for (const char* name : {"Background", "Blind", "TapToStart", "NextWorld", "CharacterButtonNewMark",
                             "StageButtonNewMark", "BattleModeButtonNewMark"}) {
      Child(name);
    }
    Child("FlagImage")->AddComponent<engine::Image>();
    GameObject* popup = Child("UnlockBattleModePopup");
    GameObject::Create<engine::RectTransform>("OkButton", popup->GetTransform())->AddComponent<engine::Button>();
    GameObject* parent = Child("NameTextParent");
    GameObject::Create<engine::RectTransform>("NameText", parent->GetTransform())->AddComponent<engine::Text>();
    GameObject* field = Child("NameField");
    auto* fieldText = GameObject::Create<engine::RectTransform>("Text", field->GetTransform())->AddComponent<engine::Text>();
    field->AddComponent<engine::InputField>()->SetTextComponent(fieldText);
    title = root->AddComponent<TitleScreen>();
    title->TapToStartAction += [this] { calls.push_back("start"); };
    title->StageButtonAction += [this] { calls.push_back("stage"); };
    title->CharacterButtonAction += [this] { calls.push_back("character"); };
    title->SettingsButtonAction += [this] { calls.push_back("settings"); };
    title->BattleModeButtonAction += [this] { calls.push_back("battle"); };
    title->BackgroundOnOffButtonAction += [this] { calls.push_back("background"); };
    title->NameChangedAction += [this](const std::string& name) { calls.push_back("name " + name); };
  }

  GameObject* Child(const char* name) { return GameObject::Create<engine::RectTransform>(name, root->GetTransform()); }
  void InitAndShow() {
    title->Init();
    title->Show();
  }
  void Offline() { platform.device->SetReachability(engine::NetworkReachability::NotReachable); }
  // Turns seconds into whole frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest
  // frame, so a product slightly under a whole number does not lose one: 0.55 s gives 33.5, cut to
  // 33 frames.
  static void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) engine::Runtime::Step(1.0f / 60.0f);
  }
  bool Shown(engine::GameObject* part) const { return part->ActiveSelf(); }

  GameObject* root = nullptr;
  TitleScreen* title = nullptr;
  std::vector<std::string> calls;
};

struct GateCase {
  const char* button;
  bool online;
  bool unblockNoInternetPlay;
  bool starts;
};

class TitleInternetGateTest : public TitleScreenTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TitleInternetGateTest, WithoutANetworkTheTitleAsksForItAndStays) {
  const GateCase& c = GetParam();
  if (!c.online) Offline();
  title->unblockNoInternetPlay = c.unblockNoInternetPlay;
  InitAndShow();
  // Copied into a std::string because comparing const char* values would compare addresses.
  const std::string button = c.button;
  if (button == "start") {
    title->OnClickTapToStartButton();
  } else {
    title->OnClickBattleModeButton();
  }
  // An accepted press marks the title as leaving and fires its callback; a refused one does
  // neither and asks the device for the network exactly once.
  EXPECT_EQ(title->IsLeaving(), c.starts);
  EXPECT_EQ(calls, c.starts ? std::vector<std::string>{button} : std::vector<std::string>{});
  EXPECT_EQ(platform.device->NetworkOnRequests(), c.starts ? 0 : 1);
  if (c.starts) return;
  // Once the network is back, the next press goes.
  platform.device->SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // This press reaching its callback shows that the refused one did not put the title in its
  // leaving state. The single recorded entry shows that the refusal was not queued and replayed.
  button == "start" ? title->OnClickTapToStartButton() : title->OnClickBattleModeButton();
  EXPECT_EQ(calls, std::vector<std::string>{button});
}

// The unblock flag changes the offline result for start only: with it set, start goes through and
// battle is still refused.
INSTANTIATE_TEST_SUITE_P(Presses, TitleInternetGateTest,
                         ::testing::Values(GateCase{"start", true, false, true}, GateCase{"start", false, false, false},
                                           GateCase{"start", false, true, true}, GateCase{"battle", true, false, true},
                                           GateCase{"battle", false, false, false},
                                           GateCase{"battle", false, true, false}));

TEST_F(TitleScreenTest, AfterALeavingPressOnlyTheBackgroundSwitchWorks) {
  InitAndShow();
  // The first stage press puts the title in its leaving state. The repeated press and the four
  // after it must add nothing, so a double tap cannot start two transitions.
  title->OnClickStageButton();
  title->OnClickStageButton();
  title->OnClickTapToStartButton();
  title->OnClickCharacterButton();
  title->OnClickSettingsButton();
  title->OnClickBattleModeButton();
  title->OnClickBackgroundOnOffButton();
  EXPECT_EQ(calls, (std::vector<std::string>{"stage", "background"}));
}

TEST_F(TitleScreenTest, SettingsLeavesTheTitleActiveAndUsable) {
  InitAndShow();
  title->OnClickSettingsButton();
  EXPECT_FALSE(title->IsLeaving());
  // One second is twice the hide delay, so a hide scheduled by the settings press would have
  // switched the root off by now.
  Seconds(1.0f);
  EXPECT_TRUE(root->ActiveSelf());
  title->OnClickCharacterButton();
  EXPECT_EQ(calls, (std::vector<std::string>{"settings", "character"}));
}

TEST_F(TitleScreenTest, ALeavingPressHidesTheTitleHalfASecondLaterUnlessShowComesFirst) {
  InitAndShow();
  title->OnClickCharacterButton();
  Seconds(0.3f);
  title->Show();
  EXPECT_FALSE(title->IsLeaving());
  Seconds(0.5f);
  EXPECT_TRUE(root->ActiveSelf());
  title->OnClickCharacterButton();
  Seconds(0.55f);
  EXPECT_FALSE(root->ActiveSelf());
}

// The battle press also counts as leaving, yet the root is still active after twice the time that
// hides it for a character press. An inactive root is therefore no sign that this press was
// accepted.
TEST_F(TitleScreenTest, TheBattleButtonNeedsNoHideAnimation) {
  InitAndShow();
  title->OnClickBattleModeButton();
  Seconds(1.0f);
  EXPECT_TRUE(root->ActiveSelf());
}

struct BattleButtonCase {
  int maxStage;
  bool shown;
};

class TitleBattleButtonTest : public TitleScreenTest, public ::testing::WithParamInterface<BattleButtonCase> {};

// The boundary lies between 5 and 6: the button object is inactive at a highest stage of 5 and
// active at 6.
TEST_P(TitleBattleButtonTest, ShowsFromTheSixthStage) {
  PlayerPrefsManager::SetMaxStageNum(GetParam().maxStage);
  InitAndShow();
  EXPECT_EQ(title->battleModeButton->GetGameObject()->ActiveSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Stages, TitleBattleButtonTest,
                         ::testing::Values(BattleButtonCase{1, false}, BattleButtonCase{5, false},
                                           BattleButtonCase{6, true}, BattleButtonCase{12, true}));

// Showing the notice uses up the saved flag: the first pass finds it true, opens the popup and
// stores false. The second InitAndShow runs on the same screen object and must clear
// ShowUnlockBattleMode as well.
TEST_F(TitleScreenTest, TheBattleModeNoticeShowsOncePerUnlocking) {
  PlayerPrefsManager::SetBattleModeOpen(true);
  InitAndShow();
  EXPECT_TRUE(Shown(title->unlockBattleModePopup));
  EXPECT_TRUE(title->ShowUnlockBattleMode);
  EXPECT_FALSE(PlayerPrefsManager::BattleModeOpen());
  // Its button closes it; the back key would have too, before any exit question.
  ChildLookup::Find<engine::Button>(*title->unlockBattleModePopup, "OkButton")->onClick.Invoke();
  EXPECT_FALSE(Shown(title->unlockBattleModePopup));
  InitAndShow();
  EXPECT_FALSE(Shown(title->unlockBattleModePopup));
  EXPECT_FALSE(title->ShowUnlockBattleMode);
}

TEST_F(TitleScreenTest, TheBackKeyClosesTheNoticeFirst) {
  PlayerPrefsManager::SetBattleModeOpen(true);
  InitAndShow();
  title->OnClickBackButton();
  EXPECT_FALSE(Shown(title->unlockBattleModePopup));
}

struct MarkCase {
  const char* what;
  ItemState character;
  bool canBuy;
  ItemState colour;
  bool newStage;
  int battlePlays;
  bool characterMark, stageMark, battleMark;
};

class TitleMarkTest : public TitleScreenTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(TitleMarkTest, MarksFollowTheSavedState) {
  const MarkCase& c = GetParam();
  // Past the first twelve ids: every creature counts.
  PlayerPrefsManager::SetCharacterState(14, c.character);
  PlayerPrefsManager::SetCanBuy(c.canBuy);
  PlayerPrefsManager::SetColorState(3, c.colour);
  PlayerPrefsManager::SetNewStage(c.newStage);
  PlayerPrefsManager::SetBattleModePlayNum(c.battlePlays);
  // Only Init runs, so the marks have to be set there and not wait for Show.
  title->Init();
  EXPECT_EQ(Shown(title->characterButtonNewMark), c.characterMark) << c.what;
  EXPECT_EQ(Shown(title->stageButtonNewMark), c.stageMark) << c.what;
  EXPECT_EQ(Shown(title->battleModeButtonNewMark), c.battleMark) << c.what;
}

// Each row changes one input from the first row, so a wrong mark points at one cause. The
// character mark has three: a new character, an affordable draw and a new colour. A play count of
// 0 turns on the battle mark, which is why the other rows use 1.
INSTANTIATE_TEST_SUITE_P(
    States, TitleMarkTest,
    ::testing::Values(MarkCase{"nothing new", ItemState::Lock, false, ItemState::Lock, false, 1, false, false, false},
                      MarkCase{"new character", ItemState::New, false, ItemState::Lock, false, 1, true, false, false},
                      MarkCase{"owned character", ItemState::Unlock, false, ItemState::Lock, false, 1, false, false,
                               false},
                      MarkCase{"draw affordable", ItemState::Lock, true, ItemState::Lock, false, 1, true, false, false},
                      MarkCase{"new colour", ItemState::Lock, false, ItemState::New, false, 1, true, false, false},
                      MarkCase{"new stage", ItemState::Lock, false, ItemState::Lock, true, 1, false, true, false},
                      MarkCase{"battle never played", ItemState::Lock, false, ItemState::Lock, false, 0, false, false,
                               true}));

TEST_F(TitleScreenTest, TheFlagIsEmptyForAnEmptyCountryAndTheLabelShowsTheSavedName) {
  PlayerPrefsManager::SetCountryName("");
  PlayerPrefsManager::SetName("Finn");
  InitAndShow();
  EXPECT_EQ(title->flagImage->GetSprite(), nullptr);
  EXPECT_EQ(title->nameText->GetText(), "Finn");
  EXPECT_EQ(title->nameField->GetText(), "Finn");
}

struct NameCase {
  std::string typed;
  std::string saved;
};

class TitleNameTest : public TitleScreenTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TitleNameTest, TheSavedNameIsCleanAndNeverEmpty) {
  PlayerPrefsManager::SetName("Finn");
  InitAndShow();
  // Setting the text alone triggers the save; no end of edit is raised here. The label follows the
  // stored name, not the raw input.
  title->nameField->SetText(GetParam().typed);
  EXPECT_EQ(PlayerPrefsManager::Name(), GetParam().saved);
  EXPECT_EQ(title->nameText->GetText(), GetParam().saved);
  // The callback fires only when the stored name really changes. Input with nothing usable in it
  // keeps "Finn" and must stay silent.
  const bool changed = GetParam().saved != "Finn";
  EXPECT_EQ(calls, changed ? std::vector<std::string>{"name " + GetParam().saved} : std::vector<std::string>{});
}

// Control characters are dropped and the name is cut to sixteen characters: twenty letters end at
// P. The last row repeats a two-byte UTF-8 character eighteen times and keeps sixteen, 32 bytes,
// so the limit counts characters and the cut does not split one.
INSTANTIATE_TEST_SUITE_P(
    Typed, TitleNameTest,
    ::testing::Values(NameCase{"Marlin", "Marlin"}, NameCase{"", "Finn"}, NameCase{"\t\n\x01", "Finn"},
                      NameCase{"Ma\trl\nin\x7f", "Marlin"}, NameCase{"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
                      NameCase{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                               "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                               "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                               "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}));

TEST_F(TitleScreenTest, AnEmptiedFieldShowsTheKeptNameWhenTheEditEnds) {
  PlayerPrefsManager::SetName("Finn");
  InitAndShow();
  title->nameField->SetText("");
  // Ending the edit, raised by hand here, is what writes the kept name back into the field.
  title->nameField->onEndEdit.Invoke("");
  EXPECT_EQ(title->nameField->GetText(), "Finn");
  EXPECT_EQ(PlayerPrefsManager::Name(), "Finn");
}

}  // namespace
