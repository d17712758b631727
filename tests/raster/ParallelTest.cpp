#include "raster/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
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

// Bands handed over in the order of the lines, each once it is done, on the calling thread; a
// stop starts no band after it.
TEST(RowBandsInOrder, AreHandedOverDoneAndInOrderAndStopWhenAsked) {
  for (const int workers : {1, 2, 15}) {
    SetWorkerCount(workers);
    for (const int lines : {0, 1, 17, 1000, 4099}) {
      SCOPED_TRACE(testing::Message() << workers << " workers, " << lines << " lines");
      std::vector<std::atomic<int>> done(static_cast<std::size_t>(lines));
      const auto work = [&](int first, int end) {
        for (int line = first; line < end; ++line) ++done[static_cast<std::size_t>(line)];
      };
      const std::thread::id caller = std::this_thread::get_id();
      int handed = 0;
      EXPECT_TRUE(ForEachRowBandInOrder(lines, work, [&](int first, int end) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_EQ(first, handed);
        EXPECT_LT(first, end);
        for (int line = first; line < end; ++line)
          EXPECT_EQ(done[static_cast<std::size_t>(line)].load(), 1);
        handed = end;
        return true;
      }));
      EXPECT_EQ(handed, lines);

      if (lines < 1000) continue;
      // The bands after the first are held until it is handed over and stopped there: after
      // the stop the workers finish the bands they hold, one each, and begin few others. The
      // stop reaches them a moment after the hand-over answers false; the bands take 50 ms
      // once released, as real ones take time, so that a worker begins at most one more.
      std::atomic<int> begun{0};
      std::atomic<bool> stopped{false};
      int calls = 0;
      EXPECT_FALSE(ForEachRowBandInOrder(
          lines,
          [&](int first, int) {
            ++begun;
            if (first == 0) return;
            while (!stopped) std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          },
          [&](int, int) {
            ++calls;
            stopped = true;
            return false;
          }));
      EXPECT_EQ(calls, 1);
      EXPECT_LE(begun.load(), 1 + 2 * workers);
    }
  }
  SetWorkerCount(0);
}

}  // namespace
