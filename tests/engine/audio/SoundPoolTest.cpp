/*
 * Checks that a sound pool validates its input, passes the cleaned-up arguments to the audio back
 * end and keeps track of the ids it hands out. The fixture makes a recording back end current and
 * then builds a six-stream pool, which announces itself to that back end on construction. A sound
 * id from Load feeds Play, whose stream id feeds SetVolume and Stop. Both kinds of id are positive
 * and 0 stands for failure, so the tests look at the return value, the recorded calls and the
 * captured log together.
 */
#include "engine/audio/SoundPool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "support/SceneTestSupport.h"

namespace {

using namespace engine;
using Call = RecordingAudioBackend::CallType;

class SoundPoolTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    backend = std::make_shared<RecordingAudioBackend>();
    AudioBackend::SetCurrent(backend);
    pool = std::make_unique<SoundPool>(6);
  }
  void TearDown() override {
    // The pool goes first, so its release does not run after the base fixture has taken down its
    // own state.
    pool.reset();
    EngineTest::TearDown();
  }

  std::shared_ptr<RecordingAudioBackend> backend;
  std::unique_ptr<SoundPool> pool;
};

TEST_F(SoundPoolTest, CreatesItsPoolWithTheStreamCount) {
  const auto* created = backend->Last(Call::CreateSoundPool);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->maxStreams, 6);
}

TEST_F(SoundPoolTest, LoadPlayAdjustAndStopAreRecorded) {
  const int sound = pool->Load("Sounds/Button.ogg");
  ASSERT_GT(sound, 0);
  EXPECT_EQ(backend->Last(Call::LoadSound)->path, "Sounds/Button.ogg");

  const int stream = pool->Play(sound, 1.0f, 1.0f, 1, 0, 1.0f);
  ASSERT_GT(stream, 0);
  const auto* played = backend->Last(Call::PlaySound);
  EXPECT_EQ(played->soundId, sound);
  EXPECT_EQ(played->priority, 1);
  EXPECT_EQ(played->loop, 0);
  EXPECT_FLOAT_EQ(played->rate, 1.0f);

  pool->SetVolume(stream, 0.5f, 0.25f);
  const auto* volume = backend->Last(Call::SetStreamVolume);
  EXPECT_EQ(volume->streamId, stream);
  EXPECT_FLOAT_EQ(volume->leftVolume, 0.5f);
  EXPECT_FLOAT_EQ(volume->rightVolume, 0.25f);

  pool->Stop(stream);
  EXPECT_EQ(backend->Last(Call::StopStream)->streamId, stream);

  EXPECT_TRUE(pool->Unload(sound));
  EXPECT_FALSE(pool->IsLoaded(sound));
  EXPECT_FALSE(pool->Unload(sound));
  // The second Unload finds the sound gone and returns false without another back-end call, so the
  // count stays at 1.
  EXPECT_EQ(backend->Count(Call::UnloadSound), 1);
}

// The arguments given to Play, followed by the values that must arrive at the back end.
struct PlayArgsCase {
  const char* name;
  float left, right;
  int priority, loop;
  float rate;
  float expectedLeft, expectedRight;
  int expectedPriority, expectedLoop;
  float expectedRate;
};

class SoundPoolPlayArgsTest : public SoundPoolTest, public ::testing::WithParamInterface<PlayArgsCase> {};

TEST_P(SoundPoolPlayArgsTest, AreHeldToTheirRanges) {
  const auto& c = GetParam();
  const int sound = pool->Load("Sounds/Flap.ogg");
  LogCapture log;
  // Out-of-range arguments are adjusted, not refused, so each case must still yield a stream.
  ASSERT_GT(pool->Play(sound, c.left, c.right, c.priority, c.loop, c.rate), 0) << c.name;
  const auto* played = backend->Last(Call::PlaySound);
  EXPECT_FLOAT_EQ(played->leftVolume, c.expectedLeft) << c.name;
  EXPECT_FLOAT_EQ(played->rightVolume, c.expectedRight) << c.name;
  EXPECT_EQ(played->priority, c.expectedPriority) << c.name;
  EXPECT_EQ(played->loop, c.expectedLoop) << c.name;
  EXPECT_FLOAT_EQ(played->rate, c.expectedRate) << c.name;
}

// Volumes are held to 0 to 1 (1.5 becomes 1, -1 becomes 0) and the rate to 0.5 to 2 (3 becomes 2,
// 0.1 becomes 0.5). A negative priority becomes 0. A loop of -1 means forever and passes through
// unchanged, while -5 has no meaning and becomes 0, a single play.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SoundPoolPlayArgsTest,
    ::testing::Values(PlayArgsCase{"plain", 0.3f, 0.7f, 2, 3, 1.5f, 0.3f, 0.7f, 2, 3, 1.5f},
                      PlayArgsCase{"loud", 1.5f, -1.0f, 1, 0, 1.0f, 1.0f, 0.0f, 1, 0, 1.0f},
                      PlayArgsCase{"fast and slow", 1, 1, 1, 0, 3.0f, 1, 1, 1, 0, 2.0f},
                      PlayArgsCase{"too slow", 1, 1, 1, 0, 0.1f, 1, 1, 1, 0, 0.5f},
                      PlayArgsCase{"loop forever", 1, 1, 1, -1, 1, 1, 1, 1, -1, 1},
                      PlayArgsCase{"bad loop plays once", 1, 1, 1, -5, 1, 1, 1, 1, 0, 1},
                      PlayArgsCase{"negative priority", 1, 1, -3, 0, 1, 1, 1, 0, 0, 1}));

struct PathCase {
  const char* path;
};

class SoundPoolPathTest : public SoundPoolTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(SoundPoolPathTest, UnsafePathsAreRefusedBeforeTheBackEnd) {
  LogCapture log;
  EXPECT_EQ(pool->Load(GetParam().path), 0);
  // A count of 0 shows that the pool checks the path itself, before the back end sees it.
  EXPECT_EQ(backend->Count(Call::LoadSound), 0);
  EXPECT_TRUE(log.Contains("refused resource path"));
}

// "Sounds/../../x.ogg" enters one folder and leaves two, so it ends above the root although it
// starts inside. "Sounds/" names a folder and no file.
INSTANTIATE_TEST_SUITE_P(Paths, SoundPoolPathTest,
                         ::testing::Values(PathCase{""}, PathCase{"/etc/passwd"}, PathCase{"../secret.ogg"},
                                           PathCase{"Sounds/../../x.ogg"}, PathCase{"Sounds\\Ring.ogg"},
                                           PathCase{"Sounds//Ring.ogg"}, PathCase{"C:/Ring.ogg"},
                                           PathCase{"Sounds/"}));

TEST_F(SoundPoolTest, AMissingFileFailsTheLoad) {
  // This path is well formed, so it passes the pool's check and it is the back end that turns it
  // down.
  backend->MarkMissing("Sounds/Wall.ogg");
  LogCapture log;
  EXPECT_EQ(pool->Load("Sounds/Wall.ogg"), 0);
  EXPECT_TRUE(log.Contains("cannot load \"Sounds/Wall.ogg\""));
}

TEST_F(SoundPoolTest, PlayingASoundNeverLoadedFails) {
  LogCapture log;
  EXPECT_EQ(pool->Play(12345, 1, 1, 1, 0, 1), 0);
  // The pool knows which sounds it has loaded and stops an unknown id before the back end.
  EXPECT_EQ(backend->Count(Call::PlaySound), 0);
  EXPECT_TRUE(log.Contains("sound 12345 is not loaded"));
}

TEST_F(SoundPoolTest, StreamZeroIsIgnored) {
  // 0 is what a failed Play returns, so a caller may pass that result on without testing it first.
  pool->Stop(0);
  pool->SetVolume(0, 1, 1);
  EXPECT_EQ(backend->Count(Call::StopStream), 0);
  EXPECT_EQ(backend->Count(Call::SetStreamVolume), 0);
}

TEST_F(SoundPoolTest, DestroyingThePoolReleasesItInTheBackEndThatMadeIt) {
  // Copied before the pool goes, to compare with the id in the release call.
  const int id = backend->Last(Call::CreateSoundPool)->pool;
  // With no current back end set, the release can arrive only if the pool has kept hold of the one
  // it was created with.
  AudioBackend::SetCurrent(nullptr);
  pool.reset();
  const auto* released = backend->Last(Call::ReleaseSoundPool);
  ASSERT_NE(released, nullptr);
  EXPECT_EQ(released->pool, id);
}

TEST_F(SoundPoolTest, AtLeastOneStream) {
  LogCapture log;
  // A request for 0 streams is raised to 1 and logged. The constructor still succeeds.
  SoundPool tiny(0);
  EXPECT_EQ(tiny.MaxStreams(), 1);
  EXPECT_TRUE(log.Contains("using 1"));
}

// Sets no back end of its own, so the pool works with the default one, which must still give
// positive ids for callers to carry on as usual.
class SilentAudioBackendTest : public scenetest::EngineTest {};

TEST_F(SilentAudioBackendTest, AcceptsEverythingWithFreshIds) {
  SoundPool pool(2);
  const int sound = pool.Load("Sounds/Ring.ogg");
  EXPECT_GT(sound, 0);
  EXPECT_GT(pool.Play(sound, 1, 1, 1, 0, 1), 0);
}

}  // namespace
