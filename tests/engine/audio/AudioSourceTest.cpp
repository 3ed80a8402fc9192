/*
 * Checks how an audio source turns play, stop and setting changes into calls on the audio back
 * end, and how elapsed frame time ends a clip. The fixture installs a recording back end before it
 * creates the source, so the calls can be looked up afterwards by kind. Tests step the runtime by
 * fixed frames and then compare the source's own state with the last or the number of recorded
 * calls. The refused-play suite runs on the same fixture with the clip or the enabled flag taken
 * away.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "support/AllocationCounter.h"
#include "support/SceneTestSupport.h"

namespace {

using namespace engine;
using Call = RecordingAudioBackend::CallType;

class AudioSourceTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    backend = std::make_shared<RecordingAudioBackend>();
    AudioBackend::SetCurrent(backend);
    object = GameObject::Create("LoopAudio");
    source = object->AddComponent<AudioSource>();
    // Off, so that a test decides itself when playback begins. The clip lasts 1 s, which is ten
    // frames of the default 0.1 s.
    source->SetPlayOnAwake(false);
    clip = std::make_shared<AudioClip>("TickTock", 1.0f);
    source->SetClip(clip);
  }

  void Frames(int count, float delta = 0.1f) {
    for (int i = 0; i < count; ++i) Runtime::Step(delta);
  }

  std::shared_ptr<RecordingAudioBackend> backend;
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
  std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLength) {
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(backend->Last(Call::PlaySource)->path, "TickTock");
  // Nine frames reach 0.9 s and two more reach 1.1 s. The exact end at 1.0 s is stepped over,
  // because ten added floats of 0.1 may land on either side of it.
  Frames(9);
  EXPECT_TRUE(source->IsPlaying());
  Frames(2);
  EXPECT_FALSE(source->IsPlaying());
}

// Splashes play every time an actor crosses the surface: the source's name,
// longer than a short string holds, is only copied for a warning.
TEST_F(AudioSourceTest, PlayingAllocatesNothingWhateverTheName) {
  // Takes the recorder out of the way, since storing its calls would allocate too.
  AudioBackend::SetCurrent(nullptr);
  object->SetName("SubmergedEffect_JumpOutSplash");
  // One round before counting starts keeps first-use allocations out of the result.
  source->Play();
  source->Stop();
  const test::AllocationCounter counter;
  for (int i = 0; i < 3; ++i) {
    source->Play();
    source->Stop();
  }
  EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
  source->SetLoop(true);
  source->Play();
  // 2.5 s of a 1 s loop is two full rounds plus 0.5 s, the position expected below.
  Frames(25);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackTime(), 0.5f, 1e-4f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(backend->Count(Call::StopSource), 1);
}

TEST_F(AudioSourceTest, RealTimeCountsWhileTheGameIsFrozen) {
  TimeScaleRequest frozen;
  frozen.Set(0.0f);
  source->Play();
  // The time scale is 0, so scaled time stands still, yet 1.1 s of real time must still end the
  // clip.
  Frames(11);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsPlayback) {
  source->Play();
  AudioListener::SetPause(true);
  // These 2 s are twice the clip's length, so playing on shows that paused time is not counted.
  // After the pause the clip still needs its full second.
  Frames(20);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(backend->Last(Call::SetListener)->paused);
  AudioListener::SetPause(false);
  Frames(11);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SettingsOfAPlayingSourceReachTheBackEnd) {
  source->Play();
  source->SetVolume(2.0f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
  source->SetVolume(0.25f);
  const auto* update = backend->Last(Call::UpdateSource);
  ASSERT_NE(update, nullptr);
  EXPECT_FLOAT_EQ(update->leftVolume, 0.25f);
  EXPECT_TRUE(update->sourceMute);
  // Three setter calls follow Play but two updates are expected, so a call may pass without
  // reaching the back end. The volume of 2.0 is held to 1.0.
  EXPECT_EQ(backend->Count(Call::UpdateSource), 2);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClip) {
  auto splash = std::make_shared<AudioClip>("Splash", 0.3f);
  source->PlayOneShot(splash, 0.5f);
  EXPECT_FALSE(source->IsPlaying());
  const auto* shot = backend->Last(Call::PlayOneShot);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->path, "Splash");
  EXPECT_FLOAT_EQ(shot->leftVolume, 0.5f);
}

struct RefusedPlayCase {
  const char* name;
  bool clearClip;
  bool disable;
  const char* logged;
};

class AudioSourceRefusedTest : public AudioSourceTest, public ::testing::WithParamInterface<RefusedPlayCase> {};

TEST_P(AudioSourceRefusedTest, PlaysNothingAndSaysWhy) {
  const auto& c = GetParam();
  if (c.clearClip) source->SetClip(nullptr);
  if (c.disable) source->SetEnabled(false);
  // Capture starts after the setup, so the text found comes from Play itself.
  LogCapture log;
  source->Play();
  EXPECT_FALSE(source->IsPlaying()) << c.name;
  EXPECT_EQ(backend->Count(Call::PlaySource), 0) << c.name;
  EXPECT_TRUE(log.Contains(c.logged)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Reasons, AudioSourceRefusedTest,
                         ::testing::Values(RefusedPlayCase{"no clip", true, false, "has no clip"},
                                           RefusedPlayCase{"disabled", false, true, "disabled audio source"}));

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakeStartsAgain) {
  source->SetPlayOnAwake(true);
  source->Play();
  object->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  // No Play call here: the play-on-awake flag set above restarts the source.
  object->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ClipLoadAsksTheBackEnd) {
  backend->SetClipLength(2.5f);
  auto loaded = AudioClip::Load("Sounds/Under_Water.ogg");
  ASSERT_NE(loaded, nullptr);
  // The clip's name is the path without its folder and extension.
  EXPECT_EQ(loaded->Name(), "Under_Water");
  EXPECT_FLOAT_EQ(loaded->Length(), 2.5f);
  backend->MarkMissing("Sounds/None.ogg");
  LogCapture log;
  EXPECT_EQ(AudioClip::Load("Sounds/None.ogg"), nullptr);
  EXPECT_EQ(AudioClip::Load("../None.ogg"), nullptr);
  // One line for each failure: the file marked missing and the path that climbs out with "..".
  EXPECT_EQ(log.Count("AudioClip.Load"), 2);
}

}  // namespace
