/*
 * Checks when the sound manager may make noise and what it then asks of the audio back end.
 * Silence has two sources: a launch hold, taken when a manager is created and lifted by
 * RestoreSoundState, and the saved "SoundState" setting. Playback tests install a recording back
 * end, build a manager with two child audio sources and advance time in frames. One-shots show up
 * as recorded calls, while loops play on an AudioSource that the tests inspect directly. The
 * static playback calls act on the one live instance.
 */
#include "services/SoundManager.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/SavedStateTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace {

using engine::PlayerPrefs;

class SoundManagerTest : public savedstate::SavedStateTest {
 protected:
  // No step is run, so these tests see the hold as it stands from the moment the component is
  // added.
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
  // An empty optional leaves the key absent, which is a different case from saving 0.
  if (c.saved) PlayerPrefs::SetInt("SoundState", *c.saved);
  if (c.manager) CreateManager();
  if (c.restored) SoundManager::RestoreSoundState();
  EXPECT_EQ(SoundManager::Mute(), c.mute);
}

// A saved 2 mutes just as 0 does, so "on" means exactly 1 or nothing saved, not any non-zero
// value. In the Held rows the saved value makes no difference.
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
  // The default of -1 tells a missing key apart from a saved 0 or 1.
  EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), 1);

  // The run ends during the logo: the player's setting is what it was.
  engine::Destroy(manager->GetGameObject());
  EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), 1);
  // The hold goes away with its manager, without a call to RestoreSoundState; otherwise the
  // silence would outlast the object that could lift it.
  EXPECT_FALSE(SoundManager::Mute());
}

TEST_F(SoundManagerTest, AFreshStoreStaysWithoutASoundKeyThroughTheLaunch) {
  CreateManager();
  SoundManager::RestoreSoundState();
  // Lifting the hold writes nothing. Sound is on here because the key is absent, not because a 1
  // was stored.
  EXPECT_FALSE(PlayerPrefs::HasKey("SoundState"));
}

TEST_F(SoundManagerTest, AfterTheLogoTheSettingsScreenSwitchTakesEffectAtOnce) {
  CreateManager();
  SoundManager::RestoreSoundState();
  // Mute follows the saved value at each call, so the switch needs no further call to the manager.
  PlayerPrefsManager::SetSoundState(false);
  EXPECT_TRUE(SoundManager::Mute());
  PlayerPrefsManager::SetSoundState(true);
  EXPECT_FALSE(SoundManager::Mute());
}

TEST_F(SoundManagerTest, ASecondManagerDeactivatesItselfAndHoldsNothing) {
  SoundManager* first = CreateManager("First");
  // The first manager's hold is lifted before the second is created, so a true Mute at the end
  // could come only from the second one taking a hold of its own.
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
  // The request for 40 made during the hold is dropped, not queued: only the later 50 reaches the
  // device.
  EXPECT_EQ(platform.device->Vibrations(), std::vector<int>{50});
}

// ---- Playing.

using Call = engine::RecordingAudioBackend::CallType;
// One step of simulated time, at sixty steps a second.
constexpr float kFrame = 1.0f / 60.0f;

// A manager as the game scene makes it, on the recording back end: its two
// audio children, a file per sound type and a loop clip per type, started
// and past the logo unless a test says otherwise.
class SoundPlayTest : public SoundManagerTest {
 protected:
  void SetUp() override {
    SoundManagerTest::SetUp();
    audio = std::make_shared<engine::RecordingAudioBackend>();
    engine::AudioBackend::SetCurrent(audio);
  }

  // Builds a manager ready to play. With fewer files than types, only the first ones get a
  // one-shot path, while each type still gets a loop clip; restore set to false leaves the launch
  // hold on.
  SoundManager* Make(int files = kSoundTypeCount, bool restore = true) {
    auto* object = engine::GameObject::Create("Sound");
    // The children exist before the manager is added, and do not play on awake, so nothing sounds
    // until a test asks for it.
    for (const char* child : {"OneShotAudio", "LoopAudio"}) {
      engine::GameObject::Create(child, object->GetTransform())
          ->AddComponent<engine::AudioSource>()
          ->SetPlayOnAwake(false);
    }
    manager = object->AddComponent<SoundManager>();
    for (int i = 0; i < kSoundTypeCount; ++i) {
      // The position in each list is the numeric value of the SoundType, so the order of filling
      // matters.
      if (i < files) manager->audioClipsPaths.push_back("Sounds/S" + std::to_string(i) + ".wav");
      manager->audioClips.push_back(engine::AudioClip::Load("Sounds/L" + std::to_string(i) + ".wav"));
    }
    // The first step runs the manager's start, which loads the files, so the lists must be filled
    // by now.
    Seconds(kFrame);
    if (restore) SoundManager::RestoreSoundState();
    // Drops the calls made while loading, so a test sees only what it caused itself.
    audio->ClearCalls();
    return manager;
  }

  static void Seconds(float seconds) {
    // Adding a half rounds to the nearest whole frame. 0.2 seconds is 12 frames; plain truncation
    // could lose one to floating-point error.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
  }

  // Valid only after the start has loaded the files, which Make sees to.
  int IdOf(SoundType type) const { return manager->SoundIds()[static_cast<std::size_t>(type)]; }
  engine::AudioSource* Loop() const { return manager->loopAudioSource; }
  // The sound ids played, in order.
  std::vector<int> Played() const {
    std::vector<int> ids;
    for (const auto& call : audio->Calls()) {
      if (call.type == Call::PlaySound) ids.push_back(call.soundId);
    }
    return ids;
  }

  std::shared_ptr<engine::RecordingAudioBackend> audio;
  SoundManager* manager = nullptr;
};

TEST_F(SoundPlayTest, StartLoadsTheSixFilesInTypeOrderIntoASixStreamPool) {
  Make(kSoundTypeCount, false);
  ASSERT_NE(manager->loopAudioSource, nullptr);
  ASSERT_NE(manager->oneShotAudioSource, nullptr);
  EXPECT_EQ(manager->loopAudioSource->GetGameObject()->Name(), "LoopAudio");
  // The hold is still on at this point, so loading does not wait for the logo; only playing does.
  for (int i = 0; i < kSoundTypeCount; ++i) EXPECT_NE(manager->SoundIds()[static_cast<std::size_t>(i)], 0) << i;
  SoundManager::RestoreSoundState();
  SoundManager::PlayOneShot(SoundType::Ring, 0.7f);
  EXPECT_EQ(Played(), std::vector<int>{IdOf(SoundType::Ring)});
  const auto* play = audio->Last(Call::PlaySound);
  EXPECT_EQ(play->priority, 1);
  EXPECT_EQ(play->loop, 0);
  EXPECT_FLOAT_EQ(play->rate, 1.0f);
  // The volume travels in a call of its own, addressed to the stream that the play opened, with
  // the same scale for left and right.
  const auto* volume = audio->Last(Call::SetStreamVolume);
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->streamId, manager->OneShotStreamId());
  EXPECT_FLOAT_EQ(volume->leftVolume, 0.7f);
  EXPECT_FLOAT_EQ(volume->rightVolume, 0.7f);
}

// Whether a one-shot and a loop sound, by the launch hold and the saved setting.
struct PlayCase {
  const char* name;
  std::optional<int> saved;
  bool logoEnded;
  bool plays;
};

void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.name; }

class PlayRuleTest : public SoundPlayTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayRuleTest, RequestsSoundOnlyPastTheLogoWithTheSoundOn) {
  const PlayCase& c = GetParam();
  // Saved before the manager exists, as a setting from an earlier run would be.
  if (c.saved) PlayerPrefs::SetInt("SoundState", *c.saved);
  Make(kSoundTypeCount, c.logoEnded);
  SoundManager::PlayOneShot(SoundType::Button, 1.0f);
  SoundManager::DelayPlayOneShot(0.1f, SoundType::Flap);
  // A duration of zero means the loop has no stop timer, so it is still playing when checked 0.2
  // seconds later.
  SoundManager::PlayLoop(0.0f, SoundType::Slide);
  Seconds(0.2f);
  // The two are the immediate Button and the Flap due at 0.1 seconds. The loop plays on its
  // AudioSource and so adds no PlaySound call.
  EXPECT_EQ(audio->Count(Call::PlaySound), c.plays ? 2 : 0);
  EXPECT_EQ(Loop()->IsPlaying(), c.plays);
}

INSTANTIATE_TEST_SUITE_P(Sound, PlayRuleTest,
                         ::testing::Values(PlayCase{"LogoShowingSettingOn", 1, false, false},
                                           PlayCase{"LogoShowingNothingSaved", std::nullopt, false, false},
                                           PlayCase{"PastLogoNothingSaved", std::nullopt, true, true},
                                           PlayCase{"PastLogoOn", 1, true, true},
                                           PlayCase{"PastLogoOff", 0, true, false},
                                           PlayCase{"PastLogoTwo", 2, true, false}));

TEST_F(SoundPlayTest, TheMuteIsTestedWhenADelayedSoundFires) {
  Make();
  SoundManager::DelayPlayOneShot(0.5f, SoundType::Flap);
  // The sound was on when the Flap was scheduled and is off when it falls due, so only a test made
  // at firing time keeps it silent.
  PlayerPrefsManager::SetSoundState(false);
  Seconds(0.6f);
  EXPECT_TRUE(Played().empty());
}

TEST_F(SoundPlayTest, ANewerDelayedOneShotReplacesTheOneWaiting) {
  Make();
  SoundManager::DelayPlayOneShot(0.5f, SoundType::Flap);
  SoundManager::DelayPlayOneShot(0.5f, SoundType::Wall);
  Seconds(1.0f);
  // Both were due after 0.5 seconds, yet only the later request is heard: there is room for one
  // waiting one-shot.
  EXPECT_EQ(Played(), std::vector<int>{IdOf(SoundType::Wall)});
  // No volume was passed, so the default scale applies.
  EXPECT_FLOAT_EQ(audio->Last(Call::SetStreamVolume)->leftVolume, SoundManager::defaultVolumeScale);
}

TEST_F(SoundPlayTest, DelaysRunInRealTimeAlsoWhileTheGameIsStopped) {
  Make();
  engine::TimeScaleRequest pause;
  pause.Set(0.0f);
  SoundManager::DelayPlayOneShot(0.5f, SoundType::TickTock);
  // The three-argument form takes the delay first and then the duration: it starts after 0.5
  // seconds and lasts 3.
  SoundManager::PlayLoop(0.5f, 3.0f, SoundType::Ring);
  Seconds(0.4f);
  EXPECT_TRUE(Played().empty());
  EXPECT_FALSE(Loop()->IsPlaying());
  Seconds(0.2f);
  EXPECT_EQ(Played(), std::vector<int>{IdOf(SoundType::TickTock)});
  EXPECT_TRUE(Loop()->IsPlaying());
  EXPECT_EQ(Loop()->GetClip(), manager->audioClips[static_cast<std::size_t>(SoundType::Ring)]);
  EXPECT_TRUE(Loop()->Loop());
  // Three real seconds after it started, game time or not.
  Seconds(2.8f);
  EXPECT_TRUE(Loop()->IsPlaying());
  // The loop began at 0.5 seconds and is due to end at 3.5. The check above falls at 0.4 + 0.2 +
  // 2.8 = 3.4, and this step moves on to 3.7.
  Seconds(0.3f);
  EXPECT_FALSE(Loop()->IsPlaying());
  EXPECT_FALSE(Loop()->Loop());
}

TEST_F(SoundPlayTest, ANewLoopCancelsTheStopTimerOfTheOneBefore) {
  Make();
  SoundManager::PlayLoop(1.0f, SoundType::Ring);
  Seconds(0.5f);
  SoundManager::PlayLoop(0.0f, SoundType::Flap);
  Seconds(2.0f);
  // Ring's timer would have fired at 1.0 seconds, while Flap started at 0.5. Finding Flap still
  // playing at 2.5 shows that the old timer went with the old loop.
  EXPECT_TRUE(Loop()->IsPlaying());
  EXPECT_EQ(Loop()->GetClip(), manager->audioClips[static_cast<std::size_t>(SoundType::Flap)]);
}

TEST_F(SoundPlayTest, AStopTimerEndsItsLoopButNotADelayedLoopStillWaiting) {
  Make();
  SoundManager::PlayLoop(1.0f, SoundType::Ring);
  // Asking for a delayed loop leaves the current one and its timer alone. Ring ends at 1.0, so 1.5
  // is silent; Slide starts at 2.0 and is heard at 2.5.
  SoundManager::PlayLoop(2.0f, 0.0f, SoundType::Slide);
  Seconds(1.5f);
  EXPECT_FALSE(Loop()->IsPlaying());
  Seconds(1.0f);
  EXPECT_TRUE(Loop()->IsPlaying());
  EXPECT_EQ(Loop()->GetClip(), manager->audioClips[static_cast<std::size_t>(SoundType::Slide)]);
}

TEST_F(SoundPlayTest, StopEndsTheLoopTheLastOneShotAndWhatWaits) {
  Make();
  SoundManager::PlayOneShot(SoundType::Wall, 1.0f);
  // Read before Stop, so the comparison does not depend on what Stop leaves behind in the manager.
  const int stream = manager->OneShotStreamId();
  SoundManager::PlayLoop(0.0f, SoundType::Slide);
  SoundManager::DelayPlayOneShot(0.5f, SoundType::Flap);
  SoundManager::PlayLoop(0.5f, 0.0f, SoundType::Ring);
  SoundManager::Stop();
  EXPECT_FALSE(Loop()->IsPlaying());
  ASSERT_NE(audio->Last(Call::StopStream), nullptr);
  EXPECT_EQ(audio->Last(Call::StopStream)->streamId, stream);
  // Long enough for both requests delayed by 0.5 seconds to have fired, had they survived.
  Seconds(1.0f);
  EXPECT_EQ(Played(), std::vector<int>{IdOf(SoundType::Wall)});
  EXPECT_FALSE(Loop()->IsPlaying());
}

TEST_F(SoundPlayTest, VolumesGoToTheLoopSourceAndTheLastStream) {
  Make();
  SoundManager::PlayLoop(0.0f, SoundType::Slide);
  SoundManager::SetVolumeLoop(0.25f);
  EXPECT_FLOAT_EQ(Loop()->Volume(), 0.25f);
  SoundManager::PlayOneShot(SoundType::Button, 1.0f);
  // Changes the stream already playing. The last recorded volume call is therefore this 0.4 and
  // not the 1.0 set at the start of the sound.
  SoundManager::SetVolumeOneShot(0.4f);
  EXPECT_EQ(audio->Last(Call::SetStreamVolume)->streamId, manager->OneShotStreamId());
  EXPECT_FLOAT_EQ(audio->Last(Call::SetStreamVolume)->leftVolume, 0.4f);
}

TEST_F(SoundPlayTest, ATypeWithoutAFileOrClipPlaysNothing) {
  // Only the first two types have files, which leaves Ring without one. Count is not a sound but
  // the number past the last type, so it must be turned away before it is used as an index.
  Make(2);
  manager->audioClips[static_cast<std::size_t>(SoundType::Wall)] = nullptr;
  SoundManager::PlayOneShot(SoundType::Ring, 1.0f);
  SoundManager::PlayOneShot(SoundType::Count, 1.0f);
  SoundManager::PlayLoop(0.0f, SoundType::Wall);
  EXPECT_TRUE(Played().empty());
  EXPECT_FALSE(Loop()->IsPlaying());
  // The refused requests leave the manager working: a type that has its file still plays.
  SoundManager::PlayOneShot(SoundType::Button, 1.0f);
  EXPECT_EQ(Played(), std::vector<int>{IdOf(SoundType::Button)});
}

TEST_F(SoundPlayTest, EveryButtonPressSoundsTheButtonSound) {
  Make();
  auto* object = engine::GameObject::Create("Press");
  auto* button = object->AddComponent<engine::Button>();
  int clicks = 0;
  // The listener only counts. Nothing here connects the button to the sound manager, so the sound
  // comes with the press itself.
  button->onClick.AddListener([&] { ++clicks; });
  button->Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Played(), std::vector<int>{IdOf(SoundType::Button)});
  // A button that cannot be pressed is silent.
  button->SetInteractable(false);
  button->Press();
  EXPECT_EQ(Played().size(), 1u);
}

TEST_F(SoundManagerTest, EveryCallWithoutAnInstanceDoesNothing) {
  // This test uses the fixture without a manager, so it installs the recorder itself.
  auto audio = std::make_shared<engine::RecordingAudioBackend>();
  engine::AudioBackend::SetCurrent(audio);
  SoundManager::PlayOneShot(SoundType::Button, 1.0f);
  SoundManager::DelayPlayOneShot(0.1f, SoundType::Button);
  SoundManager::PlayLoop(1.0f, SoundType::Ring);
  SoundManager::PlayLoop(0.1f, 1.0f, SoundType::Ring);
  SoundManager::SetVolumeLoop(0.5f);
  SoundManager::SetVolumeOneShot(0.5f);
  SoundManager::StopOneShot();
  SoundManager::StopLoop();
  SoundManager::Stop();
  SoundManager::RestoreSoundState();
  // Thirty frames are half a second, well past the delays of 0.1, so a request that had been
  // queued would show in the calls.
  for (int i = 0; i < 30; ++i) engine::Runtime::Step(kFrame);
  EXPECT_TRUE(audio->Calls().empty());
  // Nothing is saved and no manager holds the silence, so restoring without an instance leaves the
  // sound on.
  EXPECT_FALSE(SoundManager::Mute());
}

}  // namespace
