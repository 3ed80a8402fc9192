/*
 * Runs a positioner on top of a grid layout and checks the heights it gives the cells. Build lets
 * the layout place the cells and records where they landed; a Step then lets the positioner set y
 * from each child's row and column. Each test therefore calls Build once, then Step, before it
 * looks at positions.
 */
#include "ui/toolkit/GridCellPositioner.h"

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

class GridCellPositionerTest : public toolkittest::ToolkitTest {
 protected:
  // A grid of cells 100 high with a vertical spacing of 10 and a top padding of 20.
  void Build(int columns, int children, std::vector<float> heights) {
    engine::RectTransform* canvasRect = Element("Canvas");
    canvasRect->GetGameObject()->AddComponent<engine::Canvas>();
    grid = Element("Grid", canvasRect);
    grid->SetSizeDelta({600.0f, 800.0f});
    layout = grid->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(columns);
    layout->SetCellSize({100.0f, 100.0f});
    layout->SetSpacing({10.0f, 10.0f});
    engine::RectOffset padding;
    padding.top = 20;
    layout->SetPadding(padding);
    for (int i = 0; i < children; ++i) cells.push_back(Element("Cell" + std::to_string(i), grid));
    positioner = grid->GetGameObject()->AddComponent<GridCellPositioner>();
    positioner->additionalHeight = std::move(heights);
    // The layout places the cells first; the positioner then works after the updates.
    engine::Canvas::ForceUpdateCanvases();
    // Taken before the first Step, so tests can tell the layout's work from the positioner's.
    // Entry i belongs to cells[i]; a cell added after Build has no entry.
    for (engine::RectTransform* cell : cells) laidOut.push_back(cell->AnchoredPosition());
  }

  engine::RectTransform* grid = nullptr;
  engine::GridLayoutGroup* layout = nullptr;
  GridCellPositioner* positioner = nullptr;
  std::vector<engine::RectTransform*> cells;
  std::vector<engine::Vector2> laidOut;
};

TEST_F(GridCellPositionerTest, StaggersEachColumnByItsExtraHeight) {
  Build(3, 6, {0.0f, 40.0f, 0.0f});
  Step();
  // Row 0 sits at 10 plus the column's extra height, and the next row lies 110 lower, cell height
  // plus spacing: child 4 is in row 1, column 1, so 10 - 110 + 40 = -60.
  const std::vector<float> expected{10, 50, 10, -100, -60, -100};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_FLOAT_EQ(cells[i]->AnchoredPosition().y, expected[i]) << "child " << i;
    EXPECT_FLOAT_EQ(cells[i]->AnchoredPosition().x, laidOut[i].x) << "x stays where the grid put it";
  }
  // Both keep the indices of the last child placed: child 5 of a three-column grid has column 5 %
  // 3 = 2 and row 5 / 3 = 1.
  EXPECT_EQ(positioner->column, 2);
  EXPECT_EQ(positioner->row, 1);
}

TEST_F(GridCellPositionerTest, AChangedExtraHeightShowsInTheNextFrame) {
  Build(3, 3, {0.0f, 40.0f, 0.0f});
  Step();
  positioner->additionalHeight[2] = -5.0f;
  Step();
  EXPECT_FLOAT_EQ(cells[2]->AnchoredPosition().y, 5.0f);
}

TEST_F(GridCellPositionerTest, MissingExtraHeightsCountAsZero) {
  // Column 2 has no entry in the list, so child 2 stays at the row's own height of 10.
  Build(3, 5, {0.0f, 40.0f});
  Step();
  EXPECT_FLOAT_EQ(cells[2]->AnchoredPosition().y, 10.0f);
  EXPECT_FLOAT_EQ(cells[4]->AnchoredPosition().y, -60.0f);
}

TEST_F(GridCellPositionerTest, ASingleColumnIsLeftAlone) {
  Build(1, 3, {});
  Step();
  for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->AnchoredPosition(), laidOut[i]);
}

TEST_F(GridCellPositionerTest, NoChildrenIsNothingToDo) {
  Build(3, 0, {0.0f, 40.0f, 0.0f});
  Step();
  EXPECT_EQ(positioner->childCount, 0);
}

TEST_F(GridCellPositionerTest, APlainChildIsSkipped) {
  Build(3, 2, {0.0f, 40.0f, 0.0f});
  // The plain object is not moved but still takes child index 2. Cell3 is therefore index 3, row 1
  // and column 0: 10 - 110 = -100.
  engine::GameObject::Create("Plain", grid);
  cells.push_back(Element("Cell3", grid));
  engine::Canvas::ForceUpdateCanvases();
  Step();
  EXPECT_FLOAT_EQ(cells[2]->AnchoredPosition().y, -100.0f) << "the fourth child, row 1";
}

}  // namespace
