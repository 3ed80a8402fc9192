/*
 * Checks where the character screen's parts land in pixels on six screen shapes, with the advert
 * banner showing. Each run boots the game scene on a headless platform with a returning player's
 * saved settings, steps the runtime to the character screen and then compares rectangles.
 * Interface parts are projected through their canvas's camera and the creature through the world
 * camera, so both end in the same pixel space. The platform, the settings and the runtime are
 * shared static state, so SetUp resets it before building anything and TearDown resets it again.
 */
#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes/GameScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Character.h"
#include "game/actors/LocalPlayer.h"
#include "game/flow/World.h"
#include "game/scenes/MainScene.h"
#include "services/DesktopAdNetwork.h"
#include "ui/menus/CharacterScreen.h"
#include "ui/menus/MainUI.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A rectangle on the screen, in pixels from the bottom left corner.
struct ScreenRect {
  // The edges start inside out, so the first Add sets all four of them: after adding (10, 20) the
  // rectangle is 10..10 x 20..20. A rectangle nothing was added to stays inside out and overlaps
  // nothing on the screen.
  float left = 1e9f;
  float bottom = 1e9f;
  float right = -1e9f;
  float top = -1e9f;

  void Add(const engine::Vector3& point) {
    left = std::min(left, point.x);
    right = std::max(right, point.x);
    bottom = std::min(bottom, point.y);
    top = std::max(top, point.y);
  }
  // Strict comparisons: rectangles that merely share an edge do not overlap. A button from 100 to
  // 160 stands clear of a banner whose top is 100.
  bool Overlaps(const ScreenRect& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
};

std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << "[" << r.left << ".." << r.right << " x " << r.bottom << ".." << r.top << "]";
}

struct ScreenCase {
  const char* name;
  int width;
  int height;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

// The game scene's character screen, opened from the title of a returning
// player on one shape of screen, with the desktop adverts' banner along the
// bottom edge.
class CharacterLayoutTest : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    engine::StaticResets::ResetAll();
    platform = backend::headless::HeadlessPlatform::Install();
    // The size and the saved settings have to be in place before LoadScene, because the scene
    // starts from them. The intro is off so that the launch reaches the title, and the rate and
    // social flags keep their prompts from standing over it.
    platform.display->SetSize(GetParam().width, GetParam().height);
    GameScene::Configure({[] { return std::make_shared<DesktopAdNetwork>(); }});
    PlayerPrefsManager::Init();
    PlayerPrefsManager::SetShowIntro(false);
    PlayerPrefsManager::SetPlayNum(4);
    PlayerPrefsManager::SetRateApp(true);
    PlayerPrefsManager::SetSocial(true);
    GameScene::Register();
    engine::SceneManager::LoadScene(GameScene::kName);
    Seconds(4.0f);
    MainScene::Instance()->ShowCharacterScreen(false);
    // The screen's entrance and the creature's move to its place.
    Seconds(2.0f);
  }
  void TearDown() override {
    GameScene::Configure({});
    engine::StaticResets::ResetAll();
  }

  static void Seconds(float seconds) {
    // Adding a half rounds to the nearest frame rather than cutting off: 2.0 s gives 120 steps
    // even if the division comes out a hair under 120.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
  }
  static CharacterScreen* Screen() { return MainScene::Instance()->mainUI->CharacterScreen(); }

  // What a rectangle covers, seen through the camera its canvas is drawn with.
  static ScreenRect OnScreen(const engine::RectTransform& rect) {
    const engine::Canvas* canvas = rect.GetComponentInParent<engine::Canvas>(true);
    const engine::Camera* camera = canvas != nullptr ? canvas->RootCanvas()->EventCamera() : nullptr;
    ScreenRect area;
    for (const auto& corner : rect.GetWorldCorners()) area.Add(camera != nullptr ? camera->WorldToScreenPoint(corner) : corner);
    return area;
  }
  static ScreenRect PartOnScreen(const char* name) {
    const engine::GameObject* part = Screen()->Part(name);
    // EXPECT and an early return, since GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value. The early return keeps a missing part from being dereferenced.
    EXPECT_NE(part, nullptr) << name;
    if (part == nullptr) return {};
    EXPECT_TRUE(part->ActiveInHierarchy()) << name;
    return OnScreen(*part->GetComponent<engine::RectTransform>());
  }
  static ScreenRect Banner() {
    const engine::GameObject* banner = engine::GameObject::Find("AdvertBanner");
    EXPECT_TRUE(banner != nullptr && banner->ActiveInHierarchy()) << "the banner shows once the logo has ended";
    if (banner == nullptr) return {};
    return OnScreen(*banner->GetComponent<engine::RectTransform>());
  }
  // What the preview creature's meshes cover through the world camera.
  static ScreenRect Creature() {
    const engine::Camera* camera = engine::Camera::Main();
    ScreenRect area;
    const ::Character* model = MainScene::Instance()->world->LocalPlayer()->Character;
    EXPECT_NE(model, nullptr);
    if (model == nullptr) return area;
    std::vector<engine::Renderer*> renderers;
    model->GetComponentsInChildren(renderers);
    for (const engine::Renderer* renderer : renderers) {
      if (!renderer->IsActiveAndEnabled()) continue;
      const engine::Bounds bounds = renderer->GetBounds();
      // The box's eight corners, one bit of i for each axis: i = 5 (binary 101) takes +x, -y, +z.
      // All eight are projected because, depending on the camera's angle, any of them can be the
      // outermost on the screen.
      for (int i = 0; i < 8; ++i) {
        area.Add(camera->WorldToScreenPoint(
            {bounds.center.x + ((i & 1) ? 1.0f : -1.0f) * bounds.extents.x,
             bounds.center.y + ((i & 2) ? 1.0f : -1.0f) * bounds.extents.y,
             bounds.center.z + ((i & 4) ? 1.0f : -1.0f) * bounds.extents.z}));
      }
    }
    return area;
  }
  bool Inside(const ScreenRect& r) const {
    return r.left >= 0.0f && r.bottom >= 0.0f && r.right <= static_cast<float>(GetParam().width) &&
           r.top <= static_cast<float>(GetParam().height);
  }

  backend::headless::HeadlessPlatform platform;
};

TEST_P(CharacterLayoutTest, TheDrawButtonsStandOnScreenClearOfTheBanner) {
  const ScreenRect banner = Banner();
  for (const char* name : {"BuyButton", "RewardButton"}) {
    const ScreenRect button = PartOnScreen(name);
    EXPECT_TRUE(Inside(button)) << name << " " << button;
    EXPECT_FALSE(button.Overlaps(banner)) << name << " " << button << ", the banner " << banner;
  }
  // After the first match the buy button stands alone in the middle.
  Screen()->Show(true);
  Seconds(1.0f);
  const ScreenRect alone = PartOnScreen("BuyButton");
  EXPECT_TRUE(Inside(alone)) << alone;
  EXPECT_FALSE(alone.Overlaps(banner)) << alone << ", the banner " << banner;
}

// From the bottom up: the banner, the draw buttons, the lists' card, and
// the creature in the clear above it, with the try button beside it.
TEST_P(CharacterLayoutTest, TheCardStandsBetweenTheButtonsAndTheCreature) {
  const ScreenRect banner = Banner();
  const ScreenRect card = PartOnScreen("Card");
  EXPECT_FALSE(card.Overlaps(banner)) << card << ", the banner " << banner;
  for (const char* name : {"BuyButton", "RewardButton"}) {
    const ScreenRect button = PartOnScreen(name);
    EXPECT_LE(button.top, card.bottom) << name << " " << button << ", the card " << card;
  }
  const ScreenRect creature = Creature();
  // Edges may touch: y grows upwards, so the creature's lowest point has to be at or above the
  // card's top. The boxes around its meshes are measured, which makes this stricter than what the
  // eye sees.
  EXPECT_GE(creature.bottom, card.top) << "the creature " << creature << ", the card " << card;
  EXPECT_LE(creature.top, static_cast<float>(GetParam().height)) << creature;

  // A locked character shown offers its try above the card.
  Screen()->OnClickCharacterPanel(1);
  Seconds(0.5f);
  const ScreenRect tryButton = PartOnScreen("TryButton");
  EXPECT_TRUE(Inside(tryButton)) << tryButton;
  EXPECT_GE(tryButton.bottom, card.top) << "the try button " << tryButton << ", the card " << card;
}

// Widths over heights run from 540/1170 (about 0.46) to 720/960 (0.75). Both tests run on each
// shape, twelve runs in all; without a name generator their names end in an index, and the case's
// name comes from PrintTo.
INSTANTIATE_TEST_SUITE_P(ScreenClasses, CharacterLayoutTest,
                         ::testing::Values(ScreenCase{"Standard", 540, 960}, ScreenCase{"Galaxy", 540, 1080},
                                           ScreenCase{"TallPhone", 540, 1170}, ScreenCase{"WidePhone", 480, 800},
                                           ScreenCase{"GalaxyTab", 600, 960}, ScreenCase{"Ipad", 720, 960}));

}  // namespace
