#include "raster/RowGrid.h"

#include <gtest/gtest.h>

#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

TEST(RowGrid, AllocatesZeroFilledRowsOfTheGivenSize) {
  ByteGrid bytes = NewByteGrid({2, 3});
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes.Columns(), 3);
  EXPECT_EQ(bytes.Lines(), 2);
  EXPECT_EQ(bytes.Size(), (RasterSize{2, 3}));
  for (int line = 0; line < 2; ++line)
    for (int column = 0; column < 3; ++column) EXPECT_EQ(bytes[line][column], 0);

  DoubleGrid doubles = NewDoubleGrid({1, 4});
  ASSERT_TRUE(doubles);
  for (int column = 0; column < 4; ++column) EXPECT_EQ(doubles[0][column], 0.0);
}

TEST(RowGrid, EmptySizesAreGridsAndBadSizesAreNot) {
  EXPECT_TRUE(Int16Grid::Allocate({0, 5}));
  EXPECT_TRUE(Int32Grid::Allocate({5, 0}));
  EXPECT_FALSE(NewByteGrid({5, -1}));
  EXPECT_FALSE(NewByteGrid({-1, 5}));
  constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
  EXPECT_FALSE(NewDoubleGrid({largest, largest}));  // more bytes than a size_t counts
  EXPECT_FALSE(NewByteGrid({2000000000, 2000000000}));  // far more than memory: no grid
  EXPECT_FALSE(NewDoubleGrid({1000000, 1000000}));
  EXPECT_FALSE(ByteGrid());
}

TEST(RowGrid, RowsAreSeparateAndReplacingFreesTheOldGrid) {
  Int32Grid grid = Int32Grid::Allocate({2, 2});
  grid[0][1] = 7;
  grid[1][0] = -3;
  EXPECT_EQ(grid[0][1], 7);
  EXPECT_EQ(grid[1][0], -3);
  grid = Int32Grid::Allocate({1, 1});  // the old rows are released here (checked by the sanitizers)
  EXPECT_TRUE(grid.HasSize({1, 1}));
  EXPECT_EQ(grid[0][0], 0);
}

#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
namespace {

constexpr int MeasuredLines = 100000;

std::int64_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// The heap memory a grid of MeasuredLines lines takes while it is held.
template <typename Grid>
std::int64_t HeapTaken(int columns) {
  const std::int64_t before = HeapInUse();
  const Grid grid = Grid::Allocate({MeasuredLines, columns});
  EXPECT_TRUE(grid);
  return HeapInUse() - before;
}

}  // namespace

// The memory check must count what the heap takes, or the header of a grid of many lines of
// one column passes it with a fifth of what the grid really needs.
TEST(RowGrid, TheMemoryCheckCountsWhatTheHeapTakesForEachLine) {
  // under the sanitizers the heap is not glibc's, and mallinfo2 sees nothing
  if (HeapTaken<ByteGrid>(1) <= 0) GTEST_SKIP() << "the heap in use cannot be measured here";
  // the table of rows is one block, rounded up to a page
  const auto counted = [](std::uint64_t lineBytes) {
    return static_cast<std::int64_t>(lineBytes * MeasuredLines + 8192);
  };
  EXPECT_GE(counted(ByteGrid::LineBytes(1)), HeapTaken<ByteGrid>(1));
  EXPECT_GE(counted(ByteGrid::LineBytes(0)), HeapTaken<ByteGrid>(0));
  EXPECT_GE(counted(Int16Grid::LineBytes(5)), HeapTaken<Int16Grid>(5));
  EXPECT_GE(counted(DoubleGrid::LineBytes(100)), HeapTaken<DoubleGrid>(100));
}
#endif
