/*
 * Checks the camera effects that run over several frames: the kill zoom, the draw move, the lens
 * shake and the height watch. A test puts the camera on a bare player with Follow(), starts one
 * effect, then advances time in steps of 0.02 s and reads the camera's length, its position or a
 * callback counter. Follow() comes first because Init() places the rig and sets its length, so
 * calling it later would overwrite what a test arranged. Expected values are worked out from a
 * resting length of 10.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "game/GameTestSupport.h"
#include "game/actors/Player.h"
#include "game/camera/MainCameraEffects.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class MainCameraEffectsTest : public gametest::CreatureTest {
 protected:
  // Title and game length are both 10, so the camera rests at 10 whichever of the two applies.
  // They are set before Init(), which takes the length from titleLength.
  Player* Follow() {
    GameObject* object = GameObject::Create("Target");
    target = object->AddComponent<Player>();
    camera->titleLength = 10.0f;
    camera->initLength = 10.0f;
    camera->Init(target, {}, {1000.0f, 1000.0f}, engine::Color::Black());
    return target;
  }

  // The length after each frame of 0.02 s for the frames.
  std::vector<float> Lengths(int frames) {
    std::vector<float> lengths;
    for (int i = 0; i < frames; ++i) {
      Steps(1);
      lengths.push_back(camera->CamLength());
    }
    return lengths;
  }

  // Null until Follow() runs; tests that move the player call it first.
  Player* target = nullptr;
};

// One killer and the length expected at the end of the slow motion. Without a boss the factor is
// 0.6 (10 to 6), and the opponent's level 12 makes no difference to it.
struct ZoomCase {
  const char* name;
  bool attacker;
  bool boss;
  int level;
  float zoomed;
};

class KillZoomTest : public MainCameraEffectsTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(KillZoomTest, ZoomsInForTheSlowMotionAndComesBack) {
  const ZoomCase& c = GetParam();
  Follow();
  camera->slowMotionLength = 0.3f;
  // Stays null for the time-over case, where nobody made the kill; the zoom must still run.
  Player* attacker = nullptr;
  if (c.attacker) {
    attacker = GameObject::Create("Attacker")->AddComponent<Player>();
    attacker->IsBoss = c.boss;
    attacker->Level = c.level;
  }
  camera->ShowGameOverAnim(attacker);
  EXPECT_TRUE(camera->Effects()->IsKillZooming());
  Seconds(0.3f);
  EXPECT_NEAR(camera->CamLength(), c.zoomed, 1e-3f);
  // Back in a fifth of the slow motion's length.
  Seconds(0.06f + gametest::kStep);
  // The way back takes 0.3 / 5 = 0.06 s, or 3 frames; the extra frame leaves room for rounding in
  // the summed time.
  EXPECT_NEAR(camera->CamLength(), 10.0f, 1e-3f);
  EXPECT_FALSE(camera->Effects()->IsKillZooming());
}

INSTANTIATE_TEST_SUITE_P(Attackers, KillZoomTest,
                         ::testing::Values(ZoomCase{"TimeOver", false, false, 0, 6.0f},
                                           ZoomCase{"Opponent", true, false, 12, 6.0f},
                                           // A boss of level 0: its length is initLength, times 0.4.
                                           ZoomCase{"BossLevel0", true, true, 0, 4.0f}),
                         [](const ::testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

TEST_F(MainCameraEffectsTest, CameraInitStopsAKillZoom) {
  Follow();
  camera->ShowGameOverAnim(nullptr);
  // Three frames in, the zoom is under way, so Init() has something to stop. The second of waiting
  // further down would show a zoom that was still writing the length.
  Steps(3);
  camera->Init(target, {}, {1000.0f, 1000.0f}, engine::Color::Black());
  EXPECT_FALSE(camera->Effects()->IsKillZooming());
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(camera->CamLength(), 10.0f);
}

TEST_F(MainCameraEffectsTest, DrawMoveFliesInFollowsThePlayerAndEndsOnce) {
  Follow();
  camera->GachaAnimMaxTime = 1.0f;
  camera->GachaAnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  const Vector3 rest(4.0f, 2.0f, -1.0f);
  // Set before the move starts, because StartGachaAnim() puts the rig on gachaStartPosition at
  // once; the resting y and z become the end of the flight.
  camera->GetTransform()->SetPosition(rest);
  target->MoveDirection = Vector3(-1.0f, 0.0f, 0.0f);
  int ends = 0;
  camera->StartGachaAnim([&] { ++ends; });
  MainCameraEffects* effects = camera->Effects();
  EXPECT_EQ(camera->GetTransform()->Position(), effects->gachaStartPosition);
  Seconds(0.5f);
  // The end's x follows the player (at 0, heading left): -0.3.
  const Vector3 end(-0.3f, rest.y, rest.z);
  // The 25th step places the rig for the time before it: 0.48 s.
  const Vector3 half = effects->gachaStartPosition + (end - effects->gachaStartPosition) * 0.48f;
  EXPECT_NEAR(camera->GetTransform()->Position().x, half.x, 1e-4f);
  EXPECT_NEAR(camera->GetTransform()->Position().y, half.y, 1e-4f);
  EXPECT_NEAR(camera->GetTransform()->Position().z, half.z, 1e-4f);
  EXPECT_EQ(ends, 0);
  // 1.1 s in total, past the move's 1 s, so the end callback has run and the rig is at its end.
  Seconds(0.6f);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(camera->GetTransform()->Position().x, -0.3f, 1e-4f);
  target->GetTransform()->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
  target->MoveDirection = Vector3(1.0f, 0.0f, 0.0f);
  Seconds(0.2f);
  EXPECT_EQ(ends, 1) << "invoked once";
  // The end's x is recomputed from the player after the move is over: 5 plus 0.3 along the new
  // heading gives 5.3.
  EXPECT_NEAR(camera->GetTransform()->Position().x, 5.3f, 1e-4f) << "holds the end, following the player";
  EXPECT_EQ(camera->TargetPosition(), camera->GetTransform()->Position());
}

// With a duration of 0 there is nothing to interpolate: the first step must reach the resting
// height of 3 and call back, with no curve set by the test.
TEST_F(MainCameraEffectsTest, DrawMoveWithNoTimeEndsOnItsFirstStep) {
  Follow();
  camera->GachaAnimMaxTime = 0.0f;
  camera->GetTransform()->SetPosition(Vector3(0.0f, 3.0f, 0.0f));
  int ends = 0;
  camera->StartGachaAnim([&] { ++ends; });
  Steps(1);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(camera->GetTransform()->Position().y, 3.0f, 1e-5f);
}

TEST_F(MainCameraEffectsTest, ShakePlaysTheLensClipAndStopPutsTheLensBack) {
  Follow();
  auto clip = std::make_shared<engine::AnimationClip>("Shake", 1.0f, true);
  clip->SetCurve("", engine::AnimationProperty::LocalPosition, 0, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
  GameObject* lens = lensCamera->GetGameObject();
  // The lens is inactive while the animation gets its clip, and active again before the camera
  // looks for it.
  lens->SetActive(false);
  auto* shake = lens->AddComponent<engine::Animation>();
  shake->SetClip(clip);
  shake->AddClip(clip);
  lens->SetActive(true);
  // The camera finds the clip as it wakes: a fresh rig takes it up.
  camera->GetGameObject()->SetActive(false);
  GameObject* rig = camera->GetGameObject();
  camera->Awake();
  rig->SetActive(true);
  camera->StartShake();
  EXPECT_TRUE(shake->IsPlaying());
  Seconds(0.5f);
  // The curve runs from 0 to 2 in one second, so x is near 1 halfway; 0.1 is a loose bound that
  // only proves the clip moves the lens.
  EXPECT_GT(lens->GetTransform()->LocalPosition().x, 0.1f);
  camera->StopShake();
  EXPECT_FALSE(shake->IsPlaying());
  EXPECT_EQ(lens->GetTransform()->LocalPosition(), Vector3::Zero());
}

TEST_F(MainCameraEffectsTest, HeightWatchActsOnceWhenTheRigSinksBelow) {
  Follow();
  camera->GetTransform()->SetPosition(Vector3(0.0f, 5.0f, 0.0f));
  int calls = 0;
  camera->CheckHeightBelowToTarget(2.0f, [&] { ++calls; });
  Steps(3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(camera->Effects()->IsWatchingHeight());
  camera->GetTransform()->SetPosition(Vector3(0.0f, 1.5f, 0.0f));
  Steps(1);
  EXPECT_EQ(calls, 1);
  // The rig is still below 2 during these frames; the count stays at 1 because the watch ended
  // when it acted.
  Steps(3);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(camera->Effects()->IsWatchingHeight());
  // Already below: acts at once; a missing action just ends the watch.
  camera->CheckHeightBelowToTarget(2.0f, [&] { ++calls; });
  EXPECT_EQ(calls, 2);
  camera->CheckHeightBelowToTarget(2.0f, nullptr);
  EXPECT_FALSE(camera->Effects()->IsWatchingHeight());
}

}  // namespace
