#include "raster/RowGrid.h"

#include <gtest/gtest.h>

#include <limits>

TEST(RowGrid, AllocatesZeroFilledRowsOfTheGivenSize) {
  ByteGrid bytes = NewByteGrid(3, 2);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes.Columns(), 3);
  EXPECT_EQ(bytes.Lines(), 2);
  for (int line = 0; line < 2; ++line)
    for (int column = 0; column < 3; ++column) EXPECT_EQ(bytes[line][column], 0);

  DoubleGrid doubles = NewDoubleGrid(4, 1);
  ASSERT_TRUE(doubles);
  for (int column = 0; column < 4; ++column) EXPECT_EQ(doubles[0][column], 0.0);
}

TEST(RowGrid, EmptySizesAreGridsAndBadSizesAreNot) {
  EXPECT_TRUE(NewInt16Grid(5, 0));
  EXPECT_TRUE(NewInt32Grid(0, 5));
  EXPECT_FALSE(NewByteGrid(-1, 5));
  EXPECT_FALSE(NewByteGrid(5, -1));
  EXPECT_FALSE(NewDoubleGrid(std::numeric_limits<std::int64_t>::max() / 4, 16));
  EXPECT_FALSE(NewByteGrid(2000000000, 2000000000));  // far more than memory: no grid
  EXPECT_FALSE(NewDoubleGrid(1000000, 1000000));
  EXPECT_FALSE(ByteGrid());
}

TEST(RowGrid, RowsAreSeparateAndReplacingFreesTheOldGrid) {
  Int32Grid grid = NewInt32Grid(2, 2);
  grid[0][1] = 7;
  grid[1][0] = -3;
  EXPECT_EQ(grid[0][1], 7);
  EXPECT_EQ(grid[1][0], -3);
  grid = NewInt32Grid(1, 1);  // the old rows are released here (checked by the sanitizers)
  EXPECT_TRUE(grid.HasSize(1, 1));
  EXPECT_EQ(grid[0][0], 0);
}
