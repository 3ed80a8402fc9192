#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/content/Effects.h"
#include "app/scenes/GameScene.h"
#include "data/PlayerPrefsManager.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/creatures/TryShark.h"
#include "tools/FpsDisplay.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/TitleScreen.h"
#include "ui/toolkit/ChildLookup.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A band of screen rows, in pixels from the bottom.
struct Band {
  float low = 0.0f;
  float high = 0.0f;
};

// The screen a title is laid out on.
struct TitleScreenCase {
  const char* name;
  int width;
  int height;
};

void PrintTo(const TitleScreenCase& c, std::ostream* out) { *out << c.name; }

// The game scene's title on one shape of screen, past the logo.
class TitleLayoutTest : public ::testing::TestWithParam<TitleScreenCase> {
 protected:
  void SetUp() override {
    engine::StaticResets::ResetAll();
    platform = backend::headless::HeadlessPlatform::Install();
    platform.display->SetSize(GetParam().width, GetParam().height);
    // A returning player: the launch goes to the title, not into the first intro.
    PlayerPrefsManager::Init();
    PlayerPrefsManager::SetShowIntro(false);
    // The third play: the try-a-shark offer swims by on the title.
    PlayerPrefsManager::SetPlayNum(3);
    GameScene::Register();
    engine::SceneManager::LoadScene(GameScene::kName);
    for (int i = 0, n = static_cast<int>(4.0f / kFrame); i < n; ++i) engine::Runtime::Step(kFrame);
  }
  void TearDown() override { engine::StaticResets::ResetAll(); }

  // The rows a text's line takes: its line height around the middle of its
  // rectangle, seen through the camera its canvas is drawn with.
  static Band TextRows(const engine::Text& text) {
    const engine::Camera* camera = text.GetCanvas()->RootCanvas()->EventCamera();
    const auto* rect = text.GetGameObject()->GetComponent<engine::RectTransform>();
    const auto corners = rect->GetWorldCorners();
    const auto screenY = [camera](const engine::Vector3& world) {
      return camera != nullptr ? camera->WorldToScreenPoint(world).y : world.y;
    };
    const float bottom = screenY(corners[0]);
    const float top = screenY(corners[1]);
    const auto local = rect->GetLocalCorners();
    const float pixelsPerUnit = (top - bottom) / (local[1].y - local[0].y);
    const float middle = (bottom + top) * 0.5f;
    const float half = 0.5f * text.PreferredHeight() * pixelsPerUnit;
    return {middle - half, middle + half};
  }

  // The rows the offer over the creature covers, its back and its button.
  static Band OfferRows(const engine::GameObject& offer) {
    const engine::Camera* camera = engine::Camera::Main();
    Band band{1e9f, -1e9f};
    for (const char* part : {Effects::kAdLevelUpBackName, Effects::kAdLevelUpButtonName}) {
      const auto* rect = ChildLookup::Find<engine::RectTransform>(offer, part);
      if (rect == nullptr) continue;
      for (const auto& corner : rect->GetWorldCorners()) {
        const float y = camera->WorldToScreenPoint(corner).y;
        band.low = std::min(band.low, y);
        band.high = std::max(band.high, y);
      }
    }
    return band;
  }

  // The rows an element of the title covers, seen through its canvas's camera.
  static Band RectRows(const engine::RectTransform& rect, const engine::Camera* camera) {
    Band band{1e9f, -1e9f};
    for (const auto& corner : rect.GetWorldCorners()) {
      const float y = camera != nullptr ? camera->WorldToScreenPoint(corner).y : corner.y;
      band.low = std::min(band.low, y);
      band.high = std::max(band.high, y);
    }
    return band;
  }

  // The rows a world box covers through the world camera.
  static Band WorldRows(const engine::Bounds& bounds) {
    const engine::Camera* camera = engine::Camera::Main();
    Band band{1e9f, -1e9f};
    for (int i = 0; i < 8; ++i) {
      const engine::Vector3 corner(bounds.center.x + ((i & 1) ? 1.0f : -1.0f) * bounds.extents.x,
                                   bounds.center.y + ((i & 2) ? 1.0f : -1.0f) * bounds.extents.y,
                                   bounds.center.z + ((i & 4) ? 1.0f : -1.0f) * bounds.extents.z);
      const float y = camera->WorldToScreenPoint(corner).y;
      band.low = std::min(band.low, y);
      band.high = std::max(band.high, y);
    }
    return band;
  }

  static bool Apart(const Band& a, const Band& b) { return a.high < b.low || b.high < a.low; }

  backend::headless::HeadlessPlatform platform;
};

TEST_P(TitleLayoutTest, TheOfferSitsBetweenTheTaglineAndTapToStartAndTheFrameRateAboveTheName) {
  const TitleScreen* title = engine::GameObject::Find("MainUI")->GetComponent<MainUI>()->TitleScreen();
  ASSERT_NE(title, nullptr);
  ASSERT_TRUE(title->GetGameObject()->ActiveInHierarchy());
  const engine::GameObject& screen = *title->GetGameObject();
  const auto* tagline = ChildLookup::Find<engine::Text>(screen, "Tagline");
  const auto* tapToStart = ChildLookup::Find<engine::Text>(*ChildLookup::FindObject(screen, "TapToStart"), "Label");
  ASSERT_NE(tagline, nullptr);
  ASSERT_NE(tapToStart, nullptr);
  const engine::GameObject* offer = nullptr;
  for (const engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>()) {
    if (canvas->GetGameObject()->Name().rfind(Effects::kAdLevelUpName, 0) == 0) offer = canvas->GetGameObject();
  }
  ASSERT_NE(offer, nullptr) << "the offer shows over the creature on the title";

  const Band offerRows = OfferRows(*offer);
  const Band taglineRows = TextRows(*tagline);
  const Band tapRows = TextRows(*tapToStart);
  EXPECT_GT(taglineRows.low, offerRows.high) << "the tagline stays above the offer";
  EXPECT_LT(tapRows.high, offerRows.low) << "tap to start stays below it";

  // Development builds write the frame rate in the top left corner, where
  // the player's name panel starts a little lower.
  if (const auto* fps = engine::FindObjectOfType<FpsDisplay>()) {
    const auto* profile = ChildLookup::Find<engine::RectTransform>(screen, "Profile");
    ASSERT_NE(profile, nullptr);
    const engine::Camera* camera = tagline->GetCanvas()->RootCanvas()->EventCamera();
    const engine::Vector3 topLeft = profile->GetWorldCorners()[1];
    const float profileTop =
        static_cast<float>(GetParam().height) - (camera != nullptr ? camera->WorldToScreenPoint(topLeft).y : topLeft.y);
    // A line of text stands a little taller than its font size.
    EXPECT_LT(1.2f * static_cast<float>(fps->FontSizeFor(GetParam().height)), profileTop);
  }
}

// The offer swims from one side of the screen to the other, so its line
// must keep clear of the title's buttons and texts along the whole width:
// in rows of its own.
TEST_P(TitleLayoutTest, TheTrySharkOffersLineKeepsToARowClearOfTheTitlesButtons) {
  const TitleScreen* title = engine::GameObject::Find("MainUI")->GetComponent<MainUI>()->TitleScreen();
  ASSERT_NE(title, nullptr);
  const engine::GameObject& screen = *title->GetGameObject();
  const auto* offer = engine::FindObjectOfType<TryShark>();
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(offer->tryText != nullptr && offer->tryText->ActiveInHierarchy()) << "the offer shows on the third play";
  const auto* plate = ChildLookup::Find<engine::Renderer>(*offer->tryText, "Plate");
  ASSERT_NE(plate, nullptr);
  const Band line = WorldRows(plate->GetBounds());
  // The words sit on the plate.
  for (const engine::GameObject* word : {offer->iconImage.Get(), offer->tryText.Get()}) {
    const float y = engine::Camera::Main()->WorldToScreenPoint(word->GetTransform()->Position()).y;
    EXPECT_GT(y, line.low);
    EXPECT_LT(y, line.high);
  }
  EXPECT_GT(line.low, 0.0f);
  EXPECT_LT(line.high, static_cast<float>(GetParam().height));

  const auto* tapToStart = ChildLookup::Find<engine::Text>(*ChildLookup::FindObject(screen, "TapToStart"), "Label");
  ASSERT_NE(tapToStart, nullptr);
  const engine::Camera* uiCamera = tapToStart->GetCanvas()->RootCanvas()->EventCamera();
  for (const char* name : {"CharacterButton", "BattleModeButton", "StageButton", "UpgradeButtons", "Tagline"}) {
    const auto* rect = ChildLookup::Find<engine::RectTransform>(screen, name);
    ASSERT_NE(rect, nullptr) << name;
    const Band rows = RectRows(*rect, uiCamera);
    EXPECT_TRUE(Apart(line, rows)) << name << " rows " << rows.low << ".." << rows.high << ", the offer's "
                                   << line.low << ".." << line.high;
  }
  const Band tapRows = TextRows(*tapToStart);
  EXPECT_TRUE(Apart(line, tapRows)) << "tap to start " << tapRows.low << ".." << tapRows.high << ", the offer's "
                                    << line.low << ".." << line.high;
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, TitleLayoutTest,
                         ::testing::Values(TitleScreenCase{"Standard", 540, 960},
                                           TitleScreenCase{"Galaxy", 540, 1080},
                                           TitleScreenCase{"TallGalaxy", 540, 1170},
                                           TitleScreenCase{"GalaxyTab", 600, 960},
                                           TitleScreenCase{"Ipad", 720, 960}));

}  // namespace
