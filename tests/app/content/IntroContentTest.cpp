/*
 * Plays each kind of intro over the first stage's world on a headless platform, one fixed frame at
 * a time, and checks what the viewer would see. The fixture builds world and intro together, and
 * its clock moves only in Step, so callback times and the intro's length are measured on one
 * scale. A test calls Show first and then steps; the intro tells that it is over by switching its
 * own object off. The tests cover the callback times and the creature's place on the screen, the
 * hand-over to the world's player, and the stage's platforms staying out of view.
 */
#include "app/content/IntroContent.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes/MatchScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "data/PlayerPrefsManager.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/LocalPlayer.h"
#include "game/camera/MainCamera.h"
#include "game/flow/Intro.h"
#include "game/flow/World.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 0.02f;

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// or underscores. The flag toPlay goes to EndIntroView.
struct KindCase {
  const char* name;
  IntroKind kind;
  bool toPlay;
};

// The game's world on stage 1 with one of the game's intros over it, seen
// through a phone screen.
class IntroContentTest : public scenetest::EngineTest, public ::testing::WithParamInterface<KindCase> {
 protected:
  // The order matters: the world is set up on stage 1 before its background colour is handed to
  // the intro, and the lens has its aspect before a test projects anything through it.
  void SetUp() override {
    EngineTest::SetUp();
    backend::headless::HeadlessPlatform::Install();
    world = MatchScene::BuildWorld();
    intro = IntroContent::Build(GetParam().kind);
    lens = intro->Camera->GetComponent<engine::Camera>();
    // An upright screen, 0.5625 as wide as it is high, so the sideways limits are the tight ones.
    lens->SetAspect(540.0f / 960.0f);
    world->Init(1, false);
    intro->Init(world->CameraBackgroundColor());
    world->StartIntroView();
  }

  // The clock moves after the engine does, so a callback fired inside the first step records 0.0,
  // not 0.02. The tolerances absorb this lag.
  void Step() {
    engine::Runtime::Step(kFrame);
    now += kFrame;
  }

  // The copy that shows now: the fast one once it has grown in.
  GameObject* ShownModel() const {
    // Both copies exist side by side, and the scale of the fast one's holder decides: up to 0.5
    // the slow copy counts as the visible one.
    return intro->Fast->GetTransform()->LocalScale().x > 0.5f ? intro->FastModel() : intro->SlowModel();
  }

  World* world = nullptr;
  Intro* intro = nullptr;
  engine::Camera* lens = nullptr;
  float now = 0.0f;
};

TEST_P(IntroContentTest, PlaysOverTheWorldCallingBackAtItsTimesWithTheCreatureInView) {
  const float length = IntroContent::Length(GetParam().kind);
  std::vector<float> ready, ends, titles;
  intro->Show([&] { ready.push_back(now); }, [&] { ends.push_back(now); }, [&] { titles.push_back(now); });
  EXPECT_EQ(lens->BackgroundColor(), world->CameraBackgroundColor());
  ASSERT_NE(intro->SlowModel(), nullptr);

  // Runs 0.5 s, or 25 frames, past the end, so that a late or repeated end callback is still
  // recorded and fails the count below.
  while (now < length + 0.5f) {
    if (intro->GetGameObject()->ActiveSelf()) {
      // The creature stays well inside the screen for the whole intro.
      const Vector3 seen = lens->WorldToViewportPoint(ShownModel()->GetTransform()->Position());
      // Viewport coordinates run from 0 to 1 across the screen, so 0.08 keeps the creature's
      // position about 43 pixels from the edge on a 540 pixel width.
      EXPECT_GT(seen.x, 0.08f) << "at " << now;
      EXPECT_LT(seen.x, 0.92f) << "at " << now;
      EXPECT_GT(seen.y, 0.08f) << "at " << now;
      EXPECT_LT(seen.y, 0.92f) << "at " << now;
      // A point behind the camera can still project to x and y between 0 and 1, so depth is
      // checked on its own.
      EXPECT_GT(seen.z, 0.0f) << "in front of the camera at " << now;
    }
    Step();
  }

  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0], length, 2.5f * kFrame);
  // A callback whose time lies at or past the intro's length must not come at all, rather than
  // come late.
  ASSERT_EQ(ready.size(), intro->ReadyToStartTime < length ? 1u : 0u);
  if (!ready.empty()) {
    EXPECT_NEAR(ready[0], intro->ReadyToStartTime, 1.5f * kFrame);
  }
  ASSERT_EQ(titles.size(), intro->ShowTitleTime < length ? 1u : 0u);
  if (!titles.empty()) {
    EXPECT_NEAR(titles[0], intro->ShowTitleTime, 1.5f * kFrame);
  }
}

// Where the intro leaves its creature, the world's player takes over.
TEST_P(IntroContentTest, TheWorldTakesOverWhereTheCreatureSwamAtTheEnd) {
  intro->Show(nullptr, nullptr, nullptr);
  Vector3 lastSeen;
  Vector3 lastCamera;
  while (intro->GetGameObject()->ActiveSelf()) {
    // Taken before the step, so after the loop both values belong to the last frame in which the
    // intro was still active.
    lastSeen = ShownModel()->GetTransform()->Position();
    lastCamera = intro->Camera->GetTransform()->Position();
    Step();
  }
  world->EndIntroView(*intro, GetParam().toPlay);
  const Vector3 player = world->LocalPlayer()->GetTransform()->Position();
  EXPECT_LT(std::fabs(player.x - lastSeen.x), 0.3f);
  EXPECT_LT(std::fabs(player.y - lastSeen.y), 0.3f);
  EXPECT_TRUE(world->LocalPlayer()->GetGameObject()->ActiveSelf());
  const Vector3 follow = world->Camera()->GetTransform()->Position();
  EXPECT_NEAR(follow.x, lastCamera.x, 0.3f);
  EXPECT_NEAR(follow.y, lastCamera.y, 0.3f);
}

// Whether any of the box shows through the camera: the screen rectangle of
// its corners meets the screen, or a corner lies behind the camera.
bool Seen(const engine::Camera& camera, const engine::Bounds& box) {
  // The extremes start inside out, so the first corner projected replaces all four.
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the side on each axis: i = 5 is binary 101 and gives +x, -y,
    // +z.
    const Vector3 corner(box.center.x + ((i & 1) ? 1.0f : -1.0f) * box.extents.x,
                         box.center.y + ((i & 2) ? 1.0f : -1.0f) * box.extents.y,
                         box.center.z + ((i & 4) ? 1.0f : -1.0f) * box.extents.z);
    const Vector3 seen = camera.WorldToViewportPoint(corner);
    // The projection of such a corner cannot bound the box, so the answer errs towards seen.
    if (seen.z <= 0.0f) return true;
    left = std::min(left, seen.x);
    right = std::max(right, seen.x);
    bottom = std::min(bottom, seen.y);
    top = std::max(top, seen.y);
  }
  // Two ranges overlap when each starts before the other ends: left -0.2 and right 0.1 is seen,
  // while left at exactly 1.0 is not.
  return right > 0.0f && left < 1.0f && top > 0.0f && bottom < 1.0f;
}

// The platform floating on the first stage's sea would fill an intro's view
// with a band of ground: the intros play where it is out of sight.
TEST_P(IntroContentTest, TheStagesFloatingPlatformStaysOutOfTheIntrosView) {
  std::vector<const engine::Renderer*> platforms;
  for (const engine::MeshRenderer* renderer : engine::FindObjectsOfType<engine::MeshRenderer>()) {
    if (renderer->GetGameObject()->Name() == "SurfaceLook") platforms.push_back(renderer);
  }
  // With no platform found the loop below would check nothing and the test would pass for no
  // reason.
  ASSERT_FALSE(platforms.empty());
  intro->Show(nullptr, nullptr, nullptr);
  while (intro->GetGameObject()->ActiveSelf()) {
    for (const engine::Renderer* platform : platforms) {
      EXPECT_FALSE(Seen(*lens, platform->GetBounds())) << "at " << now;
    }
    Step();
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, IntroContentTest,
                         ::testing::Values(KindCase{"ToPlay", IntroKind::ToPlay, true},
                                           KindCase{"ToTitle", IntroKind::ToTitle, false},
                                           KindCase{"ToBattleMode", IntroKind::ToBattleMode, true}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

}  // namespace
