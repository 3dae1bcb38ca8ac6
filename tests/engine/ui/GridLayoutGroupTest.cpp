/*
 * Checks where a grid layout group puts its cells and what size it asks for. The fixture builds a
 * panel with five cells in three fixed columns; a test changes settings, steps the engine and then
 * reads world corners or sizes. The step must come between a change and its check, because the
 * layout is done during the frame.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::GridLayoutGroup;
using Engine::RectTransform;
using Engine::Vector3;

class GridLayoutGroupTest : public testing::Test {
protected:
    // A 400 x 300 panel with its top-left corner at the world origin.
    void SetUp() override
    {
        // With the pivot at the top-left, rows run down into negative y and the expected values
        // need no half-size offsets.
        panel.SetPivot({0, 1});
        panel.SetSizeDelta({400, 300});
        grid.cellSize = {100, 50};
        grid.spacing = {5, 5};
        grid.padding = {10, 0, 10, 0};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 3;
        for (int i = 0; i < 5; ++i)
            cells.push_back(&panelObject.CreateChild("Cell" + std::to_string(i)).AddComponent<RectTransform>());
    }

    // Top-left corner of a cell in world space.
    static Engine::Vector2 TopLeft(const RectTransform& cell)
    {
        // Corners run bottom-left, top-left, top-right, bottom-right, so index 1 is the top-left.
        Vector3 corners[4];
        cell.GetWorldCorners(corners);
        return {corners[1].x, corners[1].y};
    }

    // Must stay the first member: the initializers below create objects in it.
    Engine::TestEngine engine;
    Engine::GameObject& panelObject = engine.CreateObject("Panel");
    RectTransform& panel = panelObject.AddComponent<RectTransform>();
    GridLayoutGroup& grid = panelObject.AddComponent<GridLayoutGroup>();
    std::vector<RectTransform*> cells;
};

TEST_F(GridLayoutGroupTest, FillsFixedColumnsRowByRowFromTheUpperLeft)
{
    engine.Step();
    for (int i = 0; i < 5; ++i) {
        const int column = i % 3;
        const int row = i / 3;
        // A step is cell plus gap, 105 across and 55 down: cell 4 is column 1, row 1, so (115,
        // -65).
        EXPECT_EQ(TopLeft(*cells[i]), Engine::Vector2(10.0f + 105.0f * column, -10.0f - 55.0f * row)) << i;
        EXPECT_EQ(cells[i]->rect().size(), Engine::Vector2(100, 50)) << i;
    }
    // Left padding plus three steps, less the gap after the last column: 320.
    EXPECT_FLOAT_EQ(grid.preferredWidth(), 10 + 3 * 105 - 5);
    EXPECT_FLOAT_EQ(grid.preferredHeight(), 10 + 2 * 55 - 5);
}

TEST_F(GridLayoutGroupTest, CentresTheUsedBlockAndFillsColumnsFirstFromAnotherCorner)
{
    grid.childAlignment = Engine::TextAnchor::UpperCenter;
    engine.Step();
    // 310 of cells plus 10 of padding leave 80 of the 400: half of it goes before the block.
    EXPECT_EQ(TopLeft(*cells[0]), Engine::Vector2(50, -10));

    grid.childAlignment = Engine::TextAnchor::UpperLeft;
    grid.startCorner = GridLayoutGroup::Corner::UpperRight;
    grid.startAxis = GridLayoutGroup::Axis::Vertical;
    engine.Step();
    // Columns first (two rows per column for five cells in three columns), rightmost column first.
    EXPECT_EQ(TopLeft(*cells[0]), Engine::Vector2(10 + 2 * 105, -10));
    // Cell 1 sits one step below cell 0: -10 - 55 = -65.
    EXPECT_EQ(TopLeft(*cells[1]), Engine::Vector2(10 + 2 * 105, -65));
    EXPECT_EQ(TopLeft(*cells[2]), Engine::Vector2(10 + 105, -10));
    EXPECT_EQ(TopLeft(*cells[4]), Engine::Vector2(10, -10));
}

TEST_F(GridLayoutGroupTest, AContentSizeFitterGrowsThePanelToItsRows)
{
    auto& fitter = panelObject.AddComponent<Engine::ContentSizeFitter>();
    fitter.verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i)
        panelObject.CreateChild("More" + std::to_string(i)).AddComponent<RectTransform>();
    engine.Step();
    // Nine cells in three columns: three rows.
    EXPECT_FLOAT_EQ(panel.rect().height, 10 + 3 * 55 - 5);
    EXPECT_FLOAT_EQ(panel.rect().width, 400);  // unconstrained
    // Six active cells remain, enough for two rows, so the height must also shrink, from 170 to
    // 115.
    cells[4]->gameObject().SetActive(false);
    cells[3]->gameObject().SetActive(false);
    cells[2]->gameObject().SetActive(false);
    engine.Step();
    EXPECT_FLOAT_EQ(panel.rect().height, 10 + 2 * 55 - 5);
}

}  // namespace
