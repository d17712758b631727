#include "raster/RowGrid.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/AvailableMemory.h"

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

TEST(RowGrid, AGridLargerThanTheMemoryAvailableIsNotAllocated) {
  const RasterSize size{1000, 10};
  const std::uint64_t bytes = RowGridBytes(size, 4);
  EXPECT_EQ(bytes, HeapBlockBytes(8000) + 1000 * HeapBlockBytes(40));
  {
    const AvailableMemory memory(bytes - 1);
    EXPECT_FALSE(Int32Grid::Allocate(size));
  }
  const AvailableMemory memory(bytes);
  EXPECT_TRUE(Int32Grid::Allocate(size));
  // a count beyond 64 bits stops at the largest
  EXPECT_EQ(RowGridBytes({2147483647, 2147483647}, 8), std::numeric_limits<std::uint64_t>::max());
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
// one column passes it with a fifth of what the grid really needs; and no more than that, or
// a raster that fits is refused.
TEST(RowGrid, TheMemoryCountedIsWhatTheHeapTakes) {
  // under the sanitizers the heap is not glibc's, and mallinfo2 sees nothing
  if (HeapTaken<ByteGrid>(1) <= 0) GTEST_SKIP() << "the heap in use cannot be measured here";
  const auto expectCounted = [](std::uint64_t counted, std::int64_t taken) {
    EXPECT_GE(static_cast<std::int64_t>(counted), taken);
    EXPECT_LE(static_cast<std::int64_t>(counted), taken + taken / 100 + 8192);
  };
  expectCounted(RowGridBytes({MeasuredLines, 1}, 1), HeapTaken<ByteGrid>(1));
  expectCounted(RowGridBytes({MeasuredLines, 0}, 1), HeapTaken<ByteGrid>(0));
  expectCounted(RowGridBytes({MeasuredLines, 5}, 2), HeapTaken<Int16Grid>(5));
  expectCounted(RowGridBytes({MeasuredLines, 100}, 8), HeapTaken<DoubleGrid>(100));
}
#endif
