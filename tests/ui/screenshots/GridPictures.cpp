// A picture of the grid pane with a cell of the policy positions in focus and the slider on it.
#include <gtest/gtest.h>

#include "ui/grid/GridSlider.h"
#include "ui/grid/GridViewFixture.h"
#include "ui/screenshots/Pictures.h"

using GridPictures = GridViewFixture;

TEST_F(GridPictures, TheSliderOnACellOfThePositions)
{
    Focus(Line("Labour"), Column("Economy"));
    ASSERT_EQ(grid->Slider()->Label(), QString("Labour/Economy"));
    SettleAndSave(grid, "grid-view");
}
