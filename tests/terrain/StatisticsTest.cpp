/*
 * Checks the statistics and histograms computed from a raster that is read row by row through
 * callbacks. Sample vectors are wrapped as ValueRows by RowsOf, measured by StatisticsOf, and the
 * minimum and maximum found there become the range given to HistogramOf. The large-raster tests
 * repeat the same work with other worker counts, or in steps, and require identical results. The
 * worker count outlives a single call, so those tests set it to 0 when they finish.
 */
#include "terrain/Statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "raster/Parallel.h"
#include "terrain/Histogram.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Rows of `columns` values each, line after line, read straight from the vector.
ValueRows RowsOf(std::vector<double> values, int columns) {
  // Both callbacks capture this shared pointer by value, so the cells, and the row pointers handed
  // out, stay valid as long as a copy of either callback exists.
  auto cells = std::make_shared<const std::vector<double>>(std::move(values));
  const int lines = static_cast<int>(cells->size()) / columns;
  return {{lines, columns}, [cells, columns](int line, double* buffer) {
            // half the rows come from the buffer, as rows computed from stored integers do
            const double* row = cells->data() + static_cast<std::size_t>(line) * columns;
            // An even line leaves the buffer untouched, so a caller has to read through the
            // returned pointer and not from its own buffer.
            if (line % 2 == 0) return row;
            std::memcpy(buffer, row, static_cast<std::size_t>(columns) * sizeof(double));
            // The cast gives both returns one type, const double*, without which the lambda's
            // return type could not be deduced.
            return static_cast<const double*>(buffer);
          },
          [cells, columns](int line, int column) { return (*cells)[static_cast<std::size_t>(line) * columns + column]; }};
}

TEST(Statistics, OfSmallGrids) {
  struct Case {
    const char* Name;
    std::vector<double> Values;
    int Columns;
    NoData Cells;
    std::int64_t NoDataCells;
    double Minimum, Maximum, Mean, StandardDeviation;
  };
  // It names no no-data value, so -9999 counts as an altitude: the mean of -9999, 1, 1, -9999 is
  // -4999 and the deviation 5000.
  const NoData none;
  const NoData minus9999{true, -9999};
  // The deviation divides by the number of valid cells, not by one less: for 1 to 6 the squared
  // distances from 3.5 add up to 17.5, and 17.5 / 6 is 35 / 12. A raster without valid cells gives
  // zeros.
  const Case cases[] = {
      {"no no-data", {1, 2, 3, 4, 5, 6}, 3, none, 0, 1, 6, 3.5, std::sqrt(35.0 / 12)},
      {"no-data value and NaN", {-9999, 2, NaN, 4, -9999, 6}, 3, minus9999, 3, 2, 6, 4, std::sqrt(8.0 / 3)},
      {"a value that no-data is not named for counts", {-9999, 1, 1, -9999}, 2, none, 0, -9999, 1, -4999,
       5000},
      {"NaN without a no-data value", {NaN, 3, 5, NaN}, 1, none, 2, 3, 5, 4, 1},
      {"a single cell", {7.25}, 1, minus9999, 0, 7.25, 7.25, 7.25, 0},
      {"a single valid cell among no-data", {-9999, -9999, 12, -9999}, 4, minus9999, 3, 12, 12, 12, 0},
      {"all no-data", {-9999, NaN, -9999, -9999}, 2, minus9999, 4, 0, 0, 0, 0},
      {"zero is a value", {0, 0, 2, 2}, 2, minus9999, 0, 0, 2, 1, 1},
      // The squares of such altitudes lose their units digits: the spread must be taken about
      // the mean, not from the sum of squares.
      {"far from zero", {1e9, 1e9 + 1, 1e9 + 2, 1e9 + 3, 1e9 + 3, 1e9 + 2, 1e9 + 1, 1e9}, 4, none, 0, 1e9,
       1e9 + 3, 1e9 + 1.5, std::sqrt(1.25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const CellStatistics statistics = StatisticsOf(RowsOf(c.Values, c.Columns), c.Cells);
    // Cells counts the whole raster, no-data included; the valid cells are the difference from
    // NoDataCells.
    EXPECT_EQ(statistics.Cells, static_cast<std::int64_t>(c.Values.size()));
    EXPECT_EQ(statistics.NoDataCells, c.NoDataCells);
    // The extremes are cell values taken over unchanged, so they compare exactly, while the mean
    // and deviation are computed and need a tolerance.
    EXPECT_EQ(statistics.Minimum, c.Minimum);
    EXPECT_EQ(statistics.Maximum, c.Maximum);
    EXPECT_DOUBLE_EQ(statistics.Mean, c.Mean);
    EXPECT_NEAR(statistics.StandardDeviation, c.StandardDeviation, 1e-12 * (1 + c.StandardDeviation));
  }
  EXPECT_EQ(StatisticsOf(ValueRows{}, none).Cells, 0);
}

// Altitudes of a large raster with no-data among them, as a DEM has.
std::vector<double> Terrain(int lines, int columns) {
  // The fixed seed makes runs repeatable, but the standard leaves the distribution's algorithm to
  // the library. Tests therefore compare results with each other and not with fixed altitudes.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> altitude(-12, 4800);
  std::vector<double> values(static_cast<std::size_t>(lines) * columns);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = i % 11 == 3 ? -9999 : altitude(random);
  return values;
}

// 997 lines do not divide evenly by 2, 3 or 15, so the workers cannot all get equal shares.
TEST(Statistics, AreTheSameToTheBitAndTheHistogramTheSameForAnyNumberOfWorkers) {
  const ValueRows rows = RowsOf(Terrain(997, 61), 61);
  const NoData noData{true, -9999};
  SetWorkerCount(1);
  const CellStatistics one = StatisticsOf(rows, noData);
  const Histogram histogramOfOne = HistogramOf(rows, noData, 100, one.Minimum, one.Maximum);
  for (const int workers : {2, 3, 15}) {
    SetWorkerCount(workers);
    const CellStatistics many = StatisticsOf(rows, noData);
    // Comparing bytes also catches a last-bit rounding difference, as a sum whose order depended
    // on the number of workers would give.
    EXPECT_EQ(std::memcmp(&one, &many, sizeof one), 0) << workers << " workers";
    EXPECT_EQ(HistogramOf(rows, noData, 100, one.Minimum, one.Maximum).Counts(), histogramOfOne.Counts());
  }
  SetWorkerCount(0);
  // 997 × 61 is 60817 cells; the indices 3, 14, 25 and so on up to 60811 make 5529 of them.
  EXPECT_EQ(one.NoDataCells, 5529);
}

TEST(Statistics, InStepsAreTheSameToTheBitTellEachStepAndStopWhenAsked) {
  const ValueRows rows = RowsOf(Terrain(997, 61), 61);
  const NoData noData{true, -9999};
  const CellStatistics whole = StatisticsOf(rows, noData);
  const Histogram histogram = HistogramOf(rows, noData, 100, whole.Minimum, whole.Maximum);
  for (const int workers : {1, 15}) {
    SCOPED_TRACE(workers);
    SetWorkerCount(workers);
    int lastEnd = -1;
    const auto told = [&](int first, int end) {
      EXPECT_TRUE(first == 0 || first == lastEnd);
      lastEnd = end;
      return true;
    };
    const std::optional<CellStatistics> stepped = StatisticsInSteps(rows, noData, told);
    ASSERT_TRUE(stepped);
    EXPECT_EQ(std::memcmp(&whole, &*stepped, sizeof whole), 0);
    EXPECT_EQ(lastEnd, 997);
    const std::optional<Histogram> steppedHistogram =
        HistogramInSteps(rows, noData, 100, whole.Minimum, whole.Maximum, told);
    ASSERT_TRUE(steppedHistogram);
    EXPECT_EQ(steppedHistogram->Counts(), histogram.Counts());
    EXPECT_EQ(lastEnd, 997);

    const auto stopAtFirstStep = [](int, int end) { return end == 0; };
    EXPECT_FALSE(StatisticsInSteps(rows, noData, stopAtFirstStep));
    EXPECT_FALSE(HistogramInSteps(rows, noData, 100, whole.Minimum, whole.Maximum, stopAtFirstStep));
  }
  SetWorkerCount(0);
  // Nothing to measure is one step, done at once.
  EXPECT_EQ(StatisticsInSteps(ValueRows{}, noData, [](int, int) { return true; })->Cells, 0);
}

TEST(Histogram, CountsEachValidCellInTheBinBetweenItsEnds) {
  struct Case {
    const char* Name;
    int Bins;
    double Lower, Upper;
    std::vector<std::int64_t> Counts;
    std::int64_t Below, Above;
  };
  // 0 to 9, once each, then no-data.
  const std::vector<double> values = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -9999, NaN};
  // Bins include their lower end, and the last one its upper end too: 2 to 5 in three bins gives
  // 2, then 3, then 4 with 5, leaving 0 and 1 below and 6 to 9 above. No-data and NaN are counted
  // nowhere, so each case adds up to 10.
  const Case cases[] = {
      {"the whole range, the maximum in the last bin", 5, 0, 9, {2, 2, 2, 2, 2}, 0, 0},
      {"one bin", 1, 0, 9, {10}, 0, 0},
      {"a range within", 3, 2, 5, {1, 1, 2}, 2, 4},
      {"bins of one each, from below", 4, -0.5, 3.5, {1, 1, 1, 1}, 0, 6},
      {"a range beyond", 2, 20, 30, {0, 0}, 10, 0},
      {"a range without width", 3, 5, 5, {0, 0, 1}, 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Histogram histogram = HistogramOf(RowsOf(values, 4), NoData{true, -9999}, c.Bins, c.Lower, c.Upper);
    EXPECT_EQ(histogram.Counts(), c.Counts);
    EXPECT_EQ(histogram.Below(), c.Below);
    EXPECT_EQ(histogram.Above(), c.Above);
    EXPECT_EQ(histogram.BinLower(0), c.Lower);
    EXPECT_EQ(histogram.BinUpper(c.Bins - 1), c.Upper);
  }
}

TEST(Histogram, AValueOnAnEndOfABinIsInTheBinItBegins) {
  // Ends that are not exact in binary: the bin of a value is decided by the ends as they are
  // given, not by the rounding of a product.
  const Histogram histogram(7, 0.1, 0.8);
  for (int bin = 0; bin < histogram.Bins(); ++bin) {
    const double lower = histogram.BinLower(bin);
    EXPECT_EQ(histogram.BinOf(lower), bin);
    // Just under the first bin the answer is -1, which stands for below the range.
    EXPECT_EQ(histogram.BinOf(std::nextafter(lower, -1.0)), bin - 1);
    EXPECT_EQ(histogram.BinUpper(bin), histogram.BinLower(bin + 1));
  }
  EXPECT_EQ(histogram.BinOf(0.8), 6);
  // Above the range the answer is the number of bins, 7, and BinOf gives NaN the same index.
  EXPECT_EQ(histogram.BinOf(std::nextafter(0.8, 1.0)), 7);
  EXPECT_EQ(histogram.BinOf(NaN), 7);
}

}  // namespace
