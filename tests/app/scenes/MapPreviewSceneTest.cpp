/*
 * Drives the map screen in its preview scene, by its buttons and by a pointer drag, and checks
 * that planet, selected stage and saved stage agree. The fixture loads the scene and waits for the
 * map to be ready. One test pages between worlds and tries to pick a locked and an unlocked stage;
 * the other turns the planet by hand and lets it settle on a place.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes/MenuPreviewScene.h"
#include "data/PlayerPrefsManager.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/Planet.h"
#include "game/scenes/PlanetModel.h"
#include "ui/menus/MapScreen.h"
#include "app/scenes/MenuPreviewTestSupport.h"

namespace {

using menupreviewtest::kFrame;

// The map development scene: a fresh store has stages 1 and 2 cleared and
// stage 3 current.
class MapPreviewSceneTest : public menupreviewtest::MenuPreviewTest {
 protected:
  void SetUp() override {
    MenuPreviewTest::SetUp();
    engine::SceneManager::LoadScene(MenuPreviewScene::kMapName);
    Seconds(2.6f);
  }

  static MapScreen* Map() { return Ui()->MapScreen(); }
  static Planet* Globe() { return View()->Planet->GetComponent<Planet>(); }
};

TEST_F(MapPreviewSceneTest, TheMapTurnsToAWorldAndPicksAnUnlockedStageButNotALockedOne) {
  MapScreen* map = Map();
  ASSERT_TRUE(map->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(map->SelectedStage(), 3);
  EXPECT_EQ(map->WorldNameText()->GetText(), "Turtle Cove");
  EXPECT_TRUE(map->SelectButton()->GetGameObject()->ActiveSelf());

  // The turn to the next world takes time, so the checks wait 0.6 seconds, 36 frames.
  map->NextButton()->onClick.Invoke();
  Seconds(0.6f);
  EXPECT_EQ(Globe()->ModelIndex(), 1);
  EXPECT_EQ(map->SelectedStage(), 6);
  EXPECT_EQ(map->WorldNameText()->GetText(), "Kelp Forest");
  EXPECT_TRUE(map->ButtonLock()->ActiveSelf()) << "stage 6 is locked";
  EXPECT_FALSE(map->SelectButton()->GetGameObject()->ActiveSelf());
  // The select button is hidden now, so its handler is called directly to show that the handler
  // itself refuses a locked stage.
  map->OnClickSelectButton();
  EXPECT_EQ(PlayerPrefsManager::StageNum(), 3) << "a locked stage cannot be picked";

  // Coming back selects stage 1, not stage 3 where the map opened, so the pick below really
  // changes the saved stage.
  map->PrevButton()->onClick.Invoke();
  Seconds(0.6f);
  EXPECT_EQ(map->SelectedStage(), 1);
  // No frame is stepped after this click: saving, summary and closing the map must all happen
  // within it.
  map->SelectButton()->onClick.Invoke();
  EXPECT_EQ(PlayerPrefsManager::StageNum(), 1);
  EXPECT_EQ(engine::Summary::Get("stage"), "1");
  EXPECT_FALSE(map->GetGameObject()->ActiveSelf());
}

TEST_F(MapPreviewSceneTest, ADragTurnsThePlanetAndTheReleaseSnapsANearbyPlaceToTheMarker) {
  const engine::Quaternion before = Globe()->CurrentModel()->GetTransform()->LocalRotation();
  std::vector<engine::Vector2> drags;
  Map()->TouchAction.Add([&drags](engine::Vector2 delta) { drags.push_back(delta); });
  // A drag to the left across the planet's middle.
  input->MovePointer({400.0f, 480.0f});
  input->PressMouseButton(0);
  engine::Runtime::Step(kFrame);
  // Ten moves of 12 pixels take the pointer from 400 to 280. With the press frame that makes the
  // 11 deltas expected below.
  for (int i = 1; i <= 10; ++i) {
    input->MovePointer({400.0f - 12.0f * static_cast<float>(i), 480.0f});
    engine::Runtime::Step(kFrame);
  }
  ASSERT_EQ(drags.size(), 11u);
  EXPECT_EQ(drags[0], engine::Vector2(0.0f, 0.0f)) << "nothing on the frame of the press";
  // 12 pixels of a 540-wide screen are 16 units of the 720-wide canvas.
  EXPECT_NEAR(drags[5].x, -16.0f, 0.01f);
  EXPECT_NEAR(drags[5].y, 0.0f, 0.01f);
  const engine::Quaternion dragged = Globe()->CurrentModel()->GetTransform()->LocalRotation();
  EXPECT_GT(engine::Quaternion::Angle(before, dragged), 1.0f) << "the drag turned the planet";
  EXPECT_LT(Globe()->GetTransform()->LocalScale().x, 1.2f) << "it shrinks while dragged";
  input->ReleaseMouseButton(0);
  engine::Runtime::Step(kFrame);
  Seconds(1.5f);
  // A negative index would mean no place is near, so it is ruled out before the index is used on
  // PlaceInfo.
  const int place = Globe()->NearestPlace();
  ASSERT_GE(place, 0);
  // Places count from 0 and stages from 1, so place 2 is stage 3.
  EXPECT_EQ(Map()->SelectedStage(), place + 1);
  EXPECT_NEAR(Globe()->GetTransform()->LocalScale().x, 1.2f, 1e-4f) << "back to its selected size";
  // The rotation stored for the place is the one that turns it to the marker, so the settled model
  // must match it closely.
  const engine::Quaternion facing =
      engine::Quaternion::Euler(Globe()->CurrentModel()->PlaceInfo[static_cast<std::size_t>(place)].Rotation);
  EXPECT_LT(engine::Quaternion::Angle(Globe()->CurrentModel()->GetTransform()->LocalRotation(), facing), 0.5f);
}

}  // namespace
