/*
 * Plays real clips and pool streams through the SDL_mixer backend and asks the backend what is
 * playing and how loud. Each test writes its own silent WAV file, makes its folder the resource
 * root and installs a new backend as the current one, which the engine's pools and sources then
 * play through. Volumes go into the engine as 0 to 1 and are read back on SDL_mixer's scale of 0
 * to 128, so 0.5 is expected as 64.
 */
#if defined(SEAFEAST_HAVE_DESKTOP)

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "backend/desktop/MixerAudioBackend.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundPool.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

// A 16-bit mono WAV of silence, long enough to still play while the test looks.
void WriteWav(const std::filesystem::path& path, int seconds) {
  const std::uint32_t rate = 22050;
  // Two bytes per sample: 3 seconds give 22050 * 2 * 3 = 132300 bytes.
  const std::uint32_t bytes = rate * 2 * static_cast<std::uint32_t>(seconds);
  std::ofstream out(path, std::ios::binary);
  // Numbers are written in the machine's own byte order, which matches WAV's little-endian fields
  // only on a little-endian machine.
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // The format chunk: 16 bytes long, PCM, one channel, then the sample rate, bytes per second,
  // bytes per frame and bits per sample. The order is fixed by the format.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  const std::vector<char> silence(bytes, 0);
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// SDL_mixer on SDL's dummy audio driver (what tests run with): sounds
// "play" in real time without a device.
class DesktopAudioTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A driver already chosen in the environment is kept. The variable must be set before the
    // backend opens the audio device.
    if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder = std::filesystem::temp_directory_path() /
             ("seafeast-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Sounds");
    WriteWav(folder / "Sounds" / "Long.wav", 3);
    engine::Resources::SetRoot(folder);
    backend = std::make_shared<backend::desktop::MixerAudioBackend>();
    // The skip returns before the backend becomes current, and the test body does not run;
    // TearDown still does.
    if (!backend->IsOpen()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    engine::AudioBackend::SetCurrent(backend);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The fixture's own reference keeps the backend alive until the engine has been torn down.
    backend.reset();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::shared_ptr<backend::desktop::MixerAudioBackend> backend;
};

TEST_F(DesktopAudioTest, APoolPlaysStopsAndSetsTheVolumeOfItsStreams) {
  engine::SoundPool pool(4);
  const int sound = pool.Load("Sounds/Long.wav");
  ASSERT_GT(sound, 0);
  const int stream = pool.Play(sound, 0.5f, 0.5f, 1, 0, 1.0f);
  ASSERT_GT(stream, 0);
  EXPECT_TRUE(backend->IsStreamPlaying(stream));
  EXPECT_EQ(backend->StreamVolume(stream), 64);
  // Left 1.0 and right 0.25 are expected to give the full 128; an average of the two would give
  // 80.
  pool.SetVolume(stream, 1.0f, 0.25f);
  EXPECT_EQ(backend->StreamVolume(stream), 128);
  pool.Stop(stream);
  EXPECT_FALSE(backend->IsStreamPlaying(stream));
  // Stopping again, or a stream never played, is ignored.
  pool.Stop(stream);
  pool.Stop(stream + 1000);
}

// The fourth argument of Play is the priority. With both places taken by priorities 1 and 2, a
// sound of priority 0 gets no stream and returns 0, while one of priority 1 replaces the equal one
// and leaves the higher playing.
TEST_F(DesktopAudioTest, AFullPoolGivesWayToEqualOrHigherPriorityOnly) {
  engine::SoundPool pool(2);
  const int sound = pool.Load("Sounds/Long.wav");
  const int low = pool.Play(sound, 1.0f, 1.0f, 1, 0, 1.0f);
  const int high = pool.Play(sound, 1.0f, 1.0f, 2, 0, 1.0f);
  EXPECT_EQ(pool.Play(sound, 1.0f, 1.0f, 0, 0, 1.0f), 0);
  EXPECT_TRUE(backend->IsStreamPlaying(low));
  const int replacement = pool.Play(sound, 1.0f, 1.0f, 1, -1, 1.0f);
  ASSERT_GT(replacement, 0);
  EXPECT_FALSE(backend->IsStreamPlaying(low));
  EXPECT_TRUE(backend->IsStreamPlaying(high));
  EXPECT_TRUE(backend->IsStreamPlaying(replacement));
}

TEST_F(DesktopAudioTest, AMissingFileIsLoggedOnceAndAGeneratedToneStandsIn) {
  engine::LogCapture log;
  engine::SoundPool pool(2);
  // Both loads of the missing file return usable sounds, yet the warning is expected once.
  const int first = pool.Load("Sounds/Missing.ogg");
  const int second = pool.Load("Sounds/Missing.ogg");
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_EQ(log.Count("Audio file not found: \"Sounds/Missing.ogg\"; a generated tone plays instead"), 1);
  const int stream = pool.Play(first, 1.0f, 1.0f, 0, -1, 1.0f);
  EXPECT_TRUE(backend->IsStreamPlaying(stream));
  const auto clip = engine::AudioClip::Load("Sounds/AlsoMissing.wav");
  ASSERT_NE(clip, nullptr);
  // The generated clip lasts about one second.
  EXPECT_NEAR(clip->Length(), 1.0f, 0.01f);
}

TEST_F(DesktopAudioTest, SourcesLoopStopAndFollowTheirVolumeAndMute) {
  const auto clip = engine::AudioClip::Load("Sounds/Long.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->Length(), 3.0f, 0.01f);
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  source->SetLoop(true);
  source->SetVolume(0.5f);
  source->Play();
  EXPECT_TRUE(backend->IsSourcePlaying(*source));
  EXPECT_EQ(backend->SourceVolume(*source), 64);
  source->SetMute(true);
  EXPECT_EQ(backend->SourceVolume(*source), 0);
  // Muting must not overwrite the source's own volume; the next lines set a new one and expect it
  // to be heard at once.
  source->SetMute(false);
  source->SetVolume(1.0f);
  EXPECT_EQ(backend->SourceVolume(*source), 128);
  source->Stop();
  EXPECT_FALSE(backend->IsSourcePlaying(*source));
}

// Listener volume multiplies each sound's own: 1.0 * 0.5 * 128 = 64. The sounds keep their own
// volume, so the stream is back at 128 once the listener is at 1.
TEST_F(DesktopAudioTest, TheListenerScalesEveryVolumeAndPausesEverything) {
  engine::SoundPool pool(2);
  const int stream = pool.Play(pool.Load("Sounds/Long.wav"), 1.0f, 1.0f, 0, 0, 1.0f);
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  source->SetClip(engine::AudioClip::Load("Sounds/Long.wav"));
  source->Play();
  engine::AudioListener::SetVolume(0.5f);
  EXPECT_EQ(backend->StreamVolume(stream), 64);
  EXPECT_EQ(backend->SourceVolume(*source), 64);
  // Global mute.
  engine::AudioListener::SetVolume(0.0f);
  EXPECT_EQ(backend->StreamVolume(stream), 0);
  EXPECT_EQ(backend->SourceVolume(*source), 0);
  engine::AudioListener::SetVolume(1.0f);
  engine::AudioListener::SetPause(true);
  EXPECT_TRUE(backend->IsPaused());
  // A paused stream still counts as playing; it has not ended and keeps its place.
  EXPECT_TRUE(backend->IsStreamPlaying(stream));
  engine::AudioListener::SetPause(false);
  EXPECT_FALSE(backend->IsPaused());
  EXPECT_EQ(backend->StreamVolume(stream), 128);
}

}  // namespace

#endif
