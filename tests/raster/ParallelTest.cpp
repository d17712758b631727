/*
 * Checks that splitting a raster into bands of lines hands out each line exactly once, for several
 * worker counts and sizes around the points where the split changes.
 */
#include "raster/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(RowBands, CoverEveryLineOnceWhateverTheNumberOfWorkers) {
  for (const int workers : {1, 2, 3, 15, 64}) {
    SetWorkerCount(workers);
    EXPECT_EQ(WorkerCount(), workers);
    for (const int lines : {0, 1, 15, 16, 17, 1000, 4099}) {
      SCOPED_TRACE(testing::Message() << workers << " workers, " << lines << " lines");
      // The counters are atomic because bands may run on several threads at once.
      std::vector<std::atomic<int>> seen(static_cast<std::size_t>(lines));
      std::atomic<int> bands{0};
      ForEachRowBand(lines, [&](int first, int end) {
        EXPECT_LT(first, end);
        ++bands;
        for (int line = first; line < end; ++line) ++seen[static_cast<std::size_t>(line)];
      });
      for (const auto& count : seen) ASSERT_EQ(count.load(), 1);
      // Small rasters are not split for nothing.
      if (lines > 0 && lines < 32) {
        EXPECT_EQ(bands.load(), 1);
      }
    }
  }
  // Zero restores an automatic count of at least one, which also undoes the 64 set above.
  SetWorkerCount(0);
  EXPECT_GE(WorkerCount(), 1);
}

}  // namespace
