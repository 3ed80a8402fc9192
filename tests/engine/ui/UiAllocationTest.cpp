#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "support/AllocationCounter.h"
#include "engine/ui/Button.h"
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

}  // namespace
}  // namespace engine
