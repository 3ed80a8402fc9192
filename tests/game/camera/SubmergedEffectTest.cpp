/*
 * Checks how the scene switches between its look above and below the water as the camera's height
 * crosses the water level. MakeEffect() builds the camera first, because BuildContent() stores the
 * water bodies and the specks in the effect. The first step then lets the effect find its content
 * and capture the scene's fog, which SetUp() has to set before that. After it, MoveTo() gives one
 * height per frame, and ExpectAbove() or ExpectBelow() compares the whole look at once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/SubmergedEffect.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RenderSettings;
using engine::Vector3;

constexpr float kStep = 0.02f;

// Answers the two water messages as the free movement motor does.
class WaterMessageReceiver : public engine::ComponentClone<WaterMessageReceiver> {
 public:
  // Returns true only for the two water messages, so any other message counts as unhandled and
  // cannot slip into the recorded list.
  bool OnMessage(std::string_view name) override {
    if (name != "inWater" && name != "outOfWater") return false;
    messages.emplace_back(name);
    return true;
  }
  std::vector<std::string> messages;
};

class SubmergedEffectTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // These fog values differ from the under-water ones in both colour and density, so a test can
    // tell which set is active and whether the captured one came back.
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color(0.1f, 0.35f, 0.55f, 1.0f));
    RenderSettings::SetFogDensity(0.012f);
    clip = std::make_shared<engine::AudioClip>("Splash", 5.0f);
  }

  // The content a stage gives it: the two bodies with the water level at 0,
  // the tagged sounds, the specks, the player and a lens flare.
  void BuildContent(bool withReceiver = true) {
    above = GameObject::Create("WaterBody");
    below = GameObject::Create("WaterBodyUnder");
    // The ambience sits on the under-water body, which starts inactive, and has no tag, unlike the
    // two splash sounds.
    ambience = Sound(below, "");
    below->SetActive(false);
    jumpIn = Sound(GameObject::Create("JumpIn"), "JumpInWater");
    jumpOut = Sound(GameObject::Create("JumpOut"), "JumpOutOfWater");
    GameObject* specksObject = GameObject::Create("Specks");
    specks = specksObject->AddComponent<engine::ParticleSystem>();
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    // Without the receiver the pointer stays null, so tests that pass false must not read the
    // messages.
    if (withReceiver) receiver = player->AddComponent<WaterMessageReceiver>();
    flare = GameObject::Create("Sun")->AddComponent<engine::LensFlare>();
    effect->waterBody = above;
    effect->waterBodyUnder = below;
    effect->WaterParticles = specksObject;
  }

  // An empty tag leaves the object untagged. Playing on awake is turned off, so a source that is
  // heard was started by the effect and not by its object becoming active.
  engine::AudioSource* Sound(GameObject* object, const char* tag) {
    if (*tag != '\0') object->SetTag(tag);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    return source;
  }

  void MakeEffect(float y) {
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    lens = camera->AddComponent<engine::Camera>();
    // The height is set before the effect is added, so the effect never sees the camera at another
    // height.
    camera->GetTransform()->SetPosition(Vector3(0.0f, y, -10.0f));
    effect = camera->AddComponent<SubmergedEffect>();
  }

  // Changes the height and runs exactly one frame, so a list of heights is also a list of frames.
  void MoveTo(float y) {
    effect->GetTransform()->SetPosition(Vector3(0.0f, y, -10.0f));
    engine::Runtime::Step(kStep);
  }

  void ExpectAbove(const std::string& when) {
    EXPECT_TRUE(effect->checkedIfAboveWater) << when;
    EXPECT_TRUE(above->ActiveSelf()) << when;
    EXPECT_FALSE(below->ActiveSelf()) << when;
    EXPECT_FALSE(specks->IsPlaying()) << when;
    // Stopping the specks is not enough: those already in the water must be gone as well, or they
    // would float in the air.
    EXPECT_EQ(specks->ParticleCount(), 0) << when;
    EXPECT_EQ(RenderSettings::FogColor(), Color(0.1f, 0.35f, 0.55f, 1.0f)) << when;
    EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.012f) << when;
    EXPECT_FALSE(ambience->IsPlaying()) << when;
    EXPECT_TRUE(flare->Enabled()) << when;
  }
  // Expects a recent dive: the splash has to be still playing, besides the lasting changes to
  // bodies, fog, specks, ambience and flares.
  void ExpectBelow(const std::string& when) {
    EXPECT_FALSE(effect->checkedIfAboveWater) << when;
    EXPECT_FALSE(above->ActiveSelf()) << when;
    EXPECT_TRUE(below->ActiveSelf()) << when;
    EXPECT_TRUE(specks->IsPlaying()) << when;
    EXPECT_EQ(RenderSettings::FogColor(), Color(0.0f, 0.2901961f, 0.74509805f, 1.0f)) << when;
    EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.006f) << when;
    EXPECT_TRUE(ambience->IsPlaying()) << when;
    EXPECT_TRUE(jumpIn->IsPlaying()) << when;
    EXPECT_FALSE(flare->Enabled()) << when;
  }

  std::shared_ptr<engine::AudioClip> clip;
  engine::Camera* lens = nullptr;
  SubmergedEffect* effect = nullptr;
  GameObject* above = nullptr;
  GameObject* below = nullptr;
  engine::AudioSource* ambience = nullptr;
  engine::AudioSource* jumpIn = nullptr;
  engine::AudioSource* jumpOut = nullptr;
  engine::ParticleSystem* specks = nullptr;
  engine::LensFlare* flare = nullptr;
  WaterMessageReceiver* receiver = nullptr;
};

TEST_F(SubmergedEffectTest, FirstFrameCapturesTheAboveWaterLookAndSetsTheCameraUp) {
  MakeEffect(5.0f);
  BuildContent();
  // The specks run and the flare is off before the first frame, the opposite of the look above
  // water. This shows which of the two the set-up corrects.
  specks->Play();
  flare->SetEnabled(false);
  engine::Runtime::Step(kStep);
  EXPECT_TRUE(effect->checkedIfAboveWater);
  EXPECT_FLOAT_EQ(effect->waterLevel, 0.0f);
  EXPECT_FLOAT_EQ(lens->NearClipPlane(), 0.1f);
  EXPECT_TRUE(effect->aboveWaterFogMode);
  // The scene's fog density as captured, which is put back on leaving the water.
  EXPECT_FLOAT_EQ(effect->aboveWaterVisiblity, 0.012f);
  EXPECT_FALSE(specks->IsPlaying());
  // The set-up leaves the flares as they are.
  EXPECT_FALSE(flare->Enabled());
  EXPECT_TRUE(receiver->messages.empty());
}

// Heights the effect passes through, one a frame, and what each frame switched.
struct CrossingCase {
  const char* name;
  std::vector<float> heights;
  std::vector<std::string> messages;
  bool aboveAtEnd;
};

class SubmergedCrossingTest : public SubmergedEffectTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(SubmergedCrossingTest, SwapsTheLookOnEachCrossing) {
  const CrossingCase& c = GetParam();
  MakeEffect(5.0f);
  BuildContent();
  // The set-up frame at height 5 is kept apart from the listed heights, so every row starts above
  // water with the fog already captured.
  engine::Runtime::Step(kStep);
  for (float y : c.heights) MoveTo(y);
  EXPECT_EQ(receiver->messages, c.messages);
  if (c.aboveAtEnd) {
    ExpectAbove(c.name);
  } else {
    ExpectBelow(c.name);
  }
}

// Only a height below the level counts as under water: 0 is still above, -0.01 dives, and coming
// back up to exactly 0 is already out. "StaysBelow" spends three frames under water but gets a
// single "inWater", because the switch happens on the crossing alone.
INSTANTIATE_TEST_SUITE_P(
    Water, SubmergedCrossingTest,
    ::testing::Values(CrossingCase{"StaysAbove", {3.0f, 1.0f}, {}, true},
                      CrossingCase{"ExactlyAtTheLevelIsAbove", {0.0f}, {}, true},
                      CrossingCase{"Dives", {-0.01f}, {"inWater"}, false},
                      CrossingCase{"StaysBelow", {-1.0f, -5.0f, -2.0f}, {"inWater"}, false},
                      CrossingCase{"DownAndUpInTwoFrames", {-1.0f, 1.0f}, {"inWater", "outOfWater"}, true},
                      CrossingCase{"BackToTheLevelIsOut", {-1.0f, 0.0f}, {"inWater", "outOfWater"}, true},
                      CrossingCase{"Repeated",
                                   {-1.0f, 1.0f, -1.0f, 1.0f, -1.0f},
                                   {"inWater", "outOfWater", "inWater", "outOfWater", "inWater"},
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubmergedEffectTest, LeavingPlaysTheSplashOutAndClearsTheSpecks) {
  MakeEffect(5.0f);
  BuildContent();
  engine::Runtime::Step(kStep);
  MoveTo(-1.0f);
  // Makes sure there are particles in the water, so that the count of 0 after leaving comes from
  // clearing them.
  specks->Emit(20);
  MoveTo(1.0f);
  EXPECT_TRUE(jumpOut->IsPlaying());
  EXPECT_EQ(specks->ParticleCount(), 0);
}

// The set-up assumes the look above water, so a camera that starts at -3 has to set up and dive
// within the same frame, message and splash included.
TEST_F(SubmergedEffectTest, StartingBelowTheLevelDivesOnTheFirstFrame) {
  MakeEffect(-3.0f);
  BuildContent();
  engine::Runtime::Step(kStep);
  ExpectBelow("after the first frame");
  EXPECT_EQ(receiver->messages, std::vector<std::string>{"inWater"});
}

// The fog switch belongs to the scene and stays as captured. Density still changes from 0.012 to
// 0.006 and back, so the values are right even while fog is not drawn.
TEST_F(SubmergedEffectTest, SceneFogOffStaysOffUnderWaterWithTheUnderWaterValues) {
  RenderSettings::SetFog(false);
  MakeEffect(5.0f);
  BuildContent();
  engine::Runtime::Step(kStep);
  MoveTo(-1.0f);
  EXPECT_FALSE(RenderSettings::Fog());
  EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.006f);
  MoveTo(1.0f);
  EXPECT_FALSE(RenderSettings::Fog());
  EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.012f);
}

TEST_F(SubmergedEffectTest, APlayerWithoutAReceiverIsToldNothingAndNothingIsLogged) {
  MakeEffect(5.0f);
  BuildContent(false);
  // Opened before the first frame, so it covers the set-up as well as both crossings. A player
  // that takes no water messages is a valid scene and must not cause a log entry.
  engine::LogCapture log;
  engine::Runtime::Step(kStep);
  MoveTo(-1.0f);
  MoveTo(1.0f);
  EXPECT_FALSE(log.Contains("has no receiver"));
  EXPECT_FALSE(log.Contains("SubmergedEffect"));
  ExpectAbove("after the round trip");
}

TEST_F(SubmergedEffectTest, MissingContentIsNamedOnceAndItsStepsAreSkipped) {
  MakeEffect(5.0f);
  // Only the water body: no under-water body, sounds, specks or player.
  above = GameObject::Create("WaterBody");
  // BuildContent() is not used here, so the fixture's other pointers stay null and the look has to
  // be checked by hand below.
  effect->waterBody = above;
  engine::LogCapture log;
  engine::Runtime::Step(kStep);
  // "Camera" is the name MakeEffect() gives the object; the message names it so that the
  // incomplete one can be found. The missing parts are listed in that single message.
  EXPECT_EQ(log.Count("SubmergedEffect on Camera is missing"), 1);
  EXPECT_TRUE(log.Contains("the water particle system"));
  EXPECT_TRUE(log.Contains("\"JumpInWater\""));
  EXPECT_TRUE(log.Contains("the object tagged \"Player\""));
  // Three crossings that end under water. The water body and the fog must still switch with the
  // other parts absent, and the message must not be repeated.
  for (float y : {-1.0f, 1.0f, -1.0f}) MoveTo(y);
  EXPECT_FALSE(above->ActiveSelf());
  EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.006f);
  EXPECT_EQ(log.Count("SubmergedEffect on Camera is missing"), 1);
}

}  // namespace
