// The match HUD as a player sees it, drawn by canvases that rebuild only
// what changed: over seconds of play the clock, the rows and the tags over
// the creatures reach the draw lists exactly as whole rebuilds draw them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes/MatchHud.h"
#include "app/scenes/MatchScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/flow/World.h"
#include "support/SceneTestSupport.h"
#include "ui/hud/IngameProfile.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/WorldUI.h"

namespace {

// At this step the 60 * 9 frames of the test below come to nine seconds of play.
constexpr float kFrame = 1.0f / 60.0f;

// Quiet is a switch of the log as a whole and not of one test, so TearDown turns it off again, and
// only after the base class has torn the engine down.
class MatchHudCanvasTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Log::SetQuiet(true);
    backend::headless::HeadlessPlatform::Install();
    MatchScene::Register();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Log::SetQuiet(false);
  }
};

// The root canvases' lists now against whole rebuilds of them.
void ExpectListsAsWholeRebuildsDraw(int frame) {
  std::vector<engine::Canvas*> roots;
  for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) {
    if (canvas->IsRootCanvas()) roots.push_back(canvas);
  }
  // DrawList hands out a canvas's own list, which the forced update below replaces, so the lists
  // are copied by value first.
  std::vector<engine::CanvasDrawList> now;
  for (const engine::Canvas* canvas : roots) now.push_back(canvas->DrawList());
  // Setting the render mode a canvas already has changes nothing in its look; it is done so that
  // the forced update draws the whole canvas anew.
  for (engine::Canvas* canvas : roots) canvas->SetRenderMode(canvas->GetRenderMode());
  engine::Canvas::ForceUpdateCanvases();
  for (std::size_t c = 0; c < roots.size(); ++c) {
    const engine::CanvasDrawList& whole = roots[c]->DrawList();
    const std::string what = roots[c]->GetGameObject()->Name() + " at frame " + std::to_string(frame);
    // The sizes are asserted before the loop, so that index i stays within both vertex lists.
    ASSERT_EQ(now[c].vertices.size(), whole.vertices.size()) << what;
    ASSERT_EQ(now[c].indices, whole.indices) << what;
    ASSERT_EQ(now[c].batches.size(), whole.batches.size()) << what;
    for (std::size_t i = 0; i < whole.vertices.size(); ++i) {
      ASSERT_EQ(now[c].vertices[i].position, whole.vertices[i].position) << what << " vertex " << i;
      ASSERT_EQ(now[c].vertices[i].color, whole.vertices[i].color) << what << " vertex " << i;
      ASSERT_EQ(now[c].vertices[i].uv, whole.vertices[i].uv) << what << " vertex " << i;
    }
  }
}

TEST_F(MatchHudCanvasTest, TheClockRowsAndTagsDrawAsWholeRebuildsWouldOverSecondsOfPlay) {
  MatchScene::Configure(1, false);
  MatchScene::ConfigureHud(true, false);
  ASSERT_TRUE(engine::SceneManager::LoadScene(MatchScene::kName));
  // LoadScene only asks for the scene; it is loaded here, and the first step runs before the
  // driver and its HUD are looked up.
  engine::SceneManager::PerformPendingLoad();
  engine::Runtime::Step(kFrame);
  MatchScene* driver = nullptr;
  std::vector<engine::GameObject*> roots;
  engine::SceneManager::ActiveScene().GetRootObjects(roots);
  for (engine::GameObject* root : roots) {
    if (auto* found = root->GetComponent<MatchScene>()) driver = found;
  }
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(driver->hud, nullptr);
  PlayPopup* popup = driver->hud->playPopup;
  WorldUI* ui = driver->hud->worldUI;
  ASSERT_NE(World::Instance(), nullptr);

  std::vector<std::string> clocks;
  int followedTags = 0;
  std::vector<engine::Vector3> lastTagPlaces;
  int rewrites = 0;
  for (int frame = 0; frame < 60 * 9; ++frame) {
    engine::Runtime::Step(kFrame);
    // LastPass tells of a single pass, so its count is added up after each step, before the
    // comparison below forces another update.
    rewrites += engine::UISystem::Get().LastPass().rewrittenGraphics;
    if (clocks.empty() || clocks.back() != popup->timerText->GetText()) clocks.push_back(popup->timerText->GetText());
    // Comparing on every eleventh frame gives 50 comparisons, from frame 0 to 539. As 11 and 60
    // share no factor, they fall at shifting points within the second: frame 55, then 66, which is
    // six frames into the next.
    if (frame % 11 != 0) continue;
    ExpectListsAsWholeRebuildsDraw(frame);
    // A failed ASSERT in the helper returns from the helper alone, so the test has to ask and stop
    // itself.
    if (HasFatalFailure()) return;
    // Tags shown over creatures move with them.
    const std::vector<IngameProfile*>& tags = ui->PlayerProfiles();
    // When the number of tags changes, all remembered places go back to the origin, so the next
    // place of a shown tag counts as a move unless it is the origin.
    if (lastTagPlaces.size() != tags.size()) lastTagPlaces.assign(tags.size(), engine::Vector3());
    for (std::size_t i = 1; i < tags.size(); ++i) {
      if (tags[i] == nullptr || !tags[i]->GetGameObject()->ActiveInHierarchy()) continue;
      const engine::Vector3 place = tags[i]->TagRect()->Position();
      if (!(place == lastTagPlaces[i])) ++followedTags;
      lastTagPlaces[i] = place;
    }
  }
  EXPECT_GE(clocks.size(), 5u) << "the clock ticks";
  EXPECT_GT(followedTags, 0) << "tags were shown over creatures";
  EXPECT_GT(rewrites, 0) << "moving tags and the clock are rewritten in place";
}

}  // namespace
