#include "commands/Zone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "raster/Parallel.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// A grid of `lines` lines of the one row `row`.
DoubleGrid Lines(int lines, const std::vector<double>& row) {
  DoubleGrid grid = NewDoubleGrid({lines, static_cast<int>(row.size())});
  for (int line = 0; line < lines; ++line)
    for (std::size_t column = 0; column < row.size(); ++column) grid[line][column] = row[column];
  return grid;
}

}  // namespace

// Whatever the number of workers: cells that are not a number are passed over, and of equal
// altitudes the first, line after line, counts (a zero keeps the sign it first has).
TEST(AltitudeRange, PassesOverWhatIsNotANumberAndKeepsTheFirstOfEqualAltitudes) {
  struct Case {
    std::vector<double> row;
    double min, max;
  };
  const Case cases[] = {
      {{NaN, 3, -2, NaN}, -2, 3},
      {{NaN, NaN}, 0, 0},
      {{Infinity, NaN}, Infinity, Infinity},
      {{-Infinity, 5}, -Infinity, 5},
      {{-0.0, 0.0}, -0.0, -0.0},
      {{0.0, -0.0, 1}, 0.0, 1},
      {{-1, -0.0, 0.0}, -1, -0.0},
  };
  for (const int workers : {1, 7}) {
    SetWorkerCount(workers);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << workers << " workers, min " << c.min);
      const AltitudeRange range = AltitudeRangeOf(AltitudeRows(Lines(300, c.row)));
      EXPECT_EQ(range.Min, c.min);
      EXPECT_EQ(std::signbit(range.Min), std::signbit(c.min));
      EXPECT_EQ(range.Max, c.max);
      EXPECT_EQ(std::signbit(range.Max), std::signbit(c.max));
    }
    // the extremes in the first and the last band
    DoubleGrid grid = Lines(300, {1, 2, 3});
    grid[0][1] = 99;
    grid[299][2] = -99;
    const AltitudeRange range = AltitudeRangeOf(AltitudeRows(std::move(grid)));
    EXPECT_EQ(range.Min, -99);
    EXPECT_EQ(range.Max, 99);
  }
  SetWorkerCount(0);
}
