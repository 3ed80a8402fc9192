#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes/MatchScene.h"
#include "app/scenes/MatchTestSupport.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/flow/World.h"
#include "support/CameraBoxTest.h"
#include "support/SceneTestSupport.h"

namespace {

// A stage match's fish and shoals wake and sleep by what the culling pass
// tells their bodies: through a whole stretch of play, with the camera
// following and zooming and the fish swimming in and out of view, every
// listening renderer's answer must be its own box's against the cameras.
class MatchCullingTest : public scenetest::EngineTest {};

TEST_F(MatchCullingTest, EveryListenerAnswersAsItsBoxDoesThroughPlay) {
  backend::headless::HeadlessPlatform::Install();
  engine::LogCapture log;
  matchtest::AddMatchDriver();

  std::vector<engine::Camera*> cameras;
  int compared = 0;
  int seen = 0;
  for (int frame = 0; frame < 600; ++frame) {
    engine::Runtime::Step(1.0f / 30.0f);
    engine::Camera::CamerasInDrawOrder(cameras);
    for (const engine::Renderer* renderer : engine::Renderer::EnabledRenderers()) {
      if (renderer == nullptr || !renderer->IsActiveAndEnabled()) continue;
      const engine::GameObject* object = renderer->GetGameObject();
      if ((object->ComponentHooks() & engine::kHookVisibility) == 0) continue;
      bool expected = false;
      for (const engine::Camera* camera : cameras) {
        if ((camera->CullingMask() & (1 << object->Layer())) != 0 &&
            scenetest::BoxSeenBy(*camera, renderer->GetBounds())) {
          expected = true;
        }
      }
      ASSERT_EQ(renderer->IsVisible(), expected) << object->Name() << " at frame " << frame;
      ++compared;
      if (expected) ++seen;
    }
  }
  EXPECT_GT(seen, 0);
  EXPECT_GT(compared - seen, 0);
}

}  // namespace
