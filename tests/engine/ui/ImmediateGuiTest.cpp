/*
 * Checks labels drawn from immediate-mode callbacks. A registered callback runs once a frame step,
 * and its labels form a draw list that lasts until the next pass.
 */
#include "engine/ui/ImmediateGui.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using ImmediateGuiTest = uitest::UiTest;

TEST_F(ImmediateGuiTest, CallbacksDrawLabelsEveryFrame) {
  int passes = 0;
  GUIStyle style;
  style.fontSize = 40;
  style.textColor = {0, 1, 0, 1};
  style.alignment = TextAnchor::UpperLeft;
  const ActionId id = ImmediateGui::Add([&] {
    ++passes;
    ImmediateGui::Label(Rect(0, 0, 1080, 2340), "16.7ms(60fps)", style);
  });
  Runtime::Step(1.0f / 60.0f);
  Runtime::Step(1.0f / 60.0f);
  EXPECT_EQ(passes, 2);
  // Two passes but one label: each pass starts the list afresh.
  EXPECT_EQ(ImmediateGui::LabelCount(), 1);
  const CanvasDrawList& list = ImmediateGui::DrawList();
  // The text has 13 characters, each drawn as a quad of four vertices.
  ASSERT_EQ(list.vertices.size(), 13u * 4u);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_NE(list.batches[0].font, nullptr);
  // Upper left in GUI space is the top of the screen.
  EXPECT_GT(list.vertices[0].position.y, 2340.0f - 40.0f);
  // Screen y grows upwards here, so the first vertex lies within one font size, 40 pixels, of the
  // top edge at 2340.
  EXPECT_LE(list.vertices[0].position.y, 2340.0f);
  EXPECT_EQ(list.vertices[0].color, Color32(0, 255, 0, 255));

  ImmediateGui::Remove(id);
  Runtime::Step(1.0f / 60.0f);
  EXPECT_EQ(passes, 2);
  EXPECT_TRUE(ImmediateGui::DrawList().vertices.empty());
}

TEST_F(ImmediateGuiTest, LabelOutsideAPassIsIgnoredWithAWarning) {
  LogCapture capture;
  ImmediateGui::Label(Rect(0, 0, 10, 10), "x", GUIStyle());
  ImmediateGui::Label(Rect(0, 0, 10, 10), "x", GUIStyle());
  // Two calls, one message: the warning is not repeated.
  EXPECT_EQ(capture.Count("ImmediateGui::Label is only drawn from an ImmediateGui callback"), 1);
  EXPECT_TRUE(ImmediateGui::DrawList().vertices.empty());
}

}  // namespace
}  // namespace engine
