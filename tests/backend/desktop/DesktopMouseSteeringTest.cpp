#if defined(SEAFEAST_HAVE_DESKTOP)

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/MatchHud.h"
#include "app/scenes/MatchScene.h"
#include "backend/desktop/DesktopRunner.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/LocalPlayer.h"
#include "game/flow/World.h"
#include "ui/hud/PlayPopup.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Small, so that the software renderer draws the frames quickly; the
// canvas scales to it as it does to any window.
constexpr int kWidth = 180;
constexpr int kHeight = 320;

SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.state = SDL_BUTTON_LMASK;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// The match scene in a window, steered by mouse events that go through
// SDL's own queue and the window loop's handling, as a person's do.
class DesktopMouseSteeringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::StaticResets::ResetAll();
    engine::Log::SetQuiet(true);
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform_ = backend::headless::HeadlessPlatform::Install();
    backend::desktop::DesktopRunner::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    std::string error;
    runner = backend::desktop::DesktopRunner::Create(options, error);
    if (!runner) GTEST_SKIP() << "no window with an OpenGL 3.3 context can be opened here: " << error;
    MatchScene::Register();
    MatchScene::Configure(1, false);
    // What the program does for a window: the joystick steers.
    MatchScene::ConfigureHud(true, true);
    ASSERT_TRUE(engine::SceneManager::LoadScene(MatchScene::kName));
    engine::SceneManager::PerformPendingLoad();
    Frames(1);
    world = World::Instance();
    ASSERT_NE(world, nullptr);
    std::vector<engine::GameObject*> roots;
    engine::SceneManager::ActiveScene().GetRootObjects(roots);
    for (engine::GameObject* root : roots) {
      if (auto* found = root->GetComponent<MatchScene>()) driver = found;
    }
    ASSERT_NE(driver, nullptr);
    ASSERT_NE(driver->hud, nullptr);
  }

  void TearDown() override {
    MatchScene::ConfigureHud(true, false);
    engine::StaticResets::ResetAll();
    runner.reset();
    engine::Platform::ResetForTests();
    engine::Log::SetQuiet(false);
  }

  // As the window loop runs a frame: every waiting event first.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      SDL_Event event;
      while (SDL_PollEvent(&event) != 0) runner->HandleEvent(event);
      runner->StepFrame(kFrame);
    }
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  float PlayerX() const { return world->LocalPlayer()->GetTransform()->Position().x; }

  backend::headless::HeadlessPlatform platform_;
  std::unique_ptr<backend::desktop::DesktopRunner> runner;
  World* world = nullptr;
  MatchScene* driver = nullptr;
};

// Press in the middle of the window, drag one way and hold: the local
// creature heads that way and swims there; letting go hides the joystick
// and lets go of the heading; the opposite drag turns it round.
TEST_F(DesktopMouseSteeringTest, DraggingWithTheMouseSteersTheLocalCreature) {
  LocalPlayer* local = world->LocalPlayer();
  ASSERT_FALSE(local->AutoInput);
  PlayPopup* popup = driver->hud->playPopup;
  Seconds(1.0f);
  struct Drag {
    int dx;
    float heading;
  };
  for (const Drag drag : {Drag{40, 1.0f}, Drag{-40, -1.0f}}) {
    const float startX = PlayerX();
    Push(MouseMotion(kWidth / 2, kHeight / 2));
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, kWidth / 2, kHeight / 2));
    Frames(1);
    EXPECT_TRUE(popup->joystick->GetGameObject()->ActiveSelf()) << drag.dx;
    Push(MouseMotion(kWidth / 2 + drag.dx / 2, kHeight / 2));
    Push(MouseMotion(kWidth / 2 + drag.dx, kHeight / 2));
    Seconds(3.0f);
    EXPECT_NEAR(local->InputDirection().x, drag.heading, 0.01f) << drag.dx;
    const float moved = PlayerX() - startX;
    EXPECT_GT(moved * drag.heading, 5.0f) << "from " << startX << " to " << PlayerX();
    Push(MouseButton(SDL_MOUSEBUTTONUP, kWidth / 2 + drag.dx, kHeight / 2));
    Frames(1);
    EXPECT_FALSE(popup->joystick->GetGameObject()->ActiveSelf()) << drag.dx;
    EXPECT_FLOAT_EQ(local->InputDirection().Magnitude(), 0.0f) << drag.dx;
  }
}

}  // namespace

#endif
