/*
 * Checks that SetDirty makes its Image rebuild its mesh once per frame, by comparing mesh versions
 * across steps, and that with no graphic it logs once and leaves the mesh alone.
 */
#include "ui/toolkit/SetDirty.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

class SetDirtyTest : public toolkittest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    engine::RectTransform* canvasRect = Element("Canvas");
    canvasRect->GetGameObject()->AddComponent<engine::Canvas>();
    rect = Element("Gradient", canvasRect);
    image = rect->GetGameObject()->AddComponent<engine::Image>();
  }

  engine::RectTransform* rect = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(SetDirtyTest, RebuildsTheGraphicsMeshEveryFrame) {
  auto* dirty = rect->GetGameObject()->AddComponent<SetDirty>();
  // Reset fills m_graphic from the same object; adding the component alone does not, which the
  // second test relies on.
  dirty->Reset();
  EXPECT_EQ(dirty->m_graphic.Get(), image);
  // This frame takes the first build, so the next three count only the forced rebuilds.
  Step();
  const auto version = image->MeshVersion();
  Step(3);
  EXPECT_EQ(image->MeshVersion(), version + 3);
}

TEST_F(SetDirtyTest, WithoutAGraphicItLogsOnce) {
  Step();
  const auto version = image->MeshVersion();
  engine::LogCapture log;
  rect->GetGameObject()->AddComponent<SetDirty>();
  Step(3);
  EXPECT_EQ(log.Count("SetDirty on 'Gradient' has no graphic"), 1);
  EXPECT_EQ(image->MeshVersion(), version);
}

}  // namespace
