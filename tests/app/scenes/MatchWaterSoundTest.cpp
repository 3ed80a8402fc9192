/*
 * Checks which clips the underwater camera effect starts when the surface is crossed, and that
 * turning sound off silences them. The fixture builds a stage 1 match on a recording audio back
 * end and takes the effect from the main camera. The crossing test calls EnterWater and LeaveWater
 * directly, without moving the camera, and compares the recorded play calls.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes/MatchScene.h"
#include "app/scenes/MatchTestSupport.h"
#include "backend/headless/HeadlessPlatform.h"
#include "data/PlayerPrefsManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/StaticResets.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/camera/SubmergedEffect.h"
#include "game/flow/World.h"

namespace {

using Call = engine::RecordingAudioBackend::CallType;

// A match on the first stage with its sea sounds, on the recording back end.
class MatchWaterSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::StaticResets::ResetAll();
    backend::headless::HeadlessPlatform::Install();
    audio = std::make_shared<engine::RecordingAudioBackend>();
    // Set before the match is built, so that sounds started while it is set up already go to the
    // recorder.
    engine::AudioBackend::SetCurrent(audio);
    matchtest::AddMatchDriver();
    for (int i = 0; i < 3; ++i) engine::Runtime::Step(0.02f);
    effect = engine::Camera::Main()->GetGameObject()->GetComponent<SubmergedEffect>();
    // Drops whatever the three opening frames played, so a test sees only the sounds it causes
    // itself.
    audio->ClearCalls();
  }
  void TearDown() override { engine::StaticResets::ResetAll(); }

  // Keeps the recorded order and skips calls of other types, so stopping a clip adds nothing here.
  std::vector<std::string> Played() const {
    std::vector<std::string> clips;
    for (const auto& call : audio->Calls()) {
      if (call.type == Call::PlaySource) clips.push_back(call.path);
    }
    return clips;
  }

  std::shared_ptr<engine::RecordingAudioBackend> audio;
  SubmergedEffect* effect = nullptr;
};

TEST_F(MatchWaterSoundTest, TheSeaSoundsAreTheShippedFiles) {
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->jumpInAudio->GetClip()->ResourcePath(), "Sounds/JumpInWater.wav");
  EXPECT_EQ(effect->jumpOutAudio->GetClip()->ResourcePath(), "Sounds/JumpOutOfWater.wav");
  EXPECT_EQ(effect->underwaterAudio->GetClip()->ResourcePath(), "Sounds/UnderWaterAmbience.wav");
  EXPECT_TRUE(effect->underwaterAudio->Loop());
  EXPECT_FALSE(effect->jumpInAudio->Loop());
}

TEST_F(MatchWaterSoundTest, ACrossingSplashesAndTheAmbienceFollowsTheSoundSwitch) {
  ASSERT_NE(effect, nullptr);
  effect->EnterWater();
  // The whole list must match, order included: the splash first, then the ambience.
  EXPECT_EQ(Played(), (std::vector<std::string>{"JumpInWater", "UnderWaterAmbience"}));
  effect->LeaveWater();
  EXPECT_EQ(Played().back(), "JumpOutOfWater");
  EXPECT_FALSE(effect->underwaterAudio->IsPlaying());

  // Without this the three clips of the first crossing would still be listed and the check for
  // silence would fail.
  audio->ClearCalls();
  PlayerPrefsManager::SetSoundState(false);
  effect->EnterWater();
  effect->LeaveWater();
  EXPECT_TRUE(Played().empty());
}

}  // namespace
