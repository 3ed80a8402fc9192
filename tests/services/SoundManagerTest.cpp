#include "services/SoundManager.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/SavedStateTestSupport.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace {

using engine::PlayerPrefs;

class SoundManagerTest : public savedstate::SavedStateTest {
 protected:
  static SoundManager* CreateManager(const char* name = "SoundManager") {
    return engine::GameObject::Create(name)->AddComponent<SoundManager>();
  }
};

// The saved "SoundState" (none: absent), whether a manager holds the launch
// silence, and whether the logo has ended.
struct MuteCase {
  const char* name;
  std::optional<int> saved;
  bool manager;
  bool restored;
  bool mute;
};

void PrintTo(const MuteCase& c, std::ostream* out) { *out << c.name; }

class MuteTest : public SoundManagerTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(MuteTest, IsTheLaunchHoldOrASavedStateOtherThanOne) {
  const MuteCase& c = GetParam();
  if (c.saved) PlayerPrefs::SetInt("SoundState", *c.saved);
  if (c.manager) CreateManager();
  if (c.restored) SoundManager::RestoreSoundState();
  EXPECT_EQ(SoundManager::Mute(), c.mute);
}

INSTANTIATE_TEST_SUITE_P(
    States, MuteTest,
    ::testing::Values(MuteCase{"NoManagerNothingSaved", std::nullopt, false, false, false},
                      MuteCase{"NoManagerSavedOn", 1, false, false, false},
                      MuteCase{"NoManagerSavedOff", 0, false, false, true},
                      MuteCase{"NoManagerSavedTwo", 2, false, false, true},
                      MuteCase{"HeldNothingSaved", std::nullopt, true, false, true},
                      MuteCase{"HeldSavedOn", 1, true, false, true},
                      MuteCase{"HeldSavedOff", 0, true, false, true},
                      MuteCase{"RestoredNothingSaved", std::nullopt, true, true, false},
                      MuteCase{"RestoredSavedOn", 1, true, true, false},
                      MuteCase{"RestoredSavedOff", 0, true, true, true},
                      MuteCase{"RestoredSavedTwo", 2, true, true, true}));

TEST_F(SoundManagerTest, TheHoldNeverTouchesTheSavedSetting) {
  PlayerPrefs::SetInt("SoundState", 1);
  SoundManager* manager = CreateManager();
  EXPECT_TRUE(SoundManager::Mute());
  EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), 1);

  // The run ends during the logo: the player's setting is what it was.
  engine::Destroy(manager->GetGameObject());
  EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), 1);
  EXPECT_FALSE(SoundManager::Mute());
}

TEST_F(SoundManagerTest, AFreshStoreStaysWithoutASoundKeyThroughTheLaunch) {
  CreateManager();
  SoundManager::RestoreSoundState();
  EXPECT_FALSE(PlayerPrefs::HasKey("SoundState"));
}

TEST_F(SoundManagerTest, AfterTheLogoTheSettingsScreenSwitchTakesEffectAtOnce) {
  CreateManager();
  SoundManager::RestoreSoundState();
  PlayerPrefsManager::SetSoundState(false);
  EXPECT_TRUE(SoundManager::Mute());
  PlayerPrefsManager::SetSoundState(true);
  EXPECT_FALSE(SoundManager::Mute());
}

TEST_F(SoundManagerTest, ASecondManagerDeactivatesItselfAndHoldsNothing) {
  SoundManager* first = CreateManager("First");
  SoundManager::RestoreSoundState();
  auto* secondObject = engine::GameObject::Create("Second");
  secondObject->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_FALSE(secondObject->ActiveSelf());
  EXPECT_FALSE(SoundManager::Mute());
}

TEST_F(SoundManagerTest, VibrationWaitsForTheEndOfTheHold) {
  CreateManager();
  DeviceManager::Vibrate(40);
  SoundManager::RestoreSoundState();
  DeviceManager::Vibrate(50);
  EXPECT_EQ(platform.device->Vibrations(), std::vector<int>{50});
}

}  // namespace
