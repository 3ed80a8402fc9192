#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Runtime.h"
#include "support/AllocationCounter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using UiAllocationTest = uitest::UiTest;

// Once a screen is built and shown, frames that change nothing, and frames in
// which the pointer moves over it, allocate nothing.
TEST_F(UiAllocationTest, SteadyFramesAllocateNothing) {
  RectTransform* panel = Element("Panel", nullptr, {0, 0}, {600, 600});
  panel->GetGameObject()->AddComponent<Image>();
  auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  for (int i = 0; i < 9; ++i) {
    RectTransform* cell = Element("Cell" + std::to_string(i), panel, {0, 0}, {10, 10});
    cell->GetGameObject()->AddComponent<Image>();
    cell->GetGameObject()->AddComponent<Button>()->onClick.AddListener([] {});
    RectTransform* label = Element("Label", cell, {0, 0}, {100, 40});
    label->GetGameObject()->AddComponent<Text>()->SetText("Cell " + std::to_string(i));
    label->GetGameObject()->AddComponent<Outline>();
  }
  for (int i = 0; i < 10; ++i) Runtime::Step(1.0f / 60.0f);

  test::AllocationCounter counter;
  for (int i = 0; i < 30; ++i) {
    Runtime::Step(1.0f / 60.0f);
    events->ProcessPointer(Screen({-300.0f + 20.0f * static_cast<float>(i), 0.0f}), false, false);
  }
  EXPECT_EQ(counter.Count(), 0u);

  // The same count sees a real change: a new text needs new glyph storage.
  counter.Restart();
  panel->GetChild(0)->GetChild(0)->GetGameObject()->GetComponent<Text>()->SetText("Changed to a longer text");
  Runtime::Step(1.0f / 60.0f);
  EXPECT_GT(counter.Count(), 0u);
}

// A part of a screen that is hidden while the screen is made: an outlined
// text and an empty gauge. Built for room (every effect applied, the gauge
// full) and with the canvas's lists reserved for it, its first showing
// allocates nothing; built the usual way, it grows its buffers then.
class HiddenPartAllocationTest : public uitest::UiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HiddenPartAllocationTest, ShowingAPartBuiltForRoomAllocatesNothing) {
  const bool forRoom = GetParam();
  RectTransform* part = Element("Part", nullptr, {0, 0}, {600, 200});
  RectTransform* label = Element("Label", part, {0, 0}, {600, 60});
  auto* text = label->GetGameObject()->AddComponent<Text>();
  text->SetText("Christopher");
  label->GetGameObject()->AddComponent<Outline>();
  RectTransform* gaugeRect = Element("Gauge", part, {0, -60}, {600, 20});
  auto* gauge = gaugeRect->GetGameObject()->AddComponent<Image>();
  gauge->SetType(Image::Type::Filled);
  gauge->SetFillMethod(Image::FillMethod::Horizontal);
  gauge->SetFillAmount(0.0f);
  part->GetGameObject()->SetActive(false);
  Runtime::Step(1.0f / 60.0f);
  if (forRoom) gauge->SetFillAmount(1.0f);
  for (Graphic* graphic : {static_cast<Graphic*>(text), static_cast<Graphic*>(gauge)}) {
    graphic->SetVerticesDirty();
    graphic->Rebuild();
    if (forRoom) graphic->BuildForRoom();
  }
  if (forRoom) {
    canvas->ReserveForEveryGraphic();
    // Grown a vertex at a time the buffers would hold up to twice that.
    EXPECT_EQ(text->BuiltMesh().Vertices().capacity(), 5u * 4u * 11u) << "room for that build and no more";
  }
  gauge->SetFillAmount(0.0f);
  for (int i = 0; i < 3; ++i) Runtime::Step(1.0f / 60.0f);

  test::AllocationCounter counter;
  part->GetGameObject()->SetActive(true);
  gauge->SetFillAmount(0.5f);
  Runtime::Step(1.0f / 60.0f);
  if (forRoom) {
    EXPECT_EQ(counter.Count(), 0u);
  } else {
    EXPECT_GT(counter.Count(), 0u);
  }
  EXPECT_EQ(text->BuiltMesh().CurrentVertCount(), 5 * 4 * 11) << "the text and its four outline copies";
}

INSTANTIATE_TEST_SUITE_P(Builds, HiddenPartAllocationTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "BuiltForRoom" : "BuiltAsUsual");
                         });

}  // namespace
}  // namespace engine
