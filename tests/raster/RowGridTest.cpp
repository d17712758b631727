#include "raster/RowGrid.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/AvailableMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Each allocator gives zero-filled rows of the size asked, an empty size a grid without cells,
// and a size that is negative or beyond memory no grid.
template <typename Grid>
void ExpectAllocatorRules(Grid (*allocate)(RasterSize)) {
  Grid grid = allocate({2, 3});
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid.Size(), (RasterSize{2, 3}));
  for (int line = 0; line < 2; ++line)
    for (int column = 0; column < 3; ++column) EXPECT_EQ(grid[line][column], 0);
  EXPECT_TRUE(allocate({0, 5}));
  EXPECT_TRUE(allocate({5, 0}));
  EXPECT_FALSE(allocate({5, -1}));
  EXPECT_FALSE(allocate({-1, 5}));
  constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
  EXPECT_FALSE(allocate({largest, largest}));  // more bytes than a size_t counts, or than memory
  EXPECT_FALSE(allocate({2000000000, 2000000000}));
  EXPECT_FALSE(allocate({1000000, 1000000}));
}

TEST(RowGrid, EveryAllocatorGivesZeroFilledRowsOrNoGrid) {
  {
    SCOPED_TRACE("NewByteGrid");
    ExpectAllocatorRules(&NewByteGrid);
  }
  {
    SCOPED_TRACE("NewInt16Grid");
    ExpectAllocatorRules(&NewInt16Grid);
  }
  {
    SCOPED_TRACE("NewInt32Grid");
    ExpectAllocatorRules(&NewInt32Grid);
  }
  {
    SCOPED_TRACE("NewDoubleGrid");
    ExpectAllocatorRules(&NewDoubleGrid);
  }
  EXPECT_FALSE(ByteGrid());
}

TEST(RowGrid, AGridLargerThanTheMemoryAvailableIsNotAllocated) {
  const RasterSize size{1000, 10};
  const std::uint64_t bytes = RowGridBytes(size, 4);
  EXPECT_EQ(bytes, HeapBlockBytes(40000));
  {
    const AvailableMemory memory(bytes - 1);
    EXPECT_FALSE(Int32Grid::Allocate(size));
  }
  const AvailableMemory memory(bytes);
  EXPECT_TRUE(Int32Grid::Allocate(size));
  // a count beyond 64 bits stops at the largest
  EXPECT_EQ(RowGridBytes({2147483647, 2147483647}, 8), std::numeric_limits<std::uint64_t>::max());
}

// One block of cells: a grid costs its cells whatever its shape, and no row costs a block of
// its own.
TEST(RowGrid, TheMemoryOfAGridIsItsCellsWhateverItsShape) {
  const std::uint64_t square = RowGridBytes({4000, 4000}, 8);
  EXPECT_EQ(square, std::uint64_t{4000} * 4000 * 8);
  EXPECT_EQ(RowGridBytes({16000000, 1}, 8), square);
  EXPECT_EQ(RowGridBytes({1, 16000000}, 8), square);
  EXPECT_EQ(RowGridBytes({1000000, 3}, 1), 3000000 / platform::PageBytes * platform::PageBytes +
                                               platform::PageBytes);
  EXPECT_EQ(RowGridBytes({0, 5}, 4), HeapBlockBytes(4));  // a block of one cell

  ByteGrid tall = NewByteGrid({3000000, 1});
  ASSERT_TRUE(tall);
  tall[2999999][0] = 9;
  EXPECT_EQ(tall[2999999] - tall[0], 2999999);
  EXPECT_EQ(tall[2999999][0], 9);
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

std::int64_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// The heap memory a grid of `size` takes while it is held.
template <typename Grid>
std::int64_t HeapTaken(RasterSize size) {
  const std::int64_t before = HeapInUse();
  const Grid grid = Grid::Allocate(size);
  EXPECT_TRUE(grid);
  return HeapInUse() - before;
}

}  // namespace

// The memory check must count what the heap takes, or a grid passes it with less than it
// really needs; and no more than that, or a raster that fits is refused.
TEST(RowGrid, TheMemoryCountedIsWhatTheHeapTakes) {
  // under the sanitizers the heap is not glibc's, and mallinfo2 sees nothing
  if (HeapTaken<ByteGrid>({50000, 1}) <= 0) GTEST_SKIP() << "the heap in use cannot be measured here";
  const auto expectCounted = [](std::uint64_t counted, std::int64_t taken) {
    EXPECT_GE(static_cast<std::int64_t>(counted), taken);
    EXPECT_LE(static_cast<std::int64_t>(counted), taken + taken / 100 + 8192);
  };
  // blocks of the heap, below the size that is mapped on its own
  for (const RasterSize size : {RasterSize{50000, 1}, RasterSize{50000, 0}, RasterSize{500, 100}})
    expectCounted(RowGridBytes(size, 1), HeapTaken<ByteGrid>(size));
  expectCounted(RowGridBytes({5000, 5}, 2), HeapTaken<Int16Grid>({5000, 5}));
  expectCounted(RowGridBytes({500, 100}, 8), HeapTaken<DoubleGrid>({500, 100}));
}
#endif
